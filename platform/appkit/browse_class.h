// The browse: a list control that shows a data file one page at a time in a sort order, reading
// only the rows it shows. Each queue row keeps its record's place in the order (its view
// position), so the list pages forward and back from its first and last rows, locates typed
// prefixes, takes a thumb position from its step, and re-reads the selected record. The insert,
// change and delete controls run the window's update procedure; when it answers completed, the
// list is read again around the record the procedure left in the buffer.
//
// The list takes its keys as alerts: Up, Down, Page Up, Page Down, Home and End move in the file,
// and with a locator the typed letters locate. Made, used and destroyed on the window's thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/browse_queue.h"
#include "platform/appkit/file_view.h"
#include "platform/appkit/relation_manager.h"
#include "platform/appkit/step_locator.h"
#include "platform/appkit/step_string.h"
#include "platform/appkit/window_component.h"
#include "platform/runtime/window.h"
#include "platform/win32/types.h"

namespace appkit {

// Moves in the file, as the list's keys ask.
enum class Scroll { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

class BrowseClass : public WindowComponent {
 public:
  // `list` shows `queue`, whose buffer holds `view_position` (room for the key's longest values
  // and a row number: a position cut short is taken as no position). Reads go through
  // `relation`'s file manager, whose file `view` must be over. Adds itself to `window`. False
  // (nothing set up) when the view is over another file.
  bool Init(int list, QueueField view_position, FileView& view, BrowseQueue& queue,
            RelationManager& relation, WindowManager& window);
  void Kill() override;

  // The order the list shows and its step; a browse has one.
  void AddSortOrder(StepStringClass& step, const KeyLayout& key);
  // A locator on the sort order's first field; false on another field.
  bool AddLocator(StepLocatorClass& locator);
  // Field `file_field` of each record goes into `queue_field` of its row.
  void AddField(int file_field, QueueField queue_field);

  int InsertControl = 0;
  int ChangeControl = 0;
  int DeleteControl = 0;
  int AskProcedure = 0;  // the window's update procedure; 0: none
  int Items = 0;         // rows in a page; 0: as many as the list's height shows

  // The selected row's record has just been read into the file's buffer (BLOBs not read). A
  // derived browse reads the rest of the record here.
  virtual void TakeNewSelection();

  void ScrollBy(Scroll scroll);
  // Moves to the first record whose first key field is at or after `prefix`.
  void Locate(std::string_view prefix);
  // The selected record's place in the whole order, 0 to 100, from the step.
  int Thumb();
  void ScrollToThumb(int percent);
  // Runs the update procedure for `request` on the selected record (insert on a new one).
  void Ask(BYTE request);
  // Reads the page again, keeping the selected record where it was.
  void Reset() override;
  // Reads the page around the record in the file's buffer and selects it, in the row it had.
  void ResetFromBuffer();

  int TakeEvent() override;
  void SetAlerts() override;

 private:
  runtime::Window& Target() const;
  FileManager& Files() const { return *relation_->Me(); }
  // Reads up to `count` rows from `from` as `seek` says: forward ones go after the last row,
  // backward ones before the first. Answers how many.
  int Read(Seek seek, const KeyPosition& from, int count);
  void Reverse(int first, int last);
  std::optional<KeyPosition> PositionOfRow(int row);
  // The page from the record at or after `from`, `before` rows of it above (fewer at the start of
  // the file; more at its end, so the page is full); selects that record.
  void FillAround(const KeyPosition& from, int before);
  // Redisplays the list and selects `row`, whose record is taken (TakeRow).
  void Show(int row, bool reread_when_gone = true);
  // Reads row `row`'s record into the buffer and calls TakeNewSelection. When the record is gone
  // from the file (or moved in the order), the page is read again from its place (with
  // `reread_when_gone`) and the answer is false.
  bool TakeRow(int row, bool reread_when_gone = true);
  void TakeKey(int key_code);
  // The position of the first record whose first key field is at or after `prefix`.
  KeyPosition PrefixPosition(std::string_view prefix) const;
  int Selected() const;
  int PageSize();

  int list_ = 0;
  QueueField view_position_;
  BrowseQueue* queue_ = nullptr;
  RelationManager* relation_ = nullptr;
  const KeyLayout* key_ = nullptr;
  StepStringClass* step_ = nullptr;
  StepLocatorClass* locator_ = nullptr;
  struct Field {
    int file_field;
    QueueField queue_field;
  };
  std::vector<Field> fields_;
  std::string position_text_;
};

}  // namespace appkit
