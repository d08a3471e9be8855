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

#include "AnsiText.h"

namespace {

constexpr DWORD kWaitMs = 60000;  // for any one awaited change; the machine may be loaded
const std::vector<std::wstring> kCommands = {L"Nowa gra", L"Instrukcja", L"Rekordy", L"Koniec",
                                             L"Varnholt: strona wydawcy"};
// The keys that give the commands, which readers announce with them.
const std::vector<std::wstring> kShortcuts = {L"N", L"I", L"R", L"", L""};
// A position: its ball (colour, marked or not), or empty once the ball is removed.
const std::wregex kPosition(L"(?:(\\w+) kulka|puste pole), wiersz (\\d+), kolumna (\\d+)(, zaznaczona)?");

// Check alone raises this, and main turns any nonzero count into exit status 1.
int failures = 0;

// Reports a failure and carries on, so that one run lists as many faults as it can. The result
// lets a caller skip what depends on the condition, and the flush gets the line out even if the
// process is ended later.
bool Check(bool condition, const std::string& what) {
  if (condition) return true;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
  std::fflush(stdout);
  return false;
}

// Carries no text, because Require has already printed the reason through Check before throwing
// it; main only has to catch it.
struct Failed {};

// For conditions that the following steps cannot do without, such as a window or a button about to
// be used: the failure is counted once, then the whole run is abandoned.
void Require(bool condition, const std::string& what) {
  Check(condition, what);
  if (!condition) throw Failed{};
}

// A wchar_t is one UTF-16 unit on Windows, so copying unit by unit keeps surrogate pairs whole for
// the conversion.
std::string Utf8(const std::wstring& text) { return ToUtf8(std::u16string(text.begin(), text.end())); }

// --- Events: what a reader hears without asking ---------------------------------------------------------

struct HeardEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
// Filled by Hear and searched by HeardFrom. Each step clears it before the key or action whose
// events it awaits, so that an older event cannot satisfy the wait.
std::vector<HeardEvent> heard;

// Stores only the identifiers. Asking the game which object they mean is left to HeardFrom, which
// PumpUntil calls as part of its condition.
void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  heard.push_back({event, window, object, child});
}

// Takes in the events and answers the system until condition() holds.
template <class Condition>
auto PumpUntil(Condition condition, const std::string& what) {
  // The unsigned difference from this start stays right even when the tick counter wraps round to
  // zero during the wait.
  const DWORD start = GetTickCount();
  while (true) {
    // Tested before the deadline, so a condition that already holds returns at once. The result is
    // handed on as it is, which lets a condition yield a window, an object or an optional as well
    // as a bool; it is never the empty value.
    if (auto result = condition()) return result;
    Require(GetTickCount() - start < kWaitMs, "waited in vain for " + what);
    // Wakes for a message or after 50 ms, whichever is first: a change in the game need not send
    // this thread anything, so the condition has to be polled too. The loop below then empties the
    // queue, and the hook's callbacks are delivered during that.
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

  // The accessibility calls take the element as a VARIANT holding a child id. CHILDID_SELF asks
  // about the object itself, another id about that simple element of it.
  VARIANT Id() const {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
  }
  // The member pointer chooses which of the getters with this signature is called. A result other
  // than S_OK, or a null string, becomes empty text, so to the callers a missing action or name
  // and an empty one are the same.
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
    BSTR text = nullptr;
    if ((object->*get)(Id(), &text) != S_OK || text == nullptr) return {};
    // A BSTR carries its own length, and the caller has to free it once the text is copied.
    std::wstring out(text, SysStringLen(text));
    SysFreeString(text);
    return out;
  }
  std::wstring Name() const { return Text(&IAccessible::get_accName); }
  std::wstring Description() const { return Text(&IAccessible::get_accDescription); }
  std::wstring DefaultAction() const { return Text(&IAccessible::get_accDefaultAction); }
  std::wstring Shortcut() const { return Text(&IAccessible::get_accKeyboardShortcut); }
  // Gives -1 when the call fails or the answer is no integer. As a state, -1 has every bit set, so
  // Shown is then false and Has is true for any nonzero state.
  LONG Value(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
    VARIANT value;
    VariantInit(&value);
    if ((object->*get)(Id(), &value) != S_OK || value.vt != VT_I4) return -1;
    return value.lVal;
  }
  LONG Role() const { return Value(&IAccessible::get_accRole); }
  LONG State() const { return Value(&IAccessible::get_accState); }
  bool Shown() const { return (State() & STATE_SYSTEM_INVISIBLE) == 0; }
  bool Has(LONG state) const { return (State() & state) != 0; }
  // Turns the position and size into edges. A failed call gives the all-zero rectangle, which
  // MainWindowTree reports as a ball without a location.
  RECT Location() const {
    long left = 0, top = 0, width = 0, height = 0;
    if (object->accLocation(&left, &top, &width, &height, Id()) != S_OK) return {};
    return {left, top, left + width, top + height};
  }
  // A reader waits for the answer: the action must return before what it starts is over.
  void Press() const {
    // Checked first so that a missing action is reported under the object's name, apart from an
    // action that exists but fails.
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
  // The object may hand over fewer children than it counted, so only the first got entries are
  // read below.
  LONG got = 0;
  if (FAILED(AccessibleChildren(object, 0, count, found.data(), &got))) return {};
  std::vector<Node> nodes;
  for (LONG i = 0; i < got; ++i) {
    VARIANT& child = found[static_cast<std::size_t>(i)];
    // A plain number is a simple element, which has no object of its own: it is reached through
    // the parent's pointer together with this id.
    if (child.vt == VT_I4) {
      nodes.push_back({object, child.lVal});
    } else if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
      IAccessible* full = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&full))))
        nodes.push_back({full, CHILDID_SELF});
      // Gives back the reference that came with the child. The node keeps the separate one that
      // QueryInterface added; a child that does not offer IAccessible is left out.
      child.pdispVal->Release();
    }
  }
  return nodes;
}

// Appends depth first, each object before its own children, so the list follows the order in which
// the tree is read. Only full objects are entered: a simple element holds its parent's pointer,
// and entering it would list the same children without end.
void Descendants(IAccessible* object, std::vector<Node>& out) {
  for (const Node& node : Children(object)) {
    out.push_back(node);
    if (node.child == CHILDID_SELF) Descendants(node.object, out);
  }
}

// Compares whole names, and a negative role accepts any role. Hidden objects are included, so
// callers that want only what is heard filter with Shown.
std::vector<Node> Named(IAccessible* root, const std::wstring& name, LONG role = -1) {
  std::vector<Node> all;
  Descendants(root, all);
  std::vector<Node> found;
  for (const Node& node : all)
    if (node.Name() == name && (role < 0 || node.Role() == role)) found.push_back(node);
  return found;
}

// Null on failure rather than an exception, so that Run can poll it through PumpUntil until the
// window answers.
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
  // The callback captures nothing, as EnumWindows needs a plain function, so the title and the
  // result travel through its LPARAM.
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
        // The process is compared too, so a window of another program with the same title is
        // passed over. TRUE goes on to the next window; FALSE ends the search at the first match.
        if (process != gameProcess || !IsWindowVisible(window) || *s.title != text) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A board position with what was last read from it. MainWindowTree sets node, row and col once;
// the other fields are only as fresh as the latest Read.
struct Ball {
  Node node;
  int row = 0;
  int col = 0;
  std::wstring name;
  std::wstring colour;  // empty for an empty position
  bool marked = false;
  bool shown = false;

  Ball& Read() {
    name = node.Name();
    std::wsmatch match;
    // For example "zielona kulka, wiersz 3, kolumna 4, zaznaczona" gives the colour "zielona" and
    // marked, while "puste pole, wiersz 3, kolumna 4" gives an empty colour and not marked. A name
    // of another form leaves both as they were.
    if (std::regex_match(name, match, kPosition)) {
      colour = match[1];
      marked = match[4].matched;
    }
    shown = node.Shown();
    return *this;
  }
};

// What the board reads now: each position's name and whether it is shown.
std::vector<std::pair<std::wstring, bool>> Snapshot(std::vector<Ball>& balls) {
  std::vector<std::pair<std::wstring, bool>> read;
  read.reserve(balls.size());
  for (Ball& ball : balls) read.emplace_back(ball.Read().name, ball.shown);
  return read;
}

// The shown balls in groups of one colour joined edge by edge.
std::vector<std::vector<Ball*>> Groups(std::vector<Ball>& balls) {
  // Works on the stored colour and shown, without asking the game, so the balls must have been
  // Read beforehand. The groups point into the caller's vector, which must not be resized while
  // they are in use.
  std::map<std::pair<int, int>, Ball*> at;
  for (Ball& ball : balls)
    if (ball.shown) at[{ball.row, ball.col}] = &ball;
  std::set<std::pair<int, int>> seen;
  std::vector<std::vector<Ball*>> groups;
  // The map runs by row and then column, so a group's first ball is its topmost one, and the
  // leftmost of that row.
  for (const auto& [place, first] : at) {
    if (!seen.insert(place).second) continue;
    std::vector<Ball*> group;
    std::vector<std::pair<int, int>> todo = {place};
    while (!todo.empty()) {
      const auto [row, col] = todo.back();
      todo.pop_back();
      group.push_back(at[{row, col}]);
      for (const auto& step : {std::pair{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}}) {
        // Needs no test for the board's edge: a place such as row 0, or one whose ball is gone, is
        // simply not in the map. Inserting into seen when a place is queued, not when it is taken
        // out, keeps it from being queued twice.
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
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const std::wstring& command = kCommands[i];
    // Hidden objects of the same name do not count, since a reader passes over them.
    std::vector<Node> found;
    for (const Node& node : Named(window, command))
      if (node.Shown()) found.push_back(node);
    if (!Check(found.size() == 1,
               "'" + Utf8(command) + "' is heard " + std::to_string(found.size()) + " times, not once"))
      continue;
    Check(found[0].Role() == ROLE_SYSTEM_PUSHBUTTON, "'" + Utf8(command) + "' is not a push button");
    Check(!found[0].DefaultAction().empty(), "'" + Utf8(command) + "' has no default action");
    Check(found[0].Shortcut() == kShortcuts[i], "'" + Utf8(command) + "' has the keyboard shortcut '" +
                                                    Utf8(found[0].Shortcut()) + "', not '" +
                                                    Utf8(kShortcuts[i]) + "'");
  }
  // The score labels carry their titles ("Twój wynik: 0"): a title alone would be heard twice.
  for (const wchar_t* half : {L"Nowa", L"gra", L"Twój wynik:", L"Rekord:"})
    Check(Named(window, half).empty(), "the caption '" + Utf8(half) + "' is heard on its own");
  std::vector<Node> all;
  Descendants(window, all);
  for (const Node& node : all)
    if (node.Shown() && node.Name().empty())
      Check(false, "a nameless object of role " + std::to_string(node.Role()));

  const std::vector<Node> boards = Named(window, L"Plansza");
  Require(boards.size() == 1 && boards[0].child == CHILDID_SELF, "no single object 'Plansza'");
  std::vector<Ball> balls;
  for (const Node& node : Children(boards[0].object)) {
    // Kept in a variable because the match below refers into this string and is used after the
    // test.
    const std::wstring name = node.Name();
    std::wsmatch match;
    if (!std::regex_match(name, match, kPosition)) continue;
    Ball ball;
    ball.node = node;
    ball.row = std::stoi(match[2]);
    ball.col = std::stoi(match[3]);
    balls.push_back(ball.Read());
  }
  Require(balls.size() == 121, "'Plansza' has " + std::to_string(balls.size()) + " balls, not 121");
  bool readingOrder = true;
  // With 11 positions to a row, index 12 must be row 2 column 2: 12 / 11 + 1 and 12 % 11 + 1.
  for (std::size_t i = 0; i < balls.size(); ++i)
    readingOrder = readingOrder && balls[i].row == static_cast<int>(i / 11) + 1 &&
                   balls[i].col == static_cast<int>(i % 11) + 1;
  Check(readingOrder, "the balls are not in reading order (row 1 column 1 first)");
  for (const Ball& ball : balls) {
    const RECT place = ball.node.Location();
    // The checks stop at the first that fails, and the loop with it, so a fault shared by the
    // whole board is reported once and not 121 times.
    if (!(Check(ball.node.Role() == ROLE_SYSTEM_PUSHBUTTON, "a ball is not a push button") &&
          Check(!ball.node.DefaultAction().empty(), "a ball without a default action") &&
          Check(ball.node.Has(STATE_SYSTEM_FOCUSABLE), "a ball that is not focusable") &&
          Check(place.right > place.left && place.bottom > place.top, "a ball without a location")))
      break;
  }
  // Side by side on the screen as on the board.
  Check(balls[0].node.Location().left < balls[1].node.Location().left &&
            balls[0].node.Location().top < balls[11].node.Location().top,
        "the balls' locations do not follow the board");
  return balls;
}

// Resolves each recorded event of this kind and window to its object and tries it. The object is
// asked now, not when the event came, so a name compared in matches is the current one.
bool HeardFrom(DWORD event, HWND window, const std::function<bool(const Node&)>& matches) {
  for (const HeardEvent& e : heard) {
    if (e.event != event || e.window != window) continue;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    // An event whose object can no longer be had is skipped; a later one may still match.
    if (FAILED(AccessibleObjectFromEvent(e.window, static_cast<DWORD>(e.object), static_cast<DWORD>(e.child),
                                         &object, &child)))
      continue;
    const Node node{object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF};
    if (matches(node)) return true;
  }
  return false;
}

void PostKey(HWND main, WPARAM key) {
  // Posted straight to the window, so the keys do not depend on which window has the keyboard. The
  // low bits hold a repeat count of 1; the two top bits of the release say that the key was down
  // and is going up.
  PostMessageW(main, WM_KEYDOWN, key, 1);
  PostMessageW(main, WM_KEYUP, key, 0xC0000001);
}

// The object that the window's object answers as focused, or null.
IAccessible* FocusOf(IAccessible* window) {
  VARIANT focus;
  VariantInit(&focus);
  // Only a full object counts as an answer; a focus given as a child id, or none, yields null.
  if (window->get_accFocus(&focus) != S_OK || focus.vt != VT_DISPATCH || focus.pdispVal == nullptr)
    return nullptr;
  IAccessible* found = nullptr;
  focus.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&found));
  focus.pdispVal->Release();
  return found;
}

void KeyboardRing(HWND main, IAccessible* window, const std::vector<Ball>& balls) {
  heard.clear();
  SetForegroundWindow(main);
  // An arrow key shows the ring at row 1 column 1, a second moves it to column 2.
  for (int i = 0; i < 2; ++i) {
    PostMessageW(main, WM_KEYDOWN, VK_RIGHT, 1);
    PostMessageW(main, WM_KEYUP, VK_RIGHT, 0xC0000001);
  }
  // In reading order the ball at index 1 is row 1 column 2, where the second key press takes the
  // ring.
  const std::wstring second = balls[1].node.Name();
  PumpUntil(
      [&] { return HeardFrom(EVENT_OBJECT_FOCUS, main, [&](const Node& n) { return n.Name() == second; }); },
      "a focus event on the ball under the ring ('" + Utf8(second) + "')");
  IAccessible* focus = FocusOf(window);
  Check(focus != nullptr && Node{focus}.Name() == second,
        "the window answers '" + (focus != nullptr ? Utf8(Node{focus}.Name()) : std::string("nothing")) +
            "' as focused, not '" + Utf8(second) + "' under the ring");
  Check(balls[1].node.Has(STATE_SYSTEM_FOCUSED), "'" + Utf8(second) + "' under the ring is not focused");
  PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 1);
}

// Tests the centre of inner only, so a ball that is partly covered counts as covered when its
// middle is.
bool Covers(const RECT& outer, const RECT& inner) {
  const POINT centre{(inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2};
  return PtInRect(&outer, centre) != 0;
}

// The instructions cover the board: a ball under them can no more be pressed than clicked, and says so.
void Instructions(IAccessible* window, std::vector<Ball>& balls) {
  Named(window, L"Instrukcja", ROLE_SYSTEM_PUSHBUTTON)[0].Press();
  const Node memo = PumpUntil(
                        [&]() -> std::optional<Node> {
                          // The button and the text share the name, so the role tells them apart.
                          for (const Node& node : Named(window, L"Instrukcja", ROLE_SYSTEM_TEXT))
                            if (node.Shown()) return node;
                          return std::nullopt;
                        },
                        "the instructions")
                        .value();
  // Taken before the forbidden presses for the comparison at the end; it also refreshes the
  // colours and visibility that Groups relies on.
  const auto before = Snapshot(balls);
  const Ball* covered = nullptr;
  for (const auto& group : Groups(balls))
    if (group.size() > 1 && std::all_of(group.begin(), group.end(), [&](const Ball* b) {
          return Covers(memo.Location(), b->node.Location());
        }))
      covered = group[0];
  Require(covered != nullptr, "no group of two or more lies under the instructions");
  Check(covered->node.DefaultAction().empty(),
        "'" + Utf8(covered->name) + "' under the instructions offers a default action");
  // Twice: marked, then removed, were the action to reach the ball.
  for (int i = 0; i < 2; ++i)
    Check(covered->node.object->accDoDefaultAction(covered->node.Id()) != S_OK,
          "the default action of '" + Utf8(covered->name) + "' under the instructions succeeded");
  std::vector<Node> ok;
  for (const Node& node : Named(window, L"OK", ROLE_SYSTEM_PUSHBUTTON))
    if (node.Shown()) ok.push_back(node);
  Require(ok.size() == 1, "the instructions have no OK button");
  ok[0].Press();
  PumpUntil([&] { return !memo.Shown(); }, "the instructions to close");
  // The actions, had they run, ran before the OK.
  Check(Snapshot(balls) == before, "a default action on a ball under the instructions changed the board");
}

// A removed ball leaves its position empty: named so, with no action and no focus of its own, and the
// ring's focus event on it says so.
void Emptied(HWND main, std::vector<Ball>& balls) {
  std::vector<Ball*> empty;
  for (Ball& ball : balls) {
    ball.Read();
    // The two must agree: a shown position names a ball's colour, a hidden one reads "puste pole".
    if (!Check(ball.shown == !ball.colour.empty(),
               "the position at row " + std::to_string(ball.row) + " column " + std::to_string(ball.col) +
                   " is " + (ball.shown ? "shown" : "hidden") + " but named '" + Utf8(ball.name) + "'"))
      return;
    if (!ball.shown) empty.push_back(&ball);
  }
  Require(!empty.empty(), "no position is empty after a removal");
  for (Ball* ball : empty) {
    const std::wstring name =
        L"puste pole, wiersz " + std::to_wstring(ball->row) + L", kolumna " + std::to_wstring(ball->col);
    if (!(Check(ball->name == name, "an empty position is '" + Utf8(ball->name) + "'") &&
          Check(ball->node.DefaultAction().empty(), "'" + Utf8(name) + "' offers a default action") &&
          Check(ball->node.object->accDoDefaultAction(ball->node.Id()) != S_OK,
                "the default action of '" + Utf8(name) + "' succeeded") &&
          Check(!ball->node.Has(STATE_SYSTEM_FOCUSABLE), "'" + Utf8(name) + "' is focusable")))
      return;
  }
  const Ball& target = *empty.back();
  heard.clear();
  // To the top left corner, where the ring stops, then down and right.
  for (int i = 0; i < 11; ++i) PostKey(main, VK_UP);
  // Eleven presses reach the edge from anywhere on the board: even if the first only shows the
  // ring, the other ten cross from row or column 11 to 1.
  for (int i = 0; i < 11; ++i) PostKey(main, VK_LEFT);
  // Counted from 1, as the ring already stands in the first row and column: a target at row 3
  // column 5 takes two presses down and four to the right.
  for (int i = 1; i < target.row; ++i) PostKey(main, VK_DOWN);
  for (int i = 1; i < target.col; ++i) PostKey(main, VK_RIGHT);
  PumpUntil(
      [&] {
        return HeardFrom(EVENT_OBJECT_FOCUS, main, [&](const Node& n) { return n.Name() == target.name; });
      },
      "a focus event on the empty position under the ring ('" + Utf8(target.name) + "')");
  PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 1);
}

// Removes the largest group again and again until no two joined balls share a colour, and returns
// the points expected by its own sum, which GameOverDialog compares with the game's.
int PlayToTheEnd(HWND main, std::vector<Ball>& balls) {
  int score = 0;
  bool first = true;
  while (true) {
    // Groups uses stored values, and the previous removal changed the board.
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
    // The first press only marks the group; the second one, below, removes it.
    group[0]->node.Press();
    PumpUntil(
        [&] { return std::all_of(group.begin(), group.end(), [](Ball* b) { return b->Read().marked; }); },
        "a marked group");
    if (first) {
      first = false;
      int marked = 0;
      // Counted over the whole board, because the wait above looked only at the group's own balls.
      for (Ball& ball : balls) marked += ball.Read().marked;
      Check(marked == n, "balls outside the group are marked");
      // A group of n is worth (n - 1) * n points: 2 for a pair, 20 for five.
      const std::wstring points = L"punkty: " + std::to_wstring((n - 1) * n);
      Check(group[0]->node.Description() == points,
            "a marked ball is described as '" + Utf8(group[0]->node.Description()) + "'");
      // Read after the marking, so it is the name with ", zaznaczona" at its end that the event's
      // object must have.
      const std::wstring renamed = group.back()->node.Name();
      PumpUntil(
          [&] {
            return HeardFrom(EVENT_OBJECT_NAMECHANGE, main,
                             [&](const Node& node) { return node.Name() == renamed; });
          },
          "the event that a marked ball's name changed");
    }
    // Uses the values read before the removal. The wait below compares totals: with 121 shown and
    // a group of 5, it ends at 116.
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
    // True only after the first removal, since each group adds at least 2 points and any later
    // total is larger than its last group's share.
    if (score == (n - 1) * n) {
      // The first points: the score label is heard with its meaning.
      const std::wstring said = L"Twój wynik: " + std::to_wstring(score);
      PumpUntil(
          [&] {
            return HeardFrom(EVENT_OBJECT_NAMECHANGE, main,
                             [&](const Node& node) { return node.Name() == said; });
          },
          "the event that the score label's name changed to '" + Utf8(said) + "'");
      Emptied(main, balls);
    }
  }
}

void GameOverDialog(IAccessible* mainWindow, int score) {
  const HWND dialog = PumpUntil([] { return GameWindow(L"Orbanel"); }, "the game-over dialog");
  IAccessible* tree = ClientOf(dialog);
  Require(tree != nullptr, "the game-over dialog has no accessible object");
  Check(Node{tree}.Role() == ROLE_SYSTEM_DIALOG,
        "the game-over dialog has the role " + std::to_string(Node{tree}.Role()) + ", not a dialog's");
  std::vector<Node> all;
  Descendants(tree, all);
  std::vector<std::wstring> names;
  for (const Node& node : all)
    if (node.Shown() && !node.Name().empty()) names.push_back(node.Name());
  // The tab order: the score, labelled by its title, and the name field, then Save and Cancel.
  const std::vector<std::wstring> expected = {L"Koniec Gry!", L"Twój wynik: " + std::to_wstring(score),
                                              L"Podaj swoje Imię:", L"Zapisz", L"Anuluj"};
  // Keeps the first hearing of each expected name, so a name carried by both a label and its field
  // counts once, and other names do not disturb the order. The message below still lists
  // everything that was read.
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
  // The process id keeps runs at the same time apart. GetTempPathW ends its path with a backslash,
  // so the name follows directly.
  return std::wstring(temp) + L"zelbrin-msaa-" + std::to_wstring(GetCurrentProcessId());
}

int Run(const std::wstring& game, const std::wstring& scores) {
  const std::wstring folder = ScoreFolder();
  const std::filesystem::path documents =
      std::filesystem::path(folder) / L"Documents" / L"Varnholt" / L"Zelbrin";
  std::filesystem::create_directories(documents);
  std::filesystem::copy_file(scores, documents / L"wyniki.dat",
                             std::filesystem::copy_options::overwrite_existing);
  // Set before the game starts, which inherits this environment, so that it works on the copied
  // table in the temporary folder.
  SetEnvironmentVariableW(L"PUBLIC", folder.c_str());

  // Set before the game starts, so that none of its events is missed. The range also lets through
  // the kinds between the two, and the hook listens to other processes too; HeardFrom sorts out
  // kind and window. Out of context, the callbacks run on this thread while it handles messages.
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Hear, 0, 0,
                                             WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  Require(hook != nullptr, "no event hook");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // A string of its own because CreateProcessW may write into the command line; the quotes keep a
  // path with spaces one argument.
  std::wstring command = L"\"" + game + L"\"";
  Require(CreateProcessW(game.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process) != 0,
          "the game did not start");
  // GameWindow compares against this, so it must be set before the first search; main also uses it
  // to end the game.
  gameProcess = process.dwProcessId;
  WaitForInputIdle(process.hProcess, kWaitMs);
  const HWND main = PumpUntil([] { return GameWindow(L"Zelbrin"); }, "the main window");
  IAccessible* window = PumpUntil([&] { return ClientOf(main); }, "the main window's accessible object");
  Check(!Named(window, L"Rekord: 2550", ROLE_SYSTEM_STATICTEXT).empty(),
        "the record is not read as 'Rekord: 2550'");
  // Taken while the board is still full, as the 121 balls are required here. The ring and the
  // instructions are tried before any ball is removed.
  std::vector<Ball> balls = MainWindowTree(window);
  KeyboardRing(main, window, balls);
  Instructions(window, balls);
  const int score = PlayToTheEnd(main, balls);
  GameOverDialog(window, score);
  const std::vector<Node> end = Named(window, L"Koniec", ROLE_SYSTEM_PUSHBUTTON);
  Require(!end.empty(), "no button 'Koniec'");
  end[0].Press();
  // Asks without waiting, so that PumpUntil goes on handling messages while the game closes.
  PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
            "'Koniec' to end the game");
  // Starts as a failure, so a status that cannot be read does not pass for a clean exit.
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
  // Taken in wide characters, so that paths with letters outside the ANSI code page arrive whole.
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 3) {
    std::fprintf(stderr, "usage: zelbrin_screen_reader_check <zelbrin.exe> <score file>\n");
    return 2;
  }
  // The accessibility objects are COM objects, so COM must be ready on this thread before Run asks
  // for the first.
  CoInitialize(nullptr);
  try {
    Run(argv[1], argv[2]);
  } catch (const Failed&) {
  } catch (const std::exception& error) {
    // Errors from the standard library, such as a score file that cannot be copied, count as
    // failures like the others.
    Check(false, error.what());
  }
  // A run given up half-way leaves the game open, so it is ended here by its id; 0 means that it
  // never started.
  if (gameProcess != 0) {
    if (HANDLE game = OpenProcess(PROCESS_TERMINATE, FALSE, gameProcess)) {
      TerminateProcess(game, 1);
      CloseHandle(game);
    }
  }
  std::printf("%s\n", failures == 0 ? "screen-reader check passed" : "screen-reader check FAILED");
  return failures == 0 ? 0 : 1;
}
