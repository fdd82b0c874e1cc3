/*
 * Puts one counted object behind three C tables, for the browser, its host and its main frame. The
 * tables share a single reference count, so a reference to one keeps all three alive, and the last
 * release through whichever table deletes the object. Calls coming in through a table find their
 * way back to the object by the owner pointer stored beside it. Work on the view itself is posted
 * to the GUI thread, where the view is looked up by identifier.
 */
#include "platform/cef/webkit/browser_object.h"

#include <utility>

#include "platform/cef/webkit/browser_views.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// The counting members every table of a browser shares.
template <typename Table>
struct CountingEntries {
  // The cast holds only while the base sits at the very start of OwnedTable, ahead of the owner
  // pointer.
  static BrowserObject* Owner(cef_base_ref_counted_t* base) {
    return reinterpret_cast<OwnedTable<Table>*>(base)->owner;
  }
  static void CEF_CALLBACK add_ref(cef_base_ref_counted_t* base) { Owner(base)->AddRef(); }
  static int CEF_CALLBACK release(cef_base_ref_counted_t* base) {
    return Owner(base)->Release() ? 1 : 0;
  }
  static int CEF_CALLBACK has_one_ref(cef_base_ref_counted_t* base) {
    return Owner(base)->HasOneRef() ? 1 : 0;
  }
  // Whoever can ask holds a reference, so the answer is constant.
  static int CEF_CALLBACK has_at_least_one_ref(cef_base_ref_counted_t*) { return 1; }

  static void Fill(OwnedTable<Table>& part, BrowserObject* owner) {
    part.owner = owner;
    part.table.base.size = sizeof(Table);
    part.table.base.add_ref = &add_ref;
    part.table.base.release = &release;
    part.table.base.has_one_ref = &has_one_ref;
    part.table.base.has_at_least_one_ref = &has_at_least_one_ref;
  }
  // The release pointer serves as a type mark: each table type has its own instance of the
  // function, so a table filled elsewhere yields null instead of a bad cast.
  static BrowserObject* Of(Table* table) {
    if (table == nullptr || table->base.release != &release) return nullptr;
    return Owner(&table->base);
  }
};

// One AddRef covers whichever table is handed out, as the count belongs to the object.
template <typename Table>
Table* WithReference(BrowserObject* object, Table* table) {
  object->AddRef();
  return table;
}

}  // namespace

cef_impl::Ref<cef_browser_t> BrowserObject::Create(int identifier, BrowserFacts facts,
                                                   cef_impl::Ref<cef_client_t> client,
                                                   BrowserSettingsCopy settings) {
  auto* object =
      new BrowserObject(identifier, std::move(facts), std::move(client), std::move(settings));
  // Adopt takes over the reference the object starts with; an AddRef here would leak it.
  return cef_impl::Ref<cef_browser_t>::Adopt(object->browser());
}

BrowserObject::BrowserObject(int identifier, BrowserFacts facts,
                             cef_impl::Ref<cef_client_t> client, BrowserSettingsCopy settings)
    : identifier_(identifier), state_(std::move(facts), std::move(client), std::move(settings)) {
  CountingEntries<cef_browser_t>::Fill(browser_, this);
  CountingEntries<cef_browser_host_t>::Fill(host_, this);
  CountingEntries<cef_frame_t>::Fill(main_frame_, this);
  FillBrowserTable(browser_.table);
  FillHostTable(host_.table);
  FillFrameTable(main_frame_.table);
}

BrowserObject* BrowserObject::Of(cef_browser_t* table) {
  return CountingEntries<cef_browser_t>::Of(table);
}
BrowserObject* BrowserObject::Of(cef_browser_host_t* table) {
  return CountingEntries<cef_browser_host_t>::Of(table);
}
BrowserObject* BrowserObject::Of(cef_frame_t* table) {
  return CountingEntries<cef_frame_t>::Of(table);
}

cef_browser_t* BrowserObject::NewBrowserReference() { return WithReference(this, browser()); }
cef_browser_host_t* BrowserObject::NewHostReference() { return WithReference(this, host()); }
cef_frame_t* BrowserObject::NewMainFrameReference() { return WithReference(this, main_frame()); }

// Until an identifier is reported (0 means none), one is made from the browser's: browser 3 gives
// 3 shifted left by 32, or 12884901888. Widening comes before the shift, which would overflow an
// int. Callers see the identifier change once a report arrives.
std::uint64_t BrowserObject::MainFrameIdentifier() const {
  std::uint64_t reported = state_.Read(&BrowserFacts::main_frame_id);
  return reported != 0 ? reported : std::uint64_t(identifier_) << 32;
}

bool BrowserObject::Release() {
  // fetch_sub returns the count before the drop, so 1 marks the last reference. Acquire and
  // release ordering makes other threads' earlier writes visible before the delete.
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
  delete this;
  return true;
}

// False when the browser is no longer valid or the post fails. True does not promise that the
// action runs, since the view may be gone by then.
bool BrowserObject::Post(std::function<void(BrowserView&)> action) {
  if (!state_.Read(&BrowserFacts::valid)) return false;
  // The task captures the number, not `this`, so it neither extends the object's life nor touches
  // it after deletion.
  const int identifier = identifier_;
  return gui::PostToGuiThread([identifier, action = std::move(action)] {
    if (BrowserView* view = FindView(identifier)) action(*view);
  });
}

}  // namespace cef_webkit
