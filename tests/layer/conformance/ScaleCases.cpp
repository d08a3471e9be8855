// A shown form whose window the system moves to a monitor of another scale: the system suggests the
// window's place there, which is not where it stands now, and the form takes it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FormPicture.h"
#include "Image.h"

namespace conformance {
namespace {

struct MoveCase {
  const char* name;
  double scale;
  int dx;  // where the suggested place lies from the window's own, in the screen's pixels
  int dy;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class ScaleWithAPlace : public OnAForm, public testing::WithParamInterface<MoveCase> {};

// The window stands where the system suggests, at the size that it suggests, with the client area of
// the layout size times the new scale, and the clicks reach the controls at their places in it; moved
// back to a monitor of the first scale, it is back where it was.
TEST_P(ScaleWithAPlace, TheWindowTakesTheSuggestedPlace) {
  const MoveCase& c = GetParam();
  auto* ball = new TImage(form_.get());
  ball->SetBounds(140, 150, 30, 20);
  driver::LoadProbePicture(*ball);
  Clicks clicks;
  ball->OnClick = clicks.Of("ball");
  driver::Show(*form_);
  const TRect before = driver::WindowPlace(*form_);
  const TRect suggested = driver::ChangeScaleSuggesting(*form_, c.scale, c.dx, c.dy);
  if (suggested == TRect{}) GTEST_SKIP() << "this front end's scale is the process's";
  ASSERT_NE(suggested, before);
  EXPECT_EQ(driver::WindowPlace(*form_), suggested);
  const driver::Drawing drawn = driver::DrawnForm(*form_);
  EXPECT_EQ(drawn.width, static_cast<int>(300 * c.scale + 0.5));
  EXPECT_EQ(drawn.height, static_cast<int>(200 * c.scale + 0.5));
  driver::ClickAt(*form_, 155, 160);
  EXPECT_EQ(clicks.heard, std::vector<std::string>{"ball"});
  const TRect back = driver::ChangeScaleSuggesting(*form_, 1.0, -c.dx, -c.dy);
  EXPECT_EQ(back, before);
  EXPECT_EQ(driver::WindowPlace(*form_), before);
}

INSTANTIATE_TEST_SUITE_P(Conformance, ScaleWithAPlace,
                         testing::Values(MoveCase{"RightAt150", 1.5, 48, 0},
                                         MoveCase{"DownAt125", 1.25, 0, 36},
                                         MoveCase{"RightAndDownAt200", 2.0, 24, 16}),
                         CaseName());

}  // namespace
}  // namespace conformance
