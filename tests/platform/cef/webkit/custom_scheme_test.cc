/*
 * Serves pages from memory instead of the network, by two routes: a factory registered for a
 * scheme on the request context, and the client's own resource handler set through
 * NetworkHandlers. The tests drive handlers that answer at once, later, not at all or only in
 * part, and compare the event log with what the page shows. Reference counts run through all of
 * them: each fake starts at 1, handing it out adds one, and a return to 1 shows that the browser
 * let go.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/network_handlers.h"

namespace webkit_test {
namespace {

constexpr char kPageUrl[] = "orvalt-test://site/page";

// A factory of the test's that hands out one resource handler.
struct OneHandlerFactory {
  // Has to be the first member, as create casts the table pointer it is given back to
  // OneHandlerFactory.
  cef_test::CountingFake<cef_scheme_handler_factory_t> fake;
  // Borrowed from the test, which must set it before a load reaches create and keep it alive until
  // the handler's count is back at 1.
  MemoryResource* resource = nullptr;
  std::atomic<int> created{0};
  OneHandlerFactory() {
    fake.table.create = [](cef_scheme_handler_factory_t* t, cef_browser_t* b, cef_frame_t* f,
                           const cef_string_t*, cef_request_t* r) -> cef_resource_handler_t* {
      auto& self = *reinterpret_cast<OneHandlerFactory*>(t);
      self.created++;
      // Browser, frame and request each arrive with a reference that the callee owns. Without
      // these releases they would leak.
      cef_test::Release(b);
      cef_test::Release(f);
      cef_test::Release(r);
      return self.resource->Give();
    };
  }
  cef_scheme_handler_factory_t* Give() {
    cef_test::AddRef(&fake.table);
    return &fake.table;
  }
};

// Registers `factory` (NULL: none) for the test scheme through the browser's request context.
int RegisterFactory(cef_browser_t* browser, cef_scheme_handler_factory_t* factory) {
  // Stays 0, the value for a refusal, unless the registration sets it.
  int answer = 0;
  WithHost(browser, [&](cef_browser_host_t* host) {
    cef_request_context_t* context = host->get_request_context(host);
    const std::u16string scheme = kTestScheme;
    cef_string_t scheme_arg = Text(scheme);
    answer = context->register_scheme_handler_factory(context, &scheme_arg, nullptr, factory);
    // get_request_context hands out a reference of its own, which has to be returned here.
    cef_test::Release(context);
  });
  return answer;
}

// Fetches the text through a visitor that may be called later, so the function has to wait for it.
// What comes back is the rendered text, without markup or the title.
std::u16string PageText(cef_browser_t* browser) {
  struct Visitor {
    cef_test::CountingFake<cef_string_visitor_t> fake;
    std::mutex mutex;
    std::u16string text;
  } visitor;
  visitor.fake.table.visit = [](cef_string_visitor_t* t, const cef_string_t* s) {
    auto* self = reinterpret_cast<Visitor*>(t);
    std::scoped_lock lock(self->mutex);
    self->text += TextOf(s);
  };
  cef_frame_t* frame = browser->get_main_frame(browser);
  // This reference is for get_text to consume; its release is the signal awaited below.
  cef_test::AddRef(&visitor.fake.table);
  frame->get_text(frame, &visitor.fake.table);
  cef_test::Release(frame);
  // The visitor is a local variable: returning before its count is back at 1 would leave the
  // browser with a dangling pointer.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return visitor.fake.refs == 1; }));
  std::scoped_lock lock(visitor.mutex);
  return visitor.text;
}

TEST_F(BrowserSide, AFactoryServesTheSchemeFromMemoryUntilFactoryZeroClearsIt) {
  TestClient client;
  LoadedBrowser loaded(client, "about:blank");
  MemoryResource resource;
  resource.mime_type = "text/plain";
  // An unusual status shows that the value in the log came from this handler and is not a default
  // 200.
  resource.status = 203;
  resource.body = "<b>served from memory</b>";
  OneHandlerFactory factory;
  factory.resource = &resource;
  ASSERT_EQ(RegisterFactory(loaded.browser(), factory.Give()), 1);

  loaded.Load(kPageUrl);
  EXPECT_EQ(client.log.Last("load_end").value, 203) << client.log.Describe();
  // Shown as text, as its MIME type says, not as markup.
  EXPECT_EQ(PageText(loaded.browser()), u"<b>served from memory</b>");
  EXPECT_EQ(factory.created.load(), 1);
  EXPECT_TRUE(testing_support::WaitUntil([&] { return resource.fake.refs == 1; }))
      << "the handler is released once its body is read";

  ASSERT_EQ(RegisterFactory(loaded.browser(), nullptr), 1);
  // The count was 2 while the factory was registered. Passing NULL must drop that reference before
  // the call returns, as there is no wait here.
  EXPECT_EQ(factory.fake.refs.load(), 1) << "the factory is let go";
  const std::size_t errors = client.log.Count("load_error");
  // The query makes this a different URL from the first load, and the unchanged created count
  // below shows that the cleared factory was not asked again.
  loaded.Load(std::string(kPageUrl) + "?again");
  ASSERT_GT(client.log.Count("load_error"), errors) << client.log.Describe();
  EXPECT_EQ(client.log.Last("load_error").value, ERR_UNKNOWN_URL_SCHEME);
  EXPECT_EQ(factory.created.load(), 1);
}

TEST_F(BrowserSide, FactoriesAreRefusedForSchemesWebKitAnswersItself) {
  TestClient client;
  LoadedBrowser loaded(client, "about:blank");
  OneHandlerFactory factory;
  WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
    cef_request_context_t* context = host->get_request_context(host);
    const std::u16string http = u"http";
    cef_string_t scheme = Text(http);
    // Give has already raised the count to 2, so the refusal must release the factory as well as
    // answer 0.
    EXPECT_EQ(context->register_scheme_handler_factory(context, &scheme, nullptr, factory.Give()), 0);
    cef_test::Release(context);
  });
  EXPECT_EQ(factory.fake.refs.load(), 1) << "a refused factory is released";
}

// How a resource handler answers, and what the load ends with.
struct HandlerCase {
  // Names the case in failure messages and also goes into the URL's query, which gives each case
  // an address of its own.
  const char* what;
  MemoryResource::Open open;
  bool read_later;
  // The most bytes handed over in one read: at 1000 the body of 20021 bytes takes at least 21
  // reads, while 1 << 20 is larger than all of it.
  std::size_t chunk;
  bool loads;
};

TEST_F(BrowserSide, TheClientsResourceHandlerAnswersOnTheIoThreadOrTheLoadFails) {
  const HandlerCase cases[] = {
      {"opened at once, read at once", MemoryResource::Open::kNow, false, 1 << 20, true},
      {"opened later, read later in small pieces", MemoryResource::Open::kLater, true, 1000, true},
      {"turned down at open", MemoryResource::Open::kRefuse, false, 1 << 20, false},
      {"cancelled through its callback", MemoryResource::Open::kCancelLater, false, 1 << 20, false},
      // Released without an answer, the callback cancels: the load does not hang.
      {"its callback dropped", MemoryResource::Open::kDropCallback, false, 1 << 20, false},
  };
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, "about:blank");
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryResource resource;
    resource.open = c.open;
    resource.read_later = c.read_later;
    resource.chunk = c.chunk;
    // 21 bytes of title markup and 20000 of text. The title is not part of the page's text, hence
    // the 20000 expected below.
    resource.body = "<title>Served</title>" + std::string(20000, 'x');
    // Starts as true so that a handler that is never asked for fails the thread check.
    std::atomic<bool> on_gui{true};
    network.resource_handler = [&](cef_request_t*) -> cef_resource_handler_t* {
      on_gui = gui::IsGuiThread();
      return resource.Give();
    };
    // The log is shared by all the cases, so each one compares against the counts from just before
    // its own load.
    const std::size_t ends = client.log.Count("load_end");
    const std::size_t errors = client.log.Count("load_error");
    loaded.Load(std::string(kPageUrl) + "?" + c.what);
    EXPECT_FALSE(on_gui.load()) << "asked on the IO thread";
    if (c.loads) {
      EXPECT_EQ(client.log.Count("load_end"), ends + 1) << client.log.Describe();
      EXPECT_EQ(client.log.Last("load_end").value, 200);
      EXPECT_EQ(PageText(loaded.browser()).size(), 20000u) << "the whole body arrived";
    } else {
      EXPECT_EQ(client.log.Count("load_error"), errors + 1) << client.log.Describe();
    }
    EXPECT_EQ(resource.opens.load(), 1);
    EXPECT_TRUE(testing_support::WaitUntil([&] { return resource.fake.refs == 1; }))
        << "the handler is released exactly once";
    // The lambda refers to variables of this pass of the loop, so it must be gone before they are.
    network.resource_handler = nullptr;
  }
}

TEST_F(BrowserSide, AHandlerStillReadingWhenThePageGoesIsCancelledAndReleasedOnce) {
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, "about:blank");
  MemoryResource resource;
  resource.read_later = true;
  // At 64 bytes a read, a body of just over 1 << 20 bytes takes more than 16384 reads, which
  // leaves ample time to navigate away in the middle.
  resource.chunk = 64;
  resource.body = "<title>Slow</title>" + std::string(1 << 20, 'x');
  network.resource_handler = [&](cef_request_t*) { return resource.Give(); };
  cef_frame_t* frame = loaded.browser()->get_main_frame(loaded.browser());
  const std::u16string slow = Wide(kPageUrl);
  cef_string_t slow_arg = Text(slow);
  // Started through the frame rather than loaded.Load, because the test has to act while this load
  // is still under way.
  frame->load_url(frame, &slow_arg);
  cef_test::Release(frame);
  // Three reads prove that the body is being delivered, so the cancellation hits a handler at work
  // and not one just opened.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return resource.reads >= 3; }));
  network.resource_handler = nullptr;
  loaded.Load("about:blank");
  EXPECT_TRUE(testing_support::WaitUntil([&] { return resource.cancels == 1; }))
      << "WebKit stopped reading: the handler is cancelled";
  EXPECT_TRUE(testing_support::WaitUntil([&] { return resource.fake.refs == 1; }))
      << "and released once";
  // Looked at again after the release, to catch a second cancel that came after the first wait had
  // ended.
  EXPECT_EQ(resource.cancels.load(), 1);
}

TEST_F(BrowserSide, ARangeIsSkippedToWhenTheHandlerAnswersTheWholeBody) {
  TestClient client;
  NetworkHandlers network(client);
  LoadedBrowser loaded(client, "about:blank");
  MemoryResource page, data, far;
  // The page makes both range requests itself and reports them in its title. Bytes 5-9 are
  // inclusive, so five characters are due; 500- begins beyond the end of the 16-byte body.
  page.body =
      "<script>(async () => {"
      "  const part = await fetch('/data', {headers: {Range: 'bytes=5-9'}});"
      "  const text = await part.text();"
      "  const beyond = await fetch('/far', {headers: {Range: 'bytes=500-'}});"
      "  document.title = part.status + ':' + text + ':' + part.headers.get('Content-Range') +"
      "                   '|' + beyond.status;"
      "})()</script>";
  data.body = far.body = "0123456789abcdef";
  data.mime_type = far.mime_type = "text/plain";
  // One function serves three addresses: the two fetches are told apart by their path, and
  // anything else gets the page itself.
  network.resource_handler = [&](cef_request_t* request) {
    const std::string url = Utf8Of(request->get_url(request));
    if (url.find("/data") != std::string::npos) return data.Give();
    if (url.find("/far") != std::string::npos) return far.Give();
    return page.Give();
  };
  loaded.Load(kPageUrl);
  // The fetches may finish after the load has ended, so the test waits for a title containing '|',
  // which the script sets only after both answers. The exact text is compared afterwards, so that
  // a mismatch shows what arrived.
  EXPECT_TRUE(client.log.WaitUntil([](const std::vector<Event>& events) {
    for (const Event& e : events) {
      if (e.name == "title" && e.text.find(u'|') != std::u16string::npos) return true;
    }
    return false;
  })) << client.log.Describe();
  // 206 with "56789" is the part asked for, 16 the length of the whole body, and 416 the refusal
  // of the range that starts at 500.
  EXPECT_EQ(client.log.Last("title").text, u"206:56789:bytes 5-9/16|416");
  // The handler holds the whole body, so the five bytes before the range are passed over by a
  // single skip.
  EXPECT_EQ(data.skips.load(), 1);
  EXPECT_TRUE(testing_support::WaitUntil([&] { return far.fake.refs == 1 && data.fake.refs == 1; }))
      << "both handlers are released";
  network.resource_handler = nullptr;
}

}  // namespace
}  // namespace webkit_test
