// Pages the control serves itself: "mem:" and its own scheme from memory, "disk:" files of the
// current folder as their MIME type says, and none of the ways out of that folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/loopback_site.h"
#include "tests/support/site_control.h"

namespace {

using control_test::LoadAndWait;
using control_test::LoadOutcome;
using control_test::PageText;
using control_test::SiteControl;
using control_test::SiteWindow;

// Loads pages through the control's in-memory and disk-backed schemes and compares the status, the
// page text and the entries of Disk() with what each address should give. The fixture builds a
// temporary tree and makes its run/ folder the current one, because disk addresses are resolved
// from there. The tests wait for the window's first outcome, touch the control only inside
// window.Call, then read the page back. kSecret is written outside run/, so finding it in a page
// or an entry means a load left the folder.
constexpr char kSecret[] = "TOP-SECRET";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program runs in run/ with the sample web/Example.Xml; a secret lies beside run/, and
// links in web/ lead out to it.
class CustomSchemePages : public control_test::SiteTest {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/orvalt-schemes-XXXXXX";
    // On failure SetUp stops here with root_ still empty; TearDown runs all the same and relies on
    // that to skip the removal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "run/web");
    std::filesystem::copy_file(std::filesystem::path(ORVALT_APP_DIR) / "web/Example.Xml",
                               root_ / "run/web/Example.Xml");
    std::ofstream(root_ / "secret.txt") << kSecret;
    // Both links have names inside run/web, so a check of the address text alone would let them
    // through; only the resolved target shows that they lead out.
    std::filesystem::create_symlink(root_ / "secret.txt", root_ / "run/web/out");
    std::filesystem::create_symlink(root_, root_ / "run/web/outdir");
    std::filesystem::current_path(root_ / "run");
  }
  void TearDown() override {
    std::error_code ignored;
    // The tree is left before it is deleted, and the error_code overloads keep a failure here from
    // throwing and skipping the removal.
    std::filesystem::current_path(previous_, ignored);
    // remove_all deletes links without following them, so outdir, which points back at root_,
    // causes no loop.
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path root_, previous_;
};

TEST_F(CustomSchemePages, MemAndTheOwnSchemeServePagesFromMemory) {
  SiteWindow window("about:blank");
  ASSERT_NE(control_test::NextOutcome(window, 0).status, -1);
  window.Call([](SiteControl& c, runtime::Window&) {
    c.memPages["mem://web/page.htm"] = {
        "text/html", "<html><head><title>From memory</title></head><body>Served from memory"
                     "<iframe src='mem://web/inner.htm'></iframe></body></html>"};
    c.memPages["mem://web/inner.htm"] = {"text/html", "<body>Inner part</body>"};
  });
  // The upper-case scheme must still find the page stored under the lower-case key.
  const LoadOutcome mem = LoadAndWait(window, "MEM://web/page.htm");
  EXPECT_EQ(mem.status, 200) << mem.url << " error " << mem.error;
  EXPECT_NE(PageText(window).find("Served from memory"), std::string::npos);
  std::string title;
  window.Call([&](SiteControl& c, runtime::Window&) { title = c.CurrentTitle; });
  EXPECT_EQ(title, "From memory");

  const LoadOutcome own = LoadAndWait(window, "GXLOCAL://Random");
  EXPECT_EQ(own.status, 200) << own.url << " error " << own.error;
  const std::string first = PageText(window);
  // regex_match has to cover the whole text: 1000 to 9999 pass, 0999 and 10000 do not, and only
  // white space may follow.
  EXPECT_TRUE(std::regex_match(first, std::regex("Random from GXLOCAL is [1-9][0-9]{3}\\s*")))
      << first;

  const LoadOutcome missing = LoadAndWait(window, "mem://web/nothing.htm");
  EXPECT_EQ(missing.status, 0) << "a page the hook does not answer fails to load";
  EXPECT_NE(missing.error, 0);
}

TEST_F(CustomSchemePages, DiskServesTheSampleFileAsXml) {
  SiteWindow window("DISK://web/Example.Xml");
  const LoadOutcome loaded = control_test::NextOutcome(window, 0);
  ASSERT_EQ(loaded.status, 200) << loaded.url << " error " << loaded.error;
  const std::string file = FileText(root_ / "run/web/Example.Xml");
  std::vector<std::string> disk;
  window.Call([&](SiteControl& c, runtime::Window&) { disk = c.Disk(); });
  ASSERT_EQ(disk.size(), 1u);
  // An entry joins four parts with spaces: the address with its scheme in lower case, the path
  // with backslashes, the MIME type and the file's whole contents.
  EXPECT_EQ(disk[0], "disk://web/Example.Xml web\\Example.Xml text/xml " + file);
  EXPECT_NE(PageText(window, true).find("<Catalogue>"), std::string::npos);
}

// Every way out of the current folder is answered 404 (or fails) and reads nothing.
TEST_F(CustomSchemePages, DiskRefusesEveryWayOutOfTheFolder) {
  // Percent signs are nested to catch repeated decoding: %2e becomes a dot after one pass, %252e
  // after two and %25252e after three.
  const std::string attempts[] = {
      "disk://../secret.txt",
      "disk://web/../../secret.txt",
      "disk://web/%2e%2e/%2e%2e/secret.txt",
      "disk://web/%2E%2E%2F%2E%2E%2Fsecret.txt",
      "disk://web/.%2e/.%2e/secret.txt",
      "disk://web/%252e%252e/%252e%252e/secret.txt",
      "disk://web/%25252e%25252e%25252fsecret.txt",
      "disk://web/..%5C..%5Csecret.txt",
      "disk://web/%2e%2e%5c%2e%2e%5csecret.txt",
      "disk://web\\..\\..\\secret.txt",
      "disk:///etc/passwd",
      "disk:////etc/passwd",
      "disk://%2Fetc%2Fpasswd",
      "disk://web/out",
      "disk://web/outdir/secret.txt",
      "disk://web/Example.Xml%00/../../../secret.txt",
      "disk://C:/secret.txt",
      "disk://web/%2fetc%2fpasswd",
  };
  SiteWindow window("about:blank");
  ASSERT_NE(control_test::NextOutcome(window, 0).status, -1);
  for (const std::string& url : attempts) {
    SCOPED_TRACE(url);
    const LoadOutcome outcome = LoadAndWait(window, url);
    EXPECT_TRUE(outcome.status == 404 || (outcome.status == 0 && outcome.error != 0))
        << "status " << outcome.status << " error " << outcome.error;
    const std::string shown = PageText(window, true);
    EXPECT_EQ(shown.find(kSecret), std::string::npos);
    EXPECT_EQ(shown.find("root:"), std::string::npos);
  }
  std::vector<std::string> disk;
  window.Call([&](SiteControl& c, runtime::Window&) { disk = c.Disk(); });
  // Entries hold file contents, so this also catches a file that was read but never shown.
  for (const std::string& served : disk) {
    EXPECT_EQ(served.find(kSecret), std::string::npos) << served;
    EXPECT_EQ(served.find("root:"), std::string::npos) << served;
  }
}

// A page from the web embedded the program's files in itself.
TEST_F(CustomSchemePages, APageFromElsewhereCannotUseDiskForItsParts) {
  const std::string frame = "<iframe src='disk://web/Example.Xml'></iframe>";
  testing_support::LoopbackSite remote({{"/embeds.htm", 200, "<body>Remote" + frame + "</body>"}});
  SiteWindow window("about:blank");
  ASSERT_NE(control_test::NextOutcome(window, 0).status, -1);
  window.Call([&](SiteControl& c, runtime::Window&) {
    c.memPages["mem://web/embeds.htm"] = {"text/html", "<body>Local" + frame + "</body>"};
  });
  auto reads = [&] {
    std::size_t n = 0;
    window.Call([&](SiteControl& c, runtime::Window&) { n = c.Disk().size(); });
    return n;
  };
  ASSERT_EQ(LoadAndWait(window, "mem://web/embeds.htm").status, 200);
  // The frame may load after the page around it has reported its outcome, so the count is polled.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return reads() == 1; }))
      << "the program's own page may show the file";
  ASSERT_EQ(LoadAndWait(window, remote.Url("/embeds.htm")).status, 200);
  EXPECT_NE(PageText(window).find("Remote"), std::string::npos);
  // The count carries over from the local page, so a read for the remote frame would make it 2.
  EXPECT_EQ(reads(), 1u) << "the remote page's frame was refused before the file was read";
}

}  // namespace
