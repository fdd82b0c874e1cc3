// The X display the tests run on, seen from outside a program under test: its top-level windows
// by title, their place on the screen, pictures of them, and a close request as a window manager
// sends it. Made and used on one thread.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// What a picture holds: how many colours (up to 64 are counted), and how many of its pixels are
// black (what the screen shows where nothing has been drawn).
struct PictureFacts {
  std::size_t colours = 0;
  std::size_t black = 0;
  std::size_t pixels = 0;
};

class X11Screen {
 public:
  X11Screen() : display_(XOpenDisplay(nullptr)) {
    // A window that goes while it is looked at is no reason to end the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~X11Screen() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  bool Open() const { return display_ != nullptr; }

  // The mapped top-level windows of process `pid` whose title is `title` (other programs and
  // tests share the display).
  std::vector<Window> Find(std::string_view title, long pid) {
    std::vector<Window> found;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) return found;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, children[i], &attributes) == 0 ||
          attributes.map_state != IsViewable) {
        continue;
      }
      if (Title(children[i]) == title && Pid(children[i]) == pid) found.push_back(children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
  }
  // Waits (a bounded time) until `count` such windows are shown.
  std::vector<Window> WaitFor(std::string_view title, long pid, std::size_t count = 1) {
    std::vector<Window> found;
    for (int attempt = 0; attempt < 300; ++attempt) {
      found = Find(title, pid);
      if (found.size() >= count) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return found;
  }

  // The window's place on the screen.
  ScreenRect Place(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
  }

  // Puts the window above every other (windows of other tests may cover it).
  void Raise(Window window) {
    XRaiseWindow(display_, window);
    XFlush(display_);
  }

  // What a window manager sends when the user closes the window.
  void RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

  // A picture of the window as the screen shows it, saved as PNG; false when it cannot be taken.
  bool SavePng(Window window, const std::string& path, PictureFacts& facts) {
    ScreenRect place = Place(window);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(place.width),
                              static_cast<unsigned>(place.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, place.width, place.height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint32_t> seen;
    facts = {};
    for (int y = 0; y < place.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < place.width; ++x) {
        row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        if (seen.size() < 64 && std::find(seen.begin(), seen.end(), row[x]) == seen.end())
          seen.push_back(row[x]);
        if (row[x] == 0) ++facts.black;
      }
    }
    facts.colours = seen.size();
    facts.pixels = static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height);
    XDestroyImage(image);
    cairo_surface_mark_dirty(surface);
    bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
  }

 private:
  long Pid(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &items, &after, &value) == Success &&
        value != nullptr) {
      if (items == 1) pid = *reinterpret_cast<long*>(value);
      XFree(value);
    }
    return pid;
  }
  std::string Title(Window window) {
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &value) == Success &&
        value != nullptr) {
      title.assign(reinterpret_cast<char*>(value), items);
      XFree(value);
    }
    return title;
  }

  Display* display_;
};

}  // namespace testing_support
