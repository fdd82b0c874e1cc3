// The control's own schemes: the MIME table, the files "disk:" may serve, the resource handler
// as CEF drives it, and which requests get a handler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/control/disk_files.h"
#include "browser/control/resource_handler.h"
#include "tests/support/fake_cef.h"
#include "tests/support/temp_folder.h"

namespace {

using core_test::FakeTable;

// GetContentType takes either a file name or a bare keyword, and this table pins both readings.
// With a dot the last extension decides, so "archive.tar.gz" is typed by "gz"; without one the
// whole word is looked up, so "doc" has a type and "readme" has none. Case does not matter.
TEST(MimeTypes, NamesAndKeywordsGiveTheirType) {
  struct Case {
    std::string name, type;
  };
  // Some rows guard the cutting of the name. "page.htm?x=1&y=2" must lose its query before the
  // extension is taken, and in "old.dir\\notes" the dot belongs to a folder, so the name counts as
  // having no extension. An unknown, empty or missing extension gives an empty type, not a default
  // one.
  const Case cases[] = {
      {"Index.HTML", "text/html"},
      {"archive.tar.gz", "application/x-gzip"},
      {"page.htm?x=1&y=2", "text/html"},
      {"web\\Example.Xml", "text/xml"},
      {"json", "application/json; charset=utf-8"},
      {"Form", "application/x-www-form-urlencoded"},
      {"readme", ""},
      {"file.", ""},
      {"old.dir\\notes", ""},
      {"doc", "application/msword"},
      {"report.docx", "application/msword"},
      {"ppt", "application/mspowerpoint"},
      {"slides.pptx", "application/mspowerpoint"},
      {"xsl", "text/xml"},
      {"soap11", "text/xml"},
      {"soap12", "application/soap+xml"},
      {"txt", "text/plain"},
      {"data.csv", "application/vnd.ms-excel"},
      {"part.STL", "application/SLA"},
      {"model.step", "application/STEP"},
      {"tone.tsi", "audio/TSP-audio"},
      {"multipart", "multipart/form-data"},
      {"related", "multipart/related"},
      {"mime", "www/mime"},
      {"jsonapi", "application/vnd.api+json"},
      {"app.webmanifest", "application/manifest+json"},
      {"talk.ice", "x-conference/x-cooltalk"},
      {"photo.JPEG", "image/jpeg"},
      {"icon.svgz", "image/svg+xml"},
      {"x.t", "application/x-troff"},
      {"", ""},
  };
  CEF_Class control;
  for (const Case& c : cases) EXPECT_EQ(control.GetContentType(c.name), c.type) << c.name;
}

// Builds a served folder "base" beside a folder "outside" that really holds a file. Because the
// outside file exists, a refusal in these tests comes from the address check and not from a
// missing file.
class DiskFiles : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories(Path("base/web"));
    std::filesystem::create_directories(Path("outside"));
    Write("base/web/Example.Xml", "<Example/>");
    Write("outside/secret.txt", "secret");
    // The three links cover the cases a comparison of names alone cannot tell apart: a relative
    // link that stays in the folder, a file link that leaves it, and a folder link that leaves it.
    std::filesystem::create_symlink("Example.Xml", Path("base/web/inside"));
    std::filesystem::create_symlink(Path("outside/secret.txt"), Path("base/web/out"));
    std::filesystem::create_symlink(Path("outside"), Path("base/web/outdir"));
  }
  std::filesystem::path Base() const { return Path("base"); }
};

TEST_F(DiskFiles, AddressesNameFilesOfTheFolderOnly) {
  struct Case {
    std::string url;
    std::string name;  // "" refused
  };
  // The name keeps the form of the address after one decoding, with backslashes: "." is not folded
  // away, "+" stays a plus, and "%25" becomes "%". A missing file is accepted too, since whether
  // it exists is not decided here. "100%.txt" passes although it contains a percent sign, because
  // "%.t" is not an escape.
  const Case served[] = {
      {"disk://web/Example.Xml", "web\\Example.Xml"},
      {"disk://web/Example%2EXml", "web\\Example.Xml"},
      {"disk://web/inside", "web\\inside"},
      {"disk://web/./Example.Xml", "web\\.\\Example.Xml"},
      {"disk://web/missing.txt", "web\\missing.txt"},
      {"disk://web/a+b.txt", "web\\a+b.txt"},
      {"disk://web/100%25.txt", "web\\100%.txt"},
  };
  for (const Case& c : served) {
    const std::optional<DiskFile> file = DiskFileOf(c.url, Base());
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(file.has_value()) << c.url;
    EXPECT_EQ(file->name, c.name);
  }
  // The name still says "inside" while the path has the link resolved, so the file that was
  // checked is the one the path leads to.
  EXPECT_EQ(DiskFileOf("disk://web/inside", Base())->path,
            std::filesystem::canonical(Path("base/web/Example.Xml")));

  // Each of these read a file outside the folder, or one a second decoding would name.
  const std::string refused[] = {
      "disk://../outside/secret.txt",
      "disk://web/../../outside/secret.txt",
      "disk://web/%2e%2e/%2e%2e/outside/secret.txt",
      "disk://web%2F%2E%2E%2F%2E%2E%2Foutside%2Fsecret.txt",
      "disk://web/%252e%252e/%252e%252e/outside/secret.txt",
      "disk://web/%25%32%65%25%32%65/outside",
      "disk://web/..%5C..%5Coutside%5Csecret.txt",
      "disk://web\\..\\..\\outside\\secret.txt",
      "disk:///etc/passwd",
      "disk://%2Fetc%2Fpasswd",
      "disk://\\\\server\\share\\file",
      "disk://C:\\Windows\\win.ini",
      "disk://c:/x.txt",
      "disk://web/out",
      "disk://web/outdir/secret.txt",
      "disk://web/outdir/missing.txt",
      "disk://web/Example.Xml%00.txt",
      "disk://",
      "disk:web/Example.Xml",
      "disk://..",
  };
  // Decoding once turns "%252e" into "%2e", and "%25%32%65" into "%2e" as well; what is left is
  // still an escape, so both are refused. "web/outdir/missing.txt" shows that the folder link is
  // followed even when the last part does not exist. "disk:web/Example.Xml" names a good file but
  // lacks the two slashes.
  for (const std::string& url : refused) EXPECT_FALSE(DiskFileOf(url, Base())) << url;
}

// A control whose hooks note what they got and answer with a body of their own.
class ServingControl : public CEF_Class {
 public:
  // One entry per hook call, made of the hook's short name and the address, so a test can check
  // the order of calls and also that no hook ran.
  std::vector<std::string> calls;
  std::string diskName, diskContent, diskType;
  // Called on whichever thread opens the handler, which lets a test hold the hook open while
  // another thread acts on the control.
  std::function<void()> during;  // runs inside the mem hook

  std::uint8_t GetCustomResource(Corvex& url, CEF_RequestClass&, Corvex& content,
                                 Corvex& mimeType) override {
    calls.push_back("own " + url.GetValue());
    content.SetValue("own body");
    mimeType.SetValue(GetContentType("txt"));
    return 1;
  }
  std::uint8_t GetCustomResourceMem(Corvex& url, CEF_RequestClass&, Corvex& content,
                                    Corvex& mimeType) override {
    calls.push_back("mem " + url.GetValue());
    if (during) during();
    content.SetValue(std::string(100, 'm'));
    mimeType.SetValue("text/html");
    return 1;
  }
  std::uint8_t GetCustomResourceDisk(Corvex& url, Corvex& fileName, CEF_RequestClass&,
                                     Corvex& content, Corvex& mimeType) override {
    // Unlike the other two hooks, this one sets neither content nor type. It records what was
    // already filled in when it was called, and returning 1 lets that go out as the answer.
    calls.push_back("disk " + url.GetValue());
    diskName = fileName.GetValue();
    diskContent = content.GetValue();
    diskType = mimeType.GetValue();
    return 1;
  }
};

// A request for `url` with one reference, for a CEF entry to take.
cef_request_t* RequestFor(const std::string& url) {
  cef_request_t* request = cef_request_create();
  // Widens byte by byte, which gives the right text for ASCII addresses only.
  const std::u16string text(url.begin(), url.end());
  cef_string_t address = cef_test::S(text);
  request->set_url(request, &address);
  return request;
}

// A handler that tells when it is gone.
class TrackedHandler : public CEF_ResourceHandlerClass {
 public:
  // The handler gets the control's shared link, not the control, so it can outlive the control.
  // The counter is held by plain pointer and must outlive the handler.
  TrackedHandler(std::shared_ptr<ControlLink> link, std::atomic<int>* gone)
      : CEF_ResourceHandlerClass(std::move(link)), gone_(gone) {}
  // Atomic because the last reference may be dropped on a thread other than the test's.
  ~TrackedHandler() override { ++*gone_; }

 private:
  std::atomic<int>* gone_;
};

struct Response {
  int status = 0;
  std::string mime;
  std::int64_t length = -1;
};

Response HeadersOf(cef_resource_handler_t* table) {
  cef_response_t* response = cef_response_create();
  // The header call takes one reference to the response, as CEF's C interface does with objects
  // passed in. The extra one keeps the response readable afterwards and is released at the end.
  cef_test::AddRef(response);
  std::int64_t length = -1;
  table->get_response_headers(table, response, &length, nullptr);
  Response seen{response->get_status(response),
                std::string(), length};
  cef_string_userfree_t mime = response->get_mime_type(response);
  const std::u16string text = cef_test::Take(mime);
  // A null string arrives as the text "<null>"; it is mapped to empty so that callers compare
  // against one form of "no type".
  seen.mime = text == u"<null>" ? "" : std::string(text.begin(), text.end());
  cef_test::Release(response);
  return seen;
}

// The hook's body is 100 bytes: a read of 64 and a skip of 10 leave 26, so the next read for 64
// returns 1 with 26, and the one after returns 0 with 0. Passing the end again, by skip, cancel or
// another read, must not change the reference count.
TEST(ResourceHandler, ABodyIsReadAndSkippedInPiecesUntilItEnds) {
  ServingControl control;
  std::atomic<int> gone = 0;
  auto* handler = new TrackedHandler(control._Link, &gone);
  cef_resource_handler_t* t = handler->GetReference(0);
  int handle = 0;
  ASSERT_EQ(t->open(t, RequestFor("mem://web/page"), &handle, nullptr), 1);
  EXPECT_EQ(handle, 1);
  const Response response = HeadersOf(t);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.mime, "text/html");
  EXPECT_EQ(response.length, 100);
  char buffer[64];
  int read = 0;
  EXPECT_EQ(t->read(t, buffer, 64, &read, nullptr), 1);
  EXPECT_EQ(read, 64);
  std::int64_t skipped = 0;
  EXPECT_EQ(t->skip(t, 10, &skipped, nullptr), 1);
  EXPECT_EQ(skipped, 10);
  EXPECT_EQ(t->read(t, buffer, 64, &read, nullptr), 1);
  EXPECT_EQ(read, 26);
  EXPECT_EQ(t->read(t, buffer, 64, &read, nullptr), 0);
  EXPECT_EQ(read, 0) << "the end of the body";
  EXPECT_EQ(t->skip(t, 500, &skipped, nullptr), 0);
  // A negative count reports a failed skip, where a finished read reports zero.
  EXPECT_EQ(skipped, -2);
  // Ended once per end reached: the handler was released twice over and freed too early.
  t->cancel(t);
  EXPECT_EQ(t->read(t, buffer, 64, &read, nullptr), 0);
  EXPECT_EQ(gone, 0) << "CEF still holds it";
  // Checked before the release, since that release deletes the handler and leaves t dangling.
  EXPECT_EQ(cef_test::HasOneRef(t), 1);
  cef_test::Release(t);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(control.calls, (std::vector<std::string>{"mem mem://web/page"}));
}

// A handler whose open failed, or which CEF cancelled, kept its creator's reference for ever.
TEST(ResourceHandler, AHandlerGoesWithCefsReferenceAfterAFailedOpenOrACancel) {
  ServingControl control;
  std::atomic<int> gone = 0;
  {
    auto* handler = new TrackedHandler(control._Link, &gone);
    cef_resource_handler_t* t = handler->GetReference(0);
    int handle = 0;
    // The scheme is not one of the control's own, so open fails at once. A handle value of 0 would
    // instead tell CEF to wait for a callback, and none was passed.
    EXPECT_EQ(t->open(t, RequestFor("http://elsewhere/"), &handle, nullptr), 0);
    EXPECT_EQ(handle, 1) << "decided now: CEF cancels";
    cef_test::Release(t);
    EXPECT_EQ(gone, 1);
  }
  {
    auto* handler = new TrackedHandler(control._Link, &gone);
    cef_resource_handler_t* t = handler->GetReference(0);
    int handle = 0;
    EXPECT_EQ(t->open(t, RequestFor("mem://web/page"), &handle, nullptr), 1);
    // Cancelled with the whole body still unread, so the release cannot depend on reaching the
    // end.
    t->cancel(t);
    cef_test::Release(t);
    EXPECT_EQ(gone, 2);
  }
}

// A load that outlived its window reached a control that was freed (or being killed).
TEST(ResourceHandler, ALoadAfterTheControlStoppedServingNeverReachesIt) {
  std::atomic<int> gone = 0;
  cef_resource_handler_t* late = nullptr;
  cef_resource_handler_t* disk = nullptr;
  {
    ServingControl control;
    // Both handlers are made while the control still serves and opened later: one after its scheme
    // was stopped, the other after the control was destroyed. The shared link is what they have
    // left to ask.
    late = (new TrackedHandler(control._Link, &gone))->GetReference(0);
    disk = (new TrackedHandler(control._Link, &gone))->GetReference(0);
    control.UnregisterCustomScheme("mem");
    int handle = 0;
    cef_resource_handler_t* own =
        (new TrackedHandler(control._Link, &gone))->GetReference(0);
    // Stopping a scheme is per scheme: "gxlocal" still answers after "mem" was stopped, and the
    // late "mem" open adds nothing to the calls.
    EXPECT_EQ(own->open(own, RequestFor("gxlocal://x"), &handle, nullptr), 1);
    cef_test::Release(own);
    EXPECT_EQ(late->open(late, RequestFor("mem://web/page"), &handle, nullptr), 0);
    EXPECT_EQ(control.calls, (std::vector<std::string>{"own gxlocal://x"}));
  }
  int handle = 0;
  EXPECT_EQ(disk->open(disk, RequestFor("gxlocal://y"), &handle, nullptr), 0);
  cef_test::Release(late);
  cef_test::Release(disk);
  // Counts own, late and disk; a failed open keeps no handler alive.
  EXPECT_EQ(gone, 3);
}

// Kill stops the schemes while a hook may be running on the loading thread: it waits for it.
TEST(ResourceHandler, StoppingASchemeWaitsForItsRunningHook) {
  ServingControl control;
  std::atomic<bool> entered = false, release = false, stopped = false;
  control.during = [&] {
    entered = true;
    // Gives up after 500 waits of 10 ms, about five seconds, so that a broken wait fails the test
    // rather than hanging it.
    for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  std::atomic<int> gone = 0;
  cef_resource_handler_t* t = (new TrackedHandler(control._Link, &gone))->GetReference(0);
  std::thread loading([&] {
    int handle = 0;
    t->open(t, RequestFor("mem://web/page"), &handle, nullptr);
  });
  for (int i = 0; i < 500 && !entered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(entered);
  std::thread window([&] {
    control.UnregisterCustomScheme("mem");
    stopped = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(stopped) << "the hook is still running";
  // Set only after the check above; from here the hook can return, then the stopping thread. Both
  // are joined before the locals they capture by reference go.
  release = true;
  loading.join();
  window.join();
  EXPECT_TRUE(stopped);
  cef_test::Release(t);
}

// Requests of the control's browser, as CEF asks for their handlers.
class HandlerChoice : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories(Path("run/web"));
    Write("run/web/Example.Xml", "<Example/>");
    Write("secret.txt", "secret");
    std::filesystem::create_symlink(Path("secret.txt"), Path("run/web/out"));
    // The current folder belongs to the whole process and is where "disk:" looks, so it is saved
    // here and put back before the base class tears down.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(Path("run"));
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    TempFolderTest::TearDown();
  }

  // What the control answers for `url` asked by a page at `page`; "" when it gives no handler,
  // else the status and body served.
  std::string Served(ServingControl& control, const std::string& url, const std::string& page,
                     cef_resource_type_t type) {
    cef_request_t* request = cef.Make<cef_request_t>();
    FakeTable<cef_request_t>::Of(request)->Answer("get_url", std::u16string(url.begin(), url.end()));
    FakeTable<cef_request_t>::Of(request)->Answer("get_resource_type", static_cast<long long>(type));
    cef_frame_t* frame = cef.Make<cef_frame_t>();
    FakeTable<cef_frame_t>::Of(frame)->Answer("get_url", std::u16string(page.begin(), page.end()));
    CEF_RequestClass wrappedRequest;
    wrappedRequest.Adopt(request);
    CEF_FrameClass wrappedFrame;
    wrappedFrame.Adopt(frame);
    CEF_EA_GetResourceHandlerEventArgsClass args;
    args.Init(nullptr, &wrappedFrame, &wrappedRequest);
    // Choosing a handler and opening it are separate steps. An empty result means no handler was
    // given, while "failed" means one was given and its open then refused.
    CefRef<cef_resource_handler_t> handler = control.OnGetResourceHandler(args);
    if (!handler) return "";
    cef_resource_handler_t* t = handler.get();
    int handle = 0;
    if (t->open(t, RequestFor(url), &handle, nullptr) == 0) return "failed";
    const Response response = HeadersOf(t);
    // The buffer is sized from the reported length and filled with zero bytes, so a wrong length
    // shows up in the comparison as a cut body or as trailing zeros.
    std::string body(static_cast<std::size_t>(response.length), '\0');
    int read = 0;
    if (!body.empty()) t->read(t, body.data(), static_cast<int>(body.size()), &read, nullptr);
    return std::to_string(response.status) + " " + response.mime + " " + body;
  }

  control_test::FakeCef cef;
  std::filesystem::path previous_;
};

// The asking page matters for "disk:" only when it loads something into itself: an https page may
// navigate to the file as a main frame but not fetch it as a sub resource. Pages from "mem:" and
// "file:" may do both. A refusal is still a handler, one that serves a 404.
TEST_F(HandlerChoice, OwnSchemesGetAHandlerAndRemotePagesCannotReadDiskFiles) {
  ServingControl control;
  EXPECT_EQ(Served(control, "https://h/page", "https://h/", RT_MAIN_FRAME), "");
  EXPECT_EQ(Served(control, "mem://web/page", "https://h/", RT_SUB_RESOURCE),
            "200 text/html " + std::string(100, 'm'));
  EXPECT_EQ(Served(control, "gxlocal://Random", "", RT_MAIN_FRAME), "200 text/plain own body");
  EXPECT_EQ(Served(control, "disk://web/Example.Xml", "https://h/", RT_MAIN_FRAME),
            "200 text/xml <Example/>");
  EXPECT_EQ(control.diskName, "web\\Example.Xml");
  EXPECT_EQ(control.diskType, "text/xml");
  EXPECT_EQ(Served(control, "disk://web/Example.Xml", "mem://web/products.xml", RT_SUB_RESOURCE),
            "200 text/xml <Example/>");
  EXPECT_EQ(Served(control, "disk://web/Example.Xml", "file:///tmp/page.htm", RT_IMAGE),
            "200 text/xml <Example/>");
  // A copy of the calls so far; comparing it after the refusals shows that they stopped before the
  // hook.
  const std::vector<std::string> reached = control.calls;
  // A page from elsewhere read the program's files into itself.
  EXPECT_EQ(Served(control, "disk://web/Example.Xml", "https://h/", RT_SUB_RESOURCE),
            "404 text/plain 404 Not Found");
  EXPECT_EQ(Served(control, "disk://web/Example.Xml", "http://h/", RT_SCRIPT),
            "404 text/plain 404 Not Found");
  // Files out of the current folder: refused before anything is read.
  EXPECT_EQ(Served(control, "disk://web/out", "", RT_MAIN_FRAME), "404 text/plain 404 Not Found");
  // Decoded, this climbs from run/web by two folders to the secret.txt that SetUp wrote, so the
  // 404 is a refusal and not a missing file.
  EXPECT_EQ(Served(control, "disk://web/%2E%2E/%2E%2E/secret.txt", "", RT_MAIN_FRAME),
            "404 text/plain 404 Not Found");
  EXPECT_EQ(control.calls, reached) << "no hook was asked for a refused file";

  control.UnregisterCustomScheme("gxlocal");
  // Once the scheme is stopped no handler is offered at all, which differs from the 404 of a
  // refused file.
  EXPECT_EQ(Served(control, "gxlocal://Random", "", RT_MAIN_FRAME), "");
}

TEST_F(HandlerChoice, DiskResourcesComeFromTheCurrentFolderWithTheirType) {
  ServingControl control;
  Corvex url("disk://web/Example.Xml"), content, mime;
  CEF_RequestClass request;
  EXPECT_EQ(control.CallGetCustomResource(url, request, content, mime), 1);
  EXPECT_EQ(control.diskContent, "<Example/>");
  EXPECT_EQ(control.diskType, "text/xml");
  Corvex outside("disk://web/out");
  EXPECT_EQ(control.CallGetCustomResource(outside, request, content, mime), 0);
  Corvex missing("disk://web/none.txt");
  // content is reused from the first call, so the empty diskContent also shows that the earlier
  // file's text is not handed on.
  EXPECT_EQ(control.CallGetCustomResource(missing, request, content, mime), 1);
  EXPECT_EQ(control.diskContent, "") << "the hook decides about a file that is not there";
  Corvex other("ftp://h/x");
  EXPECT_EQ(control.CallGetCustomResource(other, request, content, mime), 0);
  // The hook ran for the existing and the missing file; the link out of the folder and the foreign
  // scheme returned 0 without reaching it.
  EXPECT_EQ(control.calls.size(), 2u);
}

}  // namespace
