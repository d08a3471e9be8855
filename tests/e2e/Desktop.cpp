/*
 * Starts a private X server and plays the user on it: keys, clicks and window searches go through
 * command-line tools, and the screen is read back through Qt. XServer hands its own display to the
 * commands it runs, while RunTool and what builds on it use the DISPLAY of this process's
 * environment, as child processes inherit it. The server must be started before its layout or keys
 * are changed. Failures come back as false, an empty result or -1 values rather than exceptions.
 */
#include "Desktop.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Last: its macros (Status, None) clash with Qt's names.
#include <X11/Xlib.h>

namespace {

bool Exists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0;
}

// Runs the program with its output discarded, DISPLAY set to display; its exit status, or -1.
int RunQuiet(const char* display, const char* const* argv) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("DISPLAY", display, 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    // Reached only when execvp fails. _exit, unlike exit, leaves alone the exit handlers and stdio
    // buffers copied from the parent.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Waiting after the signal reaps the server and lets it finish its own clean-up first. The guard
// matters: kill with 0 or -1 would signal the whole process group or every process it may reach.
XServer::~XServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// Tries displays 90 to 199 in turn, passing over those with a socket or lock file. A server that
// exits early moves the search to the next number; if Xvfb cannot be run at all, each child exits
// with 127 and the loop ends in false.
bool XServer::Start() {
  for (int number = 90; number < 200; ++number) {
    char socket[64];
    char lock[64];
    std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", number);
    std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", number);
    if (Exists(socket) || Exists(lock)) continue;
    std::snprintf(display_, sizeof display_, ":%d", number);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      // Ended with the test; SIGTERM lets it remove its lock and socket.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      // No reset when the last client leaves: it would drop the keyboard layout and refuse clients meanwhile.
      execlp("Xvfb", "Xvfb", display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
             nullptr);
      _exit(127);
    }
    // Ready once a client gets an answer; an early exit means another server took the display.
    const char* const probe[] = {"xdotool", "getdisplaygeometry", nullptr};
    // 500 tries with 20 ms between them give the server at least ten seconds.
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        // Already reaped, so the destructor must not signal this number, which may come to belong
        // to another process.
        pid_ = -1;
        break;
      }
      if (Exists(socket) && RunQuiet(display_, probe) == 0) return true;
      usleep(20000);
    }
    // Still running but never answered: give up and leave pid_ set, so that the destructor stops
    // it.
    if (pid_ > 0) return false;
  }
  return false;
}

bool XServer::SetKeyboardLayout(const char* layout) {
  const char* const command[] = {"setxkbmap", layout, nullptr};
  return RunQuiet(display_, command) == 0;
}

bool XServer::StartPolish() {
  if (!Start()) {
    std::fprintf(stderr, "could not start an X server\n");
    return false;
  }
  if (!SetKeyboardLayout("pl")) {
    std::fprintf(stderr, "could not set the Polish keyboard layout\n");
    return false;
  }
  return true;
}

// Gives each keysym a keycode that has no symbol yet, leaving the layout's own keys as they are.
// True only if all found a place; an unknown name or a lack of free keycodes gives false, and the
// keys added before that stay.
bool XServer::AddKeys(const QStringList& keysyms) {
  ::Display* display = XOpenDisplay(display_);
  if (display == nullptr) return false;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perKey = 0;
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKey);
  qsizetype next = 0;
  for (int key = first; key <= last && next < keysyms.size(); ++key) {
    bool unused = true;
    // The map is one flat array with perKey entries for each keycode: with 7 per key, the third
    // keycode's symbols start at index 14.
    for (int i = 0; i < perKey; ++i) unused = unused && map[(key - first) * perKey + i] == NoSymbol;
    if (!unused) continue;
    KeySym symbol = XStringToKeysym(keysyms[next].toLatin1().constData());
    if (symbol == NoSymbol) break;
    ++next;
    XChangeKeyboardMapping(display, key, 1, &symbol, 1);
  }
  XFree(map);
  XSync(display, False);
  XCloseDisplay(display);
  return next == keysyms.size();
}

// Call before the process starts: the modifier runs in the child between fork and exec, and the
// death signal outlasts the exec.
void DieWithParent(QProcess& process) {
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// The timeout counts separately for starting and for finishing, so a call can take nearly twice as
// long. A tool that overruns is killed and reaped, and its output is dropped.
Outcome RunTool(const QString& program, const QStringList& arguments, int timeoutMs) {
  QProcess process;
  DieWithParent(process);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  Outcome outcome;
  if (!process.waitForStarted(timeoutMs)) return outcome;
  outcome.finished = process.waitForFinished(timeoutMs);
  if (!outcome.finished) {
    process.kill();
    process.waitForFinished();
    return outcome;
  }
  outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.out = QString::fromUtf8(process.readAllStandardOutput());
  outcome.err = QString::fromUtf8(process.readAllStandardError());
  return outcome;
}

bool Xdotool(const QStringList& arguments, int timeoutMs) {
  const Outcome outcome = RunTool("xdotool", arguments, timeoutMs);
  return outcome.finished && outcome.exitCode == 0;
}

// xdotool reads the name as a regular expression; the anchors keep a longer title that contains
// this one from matching. A failed search looks the same as no window.
QStringList VisibleWindows(const QString& title) {
  const Outcome outcome = RunTool("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
  if (!outcome.finished || outcome.exitCode != 0) return {};
  return outcome.out.split('\n', Qt::SkipEmptyParts);
}

std::optional<QString> WaitForWindow(const QString& title, int timeoutMs) {
  QStringList windows;
  if (!WaitUntil([&] { return !(windows = VisibleWindows(title)).isEmpty(); }, timeoutMs)) return {};
  return windows.last();
}

// Picks the values out of lines such as WIDTH=320. A key that is missing, as after a failed call,
// stays -1.
QRect WindowGeometry(const QString& window) {
  const Outcome outcome = RunTool("xdotool", {"getwindowgeometry", "--shell", window});
  int values[4] = {-1, -1, -1, -1};
  const char* const keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
  for (const QString& line : outcome.out.split('\n', Qt::SkipEmptyParts))
    for (int i = 0; i < 4; ++i)
      if (line.startsWith(keys[i])) values[i] = line.mid(static_cast<int>(std::strlen(keys[i]))).toInt();
  return {values[0], values[1], values[2], values[3]};
}

// Compares ids as text, so window must be written as xdotool prints it. With -f it reports the
// very window that has the focus, not a parent of it.
bool WaitForFocus(const QString& window, int timeoutMs) {
  return WaitUntil(
      [&] {
        return RunTool("xdotool", {"getwindowfocus", "-f"}).out.trimmed() == window;
      },
      timeoutMs);
}

// Four pixels in from the bottom-right corner of the 1024x768 screen that Start asks for.
QPoint RestingPoint() { return {1020, 764}; }

QStringList MoveTo(QPoint point) {
  return {"mousemove", QString::number(point.x()), QString::number(point.y())};
}

// Only builds arguments, so that several actions can be chained into one xdotool run.
QStringList ClickOn(QPoint point) { return MoveTo(point) + QStringList{"mousedown", "1", "mouseup", "1"}; }

// Moves the pointer away afterwards, so that it does not hover over what was clicked. The outcome
// is not passed on.
void ClickAt(QPoint point) { Xdotool(ClickOn(point) + MoveTo(RestingPoint())); }

// Window 0 stands for the whole screen, so the area is in screen coordinates. The fixed format
// lets images be compared pixel by pixel.
QImage Grab(const QRect& area) {
  const QPixmap shot =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}
