// Which of the controls that overlap is drawn and takes the click, whether each is painted (a label, an
// image, a shape) or has a window of its own (a memo, a button), in the arrangements of the game's
// windows: captions over their commands' pictures, the commands on their white backings, the
// instructions brought over the board's balls with their button inside them. The game lays no painted
// control over a memo or a button, and no case here does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FormPicture.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

namespace conformance {
namespace {

enum class Kind {
  Picture,  // the suite's picture, in blue
  Caption,  // a red bold caption "MMMM"
  Backing,  // an amber shape without an outline
  Memo,
  Button,
  ButtonInTheMemo,  // its place counts from the memo's corner
};

struct Piece {
  Kind kind;
  TRect bounds;
  // Hidden and disabled until the form is shown, as the instructions are.
  bool shownLater = false;
  // A picture that Tab gives the keyboard, as it does a command's.
  bool focused = false;
};

enum class Then { Nothing, RaiseTheFirst, LowerTheLast };

constexpr int kNone = -1;

struct StackCase {
  const char* name;
  std::vector<Piece> pieces;  // made in this order, each above the ones before
  Then then;                  // before the form is shown
  TRect probe;                // clicked in its middle and looked at whole
  int clicked;                // the piece that takes the click, or kNone
  int seen;                   // a painted piece whose colour shows in the probe, or kNone
  int covered;                // a painted piece whose colour does not show there, or kNone
};
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

const TColor kCaption = clRed;
const TColor kBacking = RGBColor(255, 200, 0);

class Stacking : public OnAForm, public testing::WithParamInterface<StackCase> {
 protected:
  TControl* Make(const Piece& piece, const std::string& name) {
    const TRect& place = piece.bounds;
    TControl* made = nullptr;
    switch (piece.kind) {
      case Kind::Picture: {
        auto* image = new TImage(form_.get());
        image->SetBounds(place.Left, place.Top, place.Width, place.Height);
        driver::LoadProbePicture(*image);
        image->OnClick = clicks_.Of(name);
        if (piece.focused) {
          image->SetTabStop(true);
          form_->SetTabOrder({image});
        }
        made = image;
        break;
      }
      case Kind::Caption: {
        auto* label = new TLabel(form_.get());
        label->SetAutoSize(false);
        label->SetBounds(place.Left, place.Top, place.Width, place.Height);
        label->SetFontHeight(-20);
        label->SetFontBold(true);
        label->SetFontColor(kCaption);
        label->SetCaption("MMMM");
        label->OnClick = clicks_.Of(name);
        made = label;
        break;
      }
      case Kind::Backing: {
        auto* shape = new TShape(form_.get());
        shape->SetBounds(place.Left, place.Top, place.Width, place.Height);
        shape->SetBrushColor(kBacking);
        shape->SetPenStyle(TShape::psClear);
        made = shape;
        break;
      }
      case Kind::Memo:
        memo_ = new TMemo(form_.get());
        memo_->SetBounds(place.Left, place.Top, place.Width, place.Height);
        memo_->SetText("Kliknij w grupę\nkolorowych kulek");
        made = memo_;
        break;
      case Kind::Button:
      case Kind::ButtonInTheMemo: {
        auto* button = new TButton(form_.get());
        if (piece.kind == Kind::ButtonInTheMemo) button->SetParent(memo_);
        button->SetBounds(place.Left, place.Top, place.Width, place.Height);
        button->SetCaption("OK");
        button->OnClick = clicks_.Of(name);
        made = button;
        break;
      }
    }
    if (piece.shownLater) {
      made->SetEnabled(false);
      made->SetVisible(false);
    }
    return made;
  }

  Clicks clicks_;
  TMemo* memo_ = nullptr;
};

// What the piece's colour is, for the painted ones.
bool LikeThePiece(Kind kind, TColor pixel) {
  switch (kind) {
    case Kind::Picture:
      return LikeTheProbe(pixel);
    case Kind::Caption:
      return Like(pixel, kCaption, 40);
    case Kind::Backing:
      return Like(pixel, kBacking, 40);
    default:
      return false;
  }
}

// The later control lies above, and what lies above is what is seen and what takes the click, until
// one is brought to the front or sent to the back.
TEST_P(Stacking, WhatLiesAboveIsSeenAndTakesTheClick) {
  const StackCase& c = GetParam();
  std::vector<TControl*> made;
  for (std::size_t i = 0; i < c.pieces.size(); ++i) made.push_back(Make(c.pieces[i], std::to_string(i)));
  if (c.then == Then::RaiseTheFirst) made.front()->BringToFront();
  if (c.then == Then::LowerTheLast) made.back()->SendToBack();
  driver::Show(*form_);
  for (std::size_t i = 0; i < c.pieces.size(); ++i)
    if (c.pieces[i].focused) {
      driver::PressKey(*form_, driver::kTab);
      ASSERT_EQ(form_->ActiveControl(), made[i]);
    }
  for (std::size_t i = 0; i < c.pieces.size(); ++i)
    if (c.pieces[i].shownLater) {
      made[i]->SetEnabled(true);
      made[i]->SetVisible(true);
    }
  if (driver::kScreen) {
    const FormPicture picture(*form_);
    if (c.seen != kNone) {
      const Kind kind = c.pieces[static_cast<std::size_t>(c.seen)].kind;
      const int like = picture.Count(c.probe, [kind](TColor pixel) { return LikeThePiece(kind, pixel); });
      // A caption's strokes cover a part of it; a picture or a backing all that is not covered.
      EXPECT_GE(like, kind == Kind::Caption ? 10 : picture.Size(c.probe) / 2) << "the piece above not seen";
    }
    if (c.covered != kNone) {
      const Kind kind = c.pieces[static_cast<std::size_t>(c.covered)].kind;
      EXPECT_EQ(picture.Count(c.probe, [kind](TColor pixel) { return LikeThePiece(kind, pixel); }), 0)
          << "the piece below shows through";
    }
  }
  driver::ClickAt(*form_, c.probe.Left + c.probe.Width / 2, c.probe.Top + c.probe.Height / 2);
  EXPECT_EQ(clicks_.heard, c.clicked == kNone ? std::vector<std::string>{}
                                              : std::vector<std::string>{std::to_string(c.clicked)});
}

const Piece kCommand{Kind::Picture, {50, 50, 30, 20}};
const TRect kOnTheCommand{50, 50, 30, 20};
// The instructions over the board: the memo made first with its button, the balls after it, and the
// memo brought to the front; it is shown later.
const std::vector<Piece> kInstructionsOverTheBoard{
    {Kind::Memo, {30, 30, 150, 100}, true},
    {Kind::ButtonInTheMemo, {60, 60, 75, 25}, true},
    {Kind::Picture, {50, 40, 30, 20}},    // a ball under the instructions
    {Kind::Picture, {200, 60, 30, 20}},   // a ball beside them
    {Kind::Picture, {100, 95, 30, 20}}};  // a ball under their button

INSTANTIATE_TEST_SUITE_P(
    Conformance, Stacking,
    testing::Values(
        StackCase{"CaptionOverItsCommand",
                  {kCommand, {Kind::Caption, {40, 45, 60, 30}}},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  1,
                  kNone},
        StackCase{"CommandOverACaption",
                  {{Kind::Caption, {40, 45, 60, 30}}, kCommand},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  1,
                  0},
        StackCase{"CommandOnItsBacking",
                  {{Kind::Backing, {20, 20, 120, 80}}, kCommand},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  1,
                  0},
        StackCase{"BackingBesideItsCommand",
                  {{Kind::Backing, {20, 20, 120, 80}}, kCommand},
                  Then::Nothing,
                  {24, 24, 20, 20},
                  kNone,
                  0,
                  1},
        StackCase{"BallUnderTheInstructions",
                  kInstructionsOverTheBoard,
                  Then::RaiseTheFirst,
                  {50, 40, 30, 20},
                  kNone,
                  kNone,
                  2},
        StackCase{"BallBesideTheInstructions",
                  kInstructionsOverTheBoard,
                  Then::RaiseTheFirst,
                  {200, 60, 30, 20},
                  3,
                  3,
                  kNone},
        StackCase{"BallUnderTheInstructionsButton",
                  kInstructionsOverTheBoard,
                  Then::RaiseTheFirst,
                  {100, 95, 30, 15},
                  1,
                  kNone,
                  4},
        StackCase{"CaptionOverACommandWithTheKeyboard",
                  {{Kind::Picture, {50, 50, 30, 20}, false, true}, {Kind::Caption, {40, 45, 60, 30}}},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  1,
                  kNone},
        StackCase{"CommandWithTheKeyboardOverACaption",
                  {{Kind::Caption, {40, 45, 60, 30}}, {Kind::Picture, {50, 50, 30, 20}, false, true}},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  1,
                  0},
        StackCase{"CaptionBelowAButton",
                  {{Kind::Caption, {60, 50, 60, 30}}, {Kind::Button, {40, 40, 100, 40}}},
                  Then::Nothing,
                  {60, 50, 40, 20},
                  1,
                  kNone,
                  0},
        StackCase{"ButtonOverACommand",
                  {kCommand, {Kind::Button, {40, 40, 100, 40}}},
                  Then::Nothing,
                  kOnTheCommand,
                  1,
                  kNone,
                  0},
        StackCase{"CaptionBroughtToTheFront",
                  {{Kind::Caption, {40, 45, 60, 30}}, kCommand},
                  Then::RaiseTheFirst,
                  kOnTheCommand,
                  0,
                  0,
                  kNone},
        StackCase{"BackingSentToTheBack",
                  {kCommand, {Kind::Backing, {20, 20, 120, 80}}},
                  Then::LowerTheLast,
                  kOnTheCommand,
                  0,
                  0,
                  1}),
    CaseName());

}  // namespace
}  // namespace conformance
