// Keyboard play on the null front end: the ring that the arrow keys move over the board, Space on the
// ball under it, Tab through the commands and Escape back to the board, as the form receives the keys.

#include "CaseName.h"
#include "NullWindowFixture.h"

namespace {

constexpr int kRingMargin = 2;

class Keyboard : public NullWindowTest {
 protected:
  // The ring: the board's one shape.
  const TShape& Ring() {
    for (const TControl* control : form_->Panel2->Children())
      if (const auto* shape = dynamic_cast<const TShape*>(control)) return *shape;
    throw std::logic_error("no ring on the board");
  }
  TRect RingAround(int row, int col) {
    const BallPlacement place = BoardGame::PlacementOf(row, col);
    return {place.Left - kRingMargin, place.Top - kRingMargin, place.Width + 2 * kRingMargin,
            place.Height + 2 * kRingMargin};
  }
  void Press(const std::vector<int>& keys) {
    for (const int key : keys) PressKey(*form_, key);
  }
  // Shows the ring and moves it from the top left corner, where a new window has it, to the position.
  void RingTo(int row, int col) {
    std::vector<int> keys = {vkDown};
    keys.insert(keys.end(), static_cast<std::size_t>(row), vkDown);
    keys.insert(keys.end(), static_cast<std::size_t>(col), vkRight);
    Press(keys);
  }
};

struct RingCase {
  const char* name;
  std::vector<int> keys;
  int row;
  int col;
};
void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }

class RingMoves : public Keyboard, public testing::WithParamInterface<RingCase> {};

TEST_P(RingMoves, FirstArrowShowsTheRingTheNextMoveItAndTheEdgesStopIt) {
  const RingCase& c = GetParam();
  EXPECT_FALSE(Ring().Visible());
  Press(c.keys);
  EXPECT_TRUE(Ring().Visible());
  EXPECT_EQ(Ring().BoundsRect(), RingAround(c.row, c.col));
}

INSTANTIATE_TEST_SUITE_P(NullWindows, RingMoves,
                         testing::Values(RingCase{"FirstPressOnlyShows", {vkRight}, 0, 0},
                                         RingCase{"DownAndRight", {vkDown, vkDown, vkRight}, 1, 1},
                                         RingCase{
                                             "StopsAtTheTopEdge", {vkDown, vkDown, vkUp, vkUp, vkUp}, 0, 0},
                                         RingCase{"StopsAtTheLeftEdge", {vkLeft, vkLeft}, 0, 0}),
                         CaseName());

TEST_F(Keyboard, SpaceClicksTheBallUnderTheRingAndTheMouseHidesTheRing) {
  DrawBoard({"GB", "GY"});
  std::vector<int> keys = {vkDown};  // shows the ring at the top left
  keys.insert(keys.end(), 9, vkDown);
  keys.insert(keys.end(), 9, vkRight);
  keys.push_back(vkSpace);
  Press(keys);
  EXPECT_EQ(Corner(2, 2), (std::vector<std::string>{"xB", "xY"}));
  ClickBall(10, 10);
  EXPECT_FALSE(Ring().Visible());
}

TEST_F(Keyboard, TabGivesTheCommandsAndEscapeBringsTheKeyboardBack) {
  Press({vkTab, vkTab});
  EXPECT_EQ(form_->ActiveControl(), form_->k3);
  Press({vkSpace});
  EXPECT_TRUE(form_->Memo1->Visible());
  // Escape first takes the keyboard back to the board, showing the ring; the next closes the instructions.
  Press({vkEscape});
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_TRUE(Ring().Visible());
  EXPECT_TRUE(form_->Memo1->Visible());
  Press({vkEscape});
  EXPECT_FALSE(form_->Memo1->Visible());
}

// The board's bottom right corner for the cases below: a blue column of three (6 points) at the right.
const std::vector<std::string> kPointsBoard = {"GGB", "RRB", "GYB"};

enum class Then { Keys, ClickElsewhere };
struct PointsCase {
  const char* name;
  Then then;
  std::vector<int> keys;
};
void PrintTo(const PointsCase& c, std::ostream* out) { *out << c.name; }

class PointsUnderTheRing : public Keyboard, public testing::WithParamInterface<PointsCase> {};

// A keyboard player sees the points as the mouse player's tooltip shows them, until it would go for him.
TEST_P(PointsUnderTheRing, AGroupThatTheKeyboardMarksShowsItsPointsUntilTheRingMovesOn) {
  const PointsCase& c = GetParam();
  DrawBoard(kPointsBoard);
  RingTo(8, 10);
  Press({vkSpace});
  EXPECT_EQ(PoppedUpHint(), "6");
  EXPECT_EQ(TImage::HintPoppedUp(), &View(8, 10));
  if (c.then == Then::ClickElsewhere)
    ClickBall(9, 8);
  else
    Press(c.keys);
  EXPECT_EQ(PoppedUpHint(), "");
  EXPECT_EQ(TImage::HintPoppedUp(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(NullWindows, PointsUnderTheRing,
                         testing::Values(PointsCase{"ArrowMovesTheRing", Then::Keys, {vkLeft}},
                                         PointsCase{"SpaceRemovesTheGroup", Then::Keys, {vkSpace}},
                                         PointsCase{"ClickElsewhere", Then::ClickElsewhere, {}},
                                         PointsCase{"TabToTheCommands", Then::Keys, {vkTab}},
                                         PointsCase{"NewGame", Then::Keys, {'N'}}),
                         CaseName());

TEST_F(Keyboard, ALoneBallOrAMouseClickPopsUpNoPoints) {
  DrawBoard(kPointsBoard);
  RingTo(10, 9);
  Press({vkSpace});  // the lone yellow ball: nothing is marked
  EXPECT_EQ(PoppedUpHint(), "");
  ClickBall(8, 10);  // the mouse player has the tooltip under the pointer
  EXPECT_EQ(Corner(3, 3), (std::vector<std::string>{"GGx", "RRx", "GYx"}));
  EXPECT_EQ(PoppedUpHint(), "");
}

// One focus mark at a time: the ring goes while a command has the keyboard, and after the TOP 10 box
// that the "Rekordy" command opened, the keyboard is back on the board with the ring.
TEST_F(Keyboard, ACommandWithTheKeyboardHidesTheRingAndTheRecordsBoxGivesItBack) {
  DrawBoard({"GG"});
  RingTo(10, 9);
  ASSERT_TRUE(Ring().Visible());
  Press({vkTab, vkTab, vkTab});
  EXPECT_EQ(form_->ActiveControl(), form_->kr);
  EXPECT_FALSE(Ring().Visible());
  Press({vkReturn});
  ASSERT_EQ(ShownBoxes().size(), 1U);
  EXPECT_EQ(ShownBoxes()[0].caption, "TOP 10!");
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_TRUE(Ring().Visible());
  EXPECT_EQ(Ring().BoundsRect(), RingAround(10, 9));
  Press({vkSpace});  // a ball on the board, not the box again
  EXPECT_EQ(ShownBoxes().size(), 1U);
  EXPECT_EQ(Corner(1, 2), (std::vector<std::string>{"xx"}));
}

}  // namespace
