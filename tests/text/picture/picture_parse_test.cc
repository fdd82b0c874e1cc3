/*
 * Parses picture strings into the fields of StringPicture, builds strings again from those fields
 * and describes pictures in words. The parse tests flatten a picture through Fields, so one text
 * comparison covers every listed field, including those that should have stayed blank.
 * ParsePicture has to run before CreatePicture, which works from the parsed fields and the stored
 * Pic, while InterpretPicture is given the picture itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"
#include "text/picture/string_picture.h"

namespace {

// The fields a parse set, as "Name=value" words in declaration order; blank fields left out.
std::string Fields(const StringPicture& p) {
  std::string out;
  auto add = [&](const char* name, std::string_view value) {
    // Leaving blank fields out means that a field set by mistake appears as an extra word and
    // fails the row.
    if (value.empty()) return;
    if (!out.empty()) out += ' ';
    out += name;
    out += '=';
    out += value;
  };
  add("Type", p.PicType.Text());
  add("CurBefore", p.CurrencyBefore.Text());
  add("SignBefore", p.SignBefore.Text());
  add("Fill", p.Fill.Text());
  add("Size", p.Size.Text());
  add("Grouping", p.Grouping.Text());
  add("Sep", p.Separator.Text());  // a space separator is blank
  add("Places", p.Places.Text());
  add("SignAfter", p.SignAfter.Text());
  add("CurAfter", p.CurrencyAfter.Text());
  add("B", p.B.Text());
  add("N", p.N.Text());
  add("S", p.S.Text());
  add("Dir", p.Direction.Text());
  add("Range", p.Range.Text());
  add("U", p.U.Text());
  add("Milli", p.Milli.Text());
  add("Local", p.Local.Text());
  add("Utc", p.Utc.Text());
  add("Z", p.Z.Text());
  // Shown as "Hours": the number picture by which a time picture writes its hours, "@N10" by
  // default and "@N02" when the picture has a leading zero.
  add("Hours", p.NumberPart);
  add("Length", p.Length.Text());
  add("Pattern", p.Pattern.Text());
  add("Upper", p.Upper.Text());
  add("Date", p.DatePart);
  add("Time", p.TimePart);
  add("PlexaDate", p.PlexaDate.Text());
  add("PlexaTime", p.PlexaTime.Text());
  // Base is a number, and 0 means that it was not set. Hex pictures end up with at least 2, so the
  // word appears for them alone.
  if (p.Base != 0) add("Base", std::to_string(p.Base));
  return out;
}

TEST(StringPicture, ParsesEachKindIntoItsFields) {
  struct Row {
    const char* picture;
    // ParsePicture answers 0 when it recognises the kind and 1 when it does not. An answer of 0
    // does not promise that the rest was readable: "@N~EUR10" gives 0 with only its type set.
    int answer;
    const char* fields;
  };
  // Letters count by position. In "@D6BU" the B is read before the U, but in "@D6UB" it comes too
  // late and is dropped. In "@X16B2" the character right after the length is the separator, so B
  // is taken as one and the base stays 16, while "@X16_B2" gives base 2. M also sets U, since
  // milliseconds are a form of Unix time. "@S" without a length gives -1, which keeps it apart
  // from "@S0".
  const Row rows[] = {
      {"N10.2", 1, ""},
      {"@Q", 1, ""},
      {"@", 1, ""},
      {"@n10.2", 0, "Type=N Size=10 Sep=. Places=2"},
      {"@N-10_.2", 0, "Type=N SignBefore=- Size=10 Grouping=_ Sep=. Places=2"},
      {"@N~EUR~10.2", 0, "Type=N CurBefore=EUR Size=10 Sep=. Places=2"},
      {"@N~EUR10", 0, "Type=N"},
      {"@N$-010.2-~kr~B", 0,
       "Type=N CurBefore=$ SignBefore=- Fill=0 Size=10 Sep=. Places=2 SignAfter=- CurAfter=kr B=B"},
      {"@E12.2", 0, "Type=E Size=12 Grouping=, Sep=. N=2 S=."},
      {"@E12`2", 0, "Type=E Size=12 Grouping=. Sep=, N=2 S=`"},
      {"@E12_.2", 0, "Type=E Size=12 Sep=. N=2 S=_."},
      {"@S", 0, "Type=S Length=-1"},
      {"@S0", 0, "Type=S Length=0"},
      {"@Sx", 0, "Type=S"},
      {"@S123456", 0, "Type=S Length=1234"},
      {"@D6BU", 0, "Type=D Sep=/ B=B N=6 U=U"},
      {"@D6UB", 0, "Type=D Sep=/ N=6 U=U"},
      {"@D6M", 0, "Type=D Sep=/ N=6 U=U Milli=M"},
      {"@D6!", 0, "Type=D N=6 S=!"},
      {"@D06_>12bult", 0, "Type=D Fill=0 B=b N=6 S=_ Dir=> Range=12 U=u Local=l Utc=t"},
      {"@T4B", 0, "Type=T Sep=: B=B N=4 Hours=@N10"},
      {"@T04", 0, "Type=T Fill=0 Sep=: N=4 Hours=@N02"},
      {"@T4UM", 0, "Type=T Sep=: N=4 U=U Milli=M Hours=@N10"},
      {"@T4.MZ", 0, "Type=T Sep=. N=4 S=. U=U Milli=M Z=Z Hours=@N10"},
      {"@T4@N3", 0, "Type=T Sep=: N=4 Hours=@N3"},
      {"@H6.2", 0, "Type=H Size=6 Sep=. Places=2"},
      {"@P(###) ###-####P", 0, "Type=P Pattern=(###) ###-#### Upper=P"},
      {"@p##pB", 0, "Type=P B=B Pattern=## Upper=p"},
      {"@k<#>", 0, "Type=K Upper=k"},
      {"@U", 0, "Type=U Sep=T N=1 Date=@d010 Time=@t04"},
      {"@U2_dt@D6@T4", 0, "Type=U N=2 S=_ Date=@D6 Time=@T4 PlexaDate=d PlexaTime=t"},
      {"@U@D6@T4", 0, "Type=U Sep=T N=1 Date=@D6 Time=@T4"},
      {"@U@@", 0, "Type=U Sep=@ N=1 S=@ Date=@d010 Time=@t04"},
      {"@U1md", 0, "Type=U Sep=m N=1 S=m Date=@d010 Time=@t04 PlexaDate=d"},
      // Without the mend the "@" opening "@D6" was taken as the separator ("@"), and "@m"
      // alone wrote "@" between date and time.
      {"@U@m@D6", 0, "Type=U Sep=T N=1 Milli=m Date=@D6 Time=@t04"},
      {"@U2@m", 0, "Type=U Sep=T N=2 Milli=m Date=@d010 Time=@t04"},
      {"@X", 0, "Type=X Upper=X Base=16"},
      {"@x8-", 0, "Type=X Sep=- N=8 S=- Upper=x Base=16"},
      {"@X16_B2", 0, "Type=X N=16 S=_ Upper=X Base=2"},
      {"@X16B2", 0, "Type=X Sep=B N=16 S=B Upper=X Base=16"},
      {"@X B36", 0, "Type=X Upper=X Base=36"},
      // A base outside 2 to 36, or none, is base 16: otherwise every byte wrote "0".
      {"@X B", 0, "Type=X Upper=X Base=16"},
      {"@X B99", 0, "Type=X Upper=X Base=16"},
      {"@X B99999999999", 0, "Type=X Upper=X Base=16"},
  };
  for (const Row& r : rows) {
    // A new object for each row, so that every field seen in the comparison comes from this one
    // parse.
    StringPicture p;
    EXPECT_EQ(p.ParsePicture(r.picture), r.answer) << r.picture;
    EXPECT_EQ(Fields(p), r.fields) << r.picture;
  }
}

TEST(StringPicture, OmittedPictureParsesTheStoredOne) {
  // The same object serves all the steps, so their order matters: the first two parses are refused
  // because Pic is still blank, and later ones depend on the Pic set just before.
  StringPicture p;
  EXPECT_EQ(p.ParsePicture(), 1);
  EXPECT_EQ(p.ParsePicture("   "), 1);
  p.Pic = "@N5";
  EXPECT_EQ(p.ParsePicture(), 0);
  EXPECT_EQ(p.Size, "5");
  // A kind parser given a blank picture reads Pic; another kind's letter is refused.
  EXPECT_EQ(p.ParseDatePicture(""), 1);
  p.Pic = "@D4";
  EXPECT_EQ(p.ParseDatePicture(""), 0);
  EXPECT_EQ(p.N, "4");
}

TEST(StringPicture, BlocksReadRunsAndDelimitedTexts) {
  StringPicture p;
  int pos = 3;
  // Positions count from 1, and the position moves past what was taken. Starting at 3, a limit of
  // 2 takes "12" and stops at 5; a limit of 0 means no limit, so the next call takes "34" and
  // stops at the point, position 7.
  EXPECT_EQ(p._Block("@N1234.5  ", "0123456789", pos, 2), "12");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(p._Block("@N1234.5  ", "0123456789", pos, 0), "34");
  EXPECT_EQ(pos, 7);
  pos = 9;  // past the clipped text
  EXPECT_EQ(p._Block("@N1234.5  ", ".", pos, 0), "");
  EXPECT_EQ(pos, 9);
  pos = 1;
  // A negative limit takes nothing, although all three characters match.
  EXPECT_EQ(p._Block("abc", "abc", pos, -1), "");
  EXPECT_EQ(pos, 1);

  Corvex picture("~EUR~10");
  pos = 1;
  // Returns the text between two delimiters and moves past the closing one: "~EUR~" fills
  // positions 1 to 5, so reading goes on at 6.
  EXPECT_EQ(p._BlockBound(picture, "~", pos), "EUR");
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(p._BlockBound(picture, "~", pos), "");  // no delimiter here
  EXPECT_EQ(pos, 6);
  pos = 1;
  // An empty delimited text returns "" just as a lacking delimiter does; only the moved position
  // tells the two apart.
  EXPECT_EQ(p._BlockBound("~~x", "~", pos), "");
  EXPECT_EQ(pos, 3);
  pos = 1;
  EXPECT_EQ(p._BlockBound("~EUR10", "~", pos), "");  // unclosed: the rest is consumed
  EXPECT_EQ(pos, 7);
}

TEST(StringPicture, RebuildsPictures) {
  struct Row {
    const char* picture;
    // Chooses the kind to build. The lower-case "n" builds nothing and returns the stored Pic.
    const char* type;  // "" uses PicType
    int flag;
    const char* rebuilt;
  };
  // The flag changes what is written for several kinds. For strings, 1 forces the length into 1 to
  // 255, so "@S0" becomes "@S1" and "@S300" becomes "@S255", while 0 shortens a length of 1 to a
  // bare "@S". For dates, 1 keeps "!" and leaves out U and L, and 0 does the reverse. For times, 1
  // turns "@T9" into "@T1".
  const Row rows[] = {
      {"@N$-10.2", "", 0, "@N$-10.2"},
      {"@N~EUR~10", "", 0, "@N~EUR~10"},
      {"@N10.", "", 0, "@N10."},
      {"@N10.2", "n", 0, "@N10.2"},  // lower-case type: Pic unchanged
      {"@E12.2", "", 0, "@E12.2"},
      {"@E12..2", "", 0, "@E12..2"},
      {"@E12_.2", "", 0, "@E12_.2"},
      {"@E12`2", "", 0, "@E12`2"},
      {"@S", "", 1, "@S1"},
      {"@S0", "", 1, "@S1"},
      {"@S300", "", 1, "@S255"},
      {"@S1", "", 0, "@S"},
      {"@S40", "", 0, "@S40"},
      {"@T04B", "", 1, "@T04B"},
      {"@T9", "", 1, "@T1"},
      {"@T4M", "", 0, "@T4U@N10"},
      {"@T4ZL", "", 0, "@T4ZL@N10"},
      {"@D6!", "", 0, "@D6"},
      {"@D6!", "", 1, "@D6!"},
      {"@D6BUL", "", 0, "@D6BUL"},
      {"@D6BUL", "", 1, "@D6B"},
      {"@H6.2", "", 0, "@H6.2"},
      {"@P(###)P", "", 0, "@P(###)P"},
      {"@pP##pB", "", 0, "@pP##pB"},
      {"@K##K", "", 0, "@K##K"},
      {"@X8-", "", 0, "@X8-"},
      // The separator token is written as it was read, so the picture parses back the same.
      {"@U2_dt@D6@T4", "", 0, "@U2_DT@D6@T4"},
      {"@U@m", "", 0, "@U1@m@d010@t04"},
      {"@U", "", 0, "@U1@d010@t04"},
  };
  for (const Row& r : rows) {
    StringPicture p;
    // Fills the fields that CreatePicture reads; the answer is not checked, as only the rebuilt
    // text matters here.
    p.ParsePicture(r.picture);
    EXPECT_EQ(p.CreatePicture(r.type, r.flag), r.rebuilt) << r.picture << " flag " << r.flag;
  }
}

// A rebuilt Unix timestamp picture once wrote the separator without its token, so "@U2_dt"
// came back with "D" as its separator.
TEST(StringPicture, RebuiltTimestampPictureParsesToTheSameFields) {
  for (const char* picture : {"@U2_dt@D6@T4", "@U1-m@D10-", "@U@m@D6", "@U@@", "@U3"}) {
    StringPicture first, second;
    first.ParsePicture(picture);
    second.ParsePicture(first.CreatePicture());
    second.Pic = first.Pic;
    // The fields of first are read after CreatePicture has run on it, so any change the rebuild
    // makes to them is part of the comparison.
    EXPECT_EQ(Fields(second), Fields(first)) << picture << " -> " << first.Pic;
  }
}

TEST(StringPicture, DescribesPictures) {
  struct Row {
    const char* picture;
    const char* words;
  };
  // Layout letters follow the picture's own order and separator, and "!" removes the separator.
  // The layouts of @D17 and @T7 are not spelled out, so the picture is named instead. Timestamps
  // join the date and time descriptions as the picture would: " T " for "@U", "T" for "@U2" and
  // nothing for "@U3". Text that is no picture comes back without its trailing blanks, and the -1
  // of a bare "@S" is shown as it stands.
  const Row rows[] = {
      {"@D6-", "dd-mm-yyyy"},
      {"@D6!", "ddmmyyyy"},
      {"@D2", "mm/dd/yyyy"},
      {"@D1_", "mm dd yy"},
      {"@D16", "yyyy/mm"},
      {"@D93-", "yyyy-Www-d"},
      {"@D17", "Date @D17"},
      {"@T7", "Time @T7"},
      {"@T4", "hh:mm:ss"},
      {"@T3.", "hh.mm am"},
      {"@T94", "hh:mm:ss.mmm am"},
      {"hello  ", "hello"},
      {"@U", "yyyy/mm/dd T hh:mm:ss"},
      {"@U2@D6@T1", "dd/mm/yyyyThh:mm"},
      {"@U3", "yyyy/mm/ddhh:mm:ss"},
      {"@N10.2", "Number"},
      {"@E9.2", "Scientific Number"},
      {"@H6.2", "Decimal hours"},
      {"@S", "String from 0 to -1 characters"},
      {"@S20", "String from 0 to 20 characters"},
      {"@P##-##P", "@P##-##P"},
      {"@X16-B2", "Number representation of a string. Base 2, 16 chars per line, separated by -"},
      {"@Q1", "@Q1"},
  };
  for (const Row& r : rows) {
    StringPicture p;
    // No ParsePicture call is needed first: InterpretPicture reads the picture it is given.
    EXPECT_EQ(p.InterpretPicture(r.picture), r.words) << r.picture;
  }
}

}  // namespace
