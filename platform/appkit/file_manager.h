// The file manager: one thread's access to one data file through its record buffer. Opening and
// closing are counted; reads go by a registered key (one record, or a page in key order); the
// writes run each in a transaction of its own. Every use goes through UseFile first, so that a
// derived manager can set itself up lazily on the first one. Failures are reported through the
// error manager under the manager's Name and answered with kLevelNotify; success is
// kLevelBenign. Made, used and destroyed on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/data_file.h"
#include "platform/appkit/error_class.h"
#include "platform/win32/thread_checker.h"
#include "platform/win32/types.h"

namespace appkit {

// Use types handed to UseFile.
inline constexpr BYTE kUseOpen = 1;
inline constexpr BYTE kUseRead = 2;
inline constexpr BYTE kUseWrite = 3;
inline constexpr BYTE kUseInitialize = 5;  // sets the manager up; the others imply it

class FileManager {
 public:
  FileManager() = default;
  virtual ~FileManager() = default;
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  std::string Name;     // the file's name in messages
  bool Create = false;  // Open makes a missing file
  int LockRecover = 0;  // seconds to wait for a lock that another connection holds

  // A derived Init sets the manager's settings and then calls this one, which leaves the manager
  // unset: no file (one still open is closed), no keys.
  virtual void Init();
  // Binds the file and the error manager; keys are added afterwards.
  void Init(DataFile& file, ErrorClass& errors);
  // Closes the file whatever the open count, and unbinds it.
  virtual void Kill();
  // kLevelBenign when the manager can use its file; kLevelFatal when no file is bound.
  virtual BYTE UseFile(BYTE use_type);
  // Registers a key of the file. Keys over text fields have no automatic increment, so
  // `auto_increment` is refused (false).
  bool AddKey(const KeyLayout& key, std::string_view description, bool auto_increment = false);
  // Gives a primed record its first values; PrimeRecord calls it after clearing the buffer.
  virtual void PrimeFields();

  // The first Open opens the file, creating a missing one when Create is set.
  int Open();
  // The last Close closes the file.
  int Close();
  bool Opened() const { return opened_ > 0; }

  // Clears the whole record buffer, BLOBs included, then calls PrimeFields.
  void PrimeRecord();
  // Reads the record whose key fields equal the buffer's, BLOBs included.
  int Fetch(const KeyLayout& key);
  // The same without a report (the runtime's error state says what failed).
  int TryFetch(const KeyLayout& key);
  // Adds the buffer; changes or deletes the record last read.
  int Insert();
  int Update();
  int Delete();

  // Reads up to `count` records in the key's order into the buffer, one after the other, calling
  // `each` for each (DataFile::ReadPage). Answers how many were read, or -1 (reported).
  int ReadPage(const KeyLayout& key, Seek seek, const KeyPosition& from, int count,
               const std::function<void()>& each);
  // The record in the buffer's place in the key's order.
  KeyPosition PositionOf(const KeyLayout& key) const;
  // The number of records, or -1 (reported).
  std::int64_t Records();

  // A transaction around several writes, as a relation manager runs them.
  int Begin(FileAction action);
  int Commit(FileAction action);
  void Rollback();

  DataFile* File() const { return file_; }
  ErrorClass* Errors() const { return errors_; }

 private:
  struct Key {
    const KeyLayout* layout;
    std::string description;
  };

  // Closes the file, forgets it and its keys.
  void Unbind();
  // UseFile, then a bound and open file and a registered key (when one is given); else false
  // with the runtime's error set.
  bool Ready(BYTE use_type, const KeyLayout* key = nullptr);
  // Reports the runtime's error for `action`; answers kLevelNotify.
  int Report(FileAction action);
  // Benign when `done`; else the report.
  int Outcome(bool done, FileAction action);

  DataFile* file_ = nullptr;
  ErrorClass* errors_ = nullptr;
  std::vector<Key> keys_;
  int opened_ = 0;
  win32::ThreadChecker owner_;
};

}  // namespace appkit
