// Seeded random games played through k1Click, every click checked against the tests' model of the
// rules (BoardModel.h): groups by flood fill, settling by plain column compaction.
//
// The checks after every click cost far more than the click, so an unoptimised or sanitized build plays
// fewer games to stay within a few seconds. ZELBRIN_SOAK_GAMES overrides the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BoardChecks.h"
#include "BoardModel.h"
#include "FakeBoard.h"

namespace {

using model::Cell;
using model::Group;

int GamesToPlay() {
  const char* text = std::getenv("ZELBRIN_SOAK_GAMES");
  // The atoi function gives 0 for text that is not a number, and the test then plays no games.
  if (text != nullptr) return std::atoi(text);
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
  return 2000;
#else
  return 100;
#endif
}

// Holds the real board next to a model of it and the group the model expects to be marked. Deal
// must come first; each Click then applies the same move to both and returns the first difference
// as text. After a difference the model may lag behind the board, so the caller has to stop there.
class Player {
 public:
  explicit Player(unsigned seed) : rng_(seed) {}

  // Deals a new game at this clock value against this record; "" when the deal looks right.
  std::string Deal(std::time_t clock, std::int32_t record) {
    // The same TestBoard serves all games, so the deal must clear the score, labels and marks that
    // the previous game left behind.
    tb_.now = clock;
    tb_.topTen[0].Score = record;
    tb_.window.record = std::to_string(record);
    tb_.game.DealBoard();
    // The model takes over the colours as dealt. It does not predict the deal, only what follows
    // from it.
    model_ = tb_.BallColours();
    marked_.clear();
    if (model::BallCount(model_) != kRows * kCols) return "deal left empty positions";
    if (tb_.game.Score != 0 || tb_.window.score != "0") return "deal kept the score";
    if (tb_.window.colour != ScoreColour::Black) return "deal left the labels red";
    if (MarkedCount(tb_) != 0) return "deal left marks";
    return PictureProblems(tb_);
  }

  bool MoveLeft() const { return !model::GameOver(model_); }
  bool Empty() const { return model::BallCount(model_) == 0; }
  // This count runs on across games, which is why callers compare it with an earlier value.
  int GameOvers() const { return static_cast<int>(tb_.window.gameOvers.size()); }

  // Like a player: a marked group is usually clicked again, otherwise any ball.
  Cell ChooseClick() {
    // With a group marked, three of four clicks on average hit it. The others go to any ball,
    // which may still belong to the group.
    if (!marked_.empty() && Pick(4) != 0)
      return marked_[static_cast<std::size_t>(Pick(static_cast<int>(marked_.size())))];
    // At least one ball must be left, as Pick needs a positive bound. The callers check MoveLeft
    // or Empty first.
    const std::vector<Cell> balls = model::Balls(model_);
    return balls[static_cast<std::size_t>(Pick(static_cast<int>(balls.size())))];
  }

  // Clicks and compares the board with the model; "" when they agree.
  std::string Click(Cell click) {
    std::vector<std::string> hintsBefore;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) hintsBefore.push_back(tb_.Hint(row, col));
    const std::int32_t scoreBefore = tb_.game.Score;
    const int oversBefore = GameOvers();
    // The kind of click is decided from the model's own marks before the board reacts, so a board
    // that handles it wrongly cannot steer the check.
    const bool removal = std::find(marked_.begin(), marked_.end(), click) != marked_.end();

    tb_.Click(click.row, click.col);
    const model::Board actual = tb_.BallColours();
    if (removal) {
      const int n = static_cast<int>(marked_.size());
      const model::Board expected = model::Removed(model_, marked_);
      // The count is compared before the layout, so a lost or extra ball is reported as such and
      // not as a settling error.
      if (model::BallCount(actual) != model::BallCount(model_) - n)
        return "balls not conserved:\n" + model::Describe(actual);
      if (actual != expected)
        return "settled to\n" + model::Describe(actual) + "want\n" + model::Describe(expected);
      const std::int32_t score = scoreBefore + model::Points(marked_);
      if (tb_.game.Score != score)
        return "score " + std::to_string(tb_.game.Score) + ", want " + std::to_string(score);
      if (tb_.window.score != std::to_string(score)) return "Label2 shows " + tb_.window.score;
      if (MarkedCount(tb_) != 0) return "marks left after a removal";
      if (std::string p = HintProblems(tb_, "0"); !p.empty()) return "after a removal: " + p;
      const bool beaten = score > tb_.topTen[0].Score;
      if ((tb_.window.colour == ScoreColour::Red) != beaten)
        return "label colour wrong at score " + std::to_string(score);
      // The record label is checked only once the record is beaten.
      if (beaten && tb_.window.record != std::to_string(score)) return "Label4 shows " + tb_.window.record;
      const bool over = model::GameOver(expected);
      // A removal that leaves no move must add exactly one game-over call, and any other removal
      // none.
      if (GameOvers() != oversBefore + (over ? 1 : 0))
        return over ? "no game over" : "game over with moves left";
      if (over && tb_.window.gameOvers.back() != score) return "game over with the wrong score";
      // The model moves on only after the checks above, which need the state from before the
      // click.
      model_ = expected;
      marked_.clear();
    } else {
      if (actual != model_) return "a marking changed the board:\n" + model::Describe(actual);
      if (tb_.game.Score != scoreBefore) return "a marking changed the score";
      if (GameOvers() != oversBefore) return "game over on a marking";
      const Group group = model::GroupAt(model_, click.row, click.col);
      // A group of one counts as nothing marked, so the next click on that ball is a marking
      // again, not a removal.
      marked_ = group.size() > 1 ? group : Group{};
      for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
          const bool want = std::find(marked_.begin(), marked_.end(), Cell{row, col}) != marked_.end();
          if ((tb_.game.Board[row][col].Selected != 0) != want) return Where(row, col) + " marked wrongly";
        }
      }
      if (marked_.empty()) {
        // The index row * kCols + col matches the row-by-row order in which the hints were saved.
        for (int row = 0; row < kRows; ++row)
          for (int col = 0; col < kCols; ++col)
            if (tb_.Hint(row, col) != hintsBefore[static_cast<std::size_t>(row * kCols + col)])
              return "a lone ball changed the hint at " + Where(row, col);
      } else {
        if (std::string p = HintProblems(tb_, std::to_string(model::Points(marked_))); !p.empty()) return p;
      }
    }
    return PictureProblems(tb_);
  }

 private:
  // The distribution includes both ends, hence below - 1. How it maps random numbers is left to
  // the standard library, so a seed may give different games with another library.
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }

  TestBoard tb_;
  std::mt19937 rng_;
  model::Board model_{};
  Group marked_;
};

TEST(SoakTest, SeededGamesFollowTheRules) {
  const int games = GamesToPlay();
  Player player(20240611u);
  // The records have their own generator, so drawing them does not change the player's clicks.
  std::mt19937 records(7u);
  for (int game = 0; game < games; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const std::int32_t record = std::uniform_int_distribution<std::int32_t>(0, 400)(records);
    ASSERT_EQ(player.Deal(static_cast<std::time_t>(1'700'000'000 + game), record), "");
    ASSERT_TRUE(player.MoveLeft());
    const int oversBefore = player.GameOvers();
    for (int click = 0; player.MoveLeft(); ++click) {
      // Clicks that only mark do not shorten the game, so the number of clicks has no fixed bound.
      // The limit turns an endless game into a failure.
      ASSERT_LT(click, 5000) << "the game does not end";
      ASSERT_EQ(player.Click(player.ChooseClick()), "") << "click " << click;
    }
    // The finished board: clicks mark nothing and the game does not end again.
    for (int extra = 0; extra < 3 && !player.Empty(); ++extra)
      ASSERT_EQ(player.Click(player.ChooseClick()), "") << "click after the end " << extra;
    // Exactly one more call is allowed, and the count is taken after the extra clicks, so a
    // repeated game over fails here.
    ASSERT_EQ(player.GameOvers(), oversBefore + 1);
  }
}

}  // namespace
