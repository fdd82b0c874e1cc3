// The demo site that the CTest fixture "demo_site" runs for the tests (see
// tests/tools/demo_site/CMakeLists.txt), as its state file tells it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/demo_site/state_file.h"

namespace testing_support {

// The running site's origins and certificate; a failure of the calling test when none runs.
inline demo_site::SiteState RunningDemoSite() {
  auto state = demo_site::ReadStateFile(ORVALT_DEMO_SITE_STATE);
  if (!state) {
    ADD_FAILURE() << "no demo site: " << ORVALT_DEMO_SITE_STATE << " (run through ctest)";
    return {};
  }
  return *state;
}

}  // namespace testing_support
