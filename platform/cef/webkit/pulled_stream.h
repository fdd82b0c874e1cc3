// A GInputStream whose reads are answered later by someone else: each read asks for at most a
// count of bytes and waits until Give (bytes; none at the end) or Fail answers it. Used on the
// thread that reads it (the GUI thread, for WebKit). A read cancelled while it waits ends at once
// with G_IO_ERROR_CANCELLED; a late answer is then dropped. `stop` runs once: when a read was
// cancelled, or when the stream is closed or goes, whichever comes first.
#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/glib/ref.h"

namespace cef_webkit {

glib::Ref<GInputStream> NewPulledStream(std::function<void(std::size_t count)> ask,
                                        std::function<void()> stop);
// Answers the read that waits (no read waiting: nothing happens). Empty bytes: the end.
void GivePulled(GInputStream* stream, std::string_view bytes);
void FailPulled(GInputStream* stream, const GError* error);

}  // namespace cef_webkit
