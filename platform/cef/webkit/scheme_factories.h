// The scheme handler factories the program registered (cef_register_scheme_handler_factory, or
// a request context's register_scheme_handler_factory): at most one per scheme and domain, where
// no domain means every host of the scheme. Only the custom schemes registered at start-up are
// served (WebKit answers its own schemes itself). Any thread.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cef/include/cef_scheme.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

class SchemeFactories {
 public:
  // The schemes that may have factories from now on (lower case); the table is emptied.
  void Serve(std::vector<std::string> schemes);
  // Registers `factory` for the scheme and domain (both compared without case; an empty domain
  // is every host), replacing one registered before; an empty factory removes the registration.
  // False for a scheme that is not served.
  bool Register(std::u16string_view scheme, std::u16string_view domain,
                cef_impl::Ref<cef_scheme_handler_factory_t> factory);
  // Removes every registration.
  void Clear();
  // The factory for a request of the scheme to `host`: the host's own, else the scheme's.
  cef_impl::Ref<cef_scheme_handler_factory_t> Find(std::string_view scheme,
                                                   std::string_view host) const;

 private:
  struct Entry {
    std::string scheme;
    std::string domain;
    cef_impl::Ref<cef_scheme_handler_factory_t> factory;
  };

  mutable std::mutex mutex_;
  std::vector<std::string> served_;
  std::vector<Entry> entries_;
};

// The process's table.
SchemeFactories& TheSchemeFactories();

}  // namespace cef_webkit
