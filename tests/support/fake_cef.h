// The CEF side of adapter tests: FakeCef makes the counted objects a callback passes (each with
// the one reference it carries) and checks afterwards that every one was released exactly once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cef/include/cef_api.h"
#include "platform/cef/include/cef_client.h"
#include "platform/cef/include/cef_context_menu_handler.h"
#include "platform/cef/include/cef_download_item.h"
#include "platform/cef/include/cef_resource_handler.h"
#include "tests/support/fake_table.h"

namespace core_test {

CEF_FAKE_TABLE(cef_download_item_t, _cef_download_item_t, CEF_DOWNLOAD_ITEM_MEMBERS)
CEF_FAKE_TABLE(cef_download_item_callback_t, _cef_download_item_callback_t,
               CEF_DOWNLOAD_ITEM_CALLBACK_MEMBERS)
CEF_FAKE_TABLE(cef_context_menu_params_t, _cef_context_menu_params_t,
               CEF_CONTEXT_MENU_PARAMS_MEMBERS)
CEF_FAKE_TABLE(cef_run_context_menu_callback_t, _cef_run_context_menu_callback_t,
               CEF_RUN_CONTEXT_MENU_CALLBACK_MEMBERS)
CEF_FAKE_TABLE(cef_resource_handler_t, _cef_resource_handler_t, CEF_RESOURCE_HANDLER_MEMBERS)

}  // namespace core_test

namespace control_test {

// A counted object of a type this API only names: the counting base and a little more.
struct Opaque {
  cef_base_ref_counted_t base;
  void* more;
};

// Whether a fake was made by FakeTable (members recorded) or only counts.
template <typename Table>
concept Recorded = requires(Table& table) { core_test::FakeMembers<Table>::Install(table); };

class FakeCef {
 public:
  // A new object of the table with one reference, for a callback to pass.
  template <typename Table>
  Table* Make(std::size_t size = sizeof(Table)) {
    if constexpr (Recorded<Table>) {
      return Keep(std::make_shared<core_test::FakeTable<Table>>(size));
    } else {
      return Keep(std::make_shared<cef_test::CountingFake<Table>>(size));
    }
  }
  // An object of a type the API leaves opaque.
  template <typename Opaqued>
  Opaqued* MakeOpaque() {
    return reinterpret_cast<Opaqued*>(Make<Opaque>());
  }
  // A browser that answers `identifier` and whether it is a popup.
  cef_browser_t* Browser(int identifier, bool popup = false) {
    cef_browser_t* browser = Make<cef_browser_t>();
    auto* fake = core_test::FakeTable<cef_browser_t>::Of(browser);
    fake->Answer("get_identifier", identifier);
    fake->Answer("is_popup", popup ? 1 : 0);
    fake->Answer("is_valid", 1);
    return browser;
  }
  // The net references of every object made, in making order: 0 for one released exactly once.
  std::vector<int> Held() const {
    std::vector<int> held;
    for (const auto& refs : refs_) held.push_back(refs());
    return held;
  }
  void ExpectEachReleasedOnce() const {
    EXPECT_EQ(Held(), std::vector<int>(refs_.size(), 0)) << "references still held per object";
  }

 private:
  template <typename Fake>
  auto* Keep(std::shared_ptr<Fake> fake) {
    kept_.push_back(fake);
    refs_.push_back([fake] { return fake->refs.load(); });
    return &fake->table;
  }
  std::vector<std::shared_ptr<void>> kept_;
  std::vector<std::function<int()>> refs_;
};

}  // namespace control_test
