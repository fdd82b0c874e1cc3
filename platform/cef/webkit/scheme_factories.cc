/*
 * Keeps the table that maps a scheme and host to the program's factory. Serve sets which schemes
 * may register and must come first, as Register refuses everything while that list is empty. One
 * mutex guards both lists, and factories taken out are released only after it is unlocked, since a
 * release may run the program's code.
 */
#include "platform/cef/webkit/scheme_factories.h"

#include <algorithm>
#include <utility>

#include "platform/cef/webkit/cef_text.h"

namespace cef_webkit {
namespace {

// Changes ASCII letters alone, so the result does not depend on the locale.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text;
}

}  // namespace

void SchemeFactories::Serve(std::vector<std::string> schemes) {
  // Declared before the lock, so it is destroyed after the unlock.
  std::vector<Entry> gone;
  std::scoped_lock lock(mutex_);
  served_ = std::move(schemes);
  std::swap(gone, entries_);
}

bool SchemeFactories::Register(std::u16string_view scheme_name, std::u16string_view domain_name,
                               cef_impl::Ref<cef_scheme_handler_factory_t> factory) {
  const std::string scheme = Lower(Utf8Of(scheme_name));
  const std::string domain = Lower(Utf8Of(domain_name));
  Entry gone;  // released outside the lock
  std::scoped_lock lock(mutex_);
  if (std::find(served_.begin(), served_.end(), scheme) == served_.end()) return false;
  auto same = [&](const Entry& e) { return e.scheme == scheme && e.domain == domain; };
  auto found = std::find_if(entries_.begin(), entries_.end(), same);
  if (found != entries_.end()) {
    gone = std::move(*found);
    entries_.erase(found);
  }
  if (factory) entries_.push_back({scheme, domain, std::move(factory)});
  return true;
}

void SchemeFactories::Clear() {
  std::vector<Entry> gone;
  std::scoped_lock lock(mutex_);
  std::swap(gone, entries_);
}

cef_impl::Ref<cef_scheme_handler_factory_t> SchemeFactories::Find(std::string_view scheme_name,
                                                                  std::string_view host) const {
  const std::string scheme = Lower(std::string(scheme_name));
  const std::string domain = Lower(std::string(host));
  std::scoped_lock lock(mutex_);
  // A scheme-wide entry is only remembered, because one for the exact host may still follow. With
  // entries for "" and "a.test", host "a.test" gets its own factory and "b.test" the scheme-wide
  // one.
  const Entry* any_host = nullptr;
  for (const Entry& e : entries_) {
    if (e.scheme != scheme) continue;
    if (e.domain == domain && !domain.empty()) return e.factory;
    if (e.domain.empty()) any_host = &e;
  }
  return any_host != nullptr ? any_host->factory : cef_impl::Ref<cef_scheme_handler_factory_t>();
}

SchemeFactories& TheSchemeFactories() {
  static auto* factories = new SchemeFactories();
  return *factories;
}

}  // namespace cef_webkit
