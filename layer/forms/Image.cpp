#include "Image.h"

#include <utility>

#include "Painting.h"

// What every front end shares of a hint popped up without the mouse: which view's it is, and when it goes.
namespace {

TImage* popped = nullptr;

}  // namespace

TImage::~TImage() {
  if (popped == this) HideHint();
  ForgetPainted(*this);
}

void TImage::PopUpHint() {
  HideHint();
  if (!showHint_ || hint_.empty() || !VisibleWithParents()) return;
  popped = this;
  ShowHintNatively(true);
}

void TImage::HideHint() {
  if (TImage* image = std::exchange(popped, nullptr)) image->ShowHintNatively(false);
}

const TImage* TImage::HintPoppedUp() { return popped; }

// A popped-up hint that no longer says what the view would earn goes, as a hover's would not stay.
void TImage::HintChanged(const std::string& before) {
  if (popped == this && hint_ != before) HideHint();
}
