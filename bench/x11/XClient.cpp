/*
 * Gives the benchmark its view of one program's window through a single X connection. The waits
 * all go through Await, which takes events off the queue, keeps the damage count and the dialog
 * flag current, and then asks the caller's predicate; an event that the predicate turns down is
 * gone. Forget therefore comes before each new program, then WaitForWindow, and then pings or
 * damage waits on the window it returned.
 */
#include "XClient.h"

#include <poll.h>

#include <cstdio>

namespace {

// A window can go away between its event and a request about it; such errors are expected.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

}  // namespace

XClient::XClient(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) {
    std::fprintf(stderr, "cannot connect to the X server %s\n", display.c_str());
    return;
  }
  // Xlib's default handler would end the process on the first such error. The handler is set for
  // the whole process, not for this display alone.
  XSetErrorHandler(IgnoreError);
  int damageError = 0;
  if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    damageEvent_ = -1;
  }
  root_ = DefaultRootWindow(display_);
  wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  ping_ = XInternAtom(display_, "_NET_WM_PING", False);
  netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
  utf8_ = XInternAtom(display_, "UTF8_STRING", False);
  // Qt answers a ping to the root window for StructureNotify (the other mask it names is the window
  // manager's alone).
  XSelectInput(display_, root_, SubstructureNotifyMask | StructureNotifyMask);
  XSync(display_, False);
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void XClient::Forget() {
  if (damage_ != 0) XDamageDestroy(display_, damage_);
  damage_ = 0;
  window_ = 0;
  otherMapped_ = false;
  // The sync makes the server finish with the earlier requests, and True throws away the events
  // that had come by then, so a late MapNotify of the last program is not taken for the next
  // one's.
  XSync(display_, True);
}

bool XClient::Await(const std::function<bool(const XEvent&)>& wanted, int timeoutMs, int exitFd) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // The queue is emptied before poll, because Xlib may already hold events in memory that the
    // socket no longer shows as readable. XPending also flushes the requests still waiting to go
    // out.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == damageEvent_ + XDamageNotify &&
          reinterpret_cast<const XDamageNotifyEvent&>(event).damage == damage_) {
        lastDamage_ = Clock::now();
        ++damages_;
        // With XDamageReportNonEmpty a report comes only when the damage goes from empty to
        // non-empty; unless it is emptied here, no further drawing would be reported.
        XDamageSubtract(display_, damage_, None, None);
      } else if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect) {
        otherMapped_ = otherMapped_ || (window_ != 0 && event.xmap.window != window_);
      }
      if (wanted(event)) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready[] = {{ConnectionNumber(display_), POLLIN, 0}, {exitFd, POLLIN, 0}};
    if (poll(ready, exitFd >= 0 ? 2 : 1, static_cast<int>(left)) < 0) return false;
    if (exitFd >= 0 && (ready[1].revents & POLLIN) != 0) return false;
  }
}

std::string XClient::Title(Window window) {
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length 1024 is counted in 32-bit units, so up to 4096 bytes are read. A property that is
  // absent or of another type leaves the title empty, and the older WM_NAME is tried below.
  if (XGetWindowProperty(display_, window, netWmName_, 0, 1024, False, utf8_, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr)
    title.assign(reinterpret_cast<const char*>(data), count);
  if (data != nullptr) XFree(data);
  char* name = nullptr;
  if (title.empty() && XFetchName(display_, window, &name) != 0 && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

Window XClient::WaitForWindow(const std::string& title, int exitFd, int timeoutMs,
                              Clock::time_point& mappedAt) {
  Window found = 0;
  const auto isIt = [&](const XEvent& event) {
    if (event.type != MapNotify || event.xmap.event != root_ || event.xmap.override_redirect) return false;
    // The time is taken before Title, whose round trips to the server would otherwise be counted
    // as start-up. A window with another title sets it too, but the match comes last and
    // overwrites it.
    mappedAt = Clock::now();
    if (Title(event.xmap.window) != title) return false;
    found = event.xmap.window;
    return true;
  };
  if (!Await(isIt, timeoutMs, exitFd)) return 0;
  window_ = found;
  return found;
}

bool XClient::Ping(Window window, int timeoutMs) {
  // Each ping has a number of its own, so a late answer to ping 3 cannot pass for the answer to
  // ping 4.
  const long token = ++pings_;
  XEvent ping{};
  ping.xclient.type = ClientMessage;
  ping.xclient.window = window;
  ping.xclient.message_type = wmProtocols_;
  ping.xclient.format = 32;
  ping.xclient.data.l[0] = static_cast<long>(ping_);
  ping.xclient.data.l[1] = token;
  ping.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display_, window, False, NoEventMask, &ping);
  XFlush(display_);
  // The answer is the same message sent back to the root window.
  return Await(
      [&](const XEvent& event) {
        return event.type == ClientMessage && event.xclient.message_type == wmProtocols_ &&
               event.xclient.data.l[0] == static_cast<long>(ping_) && event.xclient.data.l[1] == token;
      },
      timeoutMs);
}

void XClient::FollowDamage(Window window) {
  if (damage_ != 0) XDamageDestroy(display_, damage_);
  damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
  XFlush(display_);
}

bool XClient::WaitForDamage(long count, int timeoutMs, Clock::time_point& at) {
  // The count is looked at first, since an earlier Await, such as a ping's, may already have read
  // the report. Await updates the count before it calls the predicate.
  if (damages_ <= count && !Await([&](const XEvent&) { return damages_ > count; }, timeoutMs)) return false;
  at = lastDamage_;
  return true;
}

bool XClient::Settle(Window window, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int quiet = 0;
  while (quiet < 2) {
    const long before = damages_;
    if (Clock::now() > deadline || !Ping(window)) return false;
    // A drawing starts the count again: if the first ping sees one and the next two see none,
    // quiet goes 0, 1, 2 and three pings were sent.
    quiet = damages_ == before ? quiet + 1 : 0;
  }
  return true;
}
