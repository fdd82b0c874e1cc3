/*
 * Puts counted opening, key checks and error reports around a DataFile. Init binds the file,
 * AddKey then registers its keys, and Open has to succeed before records can be read or written.
 * Those calls pass through Ready first; when it or the file fails, the reason waits in the
 * runtime's error state until Report turns it into a message and kLevelNotify. TryFetch leaves out
 * that last step.
 */
#include "platform/appkit/file_manager.h"

#include <algorithm>

#include "platform/appkit/file_errors.h"
#include "platform/runtime/error_state.h"

namespace appkit {

void FileManager::Init() {
  Unbind();
  errors_ = nullptr;
}

void FileManager::Init(DataFile& file, ErrorClass& errors) {
  Unbind();
  file_ = &file;
  errors_ = &errors;
}

void FileManager::Kill() { Unbind(); }

// The registered keys point into the file's layout, so they go with it. The error manager stays,
// which lets a use after Kill still be reported.
void FileManager::Unbind() {
  win32::CheckThread(owner_);
  if (file_ != nullptr) file_->Close();
  opened_ = 0;
  file_ = nullptr;
  keys_.clear();
}

BYTE FileManager::UseFile(BYTE use_type) {
  // Initializing is benign even without a file, which is why Ready tests the file again.
  return use_type == kUseInitialize || file_ != nullptr ? kLevelBenign : kLevelFatal;
}

// Compares addresses, not contents: `key` must be the very object in the bound file's layout, and
// a copy is refused. Bind the file first.
bool FileManager::AddKey(const KeyLayout& key, std::string_view description, bool auto_increment) {
  const std::vector<KeyLayout>* keys = file_ != nullptr ? &file_->Layout().keys : nullptr;
  if (auto_increment || keys == nullptr ||
      std::none_of(keys->begin(), keys->end(),
                   [&](const KeyLayout& own) { return &own == &key; })) {
    return false;
  }
  keys_.push_back({&key, std::string(description)});
  return true;
}

void FileManager::PrimeFields() {}

bool FileManager::Ready(BYTE use_type, const KeyLayout* key) {
  win32::CheckThread(owner_);
  // UseFile runs before any other test because a derived manager may bind its file and add its
  // keys there.
  if (UseFile(use_type) != kLevelBenign || file_ == nullptr) {
    return FileError(kErrorFileNotOpen, "The file manager has no file");
  }
  if (use_type != kUseOpen && !file_->IsOpen()) {
    return FileError(kErrorFileNotOpen, "The file is not open");
  }
  if (key != nullptr &&
      std::none_of(keys_.begin(), keys_.end(), [&](const Key& own) { return own.layout == key; })) {
    return FileError(kErrorUnknownKey, "The key is not registered with the file manager");
  }
  return true;
}

int FileManager::Report(FileAction action) {
  // Replaces the text with the description given to AddKey. A duplicate on an unregistered key
  // keeps the text it has. This must precede ThrowFile, which reads the runtime's error.
  if (runtime::ErrorCode() == kErrorDuplicateKey && file_ != nullptr) {
    auto key = std::find_if(keys_.begin(), keys_.end(),
                            [&](const Key& own) { return own.layout == file_->LastDuplicate(); });
    if (key != keys_.end()) {
      runtime::SetError(kErrorDuplicateKey, "Creating a duplicate key: " + key->description);
    }
  }
  return errors_ != nullptr ? errors_->ThrowFile(action, Name) : kLevelNotify;
}

int FileManager::Outcome(bool done, FileAction action) {
  return done ? kLevelBenign : Report(action);
}

int FileManager::Open() {
  if (!Ready(kUseOpen)) return Report(FileAction::Open);
  // Only the first Open touches the file, and a failed one is not counted, so it needs no matching
  // Close.
  if (opened_ == 0 && !file_->Open(Create, LockRecover)) return Report(FileAction::Open);
  ++opened_;
  return kLevelBenign;
}

int FileManager::Close() {
  win32::CheckThread(owner_);
  // The test for zero makes a surplus Close harmless; otherwise the count would go negative and
  // the next Open would skip opening the file.
  if (opened_ > 0 && --opened_ == 0) file_->Close();
  return kLevelBenign;
}

void FileManager::PrimeRecord() {
  win32::CheckThread(owner_);
  if (file_ == nullptr) return;
  file_->Clear();
  PrimeFields();
}

int FileManager::TryFetch(const KeyLayout& key) {
  // The file is not asked when Ready fails, so the error that Fetch reports is the one Ready set.
  return Ready(kUseRead, &key) && file_->Get(key) ? kLevelBenign : kLevelNotify;
}

int FileManager::Fetch(const KeyLayout& key) {
  return TryFetch(key) == kLevelBenign ? kLevelBenign : Report(FileAction::Read);
}

int FileManager::Insert() { return Outcome(Ready(kUseWrite) && file_->Add(), FileAction::Add); }

int FileManager::Update() { return Outcome(Ready(kUseWrite) && file_->Put(), FileAction::Change); }

int FileManager::Delete() {
  return Outcome(Ready(kUseWrite) && file_->Erase(), FileAction::Delete);
}

int FileManager::ReadPage(const KeyLayout& key, Seek seek, const KeyPosition& from, int count,
                          const std::function<void()>& each) {
  int read = Ready(kUseRead, &key) ? file_->ReadPage(key, seek, from, count, each) : -1;
  if (read < 0) Report(FileAction::Read);
  return read;
}

KeyPosition FileManager::PositionOf(const KeyLayout& key) const {
  return file_ != nullptr ? file_->PositionOf(key) : KeyPosition{};
}

std::int64_t FileManager::Records() {
  std::int64_t records = Ready(kUseRead) ? file_->Records() : -1;
  if (records < 0) Report(FileAction::Read);
  return records;
}

// `action` only words the report: a transaction that cannot begin for a delete is reported as a
// failed delete.
int FileManager::Begin(FileAction action) {
  return Outcome(Ready(kUseWrite) && file_->Begin(), action);
}

int FileManager::Commit(FileAction action) {
  return Outcome(Ready(kUseWrite) && file_->Commit(), action);
}

// Goes around Ready, so UseFile is not called and nothing is reported.
void FileManager::Rollback() {
  win32::CheckThread(owner_);
  if (file_ != nullptr) file_->Rollback();
}

}  // namespace appkit
