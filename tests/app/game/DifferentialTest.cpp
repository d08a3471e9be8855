// The real click handler against the step-by-step one: the same seeded games through both, and after
// every click the whole state compared: every position's colour, mark, visibility, picture and hint,
// the score, the labels and the game-over calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "FakeBoard.h"
#include "StepByStep.h"

namespace {

std::string State(TestBoard& board) {
  std::ostringstream out;
  const BoardGame& game = board.game;
  out << "score " << game.Score << " state " << int{game.SelectState} << " colour " << game.SelectedColor
      << " labels " << board.window.score << '/' << board.window.record << '/'
      << (board.window.colour == ScoreColour::Red ? "red" : "black") << " over "
      << board.window.gameOvers.size() << '\n';
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const FakeBallView& view = board.View(row, col);
      out << game.Board[row][col].Color << int{game.Board[row][col].Selected} << (view.visible ? 'v' : 'h')
          << view.picture << ':' << view.hint << ' ';
    }
    out << '\n';
  }
  return out.str();
}

int GamesToPlay() {
  if (const char* text = std::getenv("ZELBRIN_DIFFERENTIAL_GAMES")) return std::atoi(text);
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
  return 300;
#else
  return 15;
#endif
}

TEST(DifferentialTest, RealClicksLeaveWhatTheStepByStepRulesLeave) {
  std::mt19937 rng(20261216);
  for (int game = 0; game < GamesToPlay(); ++game) {
    TestBoard real;
    TestBoard reference;
    real.now = reference.now = 5000 + game;
    real.topTen[0].Score = reference.topTen[0].Score = static_cast<std::int32_t>(rng() % 400);
    real.game.DealBoard();
    reference.game.DealBoard();
    ASSERT_EQ(State(real), State(reference));
    for (int click = 0; click < 400 && real.window.gameOvers.empty(); ++click) {
      const int row = static_cast<int>(rng() % kRows);
      const int col = static_cast<int>(rng() % kCols);
      if (!real.View(row, col).visible) continue;
      real.game.k1Click(real.View(row, col));
      StepByStepClick(reference.game, reference.window, reference.topTen, reference.View(row, col));
      ASSERT_EQ(State(real), State(reference))
          << "game " << game << ", click " << click << " at " << row << ',' << col;
      // A marked group is usually removed next, as a player would.
      if (real.game.Board[row][col].Selected != 0 && rng() % 4 != 0) {
        real.game.k1Click(real.View(row, col));
        StepByStepClick(reference.game, reference.window, reference.topTen, reference.View(row, col));
        ASSERT_EQ(State(real), State(reference)) << "game " << game << ", removal at " << row << ',' << col;
      }
    }
  }
}

}  // namespace
