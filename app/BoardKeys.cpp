#include "BoardKeys.h"

#include <algorithm>

#include "Accessibility.h"
#include "Unit1.h"

namespace {

constexpr int kRingMargin = 2;  // the ring stands this far outside the ball

}  // namespace

BoardKeys::BoardKeys(TForm1& form) : form_(form), ring_(new TShape(form.Panel2)) {
  // A thin dark circle around a ball; the mouse goes through it, and readers hear the balls, not the ring.
  ring_->SetShape(TShape::stCircle);
  ring_->SetBrushStyle(TShape::bsClear);
  ring_->SetPenColor(RGBColor(32, 32, 32));
  ring_->SetHitTest(false);
  ring_->SetAccessibleHidden(true);
  ring_->SetBounds(0, 0, kBallSize + 2 * kRingMargin, kBallSize + 2 * kRingMargin);
  ring_->SetVisible(false);
}

bool BoardKeys::RingShown() const { return ring_->Visible(); }

bool BoardKeys::CommandFocused() const {
  const TObject* focused = form_.ActiveControl();
  if (focused == nullptr) return false;
  for (const TImage* command : {form_.k5, form_.k3, form_.kr, form_.k2, form_.Image1})
    if (focused == command) return true;
  return false;
}

void BoardKeys::PointerDown() { HideRing(); }

void BoardKeys::HideRing() {
  // Each press of the mouse comes here: a hidden ring is not drawn away again.
  if (RingShown()) ring_->SetVisible(false);
  TImage::HideHint();
}

void BoardKeys::FocusChanged() {
  if (form_.ActiveControl() != nullptr) HideRing();
}

void BoardKeys::BackToBoard() {
  form_.FocusForm();
  MoveRing();
}

void BoardKeys::MoveRing() {
  const BallPlacement place = BoardGame::PlacementOf(row_, col_);
  ring_->SetBounds(place.Left - kRingMargin, place.Top - kRingMargin, place.Width + 2 * kRingMargin,
                   place.Height + 2 * kRingMargin);
  ring_->SetVisible(true);
  if (TBallImage* view = form_.BallAt(row_, col_)) NotifyAccessibleFocus(*view);
}

void BoardKeys::ClickUnderRing() {
  // A ball under the instructions cannot be clicked, nor an empty position.
  TBallImage* view = form_.BallAt(row_, col_);
  if (view == nullptr || !view->Visible() ||
      (form_.Memo1->Visible() && view->BoundsRect().Intersects(form_.Memo1->BoundsRect())))
    return;
  view->Click();
  if (form_.game.Board[row_][col_].Selected != 0 && view->Visible()) view->PopUpHint();
}

void BoardKeys::KeyDown(int& Key) {
  const bool instructions = form_.Memo1->Visible();
  const bool arrow = Key == vkUp || Key == vkDown || Key == vkLeft || Key == vkRight;
  // The points shown for the last group go at the next key, as a hover's go when the mouse moves on.
  TImage::HideHint();
  // A command that Tab gave the keyboard gives it back to the board: the ring shows where it was.
  if (CommandFocused() && (arrow || Key == vkEscape)) {
    BackToBoard();
    Key = 0;
    return;
  }
  switch (Key) {
    case vkUp:
    case vkDown:
    case vkLeft:
    case vkRight:
      // The first press only shows where the focus is.
      if (RingShown()) {
        row_ = std::clamp(row_ + (Key == vkDown) - (Key == vkUp), 0, kRows - 1);
        col_ = std::clamp(col_ + (Key == vkRight) - (Key == vkLeft), 0, kCols - 1);
      }
      MoveRing();
      break;
    case vkSpace:
    case vkReturn:
      MoveRing();
      ClickUnderRing();
      break;
    case 'N':
      form_.Label7->Click();
      break;
    case 'R':
      form_.Label12->Click();
      break;
    case 'I':
      form_.Label11->Click();
      break;
    case vkEscape:
      if (!instructions) return;
      form_.OK->Click();
      break;
    default:
      return;
  }
  Key = 0;
}
