#pragma once
// The test's desktop: its own X server, and a player's hands and eyes on it. The mouse and keyboard
// are xdotool's; the eyes are screenshots of the display.

#include <sys/types.h>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>
#include <optional>

// An Xvfb on a display of its own, stopped with the object. Made before any Qt GUI object.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  // Starts on the first free display from 90 on and waits until it answers; false if none did.
  bool Start();
  // The keyboard layout of the server, as a user sets it with setxkbmap.
  bool SetKeyboardLayout(const char* layout);
  // Start, then a Polish user's layout, on which the name's letters have keys of their own (AltGr).
  // False, with what failed on stderr, if either did not work.
  bool StartPolish();
  // Binds each keysym to a key of its own that had none, with no modifier: for typing letters that the
  // layout has only with AltGr to a program that loses AltGr now and then. False if too few keys are free.
  bool AddKeys(const QStringList& keysyms);
  // ":<n>"
  const char* Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  char display_[16] = {};
};

// Child processes end with the test, even when it is killed.
void DieWithParent(QProcess& process);

struct Outcome {
  bool finished = false;  // within the time allowed
  int exitCode = -1;
  QString out;
  QString err;
};
Outcome RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 10000);

// xdotool with the arguments; true on exit status 0.
bool Xdotool(const QStringList& arguments, int timeoutMs = 10000);

// Waits for a mapped window whose title is exactly title; its id.
std::optional<QString> WaitForWindow(const QString& title, int timeoutMs);
// Mapped windows whose title is exactly title, newest last.
QStringList VisibleWindows(const QString& title);
// The window's client area on the screen.
QRect WindowGeometry(const QString& window);
// Waits until the window has the keyboard: keys typed before then would go elsewhere.
bool WaitForFocus(const QString& window, int timeoutMs = 5000);

// xdotool commands that move the pointer to the screen point, and that click there (a left press and
// release with no pause, as xdotool's click would add one).
QStringList MoveTo(QPoint point);
QStringList ClickOn(QPoint point);
// Clicks at the screen point, after which the pointer rests where it shows no tooltip.
void ClickAt(QPoint point);
// Where the pointer rests between clicks: outside every window of the game.
QPoint RestingPoint();

// What the screen shows in the rectangle, as 32-bit RGB.
QImage Grab(const QRect& area);

// Polls condition every few milliseconds until it holds or the time is up; true if it held.
template <class Condition>
bool WaitUntil(Condition condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (condition()) return true;
    if (clock.elapsed() > timeoutMs) return false;
    QThread::msleep(15);
  }
}
