// The random-input soak of the Windows game, run inside Wine by windows/soak. It starts zelbrin.exe and
// sends random clicks and keys (Alt+Space and Alt+F4 among them) to whatever windows the game shows:
// the main window, the TOP 10 box, the game-over dialog, the system menu, tooltips. After each action
// every top-level window of the game must answer WM_NULL within a few seconds. When the game ends it
// checks the exit status and the score file, and starts the game again.
//
//   zelbrin_win32soak GAME.exe SCORE-FILE [--seed N] [--actions N] [--pace-ms N] [--log]
//
// --log prints every action. Exits 0 when every probe was answered, every exit had status 0 and left
// a whole score file and nothing else beside it but its lock; 1 otherwise; 2 on wrong arguments.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.h"
#include "Input.h"

namespace {

constexpr DWORD kProbeMs = 5000;    // a window that takes longer to answer WM_NULL counts as hung
constexpr DWORD kStartMs = 60000;   // the first start in a fresh prefix is slow on a loaded machine
constexpr DWORD kEndMs = 60000;     // from the last window gone to the process ended
constexpr DWORD kSlowMs = 1000;     // an answer this late is counted as slow
constexpr DWORD kHungMs = 60000;    // a window that has not answered after this long is hung for good
constexpr DWORD kLookEveryMs = 20;  // how often a wait looks again (the boxes gone, the window restored)
constexpr LONGLONG kScoreFileSize = 360;
const std::wstring kMainTitle = L"Zelbrin";

struct Options {
  std::wstring game;
  std::wstring scoreFile;
  unsigned long seed = 1;
  unsigned long actions = 1000;
  DWORD paceMs = 20;
  bool log = false;
};

bool Parse(int argc, wchar_t* argv[], Options& options) {
  if (argc < 3) return false;
  options.game = argv[1];
  options.scoreFile = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--log") {
      options.log = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(argv[++i], &end, 10);
    if (end == argv[i] || *end != L'\0') return false;
    if (option == L"--seed")
      options.seed = value;
    else if (option == L"--actions")
      options.actions = value;
    else if (option == L"--pace-ms")
      options.paceMs = static_cast<DWORD>(value);
    else
      return false;
  }
  return true;
}

// What the soak does, with how often, out of the weights' sum.
enum Kind { kClick, kTap, kRightClick, kHover, kKey, kAltSpace, kAltF4, kKinds };
const char* const kKindNames[kKinds] = {"click", "tap on a ball", "right click", "hover",
                                        "key",   "Alt+Space",     "Alt+F4"};
const double kKindWeights[kKinds] = {35, 33, 3, 5, 21, 2, 1};

// The keys of the board, the dialogs and the name field; N (a new deal) only as one letter of 26,
// so that games can last to their end.
const WORD kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN,   VK_LEFT,   VK_RIGHT,  VK_UP,
                      VK_DOWN, VK_SPACE, VK_SPACE, VK_RETURN, VK_RETURN, VK_ESCAPE, VK_ESCAPE,
                      VK_TAB,  VK_BACK,  'R',      'I',       0,         0};  // 0: a random letter

constexpr int kBoardSide = 11;  // balls in a row and in a column
// A ball's centre in the main window's client area: the board panel at (8,139), each ball 30 pixels
// with 5 between.
POINT BallCentre(int row, int col) { return {8 + 5 + 35 * col + 15, 139 + 5 + 35 * row + 15}; }

std::string Describe(const GameWindow& window) {
  if (window.title == kMainTitle) return "the main window";
  if (window.title == L"TOP 10!") return "the TOP 10 box";
  if (window.title == L"Orbanel") return "the game-over dialog";
  if (window.className == L"#32768") return "a menu";
  if (window.className == L"tooltips_class32") return "a tooltip";
  std::string text = "\"";
  text += Utf8(window.title);
  text += "\" (";
  text += Utf8(window.className);
  text += ")";
  return text;
}

const GameWindow* MainWindow(const std::vector<GameWindow>& windows) {
  for (const GameWindow& window : windows)
    if (window.visible && window.title == kMainTitle) return &window;
  return nullptr;
}

struct Tally {
  unsigned long actions = 0;
  unsigned long kinds[kKinds] = {};
  unsigned long starts = 0;
  unsigned long exits = 0;
  unsigned long badStatus = 0;
  unsigned long badScoreFile = 0;
  unsigned long strayFiles = 0;
  unsigned long probes = 0;
  unsigned long unanswered = 0;
  unsigned long slow = 0;
  DWORD slowestMs = 0;
  unsigned long stuck = 0;  // no window shown, and the process not ending
  unsigned long hung = 0;   // a window that gave no answer at all
  DWORD slowestStartMs = 0;
  unsigned long restored = 0;                  // the main window brought back from minimized
  unsigned long failedInput = 0;               // SendInput refused the input
  std::map<std::string, unsigned long> shown;  // windows that came into sight, by what they are

  bool Clean() const {
    return badStatus == 0 && badScoreFile == 0 && strayFiles == 0 && unanswered == 0 && stuck == 0 &&
           hung == 0;
  }
};

// The random numbers of one action, drawn whole whatever the action turns out to be, so that a seed
// gives the same actions whatever the game shows meanwhile; only where they land depends on it.
struct Draw {
  explicit Draw(std::mt19937& random) {
    std::discrete_distribution<int> kinds(std::begin(kKindWeights), std::end(kKindWeights));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    kind = kinds(random);
    window = unit(random);
    x = unit(random);
    y = unit(random);
    key = kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(random)];
    if (key == 0) key = static_cast<WORD>('A' + std::uniform_int_distribution<int>(0, 25)(random));
    for (auto& ball : balls)
      ball = {std::uniform_int_distribution<int>(0, kBoardSide - 1)(random),
              std::uniform_int_distribution<int>(0, kBoardSide - 1)(random)};
  }

  int kind = 0;
  double window = 0, x = 0, y = 0;  // which shown window, and where in it, each from [0, 1)
  WORD key = 0;
  std::pair<int, int> balls[16];  // row and column of the balls a tap tries in turn
};

// A point of a shown window, picked by draw; off the screen's edges pulled in.
POINT PointOf(const std::vector<GameWindow>& windows, const Draw& draw) {
  std::vector<const GameWindow*> shown;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const RECT screen{0, 0, screenWidth, screenHeight};
  for (const GameWindow& window : windows) {
    RECT onScreen{};
    // A minimized window lies far off the screen.
    if (window.visible && !window.minimized && IntersectRect(&onScreen, &window.frame, &screen))
      shown.push_back(&window);
  }
  RECT frame = screen;
  if (!shown.empty())
    frame = shown[std::min(shown.size() - 1,
                           static_cast<std::size_t>(draw.window * static_cast<double>(shown.size())))]
                ->frame;
  POINT point{frame.left + static_cast<LONG>(draw.x * (frame.right - frame.left)),
              frame.top + static_cast<LONG>(draw.y * (frame.bottom - frame.top))};
  point.x = std::min<LONG>(std::max<LONG>(point.x, 0), screenWidth - 1);
  point.y = std::min<LONG>(std::max<LONG>(point.y, 0), screenHeight - 1);
  return point;
}

// "WHAT at X,Y". Appended piece by piece: GCC 12 at -O2 takes a literal before a temporary string for
// an overlapping copy (-Wrestrict).
std::string At(const char* what, POINT point) {
  std::string text = what;
  text += " at ";
  text += std::to_string(point.x);
  text += ",";
  text += std::to_string(point.y);
  return text;
}

class Soak {
 public:
  explicit Soak(const Options& options) : options_(options), random_(options.seed) {}
  int Run();

 private:
  bool StartGame();
  void Act();
  void Click(const std::vector<GameWindow>& windows, const Draw& draw, bool right);
  void Hover(const std::vector<GameWindow>& windows, const Draw& draw);
  void Tap(const std::vector<GameWindow>& windows, const Draw& draw);
  void Probe();
  // Notices the windows that came into sight or went; false when none is shown.
  bool Watch();
  // After an action: the windows, a minimized main window, a game that shows none.
  void Look();
  void Ended(const char* how);
  void CheckScoreFile();
  void CloseGame();
  // Ends a game that stopped working; its exit is not one of the game's own.
  void Kill();
  void Note(bool ok) {
    if (!ok) ++tally_.failedInput;
  }

  Options options_;
  std::mt19937 random_;
  GameProcess game_;
  Tally tally_;
  std::map<HWND, std::string> inSight_;  // the shown windows, and what they are
  std::string lastAction_ = "the start";
  bool killed_ = false;  // this game was ended by the soak
  bool ended_ = false;   // this game's exit has been checked
};

bool Soak::StartGame() {
  const ULONGLONG began = GetTickCount64();
  std::wstring failure;
  if (!game_.Start(options_.game, failure)) {
    std::printf("start failed: %s\n", Utf8(failure).c_str());
    return false;
  }
  ++tally_.starts;
  inSight_.clear();
  killed_ = false;
  ended_ = false;
  if (!game_.WaitForWindow(kMainTitle, kStartMs)) {
    DWORD status = 0;
    if (game_.WaitForExit(0, status))
      std::printf("start %lu: the game ended with status %lu before its window showed\n", tally_.starts,
                  status);
    else
      std::printf("start %lu: no window titled Zelbrin within %lu s\n", tally_.starts, kStartMs / 1000);
    return false;
  }
  // Started once every window answers: the first start in a fresh prefix spends seconds after its first
  // paint on Wine's own set-up (its fonts), which is no hang of the game's.
  for (const GameWindow& window : game_.Windows()) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window.handle, WM_NULL, 0, 0, SMTO_NORMAL, kStartMs, &result);
  }
  Watch();
  const DWORD took = static_cast<DWORD>(GetTickCount64() - began);
  tally_.slowestStartMs = std::max(tally_.slowestStartMs, took);
  if (options_.log)
    std::printf("start %lu after action %lu: answering %lu ms after CreateProcess\n", tally_.starts,
                tally_.actions, took);
  return true;
}

void Soak::Click(const std::vector<GameWindow>& windows, const Draw& draw, bool right) {
  const POINT point = PointOf(windows, draw);
  lastAction_ = At(right ? "right click" : "click", point);
  Note(ClickAt(point, right));
}

void Soak::Hover(const std::vector<GameWindow>& windows, const Draw& draw) {
  const POINT point = PointOf(windows, draw);
  lastAction_ = At("hover", point);
  Note(MoveTo(point));
}

// Two clicks on a ball, which mark its group and remove it, so that games get to their end. Of the
// places drawn, the first whose ball has a neighbour of its colour on the screen (a group, or the grey
// of the marked one) is taken, else the first that shows a ball rather than the board's white.
void Soak::Tap(const std::vector<GameWindow>& windows, const Draw& draw) {
  const GameWindow* main = MainWindow(windows);
  if (main == nullptr) return Click(windows, draw, false);
  HDC screen = GetDC(nullptr);
  const auto colourAt = [&](int row, int col) -> COLORREF {
    if (screen == nullptr || row < 0 || row >= kBoardSide || col < 0 || col >= kBoardSide) return CLR_INVALID;
    POINT point = BallCentre(row, col);
    ClientToScreen(main->handle, &point);
    return GetPixel(screen, point.x, point.y);
  };
  std::pair<int, int> chosen = draw.balls[0];
  const char* what = "no ball";
  bool ball = false;
  for (const auto& [row, col] : draw.balls) {
    const COLORREF colour = colourAt(row, col);
    if (colour == CLR_INVALID || colour == RGB(255, 255, 255)) continue;
    if (colourAt(row - 1, col) == colour || colourAt(row + 1, col) == colour ||
        colourAt(row, col - 1) == colour || colourAt(row, col + 1) == colour) {
      chosen = {row, col};
      what = "a group";
      break;
    }
    if (!ball) {
      ball = true;
      chosen = {row, col};
      what = "a lone ball";
    }
  }
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  POINT point = BallCentre(chosen.first, chosen.second);
  ClientToScreen(main->handle, &point);
  lastAction_ = At("tap", point) + " (" + what + ")";
  Note(ClickAt(point));
  Sleep(options_.paceMs);
  Note(ClickAt(point));
}

void Soak::Act() {
  const std::vector<GameWindow> windows = game_.Windows();
  const Draw draw(random_);
  ++tally_.actions;
  ++tally_.kinds[draw.kind];
  switch (draw.kind) {
    case kClick:
      Click(windows, draw, false);
      break;
    case kRightClick:
      Click(windows, draw, true);
      break;
    case kHover:
      Hover(windows, draw);
      break;
    case kTap:
      Tap(windows, draw);
      break;
    case kKey:
      lastAction_ = std::string("key ") + std::to_string(draw.key);
      Note(PressKey(draw.key));
      break;
    case kAltSpace:
      lastAction_ = "Alt+Space";
      Note(PressKey(VK_SPACE, true));
      break;
    case kAltF4:
      lastAction_ = "Alt+F4";
      Note(PressKey(VK_F4, true));
      break;
  }
  if (options_.log) std::printf("action %lu: %s\n", tally_.actions, lastAction_.c_str());
}

void Soak::Probe() {
  for (const GameWindow& window : game_.Windows()) {
    ++tally_.probes;
    DWORD_PTR result = 0;
    const ULONGLONG before = GetTickCount64();
    const bool answered =
        SendMessageTimeoutW(window.handle, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kProbeMs, &result) != 0;
    const DWORD took = static_cast<DWORD>(GetTickCount64() - before);
    if (took > tally_.slowestMs) tally_.slowestMs = took;
    if (took >= kSlowMs) {
      ++tally_.slow;
      if (options_.log)
        std::printf("action %lu: %s answered after %lu ms\n", tally_.actions, Describe(window).c_str(), took);
    }
    // A window that went away meanwhile, or a game that ended, owes no answer.
    if (answered || !IsWindow(window.handle) || !game_.Running()) continue;
    ++tally_.unanswered;
    std::printf("action %lu (%s): %s did not answer within %lu ms (error %lu)\n", tally_.actions,
                lastAction_.c_str(), Describe(window).c_str(), kProbeMs, GetLastError());
    // The game's windows share its one thread: the rest would not answer either. Whether it comes back
    // is told by waiting for this answer longer.
    const ULONGLONG since = GetTickCount64();
    if (SendMessageTimeoutW(window.handle, WM_NULL, 0, 0, SMTO_NORMAL, kHungMs, &result) != 0 ||
        !IsWindow(window.handle) || !game_.Running()) {
      std::printf("  it answered %llu ms later\n", GetTickCount64() - since);
    } else {
      ++tally_.hung;
      std::printf("  no answer within %lu s more: the game is hung and ended\n", kHungMs / 1000);
      Kill();
    }
    return;
  }
}

void Soak::Kill() {
  killed_ = true;
  game_.Terminate();
}

bool Soak::Watch() {
  std::map<HWND, std::string> now;
  for (const GameWindow& window : game_.Windows()) {
    if (!window.visible) continue;
    now[window.handle] = Describe(window);
    if (inSight_.count(window.handle) != 0) continue;
    ++tally_.shown[now[window.handle]];
    if (options_.log)
      std::printf("action %lu: %s came into sight\n", tally_.actions, now[window.handle].c_str());
  }
  if (options_.log)
    for (const auto& [handle, what] : inSight_)
      if (now.count(handle) == 0)
        std::printf("action %lu: %s went out of sight\n", tally_.actions, what.c_str());
  inSight_ = now;
  return !now.empty();
}

void Soak::Look() {
  if (killed_ || !game_.Running()) return;
  const bool anyShown = Watch();
  // There is no taskbar without a window manager: the soak restores a minimized main window, as a click
  // on its button there would.
  for (const GameWindow& window : game_.Windows())
    if (window.visible && window.minimized && window.title == kMainTitle) {
      ++tally_.restored;
      if (options_.log) std::printf("action %lu: the main window is minimized: restored\n", tally_.actions);
      ShowWindowAsync(window.handle, SW_RESTORE);
      const ULONGLONG deadline = GetTickCount64() + kEndMs;
      DWORD status = 0;
      while (IsIconic(window.handle) && GetTickCount64() < deadline &&
             !game_.WaitForExit(kLookEveryMs, status)) {
      }
    }
  if (anyShown) return;
  // Closing: the windows went first, the process follows.
  if (game_.WaitForWindowOrExit(kEndMs)) return;
  ++tally_.stuck;
  std::printf("action %lu (%s): the game shows no window and has not ended within %lu s; ended\n",
              tally_.actions, lastAction_.c_str(), kEndMs / 1000);
  Kill();
}

void Soak::Ended(const char* how) {
  ended_ = true;
  DWORD status = 0;
  game_.WaitForExit(INFINITE, status);
  ++tally_.exits;
  if (status != 0) {
    ++tally_.badStatus;
    std::printf("exit %lu after action %lu (%s): status %lu (0x%lx)\n", tally_.exits, tally_.actions,
                lastAction_.c_str(), status, status);
  } else if (options_.log) {
    std::printf("exit %lu after action %lu (%s), %s: status 0\n", tally_.exits, tally_.actions,
                lastAction_.c_str(), how);
  }
  CheckScoreFile();
}

void Soak::CheckScoreFile() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(options_.scoreFile.c_str(), GetFileExInfoStandard, &data)) {
    ++tally_.badScoreFile;
    std::printf("exit %lu: no score file (error %lu)\n", tally_.exits, GetLastError());
  } else {
    const LONGLONG size = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size != kScoreFileSize) {
      ++tally_.badScoreFile;
      std::printf("exit %lu: the score file has %lld bytes\n", tally_.exits, size);
    }
  }
  // Beside it only its lock stays; a temporary file left there is a save that went wrong.
  const std::size_t slash = options_.scoreFile.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"." : options_.scoreFile.substr(0, slash);
  const std::wstring name = options_.scoreFile.substr(slash == std::wstring::npos ? 0 : slash + 1);
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring entry = found.cFileName;
    if (entry == L"." || entry == L".." || lstrcmpiW(entry.c_str(), name.c_str()) == 0 ||
        lstrcmpiW(entry.c_str(), (name + L".lock").c_str()) == 0)
      continue;
    ++tally_.strayFiles;
    std::printf("exit %lu: %s is left beside the score file\n", tally_.exits, Utf8(entry).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool IsBox(const GameWindow& window) {
  return window.visible && (window.title == L"TOP 10!" || window.title == L"Orbanel");
}

// The soak's last exit: an open menu ended, the boxes and the dialog closed as their close box would
// close them (one may open another meanwhile), then the main window.
void Soak::CloseGame() {
  if (game_.Running()) {
    lastAction_ = "the soak's closing";
    std::set<HWND> asked;
    const ULONGLONG deadline = GetTickCount64() + kEndMs;
    for (bool first = true;; first = false) {
      const std::vector<GameWindow> windows = game_.Windows();
      const GameWindow* main = MainWindow(windows);
      if (first && main != nullptr) PostMessageW(main->handle, WM_CANCELMODE, 0, 0);
      bool boxes = false;
      for (const GameWindow& window : windows) {
        if (!IsBox(window)) continue;
        boxes = true;
        if (asked.insert(window.handle).second) PostMessageW(window.handle, WM_CLOSE, 0, 0);
      }
      if (!boxes || GetTickCount64() >= deadline) {
        if (main != nullptr) PostMessageW(main->handle, WM_CLOSE, 0, 0);
        break;
      }
      DWORD status = 0;
      if (game_.WaitForExit(kLookEveryMs, status)) break;
    }
  }
  DWORD status = 0;
  if (game_.WaitForExit(kEndMs, status)) return Ended("on WM_CLOSE");
  ++tally_.stuck;
  std::printf("the game did not end within %lu s of WM_CLOSE; ended\n", kEndMs / 1000);
  Kill();
}

int Soak::Run() {
  const ULONGLONG began = GetTickCount64();
  bool started = StartGame();
  while (started && tally_.actions < options_.actions) {
    Act();
    Sleep(options_.paceMs);
    Probe();
    Look();
    if (game_.Running()) continue;
    if (!killed_ && !ended_) Ended("by itself");
    if (tally_.actions < options_.actions) started = StartGame();
  }
  if (started && !killed_ && !ended_) CloseGame();
  const double seconds = static_cast<double>(GetTickCount64() - began) / 1000.0;

  std::printf("seed %lu: %lu actions in %.1f s, %lu ms apart:", options_.seed, tally_.actions, seconds,
              options_.paceMs);
  for (int kind = 0; kind < kKinds; ++kind)
    std::printf("%s %s %lu", kind == 0 ? "" : ",", kKindNames[kind], tally_.kinds[kind]);
  std::printf(
      "\nstarts %lu, exits %lu: status other than 0 %lu, score file not %lld bytes %lu, files left "
      "beside it %lu\n",
      tally_.starts, tally_.exits, tally_.badStatus, kScoreFileSize, tally_.badScoreFile, tally_.strayFiles);
  std::printf("slowest start, from CreateProcess to every window answering: %lu ms\n", tally_.slowestStartMs);
  std::printf("windows that came into sight:");
  bool first = true;
  for (const auto& [what, count] : tally_.shown) {
    std::printf("%s %s %lu", first ? "" : ",", what.c_str(), count);
    first = false;
  }
  std::printf(
      "\nprobes %lu (WM_NULL, %lu s each at most): unanswered %lu, answered after %lu s or more %lu, "
      "slowest %lu ms\n",
      tally_.probes, kProbeMs / 1000, tally_.unanswered, kSlowMs / 1000, tally_.slow, tally_.slowestMs);
  if (tally_.stuck > 0) std::printf("games that showed no window and did not end: %lu\n", tally_.stuck);
  if (tally_.hung > 0) std::printf("games hung for good: %lu\n", tally_.hung);
  if (tally_.restored > 0)
    std::printf("the main window minimized and restored: %lu times\n", tally_.restored);
  if (tally_.failedInput > 0) std::printf("inputs SendInput refused: %lu\n", tally_.failedInput);
  const bool clean = started && tally_.Clean();
  std::printf("%s\n", clean ? "soak passed" : "soak FAILED");
  std::fflush(stdout);
  return clean ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  // Unbuffered, so that what was printed before a hang or a kill is there.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: zelbrin_win32soak GAME.exe SCORE-FILE [--seed N] [--actions N] [--pace-ms N] [--log]\n");
    return 2;
  }
  return Soak(options).Run();
}
