#include "Image.h"

#include <utility>

#include "Guarded.h"
#include "Painting.h"
#include "frontend/Canvas.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

// What every front end shares of a hint popped up without the mouse: which view's it is, and when it goes.
namespace {

TImage* popped = nullptr;

}  // namespace

TImage::TImage(TControl* parent) : TControl(parent) { Attach(frontend::Make(*this)); }

TImage::~TImage() {
  if (popped == this) HideHint();
  ForgetPainted(*this);
}

void TImage::PopUpHint() {
  HideHint();
  if (!showHint_ || hint_.empty() || !VisibleWithParents()) return;
  popped = this;
  frontend::Apply(*this, Aspect::kHintShown);
}

void TImage::HideHint() {
  if (TImage* image = std::exchange(popped, nullptr)) frontend::Apply(*image, Aspect::kHintShown);
}

const TImage* TImage::HintPoppedUp() { return popped; }

// A popped-up hint that no longer says what the view would earn goes, as a hover's would not stay.
void TImage::HintChanged(const std::string& before) {
  if (popped == this && hint_ != before) HideHint();
}

void TImage::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  const std::string before = std::exchange(hint_, hint);
  Tell(Aspect::kHint);
  HintChanged(before);
}

void TImage::SetShowHint(bool show) {
  showHint_ = show;
  Tell(Aspect::kHint);
}

void TImage::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  Tell(Aspect::kTabStop);
}

void TImage::AssignPicture(const TImage& source) {
  if (pictureFile_ == source.pictureFile_) return;
  pictureFile_ = source.pictureFile_;
  Tell(Aspect::kPicture);
}

void TImage::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}
