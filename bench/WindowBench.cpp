// The real main window on the offscreen platform: a click's handler, then the synchronous repaint of
// what it changed (the board panel with all its views, and the score bar), against repainting the panel
// without any click, measured in the same run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Application.h"
#include "BenchBoards.h"
#include "Ratios.h"
#include "Widgets.h"
#include "WindowBoard.h"

namespace {

constexpr double kClickGoalUs = 2000;

// Two colours in a checkerboard, but for the top left ball, which pairs with both its neighbours: a move
// stays after the removal, so no game-over dialog opens.
std::vector<std::string> AlmostCheckerboard() {
  std::vector<std::string> rows = Checkerboard();
  rows[0][0] = 'P';
  return rows;
}

// The rightmost column all blue: removing it moves every other ball one column right.
std::vector<std::string> RightColumnBoard() {
  std::vector<std::string> rows = AlmostCheckerboard();
  for (std::string& row : rows) row[kCols - 1] = 'B';
  return rows;
}

// The bottom row all blue: removing it lets every other ball fall one row.
std::vector<std::string> BottomRowBoard() {
  std::vector<std::string> rows = AlmostCheckerboard();
  rows[kRows - 1] = std::string(kCols, 'B');
  return rows;
}

// All blue but a red pair in the top left corner: removing the 119 leaves the pair, moved to the
// bottom right corner.
std::vector<std::string> AllButAPair() {
  std::vector<std::string> rows = Uniform('B');
  rows[0][0] = rows[0][1] = 'R';
  return rows;
}

// A painted control's place in its container's widget, which paints it.
QRect PlaceOf(const TControl& control) {
  const TRect bounds = control.BoundsRect();
  return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

// Everything that a click leaves changed on the screen, painted now.
void RepaintChanged(TForm1& form) {
  Widget(*form.Panel2)->repaint();
  for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
    Widget(*label->Parent())->repaint(PlaceOf(*label));
}

// The drawing on the window's board (as the window tests draw it), nothing marked, no click yet, every
// hint "0", the score 0 and in black, and all of it painted.
void Reset(TForm1& form, const std::vector<std::string>& rows) {
  DrawBoard(form, rows);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) ViewAt(form, row, col).SetHint("0");
  form.game.SelectState = 0;
  form.game.Score = 0;
  form.Label2->SetCaption("0");
  for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4}) label->SetFontColor(clBlack);
  QCoreApplication::processEvents();
  RepaintChanged(form);
}

void Click(TForm1& form, int row, int col) { form.k1Click(&ViewAt(form, row, col)); }

enum class Paint { None, Repaint, EventLoop };

void Finish(TForm1& form, Paint paint) {
  if (paint == Paint::Repaint) RepaintChanged(form);
  if (paint == Paint::EventLoop) QCoreApplication::processEvents();
}

// Keeps the region that the paint events of the widget it watches asked for.
class PaintCounter : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// How many ball views one repaint of the panel paints (the panel paints the views that lie in the
// region it repaints): all of them, or the measure is not honest.
int ViewsPaintedByPanelRepaint(TForm1& form) {
  Reset(form, Uniform('B'));
  PaintCounter counter;
  QWidget* const panel = Widget(*form.Panel2);
  panel->installEventFilter(&counter);
  panel->repaint();
  panel->removeEventFilter(&counter);
  int painted = 0;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      if (const QRect place = PlaceOf(ViewAt(form, row, col)); counter.painted.intersected(place) == place)
        ++painted;
  return painted;
}

void PanelRepaint(benchmark::State& state) {
  Reset(*Form1, AlmostCheckerboard());
  for (auto _ : state) state.SetIterationTime(Seconds([] { Widget(*Form1->Panel2)->repaint(); }));
}

struct Case {
  const char* name;
  const char* what;
  std::vector<std::string> (*board)();
  int row, col;
  bool remove;  // the click that removes the group a first click marked; else that first click
};

std::vector<std::string> AllBlue() { return Uniform('B'); }

const Case kCases[] = {
    {"mark_121", "marking all 121 balls", AllBlue, 0, 0, false},
    {"remove_right_column", "removing the right column, 110 balls shift", RightColumnBoard, 0, kCols - 1,
     true},
    {"remove_bottom_row", "removing the bottom row, 110 balls fall", BottomRowBoard, kRows - 1, 0, true},
    {"remove_119", "removing 119 balls, the last pair moves", AllButAPair, 5, 5, true},
};

void RunCase(benchmark::State& state, const Case* c, Paint paint) {
  const std::vector<std::string> rows = c->board();
  for (auto _ : state) {
    Reset(*Form1, rows);
    if (c->remove) {
      Click(*Form1, c->row, c->col);
      Finish(*Form1, Paint::EventLoop);
      RepaintChanged(*Form1);
    }
    state.SetIterationTime(Seconds([&] {
      Click(*Form1, c->row, c->col);
      Finish(*Form1, paint);
    }));
  }
}

// No case may end the game: the game-over dialog would wait for a player. The rules on plain fields
// tell beforehand.
bool NoCaseEndsTheGame() {
  for (const Case& c : kCases) {
    TestBoard board(c.board());
    board.Click(c.row, c.col);
    if (c.remove) board.Click(c.row, c.col);
    if (!board.window.gameOvers.empty()) {
      std::fprintf(stderr, "%s ends the game\n", c.name);
      return false;
    }
  }
  return true;
}

struct Painting {
  const char* suffix;
  Paint paint;
};
constexpr Painting kPaintings[] = {
    {"repaint", Paint::Repaint}, {"event_loop", Paint::EventLoop}, {"handler_only", Paint::None}};

// Every figure is the time of the click and its painting alone, timed by hand around them.
void Register() {
  benchmark::RegisterBenchmark("panel_repaint", PanelRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
  for (const Painting& p : kPaintings)
    for (const Case& c : kCases)
      benchmark::RegisterBenchmark((std::string(c.name) + "/" + p.suffix).c_str(), RunCase, &c, p.paint)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.2);
}

void Summary(const RatioReporter& report, int painted) {
  const double panel = report.Get("panel_repaint").micros;
  std::printf("\nOne repaint of the panel painted %d of the %d ball views.\n", painted, kRows * kCols);
  std::printf("\nA click's handler and repaint against repainting the panel without a click, same run:\n");
  double worst = 0;
  for (const Case& c : kCases) {
    const double repaint = report.Get(std::string(c.name) + "/repaint").micros;
    PrintRatio(c.what, repaint, "panel repaint", panel);
    worst = std::max(worst, repaint);
  }
  std::printf("Through the event loop instead (Qt paints only the dirty regions):\n");
  for (const Case& c : kCases)
    PrintRatio(c.what, report.Get(std::string(c.name) + "/event_loop").micros, "panel repaint", panel);
  std::printf("The handler alone, without painting:\n");
  for (const Case& c : kCases)
    PrintRatio(c.what, report.Get(std::string(c.name) + "/handler_only").micros, "panel repaint", panel);
  PrintGoal("worst click with its repaint", worst, kClickGoalUs);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen, with the score file in a fresh folder: no display needed, no real table touched.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const PublicFolder publicFolder;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!NoCaseEndsTheGame()) return 1;
  TApplication application(argc, argv);
  Application->Initialize();
  Application->Title = "Zelbrin";
  Application->CreateForm(&Form1);
  Form1->Show();
  QCoreApplication::processEvents();

  const int painted = ViewsPaintedByPanelRepaint(*Form1);
  Register();
  RatioReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  Summary(report, painted);
  benchmark::Shutdown();
  return 0;
}
