// The demo web site: one libsoup server with a plain http and an https listener, both on
// 127.0.0.1 and on free ports, serving every path of the site. Runs on the thread-default main
// context of the thread that starts it.
#pragma once

#include <libsoup/soup.h>

#include "tools/demo_site/gobject_ptr.h"
#include "tools/demo_site/responses.h"

namespace demo_site {

class DemoSite {
 public:
  // Loads the https certificate and key (PEM files) and starts listening. False with `error` set
  // when the certificate cannot be read or a listener cannot be opened.
  bool Start(const char* certificate_file, const char* key_file, GError** error);

  const SiteAddresses& Addresses() const { return addresses_; }
  SoupServer* Server() const { return server_.get(); }

 private:
  GObjectPtr<SoupServer> server_;
  SiteAddresses addresses_;  // the handlers read it, so it stays in place
};

}  // namespace demo_site
