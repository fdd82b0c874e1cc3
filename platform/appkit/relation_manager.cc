/*
 * Passes each call on to one file manager, which it points to but does not delete, and answers
 * kLevelFatal while there is none. The three write calls share Write, which takes the file
 * manager's method as a member pointer and, with logout on, runs it between Begin and Commit.
 */
#include "platform/appkit/relation_manager.h"

namespace appkit {

void RelationManager::Init(FileManager& file, BYTE use_logout) {
  win32::CheckThread(owner_);
  me_ = &file;
  use_logout_ = use_logout != 0;
}

void RelationManager::Kill() {
  win32::CheckThread(owner_);
  if (me_ != nullptr) me_->Kill();
  me_ = nullptr;
}

int RelationManager::Open() { return me_ != nullptr ? me_->Open() : kLevelFatal; }

int RelationManager::Close() { return me_ != nullptr ? me_->Close() : kLevelFatal; }

int RelationManager::Insert() { return Write(FileAction::Add, &FileManager::Insert); }

int RelationManager::Update() { return Write(FileAction::Change, &FileManager::Update); }

int RelationManager::Delete() { return Write(FileAction::Delete, &FileManager::Delete); }

int RelationManager::Write(FileAction action, int (FileManager::*write)()) {
  win32::CheckThread(owner_);
  if (me_ == nullptr) return kLevelFatal;
  if (!use_logout_) return (me_->*write)();
  if (int level = me_->Begin(action); level != kLevelBenign) return level;
  // The caller gets the level of the write that was refused, and Commit is not reached.
  if (int level = (me_->*write)(); level != kLevelBenign) {
    me_->Rollback();
    return level;
  }
  return me_->Commit(action);
}

}  // namespace appkit
