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

void BoardKeys::PointerDown() { ring_->SetVisible(false); }

void BoardKeys::MoveRing() {
  const BallPlacement place = BoardGame::PlacementOf(row_, col_);
  ring_->SetBounds(place.Left - kRingMargin, place.Top - kRingMargin, place.Width + 2 * kRingMargin,
                   place.Height + 2 * kRingMargin);
  ring_->SetVisible(true);
  if (TBallImage* view = form_.BallAt(row_, col_)) NotifyAccessibleFocus(*view);
}

void BoardKeys::KeyDown(int& Key) {
  const bool instructions = form_.Memo1->Visible();
  const bool arrow = Key == vkUp || Key == vkDown || Key == vkLeft || Key == vkRight;
  // A command that Tab gave the keyboard gives it back to the board: the ring shows where it was.
  if (CommandFocused() && (arrow || Key == vkEscape)) {
    form_.FocusForm();
    MoveRing();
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
      // A ball under the instructions cannot be clicked, nor an empty position.
      if (TBallImage* view = form_.BallAt(row_, col_);
          view != nullptr && view->Visible() &&
          !(instructions && view->BoundsRect().Intersects(form_.Memo1->BoundsRect())))
        view->Click();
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
