// Creating the board and dealing fresh colours.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "BoardChecks.h"
#include "FakeBoard.h"

namespace {

// The colours a deal at this clock value must give: srand(clock), then rand() % 5 + 1 in row order.
std::vector<int> ColoursFor(std::time_t clock) {
  // This reseeds the C library's one generator, so the expected colours must not be worked out in
  // the middle of a deal.
  std::srand(static_cast<unsigned>(clock));
  std::vector<int> colours;
  // One number is drawn per position, and rand() % 5 + 1 gives 1 to 5: a rand() of 14 gives colour
  // 5.
  for (int i = 0; i < kRows * kCols; ++i) colours.push_back(std::rand() % kColours + 1);
  return colours;
}

// Reads row by row, the order in which ColoursFor draws, so the two lists compare position by
// position.
std::vector<int> ColoursOf(const BoardGame& game) {
  std::vector<int> colours;
  for (const auto& row : game.Board)
    for (const TBallCell& cell : row) colours.push_back(cell.Color);
  return colours;
}

// All 121 positions hold an unmarked ball showing its colour.
void ExpectFullUnmarked(TestBoard& tb) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      SCOPED_TRACE(Where(row, col));
      EXPECT_TRUE(tb.View(row, col).visible);
      EXPECT_EQ(tb.game.Board[row][col].Selected, 0);
    }
  }
  // With every view visible and nothing marked, this comes down to each picture being the colour
  // of its cell.
  EXPECT_EQ(PictureProblems(tb), "");
}

// The expected name and place of one view, written out by hand rather than computed, so that the
// test does not repeat the board's own formula.
struct PlacementCase {
  int row;
  int col;
  const char* name;
  int top;
  int left;
};

// The number in a name is row * 11 followed by column + 1: row 5, column 7 gives 55 and 8, so
// "Shape558S". Its top is 5 + 35 * 5 = 180 and its left 5 + 35 * 7 = 250.
const PlacementCase kPlacements[] = {
    {0, 0, "Shape01S", 5, 5},      {0, 1, "Shape02S", 5, 40},         {0, 10, "Shape011S", 5, 355},
    {1, 0, "Shape111S", 40, 5},    {1, 10, "Shape1111S", 40, 355},    {5, 7, "Shape558S", 180, 250},
    {10, 0, "Shape1101S", 355, 5}, {10, 10, "Shape11011S", 355, 355},
};

TEST(CreateBoardTest, ViewsGetTheirNamePlaceSizeAndTag) {
  TestBoard tb;
  // An assertion that stops the test, because the loop indexes this list up to 120.
  ASSERT_EQ(tb.maker.placements.size(), 121u);
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    // Views are made in row order.
    const BallPlacement& p = tb.maker.placements[static_cast<std::size_t>(c.row * kCols + c.col)];
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.Top, c.top);
    EXPECT_EQ(p.Left, c.left);
    EXPECT_EQ(p.Width, 30);
    EXPECT_EQ(p.Height, 30);
    // Tags count from 1 in row order: row 5, column 7 has 5 * 11 + 7 + 1 = 63.
    EXPECT_EQ(p.Tag, c.row * kCols + c.col + 1);
    const TBallCell& cell = tb.game.Board[c.row][c.col];
    EXPECT_EQ(cell.CellTop, c.top);
    EXPECT_EQ(cell.CellLeft, c.left);
  }
}

TEST(CreateBoardTest, NamesAreDistinctAndEveryIdIsItsViewsTag) {
  TestBoard tb;
  std::set<std::string> names;
  for (const BallPlacement& p : tb.maker.placements) names.insert(p.Name);
  // The set drops repeated names, so a full 121 means that no two views share one.
  EXPECT_EQ(names.size(), 121u);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      SCOPED_TRACE(Where(row, col));
      const TBallCell& cell = tb.game.Board[row][col];
      EXPECT_EQ(cell.Id, row * kCols + col + 1);
      EXPECT_EQ(cell.BallImage->Tag(), cell.Id);
      EXPECT_EQ(cell.CellTop, 5 + 35 * row);
      EXPECT_EQ(cell.CellLeft, 5 + 35 * col);
    }
  }
}

TEST(CreateBoardTest, ColoursComeFromTheClockSeed) {
  TestBoard tb;  // its clock reads 1000
  EXPECT_EQ(ColoursOf(tb.game), ColoursFor(1000));
  ExpectFullUnmarked(tb);
}

TEST(DealBoardTest, SameSecondGivesTheStartUpBoardAgain) {
  TestBoard tb;
  const std::vector<int> startUp = ColoursOf(tb.game);
  // Another position goes onto the board first, so that the deal has to bring the start-up colours
  // back itself.
  tb.Load({"RRB", "GbY"});
  tb.game.DealBoard();
  EXPECT_EQ(ColoursOf(tb.game), startUp);
  tb.game.DealBoard();
  EXPECT_EQ(ColoursOf(tb.game), startUp);
  ExpectFullUnmarked(tb);
}

TEST(DealBoardTest, EachClockValueGivesItsOwnBoard) {
  TestBoard tb;
  const std::vector<int> startUp = ColoursOf(tb.game);
  // The last value is exactly one day later: the same time of day must still give another board.
  for (const std::time_t clock : {std::time_t{1001}, std::time_t{1002}, std::time_t{1000 + 86400}}) {
    SCOPED_TRACE(clock);
    tb.now = clock;
    tb.game.DealBoard();
    EXPECT_NE(ColoursOf(tb.game), startUp);
    EXPECT_EQ(ColoursOf(tb.game), ColoursFor(clock));
  }
}

TEST(DealBoardTest, RestartsAPlayedGame) {
  TestBoard tb({"R..", "Gb.", "GYB"});
  tb.game.Score = 56;
  // The window's texts and colour are set by hand to look like a game in progress, so the checks
  // below see what the deal itself resets.
  tb.window.score = "56";
  tb.window.record = "40";
  tb.window.colour = ScoreColour::Red;
  tb.game.DealBoard();
  ExpectFullUnmarked(tb);
  EXPECT_EQ(tb.game.Score, 0);
  EXPECT_EQ(tb.window.score, "0");
  EXPECT_EQ(tb.window.colour, ScoreColour::Black);
  // A score of 0 does not beat 40, so the record stays.
  EXPECT_EQ(tb.window.record, "40");
}

// A new deal's score 0 beats a stored record below zero, like any removal that beats the record.
TEST(DealBoardTest, BeatsARecordBelowZero) {
  TestBoard tb;
  // The stored score and the shown record are set to the same value, so the new 0 beats both.
  tb.topTen[0].Score = -7;
  tb.window.record = "-7";
  tb.game.DealBoard();
  EXPECT_EQ(tb.window.score, "0");
  EXPECT_EQ(tb.window.colour, ScoreColour::Red);
  EXPECT_EQ(tb.window.record, "0");
}

TEST(DealBoardTest, ClearsMarksButKeepsHintsAndClickState) {
  TestBoard tb({"GRRB", "BYGY"});
  // The drawing fills the bottom right corner, so its first row is board row 9, columns 7 to 10.
  // The click hits the first R, which marks the pair at columns 8 and 9.
  tb.Click(9, 8);
  ASSERT_EQ(MarkedCount(tb), 2);
  const std::int32_t selectedColour = tb.game.SelectedColor;
  tb.game.DealBoard();
  ExpectFullUnmarked(tb);
  // The marks are gone, yet both balls of the old pair keep the hint they got from the click, and
  // the G beside them keeps its "0".
  EXPECT_EQ(tb.Hint(9, 8), "2");
  EXPECT_EQ(tb.Hint(9, 9), "2");
  EXPECT_EQ(tb.Hint(9, 7), "0");
  EXPECT_EQ(tb.game.SelectState, 1);
  EXPECT_EQ(tb.game.SelectedColor, selectedColour);
}

}  // namespace
