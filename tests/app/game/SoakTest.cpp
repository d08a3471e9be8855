// Seeded random games played through k1Click, every click checked against a small model of the
// rules: groups by flood fill, settling by plain column compaction.
//
// The checks after every click cost far more than the click, so an unoptimised or sanitized build plays
// fewer games to stay within a few seconds. ZELBRIN_SOAK_GAMES overrides the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BoardChecks.h"
#include "FakeBoard.h"

namespace {

using Grid = std::array<std::array<int, kCols>, kRows>;  // 0 for empty, else the colour

struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};

Grid ReadBoard(TestBoard& tb) {
  Grid grid{};
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      grid[row][col] = tb.View(row, col).visible ? tb.game.Board[row][col].Color : 0;
  return grid;
}

std::string Text(const Grid& grid) {
  std::string out;
  for (const auto& row : grid) {
    for (const int colour : row) out += colour == 0 ? '.' : kColourLetters[colour];
    out += '\n';
  }
  return out;
}

int BallCount(const Grid& grid) {
  int n = 0;
  for (const auto& row : grid)
    n += static_cast<int>(std::count_if(row.begin(), row.end(), [](int c) { return c != 0; }));
  return n;
}

std::vector<Cell> Balls(const Grid& grid) {
  std::vector<Cell> balls;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      if (grid[row][col] != 0) balls.push_back({row, col});
  return balls;
}

std::vector<Cell> FloodGroup(const Grid& grid, Cell start) {
  const int colour = grid[start.row][start.col];
  std::array<std::array<bool, kCols>, kRows> seen{};
  std::vector<Cell> group{start};
  seen[start.row][start.col] = true;
  for (std::size_t i = 0; i < group.size(); ++i) {
    const Cell c = group[i];
    const Cell next[] = {{c.row - 1, c.col}, {c.row + 1, c.col}, {c.row, c.col - 1}, {c.row, c.col + 1}};
    for (const Cell n : next) {
      if (n.row < 0 || n.row >= kRows || n.col < 0 || n.col >= kCols) continue;
      if (seen[n.row][n.col] || grid[n.row][n.col] != colour) continue;
      seen[n.row][n.col] = true;
      group.push_back(n);
    }
  }
  return group;
}

// Each column's balls drop to its bottom, then the non-empty columns gather at the right edge.
Grid Settled(const Grid& grid) {
  std::vector<std::array<int, kRows>> columns;
  for (int col = 0; col < kCols; ++col) {
    std::vector<int> balls;
    for (int row = 0; row < kRows; ++row)
      if (grid[row][col] != 0) balls.push_back(grid[row][col]);
    if (balls.empty()) continue;
    std::array<int, kRows> column{};
    std::copy(balls.begin(), balls.end(), column.end() - static_cast<std::ptrdiff_t>(balls.size()));
    columns.push_back(column);
  }
  Grid out{};
  const int first = kCols - static_cast<int>(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (int row = 0; row < kRows; ++row)
      out[row][first + static_cast<int>(i)] = columns[i][static_cast<std::size_t>(row)];
  return out;
}

bool AnyMove(const Grid& grid) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int c = grid[row][col];
      if (c == 0) continue;
      if (row + 1 < kRows && grid[row + 1][col] == c) return true;
      if (col + 1 < kCols && grid[row][col + 1] == c) return true;
    }
  }
  return false;
}

int GamesToPlay() {
  const char* text = std::getenv("ZELBRIN_SOAK_GAMES");
  if (text != nullptr) return std::atoi(text);
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
  return 2000;
#else
  return 100;
#endif
}

class Player {
 public:
  explicit Player(unsigned seed) : rng_(seed) {}

  // Deals a new game at this clock value against this record; "" when the deal looks right.
  std::string Deal(std::time_t clock, std::int32_t record) {
    tb_.now = clock;
    tb_.topTen[0].Score = record;
    tb_.window.record = std::to_string(record);
    tb_.game.DealBoard();
    model_ = ReadBoard(tb_);
    marked_.clear();
    if (BallCount(model_) != kRows * kCols) return "deal left empty positions";
    if (tb_.game.Score != 0 || tb_.window.score != "0") return "deal kept the score";
    if (tb_.window.colour != ScoreColour::Black) return "deal left the labels red";
    if (MarkedCount(tb_) != 0) return "deal left marks";
    return PictureProblems(tb_);
  }

  bool MoveLeft() const { return AnyMove(model_); }
  bool Empty() const { return BallCount(model_) == 0; }
  int GameOvers() const { return static_cast<int>(tb_.window.gameOvers.size()); }

  // Like a player: a marked group is usually clicked again, otherwise any ball.
  Cell ChooseClick() {
    if (!marked_.empty() && Pick(4) != 0)
      return marked_[static_cast<std::size_t>(Pick(static_cast<int>(marked_.size())))];
    const std::vector<Cell> balls = Balls(model_);
    return balls[static_cast<std::size_t>(Pick(static_cast<int>(balls.size())))];
  }

  // Clicks and compares the board with the model; "" when they agree.
  std::string Click(Cell click) {
    std::vector<std::string> hintsBefore;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) hintsBefore.push_back(tb_.Hint(row, col));
    const std::int32_t scoreBefore = tb_.game.Score;
    const int oversBefore = GameOvers();
    const bool removal = std::find(marked_.begin(), marked_.end(), click) != marked_.end();

    tb_.Click(click.row, click.col);
    const Grid actual = ReadBoard(tb_);
    if (removal) {
      const int n = static_cast<int>(marked_.size());
      Grid expected = model_;
      for (const Cell c : marked_) expected[c.row][c.col] = 0;
      expected = Settled(expected);
      if (BallCount(actual) != BallCount(model_) - n) return "balls not conserved:\n" + Text(actual);
      if (actual != expected) return "settled to\n" + Text(actual) + "want\n" + Text(expected);
      const std::int32_t score = scoreBefore + (n - 1) * n;
      if (tb_.game.Score != score)
        return "score " + std::to_string(tb_.game.Score) + ", want " + std::to_string(score);
      if (tb_.window.score != std::to_string(score)) return "Label2 shows " + tb_.window.score;
      if (MarkedCount(tb_) != 0) return "marks left after a removal";
      if (std::string p = HintProblems(tb_, "0"); !p.empty()) return "after a removal: " + p;
      const bool beaten = score > tb_.topTen[0].Score;
      if ((tb_.window.colour == ScoreColour::Red) != beaten)
        return "label colour wrong at score " + std::to_string(score);
      if (beaten && tb_.window.record != std::to_string(score)) return "Label4 shows " + tb_.window.record;
      const bool over = !AnyMove(expected);
      if (GameOvers() != oversBefore + (over ? 1 : 0))
        return over ? "no game over" : "game over with moves left";
      if (over && tb_.window.gameOvers.back() != score) return "game over with the wrong score";
      model_ = expected;
      marked_.clear();
    } else {
      if (actual != model_) return "a marking changed the board:\n" + Text(actual);
      if (tb_.game.Score != scoreBefore) return "a marking changed the score";
      if (GameOvers() != oversBefore) return "game over on a marking";
      const std::vector<Cell> group = FloodGroup(model_, click);
      marked_ = group.size() > 1 ? group : std::vector<Cell>{};
      for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
          const bool want = std::find(marked_.begin(), marked_.end(), Cell{row, col}) != marked_.end();
          if ((tb_.game.Board[row][col].Selected != 0) != want) return Where(row, col) + " marked wrongly";
        }
      }
      if (marked_.empty()) {
        for (int row = 0; row < kRows; ++row)
          for (int col = 0; col < kCols; ++col)
            if (tb_.Hint(row, col) != hintsBefore[static_cast<std::size_t>(row * kCols + col)])
              return "a lone ball changed the hint at " + Where(row, col);
      } else {
        const int n = static_cast<int>(marked_.size());
        if (std::string p = HintProblems(tb_, std::to_string((n - 1) * n)); !p.empty()) return p;
      }
    }
    return PictureProblems(tb_);
  }

 private:
  int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }

  TestBoard tb_;
  std::mt19937 rng_;
  Grid model_{};
  std::vector<Cell> marked_;
};

TEST(SoakTest, SeededGamesFollowTheRules) {
  const int games = GamesToPlay();
  Player player(20240611u);
  std::mt19937 records(7u);
  for (int game = 0; game < games; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    const std::int32_t record = std::uniform_int_distribution<std::int32_t>(0, 400)(records);
    ASSERT_EQ(player.Deal(static_cast<std::time_t>(1'700'000'000 + game), record), "");
    ASSERT_TRUE(player.MoveLeft());
    const int oversBefore = player.GameOvers();
    for (int click = 0; player.MoveLeft(); ++click) {
      ASSERT_LT(click, 5000) << "the game does not end";
      ASSERT_EQ(player.Click(player.ChooseClick()), "") << "click " << click;
    }
    // The finished board: clicks mark nothing and the game does not end again.
    for (int extra = 0; extra < 3 && !player.Empty(); ++extra)
      ASSERT_EQ(player.Click(player.ChooseClick()), "") << "click after the end " << extra;
    ASSERT_EQ(player.GameOvers(), oversBefore + 1);
  }
}

}  // namespace
