/*
 * Checks how command-line arguments become the two site origins and the certificate path. Every
 * row of a table pairs arguments with the expected values, and a part that is missing or refused
 * is expected to be empty. A single trailing slash is dropped from an origin.
 */
#include "app/outside_sites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

orvalt::OutsideSites Read(std::vector<std::string> arguments) {
  // The program's own name takes the first place, as in a real argv: "--other" becomes the second
  // entry.
  arguments.insert(arguments.begin(), "orvalt");
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, so that vector must not change between here
  // and the call.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return orvalt::ReadOutsideSites(argv);
}

TEST(OutsideSites, TheDemoSiteSwitchesGiveTheOriginsAndTheCertificate) {
  struct Row {
    std::vector<std::string> arguments;
    std::string http, https, certificate;
  } rows[] = {
      {{"--demo-site=http://127.0.0.1:4000,https://127.0.0.1:4001",
        "--demo-site-certificate=/tmp/site.crt"},
       "http://127.0.0.1:4000", "https://127.0.0.1:4001", "/tmp/site.crt"},
      {{"--other", "--demo-site=http://[::1]:80/,https://localhost:8443/"},
       "http://[::1]:80", "https://localhost:8443", ""},
      {{}, "", "", ""},
      {{"--demo-site=http://127.0.0.1:4000"}, "http://127.0.0.1:4000", "", ""},
      // Schemes swapped: each origin must be of its own scheme.
      {{"--demo-site=https://127.0.0.1:1,http://127.0.0.1:2"}, "", "", ""},
      // A path, a user part or a blank would change every address the windows build on it.
      {{"--demo-site=http://127.0.0.1:4000/x,https://user@127.0.0.1:4001"}, "", "", ""},
      {{"--demo-site=http://a b,https://"}, "", "", ""},
  };
  for (const Row& row : rows) {
    orvalt::OutsideSites sites = Read(row.arguments);
    // Calling back() on an empty vector is undefined, so the row without arguments gets a label of
    // its own.
    std::string shown = row.arguments.empty() ? "(none)" : row.arguments.back();
    EXPECT_EQ(sites.http, row.http) << shown;
    EXPECT_EQ(sites.https, row.https) << shown;
    EXPECT_EQ(sites.certificate, row.certificate) << shown;
  }
}

}  // namespace
