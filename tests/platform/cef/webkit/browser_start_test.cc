/*
 * Shuts the browser side down and initializes it again with other settings, inside a suite whose
 * tests share one running instance. One test sends a user agent, locale and cache folder in and
 * reads them back through a page's title and the files on disk; the other offers a struct of the
 * wrong size. Both must leave the suite's own settings running again for the tests that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/browser_fixture.h"
#include "tests/support/loopback_site.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

// The title carries agent and language to the test as one string, and the stored item gives the
// cache folder something to keep.
constexpr char kTellsItsBrowser[] =
    "<html><head><script>document.title = navigator.userAgent + '|' + navigator.language;"
    "localStorage.setItem('kept', 'yes');</script></head><body>tells</body></html>";

// Starts the browser side again with `settings` for one test, and as the suite had it after.
class RestartedWith {
 public:
  RestartedWith(const cef_settings_t& settings, TestApp& app) : app_(app) {
    cef_shutdown();
    // The answer is kept for the test to assert, as a constructor cannot use gtest's fatal checks.
    answer_ = cef_initialize(nullptr, &settings, app_.Give(), nullptr);
  }
  // Also runs when an ASSERT leaves the test early, so the suite's settings come back in that case
  // too.
  ~RestartedWith() {
    cef_shutdown();
    cef_settings_t plain = SuiteSettings();
    EXPECT_EQ(cef_initialize(nullptr, &plain, app_.Give(), nullptr), 1);
  }
  int answer() const { return answer_; }

 private:
  TestApp& app_;
  int answer_ = 0;
};

TEST_F(BrowserSide, SettingsReachTheWebContext) {
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("webkit1-cache-" + std::to_string(::getpid()));
  const std::u16string agent = u"OrvaltTest/1.0";
  const std::u16string locale = u"de-DE";
  const std::u16string cache_text = Wide(cache.string());
  cef_settings_t settings{};
  settings.size = sizeof(settings);
  settings.user_agent = Text(agent);
  settings.locale = Text(locale);
  settings.cache_path = Text(cache_text);
  LoopbackSite site({{"/tells", 200, kTellsItsBrowser}});
  TestClient client;
  {
    RestartedWith restarted(settings, *test_app_);
    ASSERT_EQ(restarted.answer(), 1);
    {
      // The inner scope closes the browser before RestartedWith shuts down the side it runs on.
      LoadedBrowser loaded(client, site.Url("/tells"));
      EXPECT_TRUE(client.log.WaitUntil([](const std::vector<Event>& events) {
        for (const Event& e : events) {
          if (e.name == "title" && e.text == u"OrvaltTest/1.0|de-DE") return true;
        }
        return false;
      })) << client.log.Describe();
    }
  }
  EXPECT_TRUE(std::filesystem::exists(cache) && !std::filesystem::is_empty(cache))
      << "the website data is kept in the cache folder";
  std::filesystem::remove_all(cache);
  client.ExpectAllReleased();
}

TEST_F(BrowserSide, SettingsOfAnotherSizeAreRefusedWithAnExitCode) {
  cef_shutdown();
  cef_settings_t settings{};
  settings.size = sizeof(settings) - 8;
  cef_test::CountingFake<cef_app_t> app;
  // The count is 2 when the call is made; a refused start must drop the reference it was given,
  // which leaves 1.
  cef_test::AddRef(&app.table);
  EXPECT_EQ(cef_initialize(nullptr, &settings, &app.table, nullptr), 0);
  EXPECT_NE(cef_get_exit_code(), 0);
  EXPECT_EQ(app.refs.load(), 1) << "the application's reference goes back on failure";
  // Later tests need a running browser side, so this start is both a check and the clean-up.
  settings = SuiteSettings();
  EXPECT_EQ(cef_initialize(nullptr, &settings, test_app_->Give(), nullptr), 1) << "tried again";
  EXPECT_EQ(cef_get_exit_code(), 0);
}

}  // namespace
}  // namespace webkit_test
