// The callback entry points of a library-built table, written once: OwnerEntry<Entries,
// &Owner::method>::Call finds the owner of the table CEF passed (Entries::OwnerOf, which checks
// the size word and attaches the thread) and calls the owner's method with the remaining
// arguments; a table that is not one of ours reaches no object and answers the neutral value.
#pragma once

template <typename Entries, auto Method>
struct OwnerEntry;

template <typename Entries, typename Owner, typename R, typename... Args, R (Owner::*Method)(Args...)>
struct OwnerEntry<Entries, Method> {
  template <typename Table>
  static R CEF_CALLBACK Call(Table* self, Args... args) {
    Owner* owner = Entries::OwnerOf(self);
    if (owner == nullptr) return R();
    return (owner->*Method)(args...);
  }
};
