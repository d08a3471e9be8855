// Memory over many games in one process: the real main window on the offscreen platform plays 50 games
// as a player would, through the ball views' own mouse events, the largest group each turn. Every game
// ends in the game-over dialog, made and freed each time; every other one is saved under a name (which
// deals anew), the others cancelled and dealt again with "Nowa gra". After each game the posted
// deletions are run and the process's peak RSS (VmHWM) is read: the first games warm Qt's caches up,
// so the growth is held against the goal from the fifth game on.
//
//   zelbrin_games_bench          (ZELBRIN_GAMES games, 50 by default)

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Application.h"
#include "BoardModel.h"
#include "Unit2.h"
#include "Widgets.h"
#include "WindowBoard.h"

namespace {

constexpr int kWarmGames = 5;
constexpr double kGrowthGoalMb = 0.2;

// A field of /proc/self/status in KiB (VmHWM, VmRSS), or -1.
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

model::Board BoardOf(TForm1& form) {
  model::Board board{};
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      board[row][col] = ViewAt(form, row, col).Visible() ? form.game.Board[row][col].Color : model::kEmpty;
  return board;
}

// A click at the middle of a painted control, on the widget of the container that paints it.
void ClickControl(const TControl& control) {
  const TRect bounds = control.BoundsRect();
  QTest::mouseClick(Widget(*control.Parent()), Qt::LeftButton, {},
                    QPoint(bounds.Left + bounds.Width / 2, bounds.Top + bounds.Height / 2));
}

// A click, and the event loop's turn that paints what it changed, as a player's click gets.
void ClickBall(TForm1& form, model::Cell cell) {
  ClickControl(ViewAt(form, cell.row, cell.col));
  QCoreApplication::processEvents();
}

// Answers each game-over dialog as it shows: a name typed and saved, or cancelled, by turns.
class DialogAnswer {
 public:
  DialogAnswer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = ControlOf<TForm2>(widget);
        if (dialog == nullptr || !dialog->Showing() || widget->property("answered").toBool()) continue;
        // Once it is on the screen, as a player sees it before answering.
        if (widget->windowHandle() == nullptr || !widget->windowHandle()->isExposed()) continue;
        widget->setProperty("answered", true);
        widget->repaint();
        ++answered;
        saved = answered % 2 == 1;
        if (saved) QTest::keyClicks(Widget(*dialog->Edit1), QStringLiteral("Gracz"));
        QTest::mouseClick(Widget(saved ? *dialog->Button1 : *dialog->Button2), Qt::LeftButton);
      }
    });
    timer_.start(1);
  }
  int answered = 0;
  bool saved = false;

 private:
  QTimer timer_;
};

// A deal of the bench's own in place of the game's, which is seeded by the second: games that start
// in the same second would be the same game. The same seed gives the same games in every run.
void Deal(TForm1& form, std::mt19937& random) {
  std::uniform_int_distribution<int> colour(1, 5);
  std::vector<std::string> rows(kRows, std::string(kCols, ' '));
  for (std::string& row : rows)
    for (char& ball : row) ball = kColourLetters[colour(random)];
  DrawBoard(form, rows);
  QCoreApplication::processEvents();
}

// One game to its end; false when the board gives no move from the start or the dialog never came.
bool PlayGame(TForm1& form, DialogAnswer& answer, std::mt19937& random) {
  Deal(form, random);
  const int before = answer.answered;
  for (int turn = 0; turn < 200 && answer.answered == before; ++turn) {
    const model::Group group = model::LargestGroup(BoardOf(form));
    if (group.empty()) return false;
    ClickBall(form, group.front());
    ClickBall(form, group.front());
  }
  if (answer.answered == before) return false;
  // Cancelled: the finished board stays until "Nowa gra".
  if (!answer.saved) ClickControl(*form.k5);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller names a platform (xcb, to see the X11 window's part), with the score file
  // in a fresh folder: no display needed, no real table touched.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const PublicFolder publicFolder;
  const char* gamesText = std::getenv("ZELBRIN_GAMES");
  const int games = gamesText != nullptr ? std::atoi(gamesText) : 50;
  if (games <= kWarmGames) {
    std::fprintf(stderr, "ZELBRIN_GAMES must be more than %d\n", kWarmGames);
    return 2;
  }
  TApplication application(argc, argv);
  Application->Initialize();
  Application->Title = "Zelbrin";
  Application->CreateForm(&Form1);
  Application->CreateForm(&Form2);
  Form1->Show();
  QCoreApplication::processEvents();

  if (qEnvironmentVariableIsSet("ZELBRIN_GAMES_ACCESSIBLE")) QAccessible::setActive(true);
  DialogAnswer answer;
  std::mt19937 random(1);
  std::vector<long> peakKib;
  std::printf("game   peak RSS (VmHWM)   RSS (VmRSS)   of it anonymous, file   (KiB)\n");
  for (int game = 1; game <= games; ++game) {
    if (!PlayGame(*Form1, answer, random)) {
      std::fprintf(stderr, "game %d did not come to its game-over dialog\n", game);
      return 1;
    }
    peakKib.push_back(StatusKib("VmHWM"));
    if (game <= kWarmGames || game % 5 == 0 || std::getenv("ZELBRIN_GAMES_ALL") != nullptr)
      std::printf("%4d %18ld %13ld %12ld %7ld\n", game, peakKib.back(), StatusKib("VmRSS"),
                  StatusKib("RssAnon"), StatusKib("RssFile"));
  }
  const double growthMb = static_cast<double>(peakKib.back() - peakKib[kWarmGames - 1]) * 1024 / 1e6;
  std::printf("%d games, %d saved, the others cancelled and dealt again by \"Nowa gra\"\n", games,
              (games + 1) / 2);
  std::printf("peak RSS after game %d: %.2f MB, after game %d: %.2f MB\n", kWarmGames,
              static_cast<double>(peakKib[kWarmGames - 1]) * 1024 / 1e6, games,
              static_cast<double>(peakKib.back()) * 1024 / 1e6);
  std::printf("peak RSS growth over games %d to %d: %.3f MB (goal <= %g MB: %s)\n", kWarmGames + 1, games,
              growthMb, kGrowthGoalMb, growthMb <= kGrowthGoalMb ? "met" : "MISSED");
  Form1->Close();
  return 0;
}
