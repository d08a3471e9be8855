#include "Control.h"

#include <algorithm>

#include "Form.h"
#include "Guarded.h"

TControl::TControl(TControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  // Top first; each child leaves the list as it goes.
  while (!children_.empty()) delete children_.back();
  if (parent_ != nullptr) parent_->Forget(this);
}

void TControl::Forget(TControl* child) {
  std::erase(children_, child);
  if (TForm* form = Form()) form->Forgotten(child);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  BoundsChanged();
}

bool TControl::VisibleWithParents() const {
  for (const TControl* control = this; control != nullptr; control = control->parent_)
    if (!control->visible_) return false;
  return true;
}

bool TControl::EnabledWithParents() const {
  for (const TControl* control = this; control != nullptr; control = control->parent_)
    if (!control->enabled_) return false;
  return true;
}

void TControl::SendToBack() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
}

std::string TControl::FontName() const {
  if (!fontName_.empty() || parent_ == nullptr) return fontName_;
  return parent_->FontName();
}

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  FontChanged();
}

int TControl::FontHeight() const {
  if (fontHeight_ != 0 || parent_ == nullptr) return fontHeight_;
  return parent_->FontHeight();
}

TForm* TControl::Form() {
  TControl* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  return dynamic_cast<TForm*>(control);
}

TControl* TControl::ControlAt(int x, int y) const {
  for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
    TControl* control = *child;
    const TRect& place = control->bounds_;
    if (!control->visible_ || !control->HitTest() || x < place.Left || y < place.Top ||
        x >= place.Left + place.Width || y >= place.Top + place.Height)
      continue;
    if (TControl* inner = control->ControlAt(x - place.Left, y - place.Top)) return inner;
    if (control->TakesMouse() || control->HasClickHandler()) return control;
  }
  return nullptr;
}

void TControl::Reparent(TControl* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void TControl::RaiseClick(const TNotifyEvent& handler) {
  const auto raise = [this, &handler] {
    Guarded([this, &handler] {
      if (handler) handler(this);
    });
  };
  if (TForm* form = Form())
    form->Deliver(raise);
  else
    raise();
}
