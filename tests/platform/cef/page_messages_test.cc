/*
 * Checks the messages that pass between the processes: that they survive encoding and decoding,
 * and that the readers refuse what cannot be right. Two carriers are covered, GVariants for framed
 * messages, frame reports, console messages and module settings, and byte strings for request
 * queries and answers. The first test makes round trips, the next two send well-formed data with
 * impossible content, and the last feeds cut, altered and random bytes to the readers. Message()
 * supplies the process message that the first and last tests encode.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cef/page_messages.h"
#include "platform/cef/wire.h"
#include "tests/support/cef_test_util.h"

namespace {

namespace messages = cef_page_messages;
using Variant = glib::Ref<GVariant>;

// An untrusted variant of `type` over the bytes, as one would arrive from another process.
Variant Untrusted(const std::string& bytes, const char* type) {
  // g_bytes_new copies the bytes, so the variant does not depend on the caller's string staying
  // alive.
  auto data = glib::Ref<GBytes>::Adopt(g_bytes_new(bytes.data(), bytes.size()));
  // FALSE tells GLib that the data may not be in normal form. It then checks as it reads and gives
  // default values for malformed parts, the same path that data from another process takes.
  return Variant::Adopt(g_variant_new_from_bytes(G_VARIANT_TYPE(type), data.get(), FALSE));
}

// Takes the serialized form with its size, so zero bytes inside it are kept.
std::string Bytes(const Variant& v) {
  return std::string(static_cast<const char*>(g_variant_get_data(v.get())),
                     g_variant_get_size(v.get()));
}

// Builds a message whose argument list has gaps: indexes 0, 2 and 5 are set, while 1, 3 and 4 are
// not. The dictionary holds an empty list, so nesting and empty containers are encoded too. The
// caller owns the returned reference.
cef_process_message_t* Message() {
  std::u16string name = u"CEF_IPCMessage", text = u"value";
  cef_string_t n = cef_test::S(name), t = cef_test::S(text);
  cef_process_message_t* message = cef_process_message_create(&n);
  cef_list_value_t* args = message->get_argument_list(message);
  args->set_int(args, 0, 2);
  args->set_string(args, 2, &t);
  cef_dictionary_value_t* d = cef_dictionary_value_create();
  d->set_string(d, &t, &t);
  d->set_list(d, &n, cef_list_value_create());
  // The list takes over the reference to the dictionary, so only args is released below.
  args->set_dictionary(args, 5, d);
  cef_test::Release(args);
  return message;
}

TEST(PageMessages, EachKindRoundTrips) {
  cef_process_message_t* sent = Message();
  // Encoding leaves the reference to the message with the test, which releases it once the copy
  // has been read back.
  Variant framed = messages::ToVariant(7, sent);
  ASSERT_TRUE(framed);
  std::optional<messages::FramedMessage> back =
      messages::ReadFramedMessage(Untrusted(Bytes(framed), "(t(aqav))").get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frame_id, 7u);
  // A message that was received can be read but not changed.
  EXPECT_EQ(back->message.get()->is_read_only(back->message.get()), 1);
  cef_test::Release(sent);

  messages::FrameReport report{5, "left", "file:///a.htm", 3, false};
  std::optional<messages::FrameReport> r = messages::ReadFrameReport(messages::ToVariant(report).get());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "left");
  EXPECT_EQ(r->url, "file:///a.htm");
  EXPECT_EQ(r->parent_id, 3u);

  messages::ConsoleMessage console{5, 4, "oops", "page.js", 12};
  std::optional<messages::ConsoleMessage> c =
      messages::ReadConsoleMessage(messages::ToVariant(console).get());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->text, "oops");
  EXPECT_EQ(c->line, 12u);

  // The fallback of 0 differs from the expected 9, so a refused read cannot pass as a success.
  EXPECT_EQ(messages::ReadFrameGone(messages::FrameGoneToVariant(9).get()).value_or(0), 9u);
  // Frame id 0 can be encoded but is refused on reading, because it names no frame.
  EXPECT_FALSE(messages::ReadFrameGone(messages::FrameGoneToVariant(0).get()));

  messages::ModuleSettings settings;
  settings.trusted_origins = {"file:", "http://127.0.0.1:8080"};
  settings.request_hook = true;
  messages::ModuleSettings read = messages::ReadModuleSettings(messages::ToVariant(settings).get());
  EXPECT_EQ(read.trusted_origins, settings.trusted_origins);
  EXPECT_TRUE(read.request_hook);
  // Without any parameters the settings fall back to the default origins instead of failing.
  EXPECT_EQ(messages::ReadModuleSettings(nullptr).trusted_origins,
            messages::DefaultTrustedOrigins());
}

// A report that encodes without trouble but contradicts itself, with the reason shown when a check
// fails.
struct ReportRow {
  const char* why;
  messages::FrameReport report;
};

// Encoding does not judge the content; the refusal comes from the reader. Frame 4 may not name
// itself as parent, and a frame marked as main may not have a parent at all.
TEST(PageMessages, ReportsThatCannotBeTrueAreRefused) {
  const ReportRow rows[] = {
      {"no id", {0, "", "about:blank", 0, true}},
      {"its own parent", {4, "", "about:blank", 4, false}},
      {"a main frame with a parent", {4, "", "about:blank", 2, true}},
  };
  for (const ReportRow& row : rows) {
    EXPECT_FALSE(messages::ReadFrameReport(messages::ToVariant(row.report).get())) << row.why;
  }
  // Text that is no UTF-8 arrives made valid, never as invalid bytes.
  messages::FrameReport odd{4, "bad\xFF name", "x", 0, true};
  // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, which is the three bytes EF BF
  // BD, and the text around it is kept.
  EXPECT_EQ(messages::ReadFrameReport(messages::ToVariant(odd).get())->name, "bad\xEF\xBF\xBD name");
  // Parameters of another shape are not read at all.
  EXPECT_FALSE(messages::ReadFramedMessage(messages::FrameGoneToVariant(1).get()));
  EXPECT_FALSE(messages::ReadConsoleMessage(nullptr));
}

// One answer and whether it should be accepted. The address comes last with an empty default, so
// rows that do not concern it can leave it out.
struct AnswerRow {
  const char* why;
  messages::Headers headers;
  std::vector<std::string> removed;
  bool accepted;
  std::string url = {};
};

// An answer that would smuggle a second header line, or a header of no valid name, into the
// page's request is refused whole.
TEST(PageMessages, RequestAnswersWithBrokenHeadersAreRefused) {
  // The first row and the one with another address are accepted. They show that the refusals come
  // from the broken part and not from the shape of the answer. Names are checked in the list of
  // removed headers as well as among those to be set.
  const AnswerRow rows[] = {
      {"plain", {{"X-Orvalt", "yes"}}, {"Referer"}, true},
      {"a line break in a value", {{"X-Orvalt", "yes\r\nCookie: stolen=1"}}, {}, false},
      {"a space in a name", {{"X Orvalt", "yes"}}, {}, false},
      {"an empty name", {{"", "yes"}}, {}, false},
      {"a colon in a removed name", {}, {"Host:"}, false},
      {"another address", {}, {}, true, "http://127.0.0.1/elsewhere"},
      {"a line break in the address", {}, {}, false, "http://127.0.0.1/\r\nX: y"},
  };
  for (const AnswerRow& row : rows) {
    messages::RequestAnswer answer{3, false, row.headers, row.removed, row.url};
    std::optional<messages::RequestAnswer> read =
        messages::ReadRequestAnswer(messages::ToDatagram(answer));
    EXPECT_EQ(read.has_value(), row.accepted) << row.why;
    // A refused answer has no address to compare.
    if (read) EXPECT_EQ(read->url, row.url) << row.why;
  }
  messages::RequestQuery query{5, 9, "POST", "http://127.0.0.1/", {{"A", "b"}}, true};
  std::optional<messages::RequestQuery> back = messages::ReadRequestQuery(messages::ToDatagram(query));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->method, "POST");
  EXPECT_EQ(back->headers, query.headers);
  EXPECT_TRUE(back->redirect);
  EXPECT_FALSE(back->body) << "no body known is not an empty body";
  // The length is given because the text contains a zero byte: nine characters, the zero and the c
  // make 11. Built from the literal alone, the string would end after nine.
  query.body = std::string("a=1&b=%20\0c", 11);
  back = messages::ReadRequestQuery(messages::ToDatagram(query));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->body, query.body) << "byte for byte";
  // One byte over the limit is refused.
  EXPECT_FALSE(messages::ReadRequestQuery(std::string(messages::kMaxRequestDatagram + 1, 'x')));
}

// Whatever bytes arrive, the readers answer or refuse; the sanitizer build checks that none reads
// outside its input.
TEST(PageMessages, RandomAndTruncatedPayloadsAreReadSafely) {
  // A fixed seed makes the generator yield the same sequence in each run, so a failure can be
  // repeated.
  std::mt19937 random(20240617);
  cef_process_message_t* sent = Message();
  const std::string valid[] = {
      Bytes(messages::ToVariant(77, sent)),
      Bytes(messages::ToVariant(messages::FrameReport{5, "n", "u", 1, false})),
      Bytes(messages::ToVariant(messages::ConsoleMessage{1, 2, "t", "s", 3})),
      cef_wire::SerializeProcessMessage(sent),
      messages::ToDatagram(messages::RequestQuery{1, 2, "GET", "http://x/", {{"A", "b"}}, false}),
      messages::ToDatagram(messages::RequestAnswer{1, true, {{"A", "b"}}, {"C"}}),
  };
  cef_test::Release(sent);
  // Gives the same bytes to the readers of the other kinds too, so data valid for one kind is also
  // tried as another. The results are dropped, since it is enough that reading ends without a
  // fault. The two wire functions return references, which have to be released or they would show
  // up as leaks.
  auto read_all = [](const std::string& bytes) {
    messages::ReadFramedMessage(Untrusted(bytes, "(t(aqav))").get());
    messages::ReadFrameReport(Untrusted(bytes, "(tsstb)").get());
    messages::ReadConsoleMessage(Untrusted(bytes, "(tisst)").get());
    messages::ReadFrameGone(Untrusted(bytes, "(t)").get());
    messages::ReadModuleSettings(Untrusted(bytes, "a{sv}").get());
    messages::ReadRequestQuery(bytes);
    messages::ReadRequestAnswer(bytes);
    if (cef_process_message_t* m = cef_wire::DeserializeProcessMessage(bytes)) cef_test::Release(m);
    if (cef_value_t* v = cef_wire::DeserializeValue(bytes)) cef_test::Release(v);
  };
  for (const std::string& bytes : valid) {
    // Runs from the empty string up to and including the whole one, so n bytes give n + 1 inputs.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) read_all(bytes.substr(0, cut));
    for (int round = 0; round < 300; ++round) {
      std::string changed = bytes;
      // One to four bytes are overwritten. The same position may be picked twice, and a new byte
      // may equal the old one.
      int flips = 1 + static_cast<int>(random() % 4);
      // The check for an empty string keeps the remainder below from dividing by zero.
      for (int i = 0; i < flips && !changed.empty(); ++i) {
        changed[random() % changed.size()] = static_cast<char>(random());
      }
      read_all(changed);
    }
  }
  for (int round = 0; round < 2000; ++round) {
    // The length is between 0 and 255, so empty input is tried here as well.
    std::string noise(random() % 256, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    read_all(noise);
  }
}

}  // namespace
