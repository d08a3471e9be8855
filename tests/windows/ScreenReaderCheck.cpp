// What a Windows screen reader hears of the game: the real zelbrin.exe, its tree read over MSAA (the
// interface that Narrator, NVDA and JAWS read) from another process, as a reader does, and a whole game
// played with nothing but the names and default actions that the tree offers, with the events that
// a reader speaks from: the focus as the keyboard ring moves, and the names that change.
//
//     zelbrin_screen_reader_check <zelbrin.exe> <score file>
//
// Run under Wine with a desktop (windows/run-tests); every wait is for an answer or an event, with a
// deadline, never for a fixed time.

#include <windows.h>
// Before the shell's and the accessibility headers.
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 60000;  // for any one awaited change; the machine may be loaded
const std::vector<std::wstring> kCommands = {L"Nowa gra", L"Instrukcja", L"Rekordy", L"Koniec",
                                             L"Varnholt: strona wydawcy"};
const std::wregex kBall(L"(\\w+) kulka, wiersz (\\d+), kolumna (\\d+)(, zaznaczona)?");

int failures = 0;

bool Check(bool condition, const std::string& what) {
  if (condition) return true;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
  return false;
}

struct Failed {};

void Require(bool condition, const std::string& what) {
  Check(condition, what);
  if (!condition) throw Failed{};
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

// --- Events: what a reader hears without asking ---------------------------------------------------------

struct HeardEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
std::vector<HeardEvent> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  heard.push_back({event, window, object, child});
}

// Takes in the events and answers the system until condition() holds.
template <class Condition>
auto PumpUntil(Condition condition, const std::string& what) {
  const DWORD start = GetTickCount();
  while (true) {
    if (auto result = condition()) return result;
    Require(GetTickCount() - start < kWaitMs, "waited in vain for " + what);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

// --- Reading the tree -----------------------------------------------------------------------------------

// One object of the tree: a full object, or a simple element (child id) of its parent.
struct Node {
  IAccessible* object = nullptr;  // the object itself, or the parent of a simple element
  LONG child = CHILDID_SELF;

  VARIANT Id() const {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
  }
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
    BSTR text = nullptr;
    if ((object->*get)(Id(), &text) != S_OK || text == nullptr) return {};
    std::wstring out(text, SysStringLen(text));
    SysFreeString(text);
    return out;
  }
  std::wstring Name() const { return Text(&IAccessible::get_accName); }
  std::wstring Description() const { return Text(&IAccessible::get_accDescription); }
  std::wstring DefaultAction() const { return Text(&IAccessible::get_accDefaultAction); }
  LONG Value(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
    VARIANT value;
    VariantInit(&value);
    if ((object->*get)(Id(), &value) != S_OK || value.vt != VT_I4) return -1;
    return value.lVal;
  }
  LONG Role() const { return Value(&IAccessible::get_accRole); }
  LONG State() const { return Value(&IAccessible::get_accState); }
  bool Shown() const { return (State() & STATE_SYSTEM_INVISIBLE) == 0; }
  RECT Location() const {
    long left = 0, top = 0, width = 0, height = 0;
    if (object->accLocation(&left, &top, &width, &height, Id()) != S_OK) return {};
    return {left, top, left + width, top + height};
  }
  // A reader waits for the answer: the action must return before what it starts is over.
  void Press() const {
    Require(!DefaultAction().empty(), "'" + Utf8(Name()) + "' has no default action");
    const HRESULT result = object->accDoDefaultAction(Id());
    Require(result == S_OK, "the default action of '" + Utf8(Name()) + "' failed");
  }
};

// The children of a full object, in the order the object gives them.
std::vector<Node> Children(IAccessible* object) {
  LONG count = 0;
  if (object->get_accChildCount(&count) != S_OK || count <= 0) return {};
  std::vector<VARIANT> found(static_cast<std::size_t>(count));
  LONG got = 0;
  if (FAILED(AccessibleChildren(object, 0, count, found.data(), &got))) return {};
  std::vector<Node> nodes;
  for (LONG i = 0; i < got; ++i) {
    VARIANT& child = found[static_cast<std::size_t>(i)];
    if (child.vt == VT_I4) {
      nodes.push_back({object, child.lVal});
    } else if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
      IAccessible* full = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&full))))
        nodes.push_back({full, CHILDID_SELF});
      child.pdispVal->Release();
    }
  }
  return nodes;
}

void Descendants(IAccessible* object, std::vector<Node>& out) {
  for (const Node& node : Children(object)) {
    out.push_back(node);
    if (node.child == CHILDID_SELF) Descendants(node.object, out);
  }
}

std::vector<Node> Named(IAccessible* root, const std::wstring& name, LONG role = -1) {
  std::vector<Node> all;
  Descendants(root, all);
  std::vector<Node> found;
  for (const Node& node : all)
    if (node.Name() == name && (role < 0 || node.Role() == role)) found.push_back(node);
  return found;
}

IAccessible* ClientOf(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// --- The game's windows ---------------------------------------------------------------------------------

DWORD gameProcess = 0;

HWND GameWindow(const std::wstring& title) {
  struct Search {
    const std::wstring* title;
    HWND found;
  } search{&title, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        if (process != gameProcess || !IsWindowVisible(window) || *s.title != text) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct Ball {
  Node node;
  int row = 0;
  int col = 0;
  std::wstring colour;
  bool marked = false;
  bool shown = false;

  Ball& Read() {
    const std::wstring name = node.Name();
    std::wsmatch match;
    if (std::regex_match(name, match, kBall)) {
      colour = match[1];
      marked = match[4].matched;
    }
    shown = node.Shown();
    return *this;
  }
};

// The shown balls in groups of one colour joined edge by edge.
std::vector<std::vector<Ball*>> Groups(std::vector<Ball>& balls) {
  std::map<std::pair<int, int>, Ball*> at;
  for (Ball& ball : balls)
    if (ball.shown) at[{ball.row, ball.col}] = &ball;
  std::set<std::pair<int, int>> seen;
  std::vector<std::vector<Ball*>> groups;
  for (const auto& [place, first] : at) {
    if (!seen.insert(place).second) continue;
    std::vector<Ball*> group;
    std::vector<std::pair<int, int>> todo = {place};
    while (!todo.empty()) {
      const auto [row, col] = todo.back();
      todo.pop_back();
      group.push_back(at[{row, col}]);
      for (const auto& step : {std::pair{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}}) {
        const auto next = at.find(step);
        if (next != at.end() && next->second->colour == first->colour && seen.insert(step).second)
          todo.push_back(step);
      }
    }
    groups.push_back(group);
  }
  return groups;
}

std::vector<Ball> MainWindowTree(IAccessible* window) {
  for (const std::wstring& command : kCommands) {
    std::vector<Node> found;
    for (const Node& node : Named(window, command))
      if (node.Shown()) found.push_back(node);
    if (!Check(found.size() == 1,
               "'" + Utf8(command) + "' is heard " + std::to_string(found.size()) + " times, not once"))
      continue;
    Check(found[0].Role() == ROLE_SYSTEM_PUSHBUTTON, "'" + Utf8(command) + "' is not a push button");
    Check(!found[0].DefaultAction().empty(), "'" + Utf8(command) + "' has no default action");
  }
  for (const wchar_t* half : {L"Nowa", L"gra"})
    Check(Named(window, half).empty(), "the caption half '" + Utf8(half) + "' is heard on its own");
  std::vector<Node> all;
  Descendants(window, all);
  for (const Node& node : all)
    if (node.Shown() && node.Name().empty())
      Check(false, "a nameless object of role " + std::to_string(node.Role()));

  const std::vector<Node> boards = Named(window, L"Plansza");
  Require(boards.size() == 1 && boards[0].child == CHILDID_SELF, "no single object 'Plansza'");
  std::vector<Ball> balls;
  for (const Node& node : Children(boards[0].object)) {
    const std::wstring name = node.Name();
    std::wsmatch match;
    if (!std::regex_match(name, match, kBall)) continue;
    Ball ball;
    ball.node = node;
    ball.row = std::stoi(match[2]);
    ball.col = std::stoi(match[3]);
    balls.push_back(ball.Read());
  }
  Require(balls.size() == 121, "'Plansza' has " + std::to_string(balls.size()) + " balls, not 121");
  bool readingOrder = true;
  for (std::size_t i = 0; i < balls.size(); ++i)
    readingOrder = readingOrder && balls[i].row == static_cast<int>(i / 11) + 1 &&
                   balls[i].col == static_cast<int>(i % 11) + 1;
  Check(readingOrder, "the balls are not in reading order (row 1 column 1 first)");
  for (const Ball& ball : balls) {
    const RECT place = ball.node.Location();
    if (!(Check(ball.node.Role() == ROLE_SYSTEM_PUSHBUTTON, "a ball is not a push button") &&
          Check(!ball.node.DefaultAction().empty(), "a ball without a default action") &&
          Check(place.right > place.left && place.bottom > place.top, "a ball without a location")))
      break;
  }
  // Side by side on the screen as on the board.
  Check(balls[0].node.Location().left < balls[1].node.Location().left &&
            balls[0].node.Location().top < balls[11].node.Location().top,
        "the balls' locations do not follow the board");
  return balls;
}

bool HeardFrom(DWORD event, HWND window, const std::function<bool(const Node&)>& matches) {
  for (const HeardEvent& e : heard) {
    if (e.event != event || e.window != window) continue;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(e.window, static_cast<DWORD>(e.object), static_cast<DWORD>(e.child),
                                         &object, &child)))
      continue;
    const Node node{object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF};
    if (matches(node)) return true;
  }
  return false;
}

void KeyboardRing(HWND main, const std::vector<Ball>& balls) {
  heard.clear();
  SetForegroundWindow(main);
  // An arrow key shows the ring at row 1 column 1, a second moves it to column 2.
  for (int i = 0; i < 2; ++i) {
    PostMessageW(main, WM_KEYDOWN, VK_RIGHT, 1);
    PostMessageW(main, WM_KEYUP, VK_RIGHT, 0xC0000001);
  }
  const std::wstring second = balls[1].node.Name();
  PumpUntil(
      [&] { return HeardFrom(EVENT_OBJECT_FOCUS, main, [&](const Node& n) { return n.Name() == second; }); },
      "a focus event on the ball under the ring ('" + Utf8(second) + "')");
  PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 1);
}

int PlayToTheEnd(HWND main, std::vector<Ball>& balls) {
  int score = 0;
  bool first = true;
  while (true) {
    for (Ball& ball : balls) ball.Read();
    auto groups = Groups(balls);
    std::vector<std::vector<Ball*>> pairs;
    for (auto& group : groups)
      if (group.size() > 1) pairs.push_back(group);
    if (pairs.empty()) return score;
    const auto& group = *std::max_element(pairs.begin(), pairs.end(),
                                          [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const int n = static_cast<int>(group.size());
    heard.clear();
    group[0]->node.Press();
    PumpUntil(
        [&] { return std::all_of(group.begin(), group.end(), [](Ball* b) { return b->Read().marked; }); },
        "a marked group");
    if (first) {
      first = false;
      int marked = 0;
      for (Ball& ball : balls) marked += ball.Read().marked;
      Check(marked == n, "balls outside the group are marked");
      const std::wstring points = L"punkty: " + std::to_wstring((n - 1) * n);
      Check(group[0]->node.Description() == points,
            "a marked ball is described as '" + Utf8(group[0]->node.Description()) + "'");
      const std::wstring renamed = group.back()->node.Name();
      PumpUntil(
          [&] {
            return HeardFrom(EVENT_OBJECT_NAMECHANGE, main,
                             [&](const Node& node) { return node.Name() == renamed; });
          },
          "the event that a marked ball's name changed");
    }
    int shown = 0;
    for (const Ball& ball : balls) shown += ball.shown;
    group[0]->node.Press();
    score += (n - 1) * n;
    PumpUntil(
        [&] {
          int now = 0;
          for (Ball& ball : balls) now += ball.Read().shown;
          return now == shown - n;
        },
        "the group's removal");
  }
}

void GameOverDialog(IAccessible* mainWindow, int score) {
  const HWND dialog = PumpUntil([] { return GameWindow(L"Orbanel"); }, "the game-over dialog");
  IAccessible* tree = ClientOf(dialog);
  Require(tree != nullptr, "the game-over dialog has no accessible object");
  std::vector<Node> all;
  Descendants(tree, all);
  std::vector<std::wstring> names;
  for (const Node& node : all)
    if (node.Shown() && !node.Name().empty()) names.push_back(node.Name());
  // The tab order: the score and the name field, then Save and Cancel.
  const std::vector<std::wstring> expected = {L"Koniec Gry!",       L"Twój wynik:", std::to_wstring(score),
                                              L"Podaj swoje Imię:", L"Zapisz",      L"Anuluj"};
  std::vector<std::wstring> order;
  for (const std::wstring& name : names)
    if (std::find(expected.begin(), expected.end(), name) != expected.end() &&
        std::find(order.begin(), order.end(), name) == order.end())
      order.push_back(name);
  std::string read;
  for (const std::wstring& name : names) read += " '" + Utf8(name) + "'";
  Check(order == expected, "the dialog reads" + read);
  const std::vector<Node> fields = Named(tree, L"Podaj swoje Imię:", ROLE_SYSTEM_TEXT);
  Check(fields.size() == 1, "the name field is not named 'Podaj swoje Imię:'");
  const std::vector<Node> cancel = Named(tree, L"Anuluj", ROLE_SYSTEM_PUSHBUTTON);
  Require(cancel.size() == 1, "the dialog has no button 'Anuluj'");
  cancel[0].Press();
  PumpUntil([] { return GameWindow(L"Orbanel") == nullptr; }, "the dialog to close");
  Check(!Named(mainWindow, L"Twój wynik: " + std::to_wstring(score), ROLE_SYSTEM_STATICTEXT).empty(),
        "the score is not read as 'Twój wynik: " + std::to_string(score) + "'");
}

std::wstring ScoreFolder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"zelbrin-msaa-" + std::to_wstring(GetCurrentProcessId());
}

int Run(const std::wstring& game, const std::wstring& scores) {
  const std::wstring folder = ScoreFolder();
  const std::filesystem::path documents =
      std::filesystem::path(folder) / L"Documents" / L"Varnholt" / L"Zelbrin";
  std::filesystem::create_directories(documents);
  std::filesystem::copy_file(scores, documents / L"wyniki.dat",
                             std::filesystem::copy_options::overwrite_existing);
  SetEnvironmentVariableW(L"PUBLIC", folder.c_str());

  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Hear, 0, 0,
                                             WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  Require(hook != nullptr, "no event hook");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + game + L"\"";
  Require(CreateProcessW(game.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process) != 0,
          "the game did not start");
  gameProcess = process.dwProcessId;
  WaitForInputIdle(process.hProcess, kWaitMs);
  const HWND main = PumpUntil([] { return GameWindow(L"Zelbrin"); }, "the main window");
  IAccessible* window = PumpUntil([&] { return ClientOf(main); }, "the main window's accessible object");
  Check(!Named(window, L"Rekord: 2550", ROLE_SYSTEM_STATICTEXT).empty(),
        "the record is not read as 'Rekord: 2550'");
  std::vector<Ball> balls = MainWindowTree(window);
  KeyboardRing(main, balls);
  const int score = PlayToTheEnd(main, balls);
  GameOverDialog(window, score);
  const std::vector<Node> end = Named(window, L"Koniec", ROLE_SYSTEM_PUSHBUTTON);
  Require(!end.empty(), "no button 'Koniec'");
  end[0].Press();
  PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
            "'Koniec' to end the game");
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  Check(status == 0, "'Koniec' ended the game with status " + std::to_string(status));
  std::printf("played to the end over MSAA: %d points\n", score);
  UnhookWinEvent(hook);
  std::filesystem::remove_all(folder);
  return score;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 3) {
    std::fprintf(stderr, "usage: zelbrin_screen_reader_check <zelbrin.exe> <score file>\n");
    return 2;
  }
  CoInitialize(nullptr);
  try {
    Run(argv[1], argv[2]);
  } catch (const Failed&) {
  } catch (const std::exception& error) {
    Check(false, error.what());
  }
  if (gameProcess != 0) {
    if (HANDLE game = OpenProcess(PROCESS_TERMINATE, FALSE, gameProcess)) {
      TerminateProcess(game, 1);
      CloseHandle(game);
    }
  }
  std::printf("%s\n", failures == 0 ? "screen-reader check passed" : "screen-reader check FAILED");
  return failures == 0 ? 0 : 1;
}
