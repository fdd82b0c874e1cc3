/*
 * Checks a message from building to reading back: what a fresh one holds, how parameters change on
 * their way, which received messages are refused, and what the debug trace shows. Most tests start
 * from Built and read the same object; the travelling test passes it through Deliver and parses
 * the result into a second wrapper, as a receiver would. Hand-filled C tables with counted
 * references provoke failures such as a null argument list and show that references are given
 * back.
 */
#include <gtest/gtest.h>

#include "browser/core/ipc_message.h"
#include "platform/win32/debug_output.h"
#include "tests/support/message_wire.h"
#include "tests/support/cef_test_util.h"

namespace {

using core_test::Deliver;

std::unique_ptr<CEF_IPCMessageClass> Built(int type = kIpcDom, int id = 1, int encoding = 0,
                                           int codePage = -1) {
  auto m = std::make_unique<CEF_IPCMessageClass>();
  EXPECT_TRUE(m->Init(type, id, encoding, codePage));
  return m;
}

TEST(CefIpcMessage, BuiltMessageHasEightSlotsAndNullTexts) {
  auto m = Built(kIpcScript, 3);
  EXPECT_TRUE(m->IsValid());
  EXPECT_EQ(m->Arguments->get_size(), 8);
  // Slot 1 carries the id and slot 5 the parameter dictionary. The null slots hold no text yet,
  // which the getters below turn into an empty string.
  const int types[] = {VTYPE_INT, VTYPE_INT, VTYPE_NULL, VTYPE_NULL,
                       VTYPE_NULL, VTYPE_DICTIONARY, VTYPE_INT, VTYPE_INT};
  for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(m->Arguments->get_type(i), types[i]) << i;
  EXPECT_EQ(m->GetCommand(), "");
  EXPECT_EQ(m->GetError(), 0);
  EXPECT_EQ(m->GetErrorMessage(), "");
  // Init accepts the id 0, as Built expects, yet the message is not valid: success of Init alone
  // does not prove a usable id.
  EXPECT_FALSE(Built(kIpcDom, 0)->IsValid());
}

TEST(CefIpcMessage, ParametersTravelAndReadBackByKind) {
  auto m = Built(kIpcDom, 9, 2, -1);  // the receiver reads texts as UTF-16
  // A plain literal loses its trailing spaces when added, while the same text in a Corvex keeps
  // them: 2 code units arrive for the one, 4 for the other.
  ASSERT_TRUE(m->AddParameter("text", "ab  "));
  Corvex spaced("ab  ");
  ASSERT_TRUE(m->AddParameter("object", spaced));
  Corvex utf8("\xC3\xA9");
  // C3 A9 is one character in UTF-8, U+00E9, and this field says how to read the bytes; the
  // receiver gets the single UTF-16 unit E9 00.
  utf8.Encoding = Corvex::kUtf8;
  ASSERT_TRUE(m->AddParameter("utf8", utf8));
  ASSERT_TRUE(m->AddParameter("int", std::int32_t{-5}));
  ASSERT_TRUE(m->AddParameter("small unsigned", std::uint32_t{7}));
  // Without the mend the top bit would arrive as a negative int.
  ASSERT_TRUE(m->AddParameter("big unsigned", std::uint32_t{4294967295u}));
  ASSERT_TRUE(m->AddParameter("real", 66.666));
  ASSERT_TRUE(m->SetCommand("GetTitle  "));
  ASSERT_TRUE(m->SetError(-3, "bad  "));

  auto received = Deliver(*m);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(m->GetID(), 9);  // the copies stay readable after sending
  CEF_IPCMessageClass r;
  ASSERT_TRUE(r.InitFromProcessMessage(*received));
  EXPECT_EQ(r.GetID(), 9);
  EXPECT_EQ(r.GetIPCMessageType(), kIpcDom);
  EXPECT_EQ(r.GetDesiredEncoding(), 2);
  EXPECT_EQ(r.GetCommand(), "GetTitle");
  EXPECT_EQ(r.GetError(), -3);
  EXPECT_EQ(r.GetErrorMessage(), "bad");

  Corvex text;
  ASSERT_TRUE(r.GetParameter("text", text));
  // The length is given because the literal holds zero bytes, at which the one-argument string
  // constructor would stop.
  EXPECT_EQ(text.GetValue(), std::string("a\0b\0", 4));
  EXPECT_EQ(text.Encoding, Corvex::kUtf16);
  ASSERT_TRUE(r.GetParameter("object", text));
  EXPECT_EQ(text.Len(), 8);  // four code units: the spaces stayed
  ASSERT_TRUE(r.GetParameter("utf8", text));
  EXPECT_EQ(text.GetValue(), std::string("\xE9\0", 2));

  std::int32_t i = 0;
  std::uint32_t u = 0;
  double d = 0;
  ASSERT_TRUE(r.GetParameter("int", i));
  EXPECT_EQ(i, -5);
  ASSERT_TRUE(r.GetParameter("small unsigned", u));
  EXPECT_EQ(u, 7u);
  // 4294967295 does not fit a signed 32-bit int, so it travels as a double, which holds every
  // 32-bit integer exactly.
  EXPECT_EQ(r.GetParameterType("big unsigned"), VTYPE_DOUBLE);
  ASSERT_TRUE(r.GetParameter("big unsigned", u));
  EXPECT_EQ(u, 4294967295u);
  ASSERT_TRUE(r.GetParameter("real", d));
  EXPECT_EQ(d, 66.666);
  // An absent number still answers true and overwrites its target with 0, here in place of -5,
  // whereas an absent text answers false and leaves its target alone. Only GetParameterType tells
  // a missing number from a real 0.
  ASSERT_TRUE(r.GetParameter("absent", i));
  EXPECT_EQ(i, 0);
  Corvex kept("kept");
  EXPECT_FALSE(r.GetParameter("absent", kept));
  EXPECT_EQ(kept.GetValue(), "kept");
  EXPECT_EQ(r.GetParameterType("absent"), VTYPE_INVALID);

  // The received message is read-only.
  EXPECT_FALSE(r.AddParameter("late", std::int32_t{1}));
}

TEST(CefIpcMessage, ChildContainersAreSharedByReference) {
  auto m = Built();
  CEF_DictionaryValueClass record;
  ASSERT_EQ(record.CreateDictionaryValue(), 1);
  record.set_string("Name", "Widget    ");
  ASSERT_TRUE(m->AddParameter("record", record));
  EXPECT_EQ(record.Has_One_Ref(), 0);  // the message holds its own reference
  CEF_ListValueClass rows;
  rows.CreateListValue();
  rows.set_dictionary(0, record.NewReference());
  ASSERT_TRUE(m->AddParameter("rows", rows));

  CEF_DictionaryValueClass back;
  ASSERT_TRUE(m->GetParameter("record", back));
  Corvex name;
  ASSERT_EQ(back.get_string("Name", name, 0, -1), 1);
  EXPECT_EQ(name.GetValue(), "Widget");
  CEF_ListValueClass list;
  ASSERT_TRUE(m->GetParameter("rows", list));
  EXPECT_EQ(list.TypeToString(0), "DICTIONARY");
}

TEST(CefIpcMessage, ReceivedMessagesOfAnotherShapeAreRefused) {
  struct Row {
    const char* name;
    std::uint32_t slots;
    bool accepted;
  };
  // Seven slots are refused and nine accepted, so the count is a lower bound, not an exact match.
  const Row rows[] = {{"CEF_IPCMessage", 7, false},
                      {"CEF_IPCMessage", 9, true},
                      {"OtherMessage", 8, false}};
  for (const Row& row : rows) {
    CEF_ProcessMessageClass message;
    ASSERT_EQ(message.CreateMessage(row.name), 1);
    auto args = message.get_argument_list();
    args->set_size(row.slots);
    // The id and the dictionary are filled in for each row, so that only the name or the slot
    // count can decide.
    args->set_int(1, 4);
    CEF_DictionaryValueClass params;
    params.CreateDictionaryValue();
    args->set_dictionary(5, params.NewReference());
    DebugOutputCapture capture;
    CEF_IPCMessageClass r;
    r.SetDebug(1);
    EXPECT_EQ(r.InitFromProcessMessage(message), row.accepted) << row.name << " " << row.slots;
    if (row.slots == 7) {
      bool traced = false;
      for (const auto& line : capture.Lines()) traced |= line.ends_with("Argument count incorrect");
      EXPECT_TRUE(traced);
    }
  }
}

// Without the mend a message with no argument list would be read through a null wrapper.
TEST(CefIpcMessage, MessageWithoutArgumentListFailsCleanly) {
  // The table comes first in the struct and base first in the table, so a pointer to base is also
  // the address of the FakeMessage. A member placed before table would break the casts in the
  // callbacks.
  struct FakeMessage {
    cef_process_message_t table{};
    int refs = 1;
  } fake;
  fake.table.base.size = sizeof(cef_process_message_t);
  fake.table.base.add_ref = [](cef_base_ref_counted_t* b) { reinterpret_cast<FakeMessage*>(b)->refs++; };
  fake.table.base.release = [](cef_base_ref_counted_t* b) {
    return --reinterpret_cast<FakeMessage*>(b)->refs == 0 ? 1 : 0;
  };
  fake.table.base.has_one_ref = [](cef_base_ref_counted_t* b) {
    return reinterpret_cast<FakeMessage*>(b)->refs == 1 ? 1 : 0;
  };
  fake.table.get_name = [](cef_process_message_t*) {
    std::u16string name = u"CEF_IPCMessage";
    // The caller frees a userfree string, so it has to come from CEF's allocator. The final 1 asks
    // for a copy, because name is gone when the callback returns.
    cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
    cef_string_utf16_set(name.data(), name.size(), s, 1);
    return s;
  };
  fake.table.get_argument_list = [](cef_process_message_t*) -> cef_list_value_t* { return nullptr; };
  CEF_ProcessMessageClass message;
  ASSERT_EQ(message.Init(&fake.table), 1);
  CEF_IPCMessageClass r;
  EXPECT_FALSE(r.InitFromProcessMessage(message));
  EXPECT_FALSE(r.IsValid());
  EXPECT_EQ(r.GetCommand(), "");
  EXPECT_FALSE(r.AddParameter("x", std::int32_t{1}));
  // The fake starts with one reference, which Init adopted; Kill brings it to 0 only if the
  // refused read left none behind.
  message.Kill();
  EXPECT_EQ(fake.refs, 0);
}

TEST(CefIpcMessage, ParameterValuesAreTracedOnlyWhenDebugging) {
  DebugOutputCapture capture;
  auto m = Built();
  m->AddParameter("Password", "secret");
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos);
  m->SetDebug(1);
  m->AddParameter("Password  ", "secret");
  // The name is traced without its trailing spaces, as the key is stored.
  EXPECT_TRUE(capture.Contains("!!adding parameter: Password value: secret"));
}

TEST(CefIpcMessage, ArgumentsAreRenderedByTheirTypes) {
  auto m = Built(kIpcDom, 6);
  m->AddParameter("n", std::int32_t{42});
  m->AddParameter("s", "text");
  m->ParametersDictionary->set_bool("b", 1);
  m->Arguments->set_bool(8, 1);
  std::string text = m->ArgumentsToString();
  // Without reading each entry by its type a true bool showed 0 and numbers showed nothing.
  EXPECT_NE(text.find("arg 8 BOOL 1"), std::string::npos) << text;
  EXPECT_NE(text.find("key: 0: n type: INT value=42"), std::string::npos) << text;
  EXPECT_NE(text.find("key: 1: s type: STRING value=text"), std::string::npos) << text;
  EXPECT_NE(text.find("key: 2: b type: BOOL value=1"), std::string::npos) << text;

  // A list whose dictionary is of another layout: the refused child is given back once.
  cef_test::CountingFake<cef_dictionary_value_t> foreign(sizeof(cef_list_value_t));
  // Only a lambda without captures converts to the C function pointer, and such a lambda can still
  // reach a static variable.
  static cef_dictionary_value_t* child;
  child = &foreign.table;
  cef_test::CountingFake<cef_list_value_t> list;
  list.table.get_size = [](cef_list_value_t*) -> size_t { return 1; };
  list.table.get_type = [](cef_list_value_t*, size_t) { return VTYPE_DICTIONARY; };
  list.table.get_dictionary = [](cef_list_value_t*, size_t) { return child; };
  m->Arguments = std::make_unique<CEF_ListValueClass>();
  ASSERT_EQ(m->Arguments->Init(&list.table), 1);
  EXPECT_NE(m->ArgumentsToString().find("failed to get dct or keys"), std::string::npos);
  EXPECT_EQ(foreign.releases, 1);  // without the release the child's reference leaked
  // m is declared before the fakes and destroyed after them, so the wrapper is dropped here, while
  // the table of list still exists.
  m->Arguments.reset();
  EXPECT_EQ(list.releases, 1);
}

}  // namespace
