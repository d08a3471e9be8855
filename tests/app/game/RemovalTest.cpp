// Removing a marked group: score, falling, column shift, the record colours and the end of the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardChecks.h"
#include "FakeBoard.h"

namespace {

using Rows = std::vector<std::string>;

// Marks the group of the first ball of this colour in row order, then clicks it again to remove it.
void RemoveGroupOf(TestBoard& tb, char letter) {
  // The scan runs from the top row down and left to right, and removes just the first group it
  // meets. Other groups of the same letter stay on the board.
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      if (tb.Shown(row, col) != letter) continue;
      tb.Click(row, col);
      // ASSERT_GT and FAIL return from this helper only and need it to return void. The calling
      // test carries on after such a failure.
      ASSERT_GT(MarkedCount(tb), 1) << letter << " at " << Where(row, col) << " is lone";
      tb.Click(row, col);
      return;
    }
  }
  FAIL() << "no ball " << letter;
}

Rows Uniform(int rows, int cols, char letter) {
  return Rows(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), letter));
}

// The drawing should hold a single red group, since the test removes one group and compares the
// total score.
struct ScoreCase {
  const char* name;
  Rows rows;
  std::int32_t score;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class ScoreTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTest, GroupOfNScoresNMinusOneTimesN) {
  const ScoreCase& c = GetParam();
  TestBoard tb(c.rows);
  RemoveGroupOf(tb, 'R');
  // For example, five balls score 4 * 5 = 20, and the full board of 121 scores 120 * 121 = 14520.
  EXPECT_EQ(tb.game.Score, c.score);
  EXPECT_EQ(tb.window.score, std::to_string(c.score));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScoreTest,
                         testing::Values(ScoreCase{"Two", {"GRRG"}, 2}, ScoreCase{"Five", {"BRRRRRB"}, 20},
                                         ScoreCase{"Eleven", Uniform(1, 11, 'R'), 110},
                                         ScoreCase{"WholeBoard", Uniform(11, 11, 'R'), 14520}),
                         CaseName());

// The parameterised suite is registered as Sizes/ScoreTest, so this plain test can use the same
// suite name without a clash.
TEST(ScoreTest, RemovalsAddUp) {
  TestBoard tb({"YYYB", "GGBB"});
  RemoveGroupOf(tb, 'Y');  // 6
  // With the yellows gone, the three blues still touch in the two right columns. Removing them
  // empties those columns, and the two greens shift right as a pair.
  RemoveGroupOf(tb, 'B');  // 6
  RemoveGroupOf(tb, 'G');  // 2
  EXPECT_EQ(tb.game.Score, 14);
  EXPECT_EQ(tb.window.score, "14");
}

// The drawing in after is compared at its own size, so it keeps the leading empty rows and columns
// that the removal leaves.
struct SettleCase {
  const char* name;
  Rows rows;
  int clickRow;  // inside the drawing
  int clickCol;
  Rows after;
};

void PrintTo(const SettleCase& c, std::ostream* out) { *out << c.name; }

// In GroupAcrossColumnsLeavesHoles the red in the bottom right belongs to the group too, so four
// balls go. G and Y fall one row, while the B of the last column falls two. In
// TwoMiddleColumnsClosedAtOnce the left column has to cross two empty columns.
const SettleCase kSettleCases[] = {
    {"LastColumnEmptiedShiftsAllRight",
     {"GBGBGBGBGBR", "BGBGBGBGBGR"},
     0,
     10,
     {".GBGBGBGBGB", ".BGBGBGBGBG"}},
    {"TwoMiddleColumnsClosedAtOnce", {"YRRB", "GRRG", "BRRY"}, 1, 1, {"..YB", "..GG", "..BY"}},
    {"TwoRightColumnsEmptied", {"B...", "GY.R", "BGRR"}, 2, 3, {"..B.", "..GY", "..BG"}},
    {"BallFallsThroughSeveralRows", {"GB", "RY", "RB", "RY", "RB"}, 2, 0, {".B", ".Y", ".B", ".Y", "GB"}},
    {"ColumnsKeepTheirOrder", {"BY", "GR", "YR", "RB", "RG"}, 4, 0, {".Y", ".R", "BR", "GB", "YG"}},
    {"GroupAcrossColumnsLeavesHoles", {"GYB", "RRR", "BGR"}, 1, 0, {"...", "GY.", "BGB"}},
    {"LeftColumnEmptiedNothingShifts", {"RG", "RB"}, 0, 0, {".G", ".B"}},
    {"TallColumnsShiftWhole", {"B.R", "G.R", "Y.R", "B.R", "GRR"}, 4, 1, {"..B", "..G", "..Y", "..B", "..G"}},
};

class SettleTest : public testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, BallsFallAndColumnsCloseUpToTheRight) {
  const SettleCase& c = GetParam();
  TestBoard tb(c.rows);
  const Spot spot = InDrawing(c.rows, c.clickRow, c.clickCol);
  tb.Click(spot.row, spot.col);
  // Without a marked group the second click would only mark again, and the drawing comparison
  // would fail for a misleading reason.
  ASSERT_GT(MarkedCount(tb), 1);
  tb.Click(spot.row, spot.col);

  EXPECT_EQ(tb.Corner(static_cast<int>(c.after.size()), static_cast<int>(c.after[0].size())), c.after);
  // Nothing may appear outside the drawing.
  EXPECT_EQ(tb.Corner(kRows, kCols), TestBoard(c.after).Corner(kRows, kCols));
  EXPECT_EQ(MarkedCount(tb), 0);
  EXPECT_EQ(HintProblems(tb, "0"), "");
  EXPECT_EQ(PictureProblems(tb), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SettleTest, testing::ValuesIn(kSettleCases), CaseName());

TEST(RemovalTest, ClickingAnyMarkedBallRemovesTheGroup) {
  TestBoard tb({"GRRR"});
  // The group is marked at one end and clicked at the other. The G then moves from column 7 to
  // column 10, because the three columns to its right are empty.
  tb.Click(10, 8);
  tb.Click(10, 10);
  EXPECT_EQ(tb.Corner(1, 4), (Rows{"...G"}));
  EXPECT_EQ(tb.game.Score, 6);
}

TEST(RemovalTest, RemovedGroupsHintsGoBackToZero) {
  // The reds lie in the top row of the drawing with balls below them, so nothing falls or shifts,
  // and the hints must be reset at the very positions that showed "6".
  TestBoard tb({"BRRRB", "GBBBG"});
  tb.Click(9, 8);
  ASSERT_EQ(tb.Hint(9, 8), "6");
  tb.Click(9, 8);
  EXPECT_EQ(HintProblems(tb, "0"), "");
  EXPECT_EQ(MarkedCount(tb), 0);
}

// The record colours after each removal of the row "RRGGGYYYY": red 2, green 6, yellow 12.
struct RecordStep {
  char letter;
  std::int32_t score;
  ScoreColour colour;
  const char* label4;
};

struct RecordCase {
  const char* name;
  std::int32_t record;
  std::vector<RecordStep> steps;
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

constexpr ScoreColour kBlack = ScoreColour::Black;
constexpr ScoreColour kRed = ScoreColour::Red;

class RecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, LabelsTurnRedOnceTheRecordIsBeaten) {
  const RecordCase& c = GetParam();
  TestBoard tb({"RRGGGYYYY"});
  // The game compares its score with the first top-ten entry. The label is set by hand as well, so
  // that the steps below the record can check that it was left alone.
  tb.topTen[0].Score = c.record;
  tb.window.record = std::to_string(c.record);
  for (const RecordStep& step : c.steps) {
    SCOPED_TRACE(step.letter);
    RemoveGroupOf(tb, step.letter);
    EXPECT_EQ(tb.game.Score, step.score);
    EXPECT_EQ(tb.window.colour, step.colour);
    EXPECT_EQ(tb.window.record, step.label4);
  }
}

// Only a strictly higher score counts: with a record of 8, the total of 8 stays black and 20 turns
// red. From then on the record label follows the score.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    testing::Values(
        RecordCase{"NoRecordYet", 0, {{'R', 2, kRed, "2"}, {'G', 8, kRed, "8"}, {'Y', 20, kRed, "20"}}},
        RecordCase{"RecordNeverReached",
                   100,
                   {{'R', 2, kBlack, "100"}, {'G', 8, kBlack, "100"}, {'Y', 20, kBlack, "100"}}},
        RecordCase{"BeatenMidGame", 5, {{'R', 2, kBlack, "5"}, {'G', 8, kRed, "8"}, {'Y', 20, kRed, "20"}}},
        RecordCase{
            "EqualIsNotBeaten", 8, {{'R', 2, kBlack, "8"}, {'G', 8, kBlack, "8"}, {'Y', 20, kRed, "20"}}}),
    CaseName());

TEST(GameOverTest, RemovingTheLastBallsEndsTheGame) {
  TestBoard tb({"GRRG"});
  RemoveGroupOf(tb, 'R');
  // The left G shifts from column 7 to column 9, next to the other one at column 10, so a move is
  // left.
  EXPECT_TRUE(tb.window.gameOvers.empty());  // the greens now touch
  RemoveGroupOf(tb, 'G');
  // One entry is stored per game-over call, holding the final score, here 2 + 2. The comparison
  // thus checks the number of calls and the value together.
  EXPECT_EQ(tb.window.gameOvers, (std::vector<std::int32_t>{4}));
}

TEST(GameOverTest, EndsWhenOnlyDiagonalPairsRemain) {
  TestBoard tb({"GBY", "BGY"});
  RemoveGroupOf(tb, 'Y');
  // The yellow column empties and the other two shift right by one. Equal colours then meet only
  // at corners, which is no move.
  ASSERT_EQ(tb.Corner(2, 3), (Rows{".GB", ".BG"}));
  EXPECT_EQ(tb.window.gameOvers, (std::vector<std::int32_t>{2}));
}

TEST(GameOverTest, ComesAfterTheBoardHasSettled) {
  TestBoard tb({"BY", "RR"});
  Rows shownAtGameOver;
  std::string hintsAtGameOver;
  std::string scoreAtGameOver;
  // The callback runs inside the game-over call and copies what the board shows at that moment.
  // Checking after the removal instead would not reveal a call made too early.
  tb.window.onGameOver = [&](std::int32_t) {
    shownAtGameOver = tb.Corner(2, 2);
    hintsAtGameOver = HintProblems(tb, "0");
    scoreAtGameOver = tb.window.score;
  };
  RemoveGroupOf(tb, 'R');
  EXPECT_EQ(tb.window.gameOvers, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(shownAtGameOver, (Rows{"..", "BY"}));
  EXPECT_EQ(hintsAtGameOver, "");
  EXPECT_EQ(scoreAtGameOver, "2");
}

TEST(GameOverTest, ClicksOnAFinishedBoardDoNothing) {
  TestBoard tb({"GRRB"});
  RemoveGroupOf(tb, 'R');
  ASSERT_EQ(tb.window.gameOvers.size(), 1u);
  // Both remaining balls are lone, so each click marks one ball and releases it again. No removal
  // takes place, and only a removal can report the end of the game.
  for (int i = 0; i < 3; ++i) {
    tb.Click(10, 9);
    tb.Click(10, 10);
  }
  EXPECT_EQ(MarkedCount(tb), 0);
  EXPECT_EQ(tb.Corner(1, 4), (Rows{"..GB"}));
  EXPECT_EQ(tb.window.gameOvers.size(), 1u);
  EXPECT_EQ(tb.game.Score, 2);
}

struct NoMoveCase {
  const char* name;
  Rows rows;
  bool noMove;
};

void PrintTo(const NoMoveCase& c, std::ostream* out) { *out << c.name; }

// A negative pairRow leaves the plain pattern. Otherwise the second red goes to the right of the
// first, or below it, and must still be on the board: (9, 10, false) fills (9,10) and (10,10).
Rows Checkerboard(int pairRow, int pairCol, bool across) {
  Rows rows;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int col = 0; col < kCols; ++col) line += (row + col) % 2 == 0 ? 'B' : 'G';
    rows.push_back(line);
  }
  if (pairRow >= 0) {
    rows[static_cast<std::size_t>(pairRow)][static_cast<std::size_t>(pairCol)] = 'R';
    rows[static_cast<std::size_t>(pairRow + (across ? 0 : 1))]
        [static_cast<std::size_t>(pairCol + (across ? 1 : 0))] = 'R';
  }
  return rows;
}

class NoMoveLeftTest : public testing::TestWithParam<NoMoveCase> {};

TEST_P(NoMoveLeftTest, OnlyTouchingBallsOfOneColourAreAMove) {
  const NoMoveCase& c = GetParam();
  TestBoard tb(c.rows);
  EXPECT_EQ(tb.game.NoMoveLeft(), c.noMove);
}

// The RowEnd case guards against neighbours taken from a flat index: (9,10) and (10,0) would be
// 109 and 110, consecutive but not touching. The lower-case cases check that the colour kept by a
// hidden position neither makes a pair nor bridges one.
INSTANTIATE_TEST_SUITE_P(
    Boards, NoMoveLeftTest,
    testing::Values(NoMoveCase{"EmptyBoard", {}, true}, NoMoveCase{"OneBall", {"R"}, true},
                    NoMoveCase{"RowPair", {"GRRB"}, false}, NoMoveCase{"ColumnPair", {"GR", "BR"}, false},
                    NoMoveCase{"DiagonalOnly", {"RG", "GR"}, true},
                    NoMoveCase{"EmptyPositionKeepsItsColourInARow", {"RrR"}, true},
                    NoMoveCase{"EmptyPositionKeepsItsColourInAColumn", {"R", "r", "R"}, true},
                    NoMoveCase{"BesideAnEmptyPositionOfItsColour", {"rR"}, true},
                    NoMoveCase{"RowEndIsNotBesideNextRowStart", {"GBGBGBGBGBR", "RGBGBGBGBGB"}, true},
                    NoMoveCase{"FullCheckerboard", Checkerboard(-1, 0, false), true},
                    NoMoveCase{"PairInTopRow", Checkerboard(0, 0, true), false},
                    NoMoveCase{"PairInLeftColumn", Checkerboard(0, 0, false), false},
                    NoMoveCase{"PairInBottomRightCorner", Checkerboard(9, 10, false), false}),
    CaseName());

}  // namespace
