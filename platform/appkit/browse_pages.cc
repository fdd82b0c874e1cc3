// The browse's pages: the rows read around a place in the sort order, and the moves between them.
#include <algorithm>
#include <climits>

#include "platform/appkit/browse_class.h"
#include "platform/appkit/view_position.h"
#include "platform/appkit/window_manager.h"
#include "platform/runtime/dialog_units.h"
#include "platform/runtime/window_properties.h"

namespace appkit {
namespace {

// The height of a list row on the screen; the column headings take one more.
constexpr int kRowPixels = 20;

}  // namespace

int BrowseClass::PageSize() {
  if (Items > 0) return Items;
  int height = static_cast<int>(Target().Property(list_, runtime::kPropHeight).AsInteger());
  if (Target().Property(0, runtime::kPropPixels).AsInteger() == 0) height = runtime::PixelsDown(height);
  // A list 200 pixels high holds 200 / 20 - 1 = 9 rows. One too low for a row still gets 1, since
  // FillAround clamps to page - 1, which must not be negative.
  return std::max(1, height / kRowPixels - 1);
}

int BrowseClass::Selected() const { return Target().Choice(list_); }

int BrowseClass::Read(Seek seek, const KeyPosition& from, int count) {
  if (count <= 0) return 0;
  DataFile& file = *Files().File();
  // Runs once per record: the fields and the position go into the queue's buffer, which Add then
  // appends. Key values are written in component order, so values[0] is the first key field, as
  // Thumb expects.
  int read = Files().ReadPage(*key_, seek, from, count, [&] {
    for (const Field& field : fields_) field.queue_field.write(file.PageValue(field.file_field));
    StartViewPosition(position_text_, file.CurrentRow());
    for (int n : key_->components) AddViewPositionValue(position_text_, file.PageValue(n));
    view_position_.write(position_text_);
    queue_->Add(INT_MAX);
  });
  read = std::max(read, 0);
  // With C D in the queue, reading back from C appends B A. Reversing all of C D B A gives A B D
  // C, and reversing from row 3 gives A B C D.
  if (read > 0 && (seek == Seek::Before || seek == Seek::Last)) {
    // Appended nearest first: turned round, they go before the rows there were.
    Reverse(1, queue_->Records());
    Reverse(read + 1, queue_->Records());
  }
  return read;
}

void BrowseClass::Reverse(int first, int last) {
  for (; first < last; ++first, --last) queue_->Swap(first, last);
}

std::optional<KeyPosition> BrowseClass::PositionOfRow(int row) {
  // Get overwrites the queue's buffer with the row, and the position is then read from there. Row
  // 0 (no selection) has no position.
  if (row < 1 || !queue_->Get(row)) return std::nullopt;
  return ParseViewPosition(view_position_.read(), key_->components.size());
}

KeyPosition BrowseClass::PrefixPosition(std::string_view prefix) const {
  // Empty later values and the lowest row number sort before the records with the same first
  // value, so an AtOrAfter seek skips none of them.
  KeyPosition position{std::vector<std::string>(key_->components.size()), INT64_MIN};
  position.values[0] = std::string(prefix);
  return position;
}

void BrowseClass::FillAround(const KeyPosition& from, int before) {
  int page = PageSize();
  queue_->Free();
  // For a page of 10 with before = 3, 7 rows are asked for from the place on. If the file ends
  // after 4, 6 are read before it; if only 1 row lies above, the After read adds the missing 2.
  int forward = Read(Seek::AtOrAfter, from, page - std::clamp(before, 0, page - 1));
  int backward = Read(Seek::Before, from, page - forward);
  if (queue_->Records() < page) {
    if (std::optional<KeyPosition> last = PositionOfRow(queue_->Records())) {
      Read(Seek::After, *last, page - queue_->Records());
    }
  }
  // False stops a loop: TakeRow would otherwise call FillAround again if the record went in
  // between. With nothing at or after the place, the last row is selected.
  Show(forward > 0 ? backward + 1 : queue_->Records(), false);
}

void BrowseClass::Show(int row, bool reread_when_gone) {
  runtime::Window& window = Target();
  if (row < 1) {
    window.Display(list_);
    return;
  }
  // The window shows the new rows after the event; a selection beyond the rows it shows now
  // needs them shown first.
  window.Select(list_, row);
  if (window.Choice(list_) != row) {
    window.Display(list_);
    window.Select(list_, row);
  }
  TakeRow(row, reread_when_gone);
}

bool BrowseClass::TakeRow(int row, bool reread_when_gone) {
  std::optional<KeyPosition> at = PositionOfRow(row);
  if (!at) return false;
  // The seek answers the next record when this one is gone, so the row number must match too.
  bool found = Files().ReadPage(*key_, Seek::AtOrAfter, *at, 1, {}) == 1 &&
               Files().PositionOf(*key_).row == at->row;
  if (!found) {
    if (reread_when_gone) FillAround(*at, row - 1);
    return false;
  }
  TakeNewSelection();
  return true;
}

void BrowseClass::ScrollBy(Scroll scroll) {
  if (key_ == nullptr) return;
  int page = PageSize();
  int row = Selected();
  int rows = queue_->Records();
  switch (scroll) {
    case Scroll::Top:
      queue_->Free();
      Read(Seek::First, {}, page);
      Show(1);
      return;
    case Scroll::Bottom:
      queue_->Free();
      Read(Seek::Last, {}, page);
      Show(queue_->Records());
      return;
    case Scroll::LineDown:
      if (row < rows) return Show(row + 1);
      // On the last row one more record is read and the top row dropped, so a page of 10 stays at
      // 10. At the end of the file nothing is read and the last row stays selected.
      if (std::optional<KeyPosition> last = PositionOfRow(rows)) Read(Seek::After, *last, 1);
      while (queue_->Records() > page) queue_->Delete(1);
      return Show(queue_->Records());
    case Scroll::LineUp:
      if (row > 1) return Show(row - 1);
      if (std::optional<KeyPosition> first = PositionOfRow(1)) Read(Seek::Before, *first, 1);
      while (queue_->Records() > page) queue_->Delete(queue_->Records());
      return Show(std::min(1, queue_->Records()));
    case Scroll::PageDown: {
      // Taken before Free, which empties the queue it is read from.
      std::optional<KeyPosition> last = PositionOfRow(rows);
      if (!last) return Show(row);
      queue_->Free();
      int read = Read(Seek::After, *last, page);
      if (read < page) {  // the end of the file: the last page
        queue_->Free();
        Read(Seek::Last, {}, page);
      }
      // The selection keeps its row number on the new page; with nothing further down, it goes to
      // the last row instead.
      return Show(read == 0 ? queue_->Records() : std::min(row, queue_->Records()));
    }
    case Scroll::PageUp: {
      std::optional<KeyPosition> first = PositionOfRow(1);
      if (!first) return Show(row);
      queue_->Free();
      int read = Read(Seek::Before, *first, page);
      if (read < page) {  // the start of the file: the first page
        queue_->Free();
        Read(Seek::First, {}, page);
      }
      return Show(read == 0 ? std::min(1, queue_->Records()) : std::min(row, queue_->Records()));
    }
  }
}

void BrowseClass::Locate(std::string_view prefix) {
  if (key_ != nullptr) FillAround(PrefixPosition(prefix), 0);
}

int BrowseClass::Thumb() {
  std::optional<KeyPosition> at = step_ != nullptr ? PositionOfRow(Selected()) : std::nullopt;
  return at ? step_->Percent(at->values[0]) : 0;
}

void BrowseClass::ScrollToThumb(int percent) {
  if (step_ != nullptr) Locate(step_->TextAt(percent));
}

void BrowseClass::Reset() {
  if (key_ == nullptr) return;
  int row = Selected();
  if (std::optional<KeyPosition> at = PositionOfRow(row)) {
    FillAround(*at, row - 1);
  } else {
    ScrollBy(Scroll::Top);
  }
}

void BrowseClass::ResetFromBuffer() {
  // Without a selection, no rows are asked for above the record.
  if (key_ != nullptr) FillAround(Files().PositionOf(*key_), std::max(Selected(), 1) - 1);
}

}  // namespace appkit
