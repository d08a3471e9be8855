// Shapes, as the game uses them: the white backings below the commands and the score bar, and the
// keyboard's ring, a hollow circle over a ball that lets the mouse through to the ball.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "CaseName.h"
#include "FormPicture.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

namespace conformance {
namespace {

// ---- what takes a click over a shape

enum class Under { Image, ImageWithTheKeyboard, Label, Button };

struct HitCase {
  const char* name;
  bool hitTest;
  Under under;
  bool ring;            // a hollow circle in the board's panel, as the keyboard's ring
  bool setWhileShown;   // HitTest set on the shown form, the other way before
  const char* reached;  // the control under the shape, or "" for none
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class ShapeHit : public OnAForm, public testing::WithParamInterface<HitCase> {};

// A shape takes the clicks over it, so that what lies below gets none; with HitTest off they go through
// to what lies below, whether that is painted or has a window of its own.
TEST_P(ShapeHit, TheClickGoesThroughOnlyWithHitTestOff) {
  const HitCase& c = GetParam();
  TControl* container = form_.get();
  if (c.ring) {
    auto* board = new TPanel(form_.get());
    board->SetBounds(20, 30, 200, 150);
    container = board;
  }
  Clicks clicks;
  TControl* under = nullptr;
  switch (c.under) {
    case Under::Image:
    case Under::ImageWithTheKeyboard: {
      auto* image = new TImage(container);
      image->SetBounds(50, 50, 30, 20);
      driver::LoadProbePicture(*image);
      image->OnClick = clicks.Of("image");
      under = image;
      break;
    }
    case Under::Label: {
      auto* label = new TLabel(container);
      label->SetAutoSize(false);
      label->SetBounds(50, 50, 40, 20);
      label->SetCaption("Rekordy");
      label->OnClick = clicks.Of("label");
      under = label;
      break;
    }
    case Under::Button: {
      auto* button = new TButton(container);
      button->SetBounds(50, 50, 60, 25);
      button->SetCaption("OK");
      button->OnClick = clicks.Of("button");
      under = button;
      break;
    }
  }
  auto* shape = new TShape(container);
  shape->SetBounds(46, 44, 38, 32);
  if (c.ring) {
    shape->SetShape(TShape::stCircle);
    shape->SetBrushStyle(TShape::bsClear);
  }
  shape->SetHitTest(c.setWhileShown ? !c.hitTest : c.hitTest);
  if (c.under == Under::ImageWithTheKeyboard) {
    static_cast<TImage*>(under)->SetTabStop(true);
    form_->SetTabOrder({under});
  }
  driver::Show(*form_);
  if (c.under == Under::ImageWithTheKeyboard) {
    driver::PressKey(*form_, driver::kTab);
    ASSERT_EQ(form_->ActiveControl(), under);
  }
  if (c.setWhileShown) shape->SetHitTest(c.hitTest);
  const TRect place = container->Parent() != nullptr ? container->BoundsRect() : TRect{};
  driver::ClickAt(*form_, place.Left + 60, place.Top + 58);
  const std::string reached = c.reached;
  EXPECT_EQ(clicks.heard, reached.empty() ? std::vector<std::string>{} : std::vector<std::string>{reached});
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, ShapeHit,
    testing::Values(
        HitCase{"OnOverAnImage", true, Under::Image, false, false, ""},
        HitCase{"OffOverAnImage", false, Under::Image, false, false, "image"},
        HitCase{"OnOverALabel", true, Under::Label, false, false, ""},
        HitCase{"OffOverALabel", false, Under::Label, false, false, "label"},
        HitCase{"OnOverAnImageWithTheKeyboard", true, Under::ImageWithTheKeyboard, false, false, ""},
        HitCase{"OffOverAnImageWithTheKeyboard", false, Under::ImageWithTheKeyboard, false, false, "image"},
        HitCase{"OnOverAButton", true, Under::Button, false, false, ""},
        HitCase{"OffOverAButton", false, Under::Button, false, false, "button"},
        HitCase{"RingOverABallInTheBoard", false, Under::Image, true, false, "image"},
        HitCase{"RingTakingClicksInTheBoard", true, Under::Image, true, false, ""},
        HitCase{"TurnedOffWhileShown", false, Under::Image, false, true, "image"},
        HitCase{"TurnedOnWhileShown", true, Under::Image, false, true, ""}),
    CaseName());

// ---- how a shape is drawn

enum class Spot { Fill, Pen, Below };

struct LookCase {
  const char* name;
  TShape::TShapeType shape;
  TShape::TBrushStyle brush;
  TShape::TPenStyle pen;
  // What shows at the middle, near the top left corner (inside a circle's square, outside the circle),
  // along the middle of the top edge, and at the bottom right corner's last pixel.
  Spot middle;
  Spot corner;
  Spot edge;
  Spot lastPixel;
};
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

const TColor kFill = RGBColor(255, 200, 0);
const TColor kPen = RGBColor(128, 0, 128);
const TColor kBelow = RGBColor(0, 128, 128);

// The looks set before the form is shown, as a layout sets them, or on the shown form: a shape made
// with the defaults is moved, as the game moves its ring, and given them there.
class ShapeLook : public OnAForm, public testing::WithParamInterface<std::tuple<LookCase, bool>> {};

// The fill covers the shape to its last pixel, the outline runs along its edge, a circle leaves its
// square's corners to what lies below, and what is clear shows what lies below.
TEST_P(ShapeLook, FillOutlineAndCircleAreDrawnWhereTheShapeIs) {
  if (!driver::kScreen) GTEST_SKIP() << "no screen: nothing is drawn";
  const auto& [c, whileShown] = GetParam();
  // A teal backing below, as the white ones below the commands.
  auto* below = new TShape(form_.get());
  below->SetBounds(20, 20, 100, 70);
  below->SetBrushColor(kBelow);
  below->SetPenStyle(TShape::psClear);
  auto* shape = new TShape(form_.get());
  // Named apart: clang 14 (the web build's) captures no structured binding.
  const auto looks = [&, &look = c] {
    shape->SetShape(look.shape);
    shape->SetBrushStyle(look.brush);
    shape->SetBrushColor(kFill);
    shape->SetPenStyle(look.pen);
    shape->SetPenColor(kPen);
  };
  if (whileShown) {
    shape->SetBounds(0, 0, 10, 10);
  } else {
    looks();
    shape->SetBounds(40, 40, 40, 30);
  }
  driver::Show(*form_);
  if (whileShown) {
    // Moved and drawn there in the defaults first, so that each change of its looks has to be drawn.
    shape->SetBounds(40, 40, 40, 30);
    driver::DrawnForm(*form_);
    looks();
  }
  const FormPicture picture(*form_);
  const auto colour = [](Spot spot) {
    return spot == Spot::Fill ? kFill : spot == Spot::Pen ? kPen : kBelow;
  };
  const auto whole = [&](const TRect& area, Spot spot) {
    return picture.Count(area, colour(spot)) == picture.Size(area);
  };
  EXPECT_TRUE(whole({58, 53, 4, 4}, c.middle)) << "the middle";
  EXPECT_TRUE(whole({42, 42, 2, 2}, c.corner)) << "the corner";
  EXPECT_TRUE(whole({79, 69, 1, 1}, c.lastPixel)) << "the last pixel";
  // A smoothed outline blends into what lies next to it.
  EXPECT_GT(picture.Count({57, 40, 6, 3}, colour(c.edge), 48), 0) << "the top edge";
  const TRect box{40, 40, 40, 30};
  if (c.pen == TShape::psClear) {
    EXPECT_EQ(picture.Count(box, kPen, 48), 0) << "an outline drawn";
  }
  if (c.brush == TShape::bsClear) {
    EXPECT_EQ(picture.Count(box, kFill, 48), 0) << "a fill drawn";
  }
  if (whileShown) {
    EXPECT_EQ(picture.Count({0, 0, 10, 10}, clWhite, 8), picture.Size({0, 0, 10, 10})) << "where it was";
  }
  // Nothing of it outside its bounds.
  EXPECT_TRUE(whole({36, 50, 4, 10}, Spot::Below)) << "left of it";
  EXPECT_TRUE(whole({60, 70, 10, 4}, Spot::Below)) << "below it";
}

constexpr auto kRectangle = TShape::stRectangle;
constexpr auto kCircle = TShape::stCircle;
constexpr auto kFilled = TShape::bsSolid;
constexpr auto kHollow = TShape::bsClear;
constexpr auto kOutlined = TShape::psSolid;
constexpr auto kNoOutline = TShape::psClear;

INSTANTIATE_TEST_SUITE_P(
    Conformance, ShapeLook,
    testing::Combine(testing::Values(LookCase{"OutlinedRectangle", kRectangle, kFilled, kOutlined, Spot::Fill,
                                              Spot::Fill, Spot::Pen, Spot::Pen},
                                     // The white backings of the commands and the score bar.
                                     LookCase{"Backing", kRectangle, kFilled, kNoOutline, Spot::Fill,
                                              Spot::Fill, Spot::Fill, Spot::Fill},
                                     LookCase{"Frame", kRectangle, kHollow, kOutlined, Spot::Below,
                                              Spot::Below, Spot::Pen, Spot::Pen},
                                     LookCase{"Disc", kCircle, kFilled, kOutlined, Spot::Fill, Spot::Below,
                                              Spot::Pen, Spot::Below},
                                     // The keyboard's ring.
                                     LookCase{"Ring", kCircle, kHollow, kOutlined, Spot::Below, Spot::Below,
                                              Spot::Pen, Spot::Below},
                                     LookCase{"Invisible", kRectangle, kHollow, kNoOutline, Spot::Below,
                                              Spot::Below, Spot::Below, Spot::Below}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<LookCase, bool>>& test) {
      return std::string(std::get<0>(test.param).name) + (std::get<1>(test.param) ? "SetWhileShown" : "");
    });

}  // namespace
}  // namespace conformance
