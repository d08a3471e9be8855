// The painted controls (labels, image views, shapes) as every front end shares them, seen through the
// null front end's recording canvas: what their container paints and in what order, which of them
// takes the mouse at a point, what a press and a release click, whose hint the mouse shows, and the
// redraws that their setters ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "CaseName.h"
#include "Driving.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Painting.h"
#include "Shapes.h"

void PrintTo(const PaintCall& call, std::ostream* out) {
  static const char* const kinds[] = {"Rectangle", "Ellipse", "FocusFrame", "Text", "Picture"};
  *out << kinds[call.kind] << " {" << call.area.Left << ", " << call.area.Top << ", " << call.area.Width
       << " by " << call.area.Height << "} \"" << call.text << "\"";
}

namespace {

class Painting : public testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientSize(300, 200);
    form_.SetTabOrder({});
    TakeRedraws();
  }

  // A ball of the board, with the keyboard's ring over it as the game lays them: the ring lets the
  // mouse through.
  TImage* Ball(int left, int top) {
    auto* ball = new TImage(&form_);
    ball->SetBounds(left, top, 30, 30);
    ball->SetPictureFile(":/pictures/k1.bmp");
    ball->OnClick = [this, ball](TObject*) { clicked_.push_back(ball); };
    return ball;
  }
  TShape* Ring(int left, int top) {
    auto* ring = new TShape(&form_);
    ring->SetBounds(left, top, 30, 30);
    ring->SetShape(TShape::stCircle);
    ring->SetBrushStyle(TShape::bsClear);
    ring->SetPenColor(clRed);
    ring->SetHitTest(false);
    return ring;
  }

  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  TApplication application_{argc_, argv_};
  TForm form_;
  std::vector<TObject*> clicked_;
};

PaintCall Call(PaintCall::Kind kind, TRect area, std::string text = {}) {
  PaintCall call;
  call.kind = kind;
  call.area = area;
  call.text = std::move(text);
  return call;
}

// Bottom to top, each at its place; a hidden one and the controls inside a windowed container (its own
// painting) are left out; a caption in its font and colour, a shape with what it has of fill and pen.
TEST_F(Painting, TheContainerPaintsItsVisiblePaintedChildrenBottomToTop) {
  auto* score = new TLabel(&form_);
  score->SetBounds(10, 5, 0, 0);
  score->SetFontName("Tahoma");
  score->SetFontHeight(-16);
  score->SetFontBold(true);
  score->SetFontColor(clRed);
  score->SetCaption("Wynik 8");
  auto* hidden = new TLabel(&form_);
  hidden->SetCaption("Rekordy");
  hidden->SetVisible(false);
  Ball(40, 40);
  Ring(40, 40);
  auto* panel = new TPanel(&form_);
  panel->SetBounds(100, 100, 50, 50);
  auto* inner = new TImage(panel);
  inner->SetBounds(5, 6, 20, 20);
  inner->SetPictureFile(":/pictures/k2.bmp");
  auto* empty = new TLabel(&form_);
  empty->SetBounds(200, 10, 40, 20);

  PaintCall caption = Call(PaintCall::Text, {10, 5, 7 * kCharWidth, kLineHeight}, "Wynik 8");
  caption.fill = clRed;
  caption.fontName = "Tahoma";
  caption.fontHeight = -16;
  caption.fontBold = true;
  PaintCall ring = Call(PaintCall::Ellipse, {40, 40, 30, 30});
  ring.outlined = true;
  ring.outline = clRed;
  EXPECT_EQ(PaintedIn(form_),
            (std::vector<PaintCall>{caption, Call(PaintCall::Picture, {40, 40, 30, 30}, ":/pictures/k1.bmp"),
                                    ring}));
  EXPECT_EQ(PaintedIn(*panel),
            (std::vector<PaintCall>{Call(PaintCall::Picture, {5, 6, 20, 20}, ":/pictures/k2.bmp")}));
}

// A tab stop with the keyboard shows the focus mark over its picture, and only then.
TEST_F(Painting, AViewMarksItselfOnlyWhileItHasTheKeyboard) {
  TImage* command = Ball(10, 10);
  command->SetTabStop(true);
  form_.SetKeyPreview(true);
  form_.SetTabOrder({command});
  form_.Show();
  const PaintCall picture = Call(PaintCall::Picture, {0, 0, 30, 30}, ":/pictures/k1.bmp");
  EXPECT_EQ(PaintedAlone(*command), std::vector<PaintCall>{picture});
  PressKey(form_, vkTab);
  ASSERT_EQ(form_.ActiveControl(), command);
  EXPECT_EQ(PaintedAlone(*command),
            (std::vector<PaintCall>{picture, Call(PaintCall::FocusFrame, {0, 0, 30, 30})}));
  form_.FocusForm();
  EXPECT_EQ(PaintedAlone(*command), std::vector<PaintCall>{picture});
}

enum class Upper {
  Ring,
  RingThatTakesTheMouse,
  LabelWithoutHandler,
  LabelWithHandler,
  HiddenView,
  ViewWithoutHandler
};
struct HitCase {
  const char* name;
  Upper upper;
  bool upperReached;  // else the ball below
};
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class PaintedHit : public Painting, public testing::WithParamInterface<HitCase> {
 protected:
  TControl* MakeUpper() {
    switch (GetParam().upper) {
      case Upper::Ring:
        return Ring(40, 40);
      case Upper::RingThatTakesTheMouse: {
        TShape* ring = Ring(40, 40);
        ring->SetHitTest(true);
        return ring;
      }
      case Upper::LabelWithoutHandler:
      case Upper::LabelWithHandler: {
        auto* label = new TLabel(&form_);
        label->SetAutoSize(false);
        label->SetBounds(40, 40, 30, 30);
        label->SetCaption("6");
        if (GetParam().upper == Upper::LabelWithHandler)
          label->OnClick = [this, label](TObject*) { clicked_.push_back(label); };
        return label;
      }
      case Upper::HiddenView: {
        TImage* view = Ball(40, 40);
        view->SetVisible(false);
        return view;
      }
      case Upper::ViewWithoutHandler: {
        auto* view = new TImage(&form_);
        view->SetBounds(40, 40, 30, 30);
        return view;
      }
    }
    return nullptr;
  }
};

// The keyboard's ring over a ball never takes the ball's click, nor does a label without a handler;
// what takes the mouse takes it, with a handler or not; a hidden control is not there.
TEST_P(PaintedHit, TheTopmostControlThatTakesTheMouseTakesTheClick) {
  TImage* ball = Ball(40, 40);
  ball->SetShowHint(true);
  ball->SetHint("12");
  TControl* upper = MakeUpper();
  TControl* expected = GetParam().upperReached ? upper : ball;
  EXPECT_EQ(PaintedAt(form_, 55, 55), expected);
  EXPECT_EQ(HintViewAt(form_, 55, 55), GetParam().upperReached ? nullptr : ball)
      << "the hint under the mouse";
  EXPECT_EQ(ClickAt(form_, 55, 55), expected);
  const bool handled = expected == ball || GetParam().upper == Upper::LabelWithHandler;
  EXPECT_EQ(clicked_, handled ? std::vector<TObject*>{expected} : std::vector<TObject*>{});
}

INSTANTIATE_TEST_SUITE_P(
    Painting, PaintedHit,
    testing::Values(HitCase{"RingLetsTheMouseThrough", Upper::Ring, false},
                    HitCase{"RingWithHitTestTakesIt", Upper::RingThatTakesTheMouse, true},
                    HitCase{"LabelWithoutAHandlerLetsItThrough", Upper::LabelWithoutHandler, false},
                    HitCase{"LabelWithAHandlerTakesIt", Upper::LabelWithHandler, true},
                    HitCase{"HiddenViewIsNotThere", Upper::HiddenView, false},
                    HitCase{"ViewWithoutAHandlerTakesIt", Upper::ViewWithoutHandler, true}),
    CaseName());

enum class Between { Nothing, MovedToTheNeighbour, MovedOutside, PressedOneFreed, CaptureTaken };
struct PressCase {
  const char* name;
  Between between;
  bool clicks;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PaintedPress : public Painting, public testing::WithParamInterface<PressCase> {};

// A click is a press and a release over the same control, in the container's screen pixels (here at
// twice the layout's).
TEST_P(PaintedPress, APressAndAReleaseOverTheSameControlClickIt) {
  TImage* ball = Ball(40, 40);
  Ball(70, 40);
  const TScaling twice = [](int layout) { return 2 * layout; };
  ASSERT_TRUE(PressPainted(form_, 110, 110, twice));
  EXPECT_TRUE(PressHeldIn(form_));
  int x = 110;
  switch (GetParam().between) {
    case Between::Nothing:
      break;
    case Between::MovedToTheNeighbour:
      x = 150;
      break;
    case Between::MovedOutside:
      x = 250;
      break;
    case Between::PressedOneFreed:
      delete ball;
      break;
    case Between::CaptureTaken:
      CancelPress();
      break;
  }
  TControl* clicked = ReleasePainted(form_, x, 110, twice);
  EXPECT_EQ(clicked, GetParam().clicks ? ball : nullptr);
  EXPECT_FALSE(PressHeldIn(form_));
  if (clicked != nullptr) ClickPainted(*clicked);
  EXPECT_EQ(clicked_, GetParam().clicks ? std::vector<TObject*>{ball} : std::vector<TObject*>{});
}

INSTANTIATE_TEST_SUITE_P(Painting, PaintedPress,
                         testing::Values(PressCase{"ReleasedWhereItWasPressed", Between::Nothing, true},
                                         PressCase{"ReleasedOverTheNeighbour", Between::MovedToTheNeighbour,
                                                   false},
                                         PressCase{"ReleasedOutside", Between::MovedOutside, false},
                                         PressCase{"PressedOneFreed", Between::PressedOneFreed, false},
                                         PressCase{"CaptureTaken", Between::CaptureTaken, false}),
                         CaseName());

struct RedrawCase {
  const char* name;
  std::function<TControl*(TForm&)> change;
  bool redrawn;
};
void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.name; }

class PaintedRedraw : public Painting, public testing::WithParamInterface<RedrawCase> {};

// Each change that shows asks for the control's redraw; one that changes nothing shows asks none.
TEST_P(PaintedRedraw, ASetterThatChangesWhatShowsAsksForARedraw) {
  TakeRedraws();
  TControl* changed = GetParam().change(form_);
  const std::vector<const TControl*> redraws = TakeRedraws();
  EXPECT_EQ(std::count(redraws.begin(), redraws.end(), changed) > 0, GetParam().redrawn);
}

template <class Control>
std::function<TControl*(TForm&)> Changing(std::function<void(Control&)> change,
                                          std::function<void(Control&)> before = {}) {
  return [change, before](TForm& form) -> TControl* {
    auto* control = new Control(&form);
    if (before) before(*control);
    TakeRedraws();
    change(*control);
    return control;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Painting, PaintedRedraw,
    testing::Values(
        RedrawCase{"Caption", Changing<TLabel>([](TLabel& l) { l.SetCaption("Koniec"); }), true},
        RedrawCase{"FontColour", Changing<TLabel>([](TLabel& l) { l.SetFontColor(clRed); }), true},
        RedrawCase{"TheSameFontColour", Changing<TLabel>([](TLabel& l) { l.SetFontColor(clBlack); }), false},
        RedrawCase{"PictureFile", Changing<TImage>([](TImage& i) { i.SetPictureFile(":/pictures/k3.bmp"); }),
                   true},
        RedrawCase{"TheSamePictureAssigned",
                   Changing<TImage>([](TImage& i) { i.AssignPicture(i); },
                                    [](TImage& i) { i.SetPictureFile(":/pictures/k3.bmp"); }),
                   false},
        RedrawCase{"BrushColour", Changing<TShape>([](TShape& s) { s.SetBrushColor(clRed); }), true},
        RedrawCase{"BrushStyle", Changing<TShape>([](TShape& s) { s.SetBrushStyle(TShape::bsClear); }), true},
        RedrawCase{"PenColour", Changing<TShape>([](TShape& s) { s.SetPenColor(clRed); }), true},
        RedrawCase{"PenStyle", Changing<TShape>([](TShape& s) { s.SetPenStyle(TShape::psClear); }), true},
        RedrawCase{"Shape", Changing<TShape>([](TShape& s) { s.SetShape(TShape::stCircle); }), true}),
    CaseName());

}  // namespace
