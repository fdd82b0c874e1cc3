// The relation manager: a file manager and the files related to it, used as one. It opens and
// closes them together, and with use-logout on it runs each write as one transaction over all of
// them. (No relations between files are declared yet, so it holds its one file manager.) Answers
// as the file manager does. Made, used and destroyed on one thread.
#pragma once

#include "platform/appkit/file_manager.h"
#include "platform/win32/thread_checker.h"
#include "platform/win32/types.h"

namespace appkit {

class RelationManager {
 public:
  RelationManager() = default;
  virtual ~RelationManager() = default;
  RelationManager(const RelationManager&) = delete;
  RelationManager& operator=(const RelationManager&) = delete;

  // A derived Init initialises its file manager first and then calls Init(file, use_logout).
  virtual void Init() {}
  void Init(FileManager& file, BYTE use_logout);
  // Kills the file manager, then lets it go.
  virtual void Kill();

  int Open();
  int Close();
  int Insert();
  int Update();
  int Delete();

  FileManager* Me() const { return me_; }
  bool UseLogout() const { return use_logout_; }

 private:
  int Write(FileAction action, int (FileManager::*write)());

  FileManager* me_ = nullptr;
  bool use_logout_ = false;
  win32::ThreadChecker owner_;
};

}  // namespace appkit
