// The board rules alone on plain-field views: the time of one click, through the real handler and
// through the step-by-step reference, both measured in the same run so that the ratios hold.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchBoards.h"
#include "BoardModel.h"
#include "FakeBoard.h"
#include "Ratios.h"
#include "StepByStep.h"

namespace {

constexpr double kWorstClickGoalUs = 50;

using ClickFn = void (*)(TestBoard&, int, int);

void HandlerClick(TestBoard& board, int row, int col) { board.game.k1Click(board.View(row, col)); }

void ReferenceClick(TestBoard& board, int row, int col) {
  StepByStepClick(board.game, board.window, board.topTen, board.View(row, col));
}

struct Variant {
  const char* suffix;
  ClickFn click;
};
constexpr Variant kVariants[] = {{"handler", HandlerClick}, {"step_by_step", ReferenceClick}};

// A full board whose only move is the rightmost column, all blue: removing it shifts every other column.
std::vector<std::string> RightColumnBoard() {
  std::vector<std::string> rows = Checkerboard();
  for (std::string& row : rows) row[kCols - 1] = 'B';
  return rows;
}

// A full board whose only move is the bottom row, all blue: removing it lets every other ball fall.
std::vector<std::string> BottomRowBoard() {
  std::vector<std::string> rows = Checkerboard();
  rows[kRows - 1] = std::string(kCols, 'B');
  return rows;
}

// Loads the drawing, nothing marked, no click yet, every hint "0".
void Reset(TestBoard& board, const std::vector<std::string>& rows) {
  board.Load(rows);
  board.game.SelectState = 0;
  board.game.Score = 0;
  board.window.gameOvers.clear();
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) board.View(row, col).hint.assign(1, '0');
}

// The time of the first click on (row, col) of the drawing.
void MarkClick(benchmark::State& state, ClickFn click, const std::vector<std::string>& rows, int row,
               int col) {
  TestBoard board;
  for (auto _ : state) {
    Reset(board, rows);
    state.SetIterationTime(Seconds([&] { click(board, row, col); }));
  }
}

// The time of the click that removes the group marked by a first click on (row, col).
void RemoveClick(benchmark::State& state, ClickFn click, const std::vector<std::string>& rows, int row,
                 int col) {
  TestBoard board;
  for (auto _ : state) {
    Reset(board, rows);
    click(board, row, col);
    state.SetIterationTime(Seconds([&] { click(board, row, col); }));
  }
}

constexpr int kGreedyGames = 20;

// Whole dealt games, the largest group marked and removed each turn. Every iteration replays the same
// games; a click's time is its fastest over the replays (free of scheduler noise), and the counters give
// the average click and the worst one.
void GreedyGames(benchmark::State& state, ClickFn click) {
  TestBoard board;
  std::vector<std::vector<double>> fastest(kGreedyGames);
  double total = 0, rawWorst = 0;
  long clicks = 0;
  for (auto _ : state) {
    double iteration = 0;
    for (int game = 0; game < kGreedyGames; ++game) {
      board.now = 7000 + game;
      board.game.SelectState = 0;
      board.window.gameOvers.clear();
      board.game.DealBoard();
      std::size_t index = 0;
      while (board.window.gameOvers.empty()) {
        const model::Group group = model::LargestGroup(board.BallColours());
        if (group.empty()) break;
        for (int step = 0; step < 2; ++step) {
          const double seconds = Seconds([&] { click(board, group[0].row, group[0].col); });
          iteration += seconds;
          rawWorst = std::max(rawWorst, seconds);
          ++clicks;
          std::vector<double>& times = fastest[static_cast<std::size_t>(game)];
          if (index == times.size())
            times.push_back(seconds);
          else
            times[index] = std::min(times[index], seconds);
          ++index;
        }
      }
    }
    total += iteration;
    state.SetIterationTime(iteration);
  }
  double worst = 0, sum = 0;
  std::size_t count = 0;
  for (const std::vector<double>& times : fastest) {
    for (const double t : times) worst = std::max(worst, t);
    for (const double t : times) sum += t;
    count += times.size();
  }
  state.counters["clicks_per_game"] = static_cast<double>(count) / kGreedyGames;
  state.counters["per_click_us"] = clicks > 0 ? total / static_cast<double>(clicks) * 1e6 : 0;
  state.counters["fastest_avg_us"] = count > 0 ? sum / static_cast<double>(count) * 1e6 : 0;
  state.counters["worst_us"] = worst * 1e6;
  state.counters["worst_raw_us"] = rawWorst * 1e6;
}

void Mark121(benchmark::State& s, ClickFn click) { MarkClick(s, click, Uniform('B'), 0, 0); }
void Remove121(benchmark::State& s, ClickFn click) { RemoveClick(s, click, Uniform('B'), 0, 0); }
void RemoveRightColumn(benchmark::State& s, ClickFn click) {
  RemoveClick(s, click, RightColumnBoard(), 0, kCols - 1);
}
void RemoveBottomRow(benchmark::State& s, ClickFn click) {
  RemoveClick(s, click, BottomRowBoard(), kRows - 1, 0);
}

struct Case {
  const char* name;
  const char* what;
  void (*run)(benchmark::State&, ClickFn);
};
constexpr Case kCases[] = {
    {"mark_121", "marking a group of all 121 balls", Mark121},
    {"remove_121", "removing all 121 balls", Remove121},
    {"remove_right_column", "removing the right column, 110 balls shift", RemoveRightColumn},
    {"remove_bottom_row", "removing the bottom row, 110 balls fall", RemoveBottomRow},
};

std::string Name(const char* name, const char* suffix) { return std::string(name) + "/" + suffix; }

// The handler and the reference case by case, so that each pair runs close together; every figure is
// the time of the clicks alone, timed by hand around them.
void Register() {
  for (const Case& c : kCases)
    for (const Variant& v : kVariants)
      benchmark::RegisterBenchmark(Name(c.name, v.suffix).c_str(), c.run, v.click)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  for (const Variant& v : kVariants)
    benchmark::RegisterBenchmark(Name("greedy_game", v.suffix).c_str(), GreedyGames, v.click)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(5);
}

void Summary(const RatioReporter& report) {
  std::printf("\nThe handler against the step-by-step reference, same run (ratio = handler / reference):\n");
  double worst = 0;
  for (const Case& c : kCases) {
    const RatioReporter::Figures fast = report.Get(Name(c.name, "handler"));
    const RatioReporter::Figures slow = report.Get(Name(c.name, "step_by_step"));
    PrintRatio(c.what, fast.micros, "step by step", slow.micros);
    worst = std::max(worst, fast.micros);
  }
  const RatioReporter::Figures fast = report.Get(Name("greedy_game", "handler"));
  const RatioReporter::Figures slow = report.Get(Name("greedy_game", "step_by_step"));
  PrintRatio("greedy game: average click", fast.Counter("fastest_avg_us"), "step by step",
             slow.Counter("fastest_avg_us"));
  PrintRatio("greedy game: worst click", fast.Counter("worst_us"), "step by step", slow.Counter("worst_us"));
  if (fast.Counter("clicks_per_game") > 0)
    std::printf(
        "  (greedy games: %d games, %.1f clicks each; a click's time is its fastest of the replays;\n"
        "   the worst single sample with scheduler noise: %.2f us)\n",
        kGreedyGames, fast.Counter("clicks_per_game"), fast.Counter("worst_raw_us"));
  worst = std::max(worst, fast.Counter("worst_us"));
  PrintGoal("worst click of the handler", worst, kWorstClickGoalUs);
}

}  // namespace

// The boards do what their names say, through both handlers: counted balls and marks after the click.
bool BoardsAreAsNamed() {
  struct Expect {
    std::vector<std::string> rows;
    int row, col;
    bool remove;
    int marked, shown, emptyColumn, emptyRow;  // -1: no such check
  };
  const Expect expects[] = {
      {Uniform('B'), 0, 0, false, 121, 121, -1, -1},
      {Uniform('B'), 0, 0, true, 0, 0, -1, -1},
      {RightColumnBoard(), 0, kCols - 1, true, 0, 110, 0, -1},
      {BottomRowBoard(), kRows - 1, 0, true, 0, 110, -1, 0},
  };
  bool ok = true;
  for (const Variant& v : kVariants) {
    for (const Expect& e : expects) {
      TestBoard board;
      Reset(board, e.rows);
      v.click(board, e.row, e.col);
      if (e.remove) v.click(board, e.row, e.col);
      int marked = 0, shown = 0;
      bool columnEmpty = true, rowEmpty = true;
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
          marked += board.game.Board[row][col].Selected != 0 ? 1 : 0;
          shown += board.View(row, col).visible ? 1 : 0;
          if (col == e.emptyColumn && board.View(row, col).visible) columnEmpty = false;
          if (row == e.emptyRow && board.View(row, col).visible) rowEmpty = false;
        }
      if (marked != e.marked || shown != e.shown || !columnEmpty || !rowEmpty) {
        std::fprintf(stderr, "%s: a board is not as named (%d marked, %d shown)\n", v.suffix, marked, shown);
        ok = false;
      }
    }
  }
  return ok;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!BoardsAreAsNamed()) return 1;
  Register();
  RatioReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  Summary(report);
  benchmark::Shutdown();
  return 0;
}
