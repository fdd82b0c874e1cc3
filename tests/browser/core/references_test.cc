// Every reference that crosses the wrapper seam is released exactly once: objects CEF answers
// are adopted, refused ones given back, and objects handed to CEF carry a reference only when
// the call is made.
#include <gtest/gtest.h>

#include "browser/core/browser.h"
#include "browser/core/command_line.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/message_engine.h"
#include "browser/core/request.h"
#include "browser/core/settings.h"
#include "browser/core/window_info.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_table.h"

namespace {

using core_test::FakeTable;

// A browser fake whose getter `member` answers `answer`.
struct FakeBrowser : FakeTable<cef_browser_t> {
  FakeBrowser(const char* member, void* answer) { Answer(member, answer); }
};

// Without Adopt, a frame of another size would be dropped with its reference still counted.
TEST(CefReferences, FramesAreAdoptedOrGivenBack) {
  using Getter = std::unique_ptr<CEF_FrameClass> (*)(CEF_BrowserClass&);
  const struct {
    const char* member;
    Getter get;
  } rows[] = {
      {"get_main_frame", [](CEF_BrowserClass& b) { return b.Get_Main_Frame(); }},
      {"get_focused_frame", [](CEF_BrowserClass& b) { return b.Get_Focused_Frame(); }},
      {"get_frame_by_identifier",
       [](CEF_BrowserClass& b) { return b.Get_Frame_ByIdent(INT64::FromBits(5)); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.member);
    FakeTable<cef_frame_t> frame, odd(sizeof(cef_frame_t) - 8);
    FakeBrowser fake(row.member, &frame.table);
    CEF_BrowserClass browser;
    browser.Init(&fake.table);
    {
      std::unique_ptr<CEF_FrameClass> got = row.get(browser);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->ObjectAddress, &frame.table);
      EXPECT_EQ(frame.add_refs, 0);
    }
    EXPECT_EQ(frame.releases, 1);
    fake.Answer(row.member, &odd.table);
    EXPECT_EQ(row.get(browser), nullptr);
    EXPECT_EQ(odd.releases, 1);
    fake.Answer(row.member, nullptr);
    EXPECT_EQ(row.get(browser), nullptr);
  }
}

// Get_Host ignored Init's answer: a host of another size stayed counted for ever.
TEST(CefReferences, HostIsAdoptedOrGivenBackAndAnEmptyHostTraps) {
  FakeTable<cef_browser_host_t> host, odd(sizeof(cef_browser_host_t) + 8);
  FakeBrowser fake("get_host", &host.table);
  CEF_BrowserClass browser;
  browser.Init(&fake.table);
  {
    std::unique_ptr<CEF_BrowserHostClass> got = browser.Get_Host();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->IsInitialized(), 1);
    got->Kill();
    EXPECT_EQ(host.releases, 1);
  }
  EXPECT_EQ(host.releases, 1);

  for (void* answer : {static_cast<void*>(&odd.table), static_cast<void*>(nullptr)}) {
    fake.Answer("get_host", answer);
    std::unique_ptr<CEF_BrowserHostClass> got = browser.Get_Host();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->IsInitialized(), 0);
    DebugOutputCapture capture;
    got->Zoom(0);
    EXPECT_EQ(got->Error(),
              "CEF:ERROR: [CEF_BrowserHostClass.Zoom] -1: CEF Object Not Initialized. []");
  }
  EXPECT_EQ(odd.releases, 1);

  CEF_BrowserClass empty;
  DebugOutputCapture capture;
  EXPECT_EQ(empty.Get_Host(), nullptr);
  EXPECT_EQ(empty.Error(),
            "CEF:ERROR: [CEF_BrowserClass.Get_Host] -1: CEF Object Not Initialized. []");
}

TEST(CefReferences, RequestContextIsAdoptedOrGivenBack) {
  FakeTable<cef_request_context_t> context, odd(16);
  FakeTable<cef_browser_host_t> fake;
  CEF_BrowserHostClass host;
  host.Init(&fake.table);
  fake.Answer("get_request_context", &context.table);
  std::unique_ptr<CEF_RequestContextClass> got = host.get_request_context();
  ASSERT_NE(got, nullptr);
  got->Kill();
  EXPECT_EQ(context.releases, 1);
  // Killed, the wrapper refuses the call.
  DebugOutputCapture capture;
  CEF_CompletedCallbackClass callback;
  got->clear_http_auth_credentials(callback);
  EXPECT_EQ(got->ErrorCode(), -1);
  EXPECT_EQ(callback.RefCount, 1);
  fake.Answer("get_request_context", &odd.table);
  EXPECT_EQ(host.get_request_context(), nullptr);
  EXPECT_EQ(odd.releases, 1);
}

// Get_Post_Data and get_elements dropped a body or element whose size was not ours.
TEST(CefReferences, BodiesAndElementsAreAdoptedOrGivenBack) {
  FakeTable<cef_post_data_element_t> a, b, odd(12);
  FakeTable<cef_post_data_t> body, oddBody(20);
  body.Answer("get_element_count", 3LL);
  body.table.get_elements = [](cef_post_data_t* self, size_t* count,
                               cef_post_data_element_t** elements) {
    auto* held = static_cast<std::vector<cef_post_data_element_t*>*>(
        std::get<void*>(FakeTable<cef_post_data_t>::Of(self)->answers.at("elements")));
    *count = std::min(*count, held->size());
    std::copy_n(held->begin(), *count, elements);
  };
  std::vector<cef_post_data_element_t*> filled{&a.table, &odd.table, &b.table};
  body.Answer("elements", &filled);
  FakeTable<cef_request_t> request;
  request.Answer("get_post_data", &body.table);
  CEF_RequestClass wrapper;
  wrapper.Init(&request.table);
  {
    CEF_PostDataClass data;
    ASSERT_TRUE(wrapper.Get_Post_Data(data));
    std::vector<PostDataElementsQType> elements;
    elements.push_back({std::make_unique<CEF_PostDataElementClass>()});  // kept, not emptied
    data.get_elements(elements);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1].Element->ObjectAddress, &a.table);
    EXPECT_EQ(elements[2].Element->ObjectAddress, &b.table);
    EXPECT_EQ(odd.releases, 1);
  }
  EXPECT_EQ(a.releases, 1);
  EXPECT_EQ(b.releases, 1);
  EXPECT_EQ(body.releases, 1);
  request.Answer("get_post_data", &oddBody.table);
  CEF_PostDataClass refused;
  EXPECT_FALSE(wrapper.Get_Post_Data(refused));
  EXPECT_EQ(oddBody.releases, 1);
}

// A wrapper whose Init refuses whatever it is given, keeping a reference of its own to look at.
template <typename Wrapper>
struct Refusing : Wrapper {
  std::uint8_t Init(void* address) override {
    seen = address;
    if (address != nullptr) cef_test::AddRef(address);
    return 0;
  }
  // Whether the refused object is held by nobody but the test.
  bool OnlyOursLeft() {
    bool one = cef_test::HasOneRef(seen) == 1;
    cef_test::Release(seen);
    return one;
  }
  void* seen = nullptr;
};

// CreateTable, CreateMessage and GetGlobalCommandLine dropped a refused object, counted.
TEST(CefReferences, CreatedObjectsThatInitRefusesAreReleased) {
  Refusing<CEF_RequestClass> request;
  EXPECT_EQ(request.CreateRequest(), 0);
  EXPECT_TRUE(request.OnlyOursLeft());
  Refusing<CEF_PostDataClass> data;
  EXPECT_EQ(data.CreatePostData(), 0);
  EXPECT_TRUE(data.OnlyOursLeft());
  Refusing<CEF_PostDataElementClass> element;
  EXPECT_EQ(element.CreatePostDataElement(), 0);
  EXPECT_TRUE(element.OnlyOursLeft());
  Refusing<CEF_DictionaryValueClass> dictionary;
  EXPECT_EQ(dictionary.CreateDictionaryValue(), 0);
  EXPECT_TRUE(dictionary.OnlyOursLeft());
  Refusing<CEF_ProcessMessageClass> message;
  EXPECT_EQ(message.CreateMessage("CEF_IPCMessage"), 0);
  EXPECT_TRUE(message.OnlyOursLeft());

  Refusing<CEF_CommandLineClass> line;
  EXPECT_EQ(line.GetGlobalCommandLine(), 0);
  ASSERT_NE(line.seen, nullptr);
  // The process keeps one reference of its own to its command line.
  cef_test::Release(line.seen);
  EXPECT_EQ(cef_test::HasOneRef(line.seen), 1);
}

TEST(CefReferences, CreatedObjectsOnAHeldWrapperReplaceIt) {
  CEF_PostDataClass data;
  DebugOutputCapture capture;
  ASSERT_EQ(data.CreatePostData(), 1);
  auto* first = data.ObjectAddress;
  cef_test::AddRef(first);
  ASSERT_EQ(data.CreatePostData(), 1);
  EXPECT_EQ(data.ErrorCode(), -65);
  EXPECT_EQ(cef_test::HasOneRef(first), 1);  // the first body was released by the wrapper
  cef_test::Release(first);
  int traps = 0;
  for (const std::string& line : capture.Lines()) traps += line.find("] -85:") != std::string::npos;
  EXPECT_EQ(traps, 2);  // from the create operation and from its Init
}

// set_value took the value's reference before testing that a dictionary was held.
TEST(CefReferences, ValuesGivenToAnEmptyDictionaryAreNotLeaked) {
  CEF_ValueClass value;
  ASSERT_EQ(value.CreateValue(), 1);
  CEF_DictionaryValueClass empty;
  DebugOutputCapture capture;
  EXPECT_EQ(empty.set_value("k", value), 0);
  EXPECT_EQ(cef_test::HasOneRef(value.ObjectAddress), 1);
  CEF_DictionaryValueClass child;
  ASSERT_EQ(child.CreateDictionaryValue(), 1);
  EXPECT_EQ(empty.set_dictionary("k", child.NewReference()), 0);
  EXPECT_EQ(cef_test::HasOneRef(child.ObjectAddress), 1);
}

// AddParameter with a list or dictionary leaked the reference when the message's parameter
// dictionary was not held.
TEST(CefReferences, ParametersGivenToAMessageWithoutDictionaryAreNotLeaked) {
  CEF_GXQueryMessageResponseClass message;
  ASSERT_TRUE(message.Init(kIpcGxQuery | kIpcResponse, 4, 0, -1));
  message.ParametersDictionary->Kill();
  CEF_DictionaryValueClass object;
  CEF_ListValueClass array;
  ASSERT_EQ(object.CreateDictionaryValue(), 1);
  ASSERT_EQ(array.CreateListValue(), 1);
  DebugOutputCapture capture;
  message.AddObject(object);
  message.AddArray(array);
  EXPECT_EQ(cef_test::HasOneRef(object.ObjectAddress), 1);
  EXPECT_EQ(cef_test::HasOneRef(array.ObjectAddress), 1);
}

// A dictionary wrapper that refuses the parameter dictionary when it comes out of the list.
struct RefusingListChild : CEF_DictionaryValueClass {
  std::uint8_t Init(void* address) override {
    if (++inits == 1) return CEF_DictionaryValueClass::Init(address);
    seen = address;
    cef_test::AddRef(address);
    return 0;
  }
  int inits = 0;
  void* seen = nullptr;
};

// Init's last step dropped a refused dictionary with the reference get_dictionary gave it.
TEST(CefReferences, MessageInitGivesARefusedDictionaryBack) {
  CEF_IPCMessageClass message;
  auto refusing = std::make_unique<RefusingListChild>();
  RefusingListChild* dictionary = refusing.get();
  message.ParametersDictionary = std::move(refusing);
  EXPECT_FALSE(message.Init(kIpcDom, 1, 0, -1));
  ASSERT_NE(dictionary->seen, nullptr);
  // Left: the list's reference and the test's.
  cef_test::Release(dictionary->seen);
  EXPECT_EQ(cef_test::HasOneRef(dictionary->seen), 1);
}

// The engine took the message's reference for CEF and dropped it when the frame was empty.
TEST(CefReferences, SendingThroughAnEmptyFrameKeepsNoReference) {
  CEF_DomMessageFactoryClass factory;
  std::unique_ptr<CEF_DomMessageClass> message = factory.CreateGetTitle(0, -1);
  ASSERT_NE(message, nullptr);
  void* process = message->Message()->ObjectAddress;
  CEF_IPCMessageEngineBrowserClass engine;
  CEF_FrameClass empty;
  DebugOutputCapture capture;
  engine.SendMessage(empty, *message);
  EXPECT_EQ(empty.ErrorCode(), -1);
  EXPECT_EQ(cef_test::HasOneRef(process), 1);

  FakeTable<cef_frame_t> fake;
  CEF_FrameClass frame;
  frame.Init(&fake.table);
  engine.SendMessage(frame, *message);
  ASSERT_EQ(fake.Log().size(), 1u);
  EXPECT_EQ(fake.Log()[0].args, (std::vector<std::string>{"1", core_test::Address(process)}));
  cef_test::Release(process);  // the fake frame keeps what CEF would take over
}

// Objects handed to CEF get their reference only when the call is made.
TEST(CefReferences, EmptyWrappersTouchNothingTheyWouldHandOver) {
  DebugOutputCapture capture;
  CEF_StringVisitorClass visitor;
  CEF_FrameClass frame;
  frame.Get_Text(visitor);
  frame.Get_Source(visitor);
  EXPECT_EQ(visitor.RefCount, 1);
  EXPECT_EQ(frame.Error(),
            "CEF:ERROR: [CEF_FrameClass.Get_Source] -1: CEF Object Not Initialized. []");

  CEF_PDFPrintCallbackClass pdf;
  CEF_PdfPrintSettings settings;
  settings.Scale_Factor = 150;
  CEF_BrowserHostClass host;
  host.PrintPDF("/tmp/x.pdf", settings, pdf);
  EXPECT_EQ(pdf.RefCount, 1);
  EXPECT_EQ(pdf.Settings.scale, 0.0);

  FakeTable<cef_frame_t> fakeFrame;
  frame.Init(&fakeFrame.table);
  frame.Get_Text(visitor);
  EXPECT_EQ(visitor.RefCount, 2);  // CEF's, released after its visit
  EXPECT_EQ(fakeFrame.Log()[0].args,
            (std::vector<std::string>{core_test::Address(&visitor.Table_T.table)}));
  visitor.release();

  FakeTable<cef_browser_host_t> fakeHost;
  host.Init(&fakeHost.table);
  host.PrintPDF("/tmp/x.pdf  ", settings, pdf);
  EXPECT_EQ(pdf.RefCount, 2);
  EXPECT_EQ(pdf.Settings.scale, 1.5);
  EXPECT_EQ(fakeHost.Log()[0].args,
            (std::vector<std::string>{"'/tmp/x.pdf  '", core_test::Address(&pdf.Settings),
                                      core_test::Address(&pdf.Table_T.table)}));
  pdf.release();
}

// Plain records are copied by CEF: a reference added for them would never be released.
TEST(CefReferences, PlainRecordsAreHandedOutWithoutAReference) {
  CEF_WindowClass window;
  CEF_BrowserSettingsClass settings;
  EXPECT_EQ(window.GetReference(), &window.Window_T);
  EXPECT_EQ(settings.GetReference(), &settings.BrowserSettings);
  EXPECT_EQ(window.RefCount, 1);
  EXPECT_EQ(settings.RefCount, 1);
  EXPECT_EQ(settings.BrowserSettings.size, sizeof(cef_browser_settings_t));
}

}  // namespace
