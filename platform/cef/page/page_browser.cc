// The members of the page side's cef_browser_t. History and loading are the page's own (worked
// in the isolated world on the main frame); the page process has no host and cannot tell
// whether there is history to go back to.
#include <string>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/page.h"
#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_page {

// The functions declared here from the member list are the ones FillEntries at the end puts into
// the table with that same list, so both have to use one list.
struct PageEntries {
  CEF_DECLARE_ENTRIES(_cef_browser_t, CEF_BROWSER_MEMBERS)

  static Page* Self(cef_browser_t* self) {
    // An invalid page answers null just as an unrecognised pointer does, so callers need a single
    // null test. The thread check comes last because it reads the page.
    Page* page = Page::Ours(self);
    if (page == nullptr || !page->valid()) return nullptr;
    win32::CheckThread(page->thread_);
    return page;
  }
};

namespace {

using Entries = PageEntries;

// Each source is a function expression that CallIsolated calls. The four that act return nothing,
// so OnMain answers false for them and their entries ignore it.
constexpr char kBackSource[] = "(function () { history.back(); })";
constexpr char kForwardSource[] = "(function () { history.forward(); })";
constexpr char kReloadSource[] = "(function () { location.reload(); })";
constexpr char kStopSource[] = "(function () { window.stop(); })";
// A document in the "interactive" state has been parsed but still waits for its images and other
// parts, so it counts as loading.
constexpr char kLoadingSource[] =
    "(function () { return document.readyState === 'complete' ? '' : '1'; })";
constexpr char kPopupSource[] = "(function () { return window.opener ? '1' : ''; })";
constexpr char kFocusedSource[] = "(function () { return document.hasFocus() ? '1' : ''; })";

// Runs `source` in the main frame; answers whether it gave the text "1".
bool OnMain(cef_browser_t* self, const char* source) {
  // With no valid page or no main frame nothing is run and the answer is false, the same as for a
  // script that gave no value.
  Page* page = Entries::Self(self);
  Frame* main = page != nullptr ? page->MainFrame() : nullptr;
  if (main == nullptr) return false;
  return CallIsolated(main->webkit(), source, {}).value.value_or(std::string()) == "1";
}

// Release hands the new reference to the caller, who has to release it; a null frame passes
// through as null.
cef_frame_t* Share(Frame* frame) {
  return frame != nullptr ? cef_impl::Ref<cef_frame_t>::Share(frame->table()).Release() : nullptr;
}

// Every live frame of the page, in the order they were first seen.
template <typename Visit>
void ForEachFrame(cef_browser_t* self, Visit visit) {
  Page* page = Entries::Self(self);
  if (page == nullptr) return;
  for (const auto& held : page->frames()) {
    // The page may still hold frames that have ended, and these are passed over. For an invalid
    // page nothing is visited, so counts are 0 and lists stay as they were.
    if (Frame* frame = LiveFrame(held.get())) visit(*frame);
  }
}

void Append(cef_string_list_t list, const std::string& text) {
  std::u16string utf16 = cef_impl::FromUtf8(text);
  // The record borrows the buffer of utf16 and has no destructor, so utf16 has to outlive the
  // append call.
  cef_string_t record{utf16.data(), utf16.size(), nullptr};
  cef_string_list_append(list, &record);
}

}  // namespace

int Entries::is_valid(cef_browser_t* self) { return Self(self) != nullptr; }
// The host lives in the browser process.
cef_browser_host_t* Entries::get_host(cef_browser_t*) { return nullptr; }
int Entries::can_go_back(cef_browser_t*) { return 0; }
void Entries::go_back(cef_browser_t* self) { OnMain(self, kBackSource); }
int Entries::can_go_forward(cef_browser_t*) { return 0; }
void Entries::go_forward(cef_browser_t* self) { OnMain(self, kForwardSource); }
int Entries::is_loading(cef_browser_t* self) { return OnMain(self, kLoadingSource); }
void Entries::reload(cef_browser_t* self) { OnMain(self, kReloadSource); }
void Entries::reload_ignore_cache(cef_browser_t* self) { OnMain(self, kReloadSource); }
void Entries::stop_load(cef_browser_t* self) { OnMain(self, kStopSource); }

int Entries::get_identifier(cef_browser_t* self) {
  // Ours is used here instead of Self, so the identifier can still be read after the page has
  // become invalid.
  Page* page = Page::Ours(self);
  return page != nullptr ? static_cast<int>(page->id()) : 0;
}

int Entries::is_same(cef_browser_t* self, cef_browser_t* that) {
  // The reference that comes with `that` belongs to this call; adopting it drops it on return,
  // whatever the answer.
  auto other = cef_impl::Ref<cef_browser_t>::Adopt(that);
  return self != nullptr && self == other.get();
}

int Entries::is_popup(cef_browser_t* self) { return OnMain(self, kPopupSource); }

int Entries::has_document(cef_browser_t* self) {
  Page* page = Self(self);
  Frame* main = page != nullptr ? page->MainFrame() : nullptr;
  // A main frame can be known before it has a script context, and then the answer is 0.
  return main != nullptr && main->context() != nullptr;
}

cef_frame_t* Entries::get_main_frame(cef_browser_t* self) {
  Page* page = Self(self);
  return page != nullptr ? Share(page->MainFrame()) : nullptr;
}

// The innermost frame whose document has the focus; the main frame when none has.
cef_frame_t* Entries::get_focused_frame(cef_browser_t* self) {
  // A document also reports focus when the focus is in a frame inside it, so several frames can
  // answer "1". The longest path wins: with paths of size 1 and 2 both focused, the one of size 2
  // is kept.
  Frame* focused = nullptr;
  ForEachFrame(self, [&](Frame& frame) {
    // The main frame is the fallback below, so it need not be asked.
    if (frame.main() || frame.context() == nullptr) return;
    if (CallIsolated(frame.webkit(), kFocusedSource, {}).value.value_or(std::string()) == "1" &&
        (focused == nullptr || frame.path().size() > focused->path().size())) {
      focused = &frame;
    }
  });
  return focused != nullptr ? Share(focused) : get_main_frame(self);
}

cef_frame_t* Entries::get_frame_by_identifier(cef_browser_t* self,
                                              const cef_string_t* identifier) {
  Page* page = Self(self);
  std::string text = cef_impl::ToUtf8(cef_impl::View(identifier));
  if (page == nullptr || text.empty()) return nullptr;
  std::uint64_t id = 0;
  for (char c : text) {
    // The bound is tested before multiplying: an id of at most (UINT64_MAX - 9) / 10 can take any
    // further digit without wrapping. "42" goes 0, 4, 42, while "-1" and "4x" give null at the
    // first character that is not a digit.
    if (c < '0' || c > '9' || id > (UINT64_MAX - 9) / 10) return nullptr;
    id = id * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // "0" and "00" parse but name no frame, so they are not looked up.
  return id != 0 ? Share(page->FindFrame(id)) : nullptr;
}

cef_frame_t* Entries::get_frame_by_name(cef_browser_t* self, const cef_string_t* name) {
  Page* page = Self(self);
  return page != nullptr ? Share(page->FindFrame(cef_impl::ToUtf8(cef_impl::View(name))))
                         : nullptr;
}

size_t Entries::get_frame_count(cef_browser_t* self) {
  size_t count = 0;
  // This counts by the same walk that fills the two lists below, so the numbers agree as long as
  // no frame comes or goes between the calls.
  ForEachFrame(self, [&](Frame&) { ++count; });
  return count;
}

void Entries::get_frame_identifiers(cef_browser_t* self, cef_string_list_t identifiers) {
  if (identifiers == nullptr) return;
  // The decimal text written here is what get_frame_by_identifier reads back.
  ForEachFrame(self, [&](Frame& frame) { Append(identifiers, std::to_string(frame.id())); });
}

void Entries::get_frame_names(cef_browser_t* self, cef_string_list_t names) {
  if (names == nullptr) return;
  ForEachFrame(self, [&](Frame& frame) { Append(names, frame.name()); });
}

void Page::FillEntries() {
  CEF_FILL_TABLE(*table(), PageEntries, _cef_browser_t, CEF_BROWSER_MEMBERS);
}

}  // namespace cef_page
