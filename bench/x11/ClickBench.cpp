// The time from a click on a ball to the game's first drawing in the X server. The game runs in an Xvfb
// of the bench's own; XTest moves the pointer onto a ball and, once the game has settled, presses and
// releases the button; the DAMAGE extension reports the drawing in the game's window. Each click is
// chosen from the board read off the window's pixels, so that it marks a group, marks another group
// instead, or removes the marked one. A finished game (its dialog shows) is ended and a new one started.
//
//   zelbrin_click_bench [--launcher PROGRAM [--prepare ARGUMENT]] [--floor FLOOR] GAME
//                              (ZELBRIN_CLICKS timed clicks, 500 by default)
//     --launcher PROGRAM      start the game as PROGRAM GAME (windows/wine-run)
//     --prepare ARGUMENT      before the clicks, once in the server: PROGRAM ARGUMENT (wineboot), waited for
//     --floor FLOOR           also FLOOR click (the bare Win32 window's click mode), running beside the
//                             game: each click on the game is followed by one on the same square of the
//                             floor, timed the same way, and the game's p99 is held against 1.10 times
//                             the floor's
// The balls are found from the client area's corner: where the window has a frame drawn inside it (Wine
// without a window manager), the frame is told from the window's size against the layout's.

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardModel.h"
#include "Child.h"
#include "Stats.h"
#include "XClient.h"
#include "Xvfb.h"

namespace {

// The main window's client size, the board panel in the client area, and a ball's place in it.
constexpr int kClientWidth = 407;
constexpr int kClientHeight = 543;
constexpr int kPanelX = 8;
constexpr int kPanelY = 139;
constexpr int kPitch = 35;
constexpr int kInset = 5;
constexpr int kBallCentre = 15;

int CentreX(int col) { return kPanelX + kInset + kPitch * col + kBallCentre; }
int CentreY(int row) { return kPanelY + kInset + kPitch * row + kBallCentre; }

using Pixels = std::array<std::array<unsigned long, model::kSize>, model::kSize>;

// Tells the colours apart by the pixel at a ball's centre: the panel's white is empty, the first five
// others are the colours in the order seen, and the marked balls' grey is learnt from the first mark.
class Palette {
 public:
  explicit Palette(unsigned long white) : white_(white) {}
  bool KnowsGrey() const { return grey_.has_value(); }
  void SetGrey(unsigned long pixel) { grey_ = pixel; }
  model::Board Read(const Pixels& pixels) {
    model::Board board{};
    for (int row = 0; row < model::kSize; ++row)
      for (int col = 0; col < model::kSize; ++col) board[row][col] = Colour(pixels[row][col]);
    return board;
  }

 private:
  int Colour(unsigned long pixel) {
    if (pixel == white_) return model::kEmpty;
    if (pixel == grey_) return model::kGrey;
    for (std::size_t i = 0; i < colours_.size(); ++i)
      if (colours_[i] == pixel) return static_cast<int>(i) + 1;
    if (colours_.size() == 5) return model::kUnknown;
    colours_.push_back(pixel);
    return static_cast<int>(colours_.size());
  }

  unsigned long white_;
  std::optional<unsigned long> grey_;
  std::vector<unsigned long> colours_;
};

// The client area's corner in the window.
struct Corner {
  int x = 0;
  int y = 0;
};

Pixels Grab(Display* display, Window window, Corner client) {
  Pixels pixels{};
  const int left = client.x + CentreX(0), top = client.y + CentreY(0), span = kPitch * (model::kSize - 1) + 1;
  XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(span),
                            static_cast<unsigned>(span), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int row = 0; row < model::kSize; ++row)
    for (int col = 0; col < model::kSize; ++col)
      pixels[row][col] = XGetPixel(image, kPitch * col, kPitch * row);
  XDestroyImage(image);
  return pixels;
}

enum Kind { kMark, kRemark, kRemove, kNone };
constexpr int kKinds = kNone;
const char* const kKindNames[kKinds] = {"marks a group", "marks another group instead",
                                        "removes the marked group"};

struct Click {
  Kind kind = kNone;
  model::Cell cell{0, 0};
};

// Mostly removes a marked group, every third time marks another one instead; with nothing marked,
// marks a group. The groups are taken in turn; kNone once the game is over.
Click Choose(const model::Board& board, long turn) {
  std::vector<model::Group> groups;
  model::Group marked;
  std::array<std::array<bool, model::kSize>, model::kSize> seen{};
  for (int row = 0; row < model::kSize; ++row) {
    for (int col = 0; col < model::kSize; ++col) {
      if (board[row][col] == model::kGrey) marked.push_back({row, col});
      if (seen[row][col]) continue;
      model::Group group = model::GroupAt(board, row, col);
      for (const model::Cell cell : group) seen[cell.row][cell.col] = true;
      if (group.size() >= 2) groups.push_back(std::move(group));
    }
  }
  const auto pick = [turn](const auto& items) {
    return items[static_cast<std::size_t>(turn) % items.size()];
  };
  if (!marked.empty() && (groups.empty() || turn % 3 != 0)) return Click{kRemove, pick(marked)};
  if (groups.empty()) return {};
  return Click{marked.empty() ? kMark : kRemark, pick(pick(groups))};
}

// One game: the program, its window and where its client area lies on the screen.
struct Game {
  RunFolder folder;
  Child child;
  Window window = 0;
  int x = 0;  // the client area's corner on the screen
  int y = 0;
  Corner client;  // and in the window
};

std::unique_ptr<Game> StartGame(const Xvfb& server, XClient& x, std::vector<std::string> command,
                                const char* title = "Zelbrin") {
  auto game = std::make_unique<Game>();
  x.Forget();
  if (!game->child.Start(command, ProgramEnvironment(server.Display(), game->folder))) return nullptr;
  Clock::time_point mapped;
  game->window = x.WaitForWindow(title, game->child.ExitFd(), 60000, mapped);
  if (game->window == 0) return nullptr;
  x.FollowDamage(game->window);
  Window root = 0;
  int left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(x.Get(), game->window, &root, &left, &top, &width, &height, &border, &depth);
  // A frame as wide on the left, right and bottom, with the title bar above.
  game->client.x = (static_cast<int>(width) - kClientWidth) / 2;
  game->client.y = static_cast<int>(height) - kClientHeight - game->client.x;
  Window child = 0;
  XTranslateCoordinates(x.Get(), game->window, DefaultRootWindow(x.Get()), game->client.x, game->client.y,
                        &game->x, &game->y, &child);
  return game;
}

// The launcher's own preparation (a Wine prefix made and its services started) before anything is timed.
bool Prepare(const Xvfb& server, const std::vector<std::string>& command) {
  const RunFolder folder;
  Child child;
  if (!child.Start(command, ProgramEnvironment(server.Display(), folder), true) || !child.Wait(300000)) {
    std::fprintf(stderr, "the preparation did not end well within 300 s\n");
    return false;
  }
  return true;
}

double Millis(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// A click at the centre of the square (row, col) of the program's window, once the program has settled
// with the pointer there: the time from the press to the first drawing reported, none when nothing was
// drawn within 5 s; false when the program did not settle.
bool TimedClick(XClient& x, const Game& program, model::Cell cell, std::optional<double>& ms) {
  Display* display = x.Get();
  XTestFakeMotionEvent(display, DefaultScreen(display), program.x + CentreX(cell.col),
                       program.y + CentreY(cell.row), CurrentTime);
  if (!x.Settle(program.window)) return false;
  const long before = x.Damages();
  const Clock::time_point start = Clock::now();
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
  Clock::time_point drawn;
  ms.reset();
  if (x.WaitForDamage(before, 5000, drawn)) ms = Millis(drawn - start);
  return true;
}

bool Overlap(Display* display, Window a, Window b) {
  const auto box = [display](Window window) {
    Window root = 0, child = 0;
    int left = 0, top = 0, x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &left, &top, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    return std::array<int, 4>{x, y, x + static_cast<int>(width), y + static_cast<int>(height)};
  };
  const auto p = box(a), q = box(b);
  return p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];
}

// The one-minute load average, or -1 where the system does not tell it.
double LoadAverage() {
  std::FILE* file = std::fopen("/proc/loadavg", "r");
  double load = -1;
  if (file != nullptr) {
    if (std::fscanf(file, "%lf", &load) != 1) load = -1;
    std::fclose(file);
  }
  return load;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> launcher;
  std::string prepare;
  std::string floorProgram;
  std::vector<std::string> programs;
  bool understood = true;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--launcher" && i + 1 < argc)
      launcher = {argv[++i]};
    else if (word == "--prepare" && i + 1 < argc)
      prepare = argv[++i];
    else if (word == "--floor" && i + 1 < argc)
      floorProgram = argv[++i];
    else if (word.rfind("--", 0) == 0)
      understood = false;
    else
      programs.push_back(word);
  }
  if (!understood || programs.size() != 1 || (!prepare.empty() && launcher.empty())) {
    std::fprintf(
        stderr,
        "usage: zelbrin_click_bench [--launcher PROGRAM [--prepare ARGUMENT]] [--floor FLOOR] GAME\n");
    return 2;
  }
  std::vector<std::string> command = launcher;
  command.push_back(programs[0]);
  const char* clicksText = std::getenv("ZELBRIN_CLICKS");
  const long clicks = clicksText != nullptr ? std::atol(clicksText) : 500;
  if (clicks < 1) {
    std::fprintf(stderr, "ZELBRIN_CLICKS must be a positive number\n");
    return 2;
  }
  Xvfb server;
  if (!server.Start()) return 1;
  XClient x(server.Display());
  if (!x.Ok()) return 1;
  if (!prepare.empty()) {
    std::vector<std::string> preparation = launcher;
    preparation.push_back(prepare);
    if (!Prepare(server, preparation)) return 1;
  }
  Display* display = x.Get();
  int unused = 0;
  if (!XTestQueryExtension(display, &unused, &unused, &unused, &unused)) {
    std::fprintf(stderr, "the X server has no XTEST extension\n");
    return 1;
  }

  // The floor, started once and left running beside the games, with a connection of its own.
  std::unique_ptr<XClient> floorX;
  std::unique_ptr<Game> floor;
  std::vector<double> floorTimes;
  if (!floorProgram.empty()) {
    floorX = std::make_unique<XClient>(server.Display());
    std::vector<std::string> floorCommand = launcher;
    floorCommand.push_back(floorProgram);
    floorCommand.push_back("click");
    if (!floorX->Ok() || (floor = StartGame(server, *floorX, floorCommand, "Floor")) == nullptr ||
        !floorX->Settle(floor->window)) {
      std::fprintf(stderr, "the floor did not start and show its window\n");
      return 1;
    }
  }
  const double loadBefore = LoadAverage();

  Palette palette(WhitePixel(display, DefaultScreen(display)));
  std::vector<double> times[kKinds];
  std::vector<double> all;
  std::unique_ptr<Game> game;
  int games = 0, silent = 0;
  for (long turn = 0; static_cast<long>(all.size()) < clicks; ++turn) {
    if (game == nullptr) {
      game = StartGame(server, x, command);
      if (game == nullptr || !x.Settle(game->window)) {
        std::fprintf(stderr, "the game did not start and show its window\n");
        return 1;
      }
      if (floor != nullptr && Overlap(display, game->window, floor->window)) {
        std::fprintf(stderr, "the game's window lies over the floor's: their clicks would mix\n");
        return 1;
      }
      ++games;
    }
    const Pixels pixels = Grab(display, game->window, game->client);
    const Click click = x.OtherWindowMapped() ? Click{} : Choose(palette.Read(pixels), turn);
    if (click.kind == kNone) {
      game.reset();  // over: its dialog shows, or no group is left
      continue;
    }
    std::optional<double> ms;
    if (!TimedClick(x, *game, click.cell, ms)) break;
    if (ms) {
      times[click.kind].push_back(*ms);
      all.push_back(*ms);
    }
    // A click that drew nothing comes of a misread board, read again on the next turn.
    if ((!ms && ++silent > 10) || !x.Settle(game->window)) break;
    if (ms && click.kind == kMark && !palette.KnowsGrey())
      palette.SetGrey(Grab(display, game->window, game->client)[click.cell.row][click.cell.col]);
    if (ms && floor != nullptr) {
      std::optional<double> floorMs;
      if (!TimedClick(*floorX, *floor, click.cell, floorMs) || !floorMs) {
        std::fprintf(stderr, "the floor stopped answering or drawing\n");
        return 1;
      }
      floorTimes.push_back(*floorMs);
    }
  }
  if (static_cast<long>(all.size()) < clicks) {
    std::fprintf(stderr, "the game stopped answering or drawing (%d clicks drew nothing)\n", silent);
    return 1;
  }

  std::printf("%zu clicks in %d games (%d drew nothing within 5 s and are left out)\n", all.size(), games,
              silent);
  const auto row = [](const char* what, const std::vector<double>& ms) {
    std::printf("  %-34s %6zu %8.3f %8.3f %8.3f\n", what, ms.size(), Quantile(ms, 0.5), Quantile(ms, 0.99),
                Quantile(ms, 1));
  };
  std::printf("  %-34s %6s %8s %8s %8s  (ms)\n", "the click", "count", "p50", "p99", "max");
  for (int kind = 0; kind < kKinds; ++kind) row(kKindNames[kind], times[kind]);
  row("every click", all);
  if (floor != nullptr) row("the floor, after each click", floorTimes);
  const double load = std::max(loadBefore, LoadAverage());
  if (load >= 0)
    std::printf("load (one-minute average, the higher of before and after): %.2f, %s\n", load,
                load < 0.5 ? "a quiet figure" : "a loaded figure: other work shared the machine");
  const double p99 = Quantile(all, 0.99);
  if (floor != nullptr) {
    const double ratio = p99 / Quantile(floorTimes, 0.99);
    // On a loaded machine the p99 is one of the few slowest clicks, which the scheduler picks; the
    // medians' ratio says more there.
    std::printf("click to pixels, p50: %.3f ms, %.3f of the floor's %.3f ms\n", Quantile(all, 0.5),
                Quantile(all, 0.5) / Quantile(floorTimes, 0.5), Quantile(floorTimes, 0.5));
    std::printf("click to pixels, p99: %.3f ms, %.3f of the floor's %.3f ms (goal <= 1.10: %s)\n", p99, ratio,
                Quantile(floorTimes, 0.99), ratio <= 1.10 ? "met" : "MISSED");
  } else {
    std::printf("click to pixels, p99: %.3f ms (goal < 3 ms: %s)\n", p99, p99 < 3 ? "met" : "MISSED");
  }
  return 0;
}
