// The objects the whole program shares, made when the program starts and gone when it ends: the
// shared string object (GLO:ZQ), the global object CEFGLOBAL, the error manager and the INI
// manager, made in that order and destroyed in the reverse one. While they live, every new thread
// builds its own product-file managers (the program's dictionary). Made and destroyed on the first
// thread; the objects are reached from every thread while the holder lives.
#pragma once

#include "app/orvalt_global.h"
#include "platform/appkit/error_class.h"
#include "platform/appkit/ini_class.h"
#include "platform/appkit/process_objects.h"
#include "text/corvex.h"

namespace orvalt {

class ProcessGlobals {
 public:
  ProcessGlobals();
  ~ProcessGlobals();
  ProcessGlobals(const ProcessGlobals&) = delete;
  ProcessGlobals& operator=(const ProcessGlobals&) = delete;

 private:
  appkit::ProcessObjects objects_;
};

// Any thread, while the holder lives.
Corvex& GlobalZQ();
OrvaltGlobalClass& CEFGLOBAL();
appkit::ErrorClass& GlobalErrors();
appkit::INIClass& INIMgr();

}  // namespace orvalt
