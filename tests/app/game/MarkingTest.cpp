// Marking a group with one click, and its score preview in the hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardChecks.h"
#include "FakeBoard.h"

namespace {

// The letter is a ball colour when the patch builds the clicked board, or 'x' when it builds the
// expected drawing.
struct Patch {
  int row;
  int col;
  char letter;
};

// A full board of alternating blue and green (no two touching balls alike), with some positions changed.
std::vector<std::string> Checkerboard(const std::vector<Patch>& patches) {
  std::vector<std::string> rows;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    // A step along a row or column flips the parity of row + col, so (0,0) is B while (0,1) and
    // (1,0) are G. Patched red balls can therefore only join each other.
    for (int col = 0; col < kCols; ++col) line += (row + col) % 2 == 0 ? 'B' : 'G';
    rows.push_back(line);
  }
  for (const Patch& p : patches)
    rows[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)] = p.letter;
  return rows;
}

// A capital letter in rows is a visible ball; a lower-case one is a hidden position that still
// holds that colour, so "RrR" is shown as "R.R". The hint is (n - 1) * n for n marked balls: ten
// balls give 9 * 10 = 90.
struct MarkCase {
  const char* name;
  std::vector<std::string> rows;
  int clickRow;  // inside the drawing
  int clickCol;
  std::vector<std::string> shown;  // the drawing afterwards, 'x' for marked, '.' for empty
  std::string hint;                // on the marked views; "0" when nothing stays marked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkCase. Failures then print the case name instead of raw bytes.
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

const MarkCase kMarkCases[] = {
    {"Pair", {"BRRG"}, 0, 1, {"BxxG"}, "2"},
    {"ThreeInAColumn", {"GRB", "BRG", "GRB"}, 2, 1, {"GxB", "BxG", "GxB"}, "6"},
    {"Ten", {"GRRRRR", "BRRRRR"}, 1, 5, {"Gxxxxx", "Bxxxxx"}, "90"},
    {"LFromTheTop", {"RGB", "RBG", "RRR"}, 0, 0, {"xGB", "xBG", "xxx"}, "20"},
    // Reached leftward, then upward: every step needs another scan.
    {"LFromTheFarEnd", {"RGB", "RBG", "RRR"}, 2, 2, {"xGB", "xBG", "xxx"}, "20"},
    {"UFromTheTopOfAnArm", {"RGR", "RGR", "RRR"}, 0, 2, {"xGx", "xGx", "xxx"}, "42"},
    {"UpsideDownUFromTheFootOfAnArm", {"RRR", "RGR", "RGR"}, 2, 2, {"xxx", "xGx", "xGx"}, "42"},
    {"SpiralFromItsInnerEnd",
     {"RRRRR", "GGGGR", "RRRGR", "RGGGR", "RRRRR"},
     2,
     2,
     {"xxxxx", "GGGGx", "xxxGx", "xGGGx", "xxxxx"},
     "272"},
    {"TopLeftCorner", Checkerboard({{0, 0, 'R'}, {0, 1, 'R'}, {1, 0, 'R'}}), 0, 1,
     Checkerboard({{0, 0, 'x'}, {0, 1, 'x'}, {1, 0, 'x'}}), "6"},
    {"DiagonalsNeverJoin", {"RGR", "GRG", "RGR"}, 1, 1, {"RGR", "GRG", "RGR"}, "0"},
    {"LastColumnIsNotBesideNextRowsFirst",
     {"GBGBGBGBGBR", "RGBGBGBGBGB"},
     0,
     10,
     {"GBGBGBGBGBR", "RGBGBGBGBGB"},
     "0"},
    {"FirstColumnIsNotBesideRowAbovesLast",
     {"GBGBGBGBGBR", "RGBGBGBGBGB"},
     1,
     0,
     {"GBGBGBGBGBR", "RGBGBGBGBGB"},
     "0"},
    {"EmptyPositionBetweenInARow", {"RrR"}, 0, 0, {"R.R"}, "0"},
    {"EmptyPositionBetweenInAColumn", {"GR", "Br", "GR"}, 0, 1, {"GR", "B.", "GR"}, "0"},
    {"OnlyEmptyPositionsOfItsColour", {"GrG", "rRr", "GrG"}, 1, 1, {"G.G", ".R.", "G.G"}, "0"},
    {"GroupStopsAtAnEmptyPosition", {"RRrR"}, 0, 0, {"xx.R"}, "2"},
};

class MarkingTest : public testing::TestWithParam<MarkCase> {};

// The game's colour number is the letter's index in kColourLetters, so reordering those letters
// changes what the tests expect.
int ColourOf(char letter) { return static_cast<int>(std::string(kColourLetters).find(letter)); }

TEST_P(MarkingTest, OneClickMarksTheWholeGroup) {
  const MarkCase& c = GetParam();
  TestBoard tb(c.rows);
  const Spot spot = InDrawing(c.rows, c.clickRow, c.clickCol);
  tb.Click(spot.row, spot.col);

  EXPECT_EQ(tb.Corner(static_cast<int>(c.rows.size()), static_cast<int>(c.rows[0].size())), c.shown);
  // The corner covers only the drawing. Comparing its 'x' count with the count for the whole board
  // also catches a mark set outside it.
  int expected = 0;
  for (const std::string& line : c.shown)
    expected += static_cast<int>(std::count(line.begin(), line.end(), 'x'));
  EXPECT_EQ(MarkedCount(tb), expected);
  EXPECT_EQ(HintProblems(tb, c.hint), "");
  EXPECT_EQ(PictureProblems(tb), "");
  // The state becomes 1 even when a lone ball was clicked and nothing stayed marked; SelectedColor
  // likewise keeps the clicked colour.
  EXPECT_EQ(tb.game.SelectState, 1);
  const char clicked = c.rows[static_cast<std::size_t>(c.clickRow)][static_cast<std::size_t>(c.clickCol)];
  EXPECT_EQ(tb.game.SelectedColor, ColourOf(clicked));
}

TEST_P(MarkingTest, RemovalScoresWhatThePreviewShowed) {
  const MarkCase& c = GetParam();
  TestBoard tb(c.rows);
  const Spot spot = InDrawing(c.rows, c.clickRow, c.clickCol);
  tb.Click(spot.row, spot.col);
  // The preview and the count have to be read before the second click, because a removal sets the
  // hints back to "0" and clears the marks.
  const std::string preview = tb.Hint(spot.row, spot.col);
  const int marked = MarkedCount(tb);
  tb.Click(spot.row, spot.col);
  if (marked == 0) {
    // A lone ball: the second click just marks it again, nothing is removed.
    EXPECT_EQ(tb.game.Score, 0);
    EXPECT_TRUE(tb.View(spot.row, spot.col).visible);
  } else {
    EXPECT_EQ(std::to_string(tb.game.Score), preview);
    EXPECT_EQ(tb.window.score, preview);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MarkingTest, testing::ValuesIn(kMarkCases), CaseName());

TEST(MarkingClicksTest, LoneBallLeavesTheLastPreviewStanding) {
  // Drawings sit in the bottom right corner of the 11 by 11 board, so this one covers rows 9 to 10
  // and columns 8 to 10, and (9,9) is its first R.
  TestBoard tb({"GRR", "BGB"});
  tb.Click(9, 9);
  ASSERT_EQ(tb.Hint(9, 10), "2");
  tb.Click(10, 8);  // a lone blue ball
  EXPECT_EQ(MarkedCount(tb), 0);
  EXPECT_EQ(PictureProblems(tb), "");
  EXPECT_EQ(tb.Corner(2, 3), (std::vector<std::string>{"GRR", "BGB"}));
  // A lone ball clears the marks but writes no hints, so the old pair still shows its 1 * 2 = 2
  // although it is unmarked.
  EXPECT_EQ(tb.Hint(9, 9), "2");
  EXPECT_EQ(tb.Hint(9, 10), "2");
  EXPECT_EQ(tb.Hint(10, 8), "0");

  // The pair is not marked any more: clicking it marks it again instead of removing it.
  tb.Click(9, 10);
  EXPECT_EQ(MarkedCount(tb), 2);
  EXPECT_EQ(tb.game.Score, 0);
}

TEST(MarkingClicksTest, MarkingAnotherGroupReleasesTheFirst) {
  TestBoard tb({"RRRB", "BBGG"});
  tb.Click(9, 7);
  ASSERT_EQ(tb.Hint(9, 9), "6");
  // Three reds gave 2 * 3 = 6. The green pair must show 2, which fails if the reds are still
  // counted in the group.
  tb.Click(10, 10);
  EXPECT_EQ(tb.Corner(2, 4), (std::vector<std::string>{"RRRB", "BBxx"}));
  EXPECT_EQ(MarkedCount(tb), 2);
  EXPECT_EQ(HintProblems(tb, "2"), "");
  EXPECT_EQ(PictureProblems(tb), "");
  EXPECT_EQ(tb.game.Score, 0);
}

}  // namespace
