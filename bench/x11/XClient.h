#pragma once
// The benchmark's own connection to the X server. It sees top-level windows being mapped (it selects
// SubstructureNotify on the root window), asks a window's program for a _NET_WM_PING answer, and
// follows a window's drawing with the DAMAGE extension. Every wait is for an event, with an upper bound.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <string>

#include "Child.h"  // Clock

class XClient {
 public:
  explicit XClient(const std::string& display);
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  ~XClient();

  // Connected, with the DAMAGE extension; otherwise the reason is on stderr.
  bool Ok() const { return display_ != nullptr && damageEvent_ >= 0; }
  ::Display* Get() const { return display_; }

  // Drops the events received so far and the window and damage followed: a new program starts.
  void Forget();
  // Waits for a top-level window titled title to be mapped; the time its MapNotify came in mappedAt.
  // None after timeoutMs, or once exitFd (a program's pidfd) tells that the program ended.
  Window WaitForWindow(const std::string& title, int exitFd, int timeoutMs, Clock::time_point& mappedAt);
  // Whether a top-level window other than the one waited for was mapped since (a dialog).
  bool OtherWindowMapped() const { return otherMapped_; }
  // Sends _NET_WM_PING and waits for the answer: the window's program has turned its event loop.
  bool Ping(Window window, int timeoutMs = 10000);

  // From now on every drawing in the window counts (the damage is cleared at each report).
  void FollowDamage(Window window);
  long Damages() const { return damages_; }
  // Waits until more than count drawings were reported; the time the report came in at.
  bool WaitForDamage(long count, int timeoutMs, Clock::time_point& at);
  // Waits until two pings in a row are answered with nothing drawn in between.
  bool Settle(Window window, int timeoutMs = 20000);

 private:
  // Reads events until wanted returns true for one; false after timeoutMs or once exitFd is readable.
  bool Await(const std::function<bool(const XEvent&)>& wanted, int timeoutMs, int exitFd = -1);
  std::string Title(Window window);

  ::Display* display_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = -1;
  Atom wmProtocols_ = 0, ping_ = 0, netWmName_ = 0, utf8_ = 0;
  Window window_ = 0;
  Damage damage_ = 0;
  long damages_ = 0;
  Clock::time_point lastDamage_{};
  bool otherMapped_ = false;
  long pings_ = 0;
};
