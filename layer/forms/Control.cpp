#include "Control.h"

#include <algorithm>

#include "AccessibleTree.h"
#include "Form.h"

TControl::TControl(TControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  // Top first; each child leaves the list as it goes. The native part goes last, after its children's.
  while (!children_.empty()) delete children_.back();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    if (TForm* form = parent_->Form()) form->Forgotten(this);
  }
  a11y::LeaveTree(*this);
}

void TControl::Attach(Native* native) { native_.reset(native); }

void TControl::MoveTo(TControl* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void TControl::MoveToBottom() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  siblings.insert(siblings.begin(), this);
}

void TControl::MoveToTop() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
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

std::string TControl::FontName() const {
  if (!fontName_.empty() || parent_ == nullptr) return fontName_;
  return parent_->FontName();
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
