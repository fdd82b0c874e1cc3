/*
 * Implements the process message behind its C table. The constructor points the table at the
 * static functions of ProcessMessageEntries, which find their object through Ours and answer null
 * or 0 for a table made elsewhere. A message starts out valid; MarkReceived locks its arguments,
 * and MarkSent ends its use, after which copying it or asking for its arguments gives null while
 * its name stays readable.
 */
#include "platform/cef/process_message.h"

#include "platform/cef/strings.h"

namespace cef_impl {

struct ProcessMessageEntries {
  static ProcessMessage* Self(cef_process_message_t* t) { return ProcessMessage::Ours(t); }

  static int CEF_CALLBACK is_valid(cef_process_message_t* t) {
    return Self(t) != nullptr && Self(t)->valid_ ? 1 : 0;
  }
  static int CEF_CALLBACK is_read_only(cef_process_message_t* t) {
    // The message has no read-only flag of its own; the argument list holds that state.
    return Self(t) != nullptr && Self(t)->arguments()->read_only() ? 1 : 0;
  }
  static cef_process_message_t* CEF_CALLBACK copy(cef_process_message_t* t) {
    ProcessMessage* self = Self(t);
    if (self == nullptr || !self->valid_) return nullptr;
    // The list's copy arrives with a reference, which Adopt takes over. Leak then hands the new
    // message's first reference to the caller.
    return (new ProcessMessage(self->name_,
                               Ref<cef_list_value_t>::Adopt(self->arguments_.get()->copy(
                                   self->arguments_.get()))))
        ->Leak();
  }
  static cef_string_userfree_t CEF_CALLBACK get_name(cef_process_message_t* t) {
    return Self(t) != nullptr ? NewUserFree(Self(t)->name_) : nullptr;
  }
  static cef_list_value_t* CEF_CALLBACK get_argument_list(cef_process_message_t* t) {
    ProcessMessage* self = Self(t);
    // The caller gets a reference of its own and must release it.
    return self != nullptr && self->valid_ ? self->arguments_.NewReference() : nullptr;
  }
  static cef_shared_memory_region_t* CEF_CALLBACK get_shared_memory_region(
      cef_process_message_t*) {
    return nullptr;
  }
};

ProcessMessage::ProcessMessage(std::u16string name, Ref<cef_list_value_t> arguments)
    : name_(std::move(name)), arguments_(std::move(arguments)) {
  cef_process_message_t& t = *table();
  t.is_valid = &ProcessMessageEntries::is_valid;
  t.is_read_only = &ProcessMessageEntries::is_read_only;
  t.copy = &ProcessMessageEntries::copy;
  t.get_name = &ProcessMessageEntries::get_name;
  t.get_argument_list = &ProcessMessageEntries::get_argument_list;
  t.get_shared_memory_region = &ProcessMessageEntries::get_shared_memory_region;
}

void ProcessMessage::MarkReceived() { arguments()->MarkReadOnly(); }

void ProcessMessage::MarkSent() {
  valid_ = false;
  // Callers may still hold the list from get_argument_list. Clearing the flag only stops new
  // requests for it, so the list itself must be invalidated too.
  arguments()->Invalidate();
}

}  // namespace cef_impl

extern "C" cef_process_message_t* cef_process_message_create(const cef_string_t* name) {
  // A message without a name isn't created, so callers must be ready for null.
  if (cef_impl::View(name).empty()) return nullptr;
  return (new cef_impl::ProcessMessage(
              std::u16string(cef_impl::View(name)),
              cef_impl::Ref<cef_list_value_t>::Adopt(cef_list_value_create())))
      ->Leak();
}
