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

}  // namespace
