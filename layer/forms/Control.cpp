/*
 * Holds the tree of controls and the state of each. A setter stores its value first and then calls
 * Tell, which passes the change to the front end only once a native part is attached. The order of
 * children_ is the stacking order, bottom first, so moving a control in the list and telling the
 * front end belong together.
 */
#include "Control.h"

#include <algorithm>

#include "AccessibleTree.h"
#include "Form.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

TControl::TControl(TControl* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  // Top first; each child leaves the list as it goes. The native part goes last, after its children's.
  while (!children_.empty()) delete children_.back();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    // While a form's base destructor frees its children, its TForm part is already gone, so Form()
    // gives null and Forgotten is not called on it.
    if (TForm* form = parent_->Form()) form->Forgotten(this);
  }
  a11y::LeaveTree(*this);
}

void TControl::Attach(NativePart* native) { native_.reset(native); }

void TControl::MoveTo(TControl* parent) {
  // Moving to the present parent changes nothing, not even the stacking order.
  if (parent_ == parent) return;
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

// With siblings A, B, C, moving C gives C, A, B.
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

void TControl::Tell(Aspect aspect) {
  if (native_ != nullptr) frontend::Apply(*this, aspect);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  Tell(Aspect::kBounds);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  Tell(Aspect::kVisible);
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Tell(Aspect::kEnabled);
}

void TControl::SetName(const std::string& name) {
  name_ = name;
  Tell(Aspect::kName);
}

// Screen readers hear of a new name, not of the same one again.
void TControl::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  Tell(Aspect::kAccessibleName);
}

void TControl::SetAccessibleHidden(bool hidden) {
  accessibleHidden_ = hidden;
  Tell(Aspect::kAccessibleHidden);
}

void TControl::SetFontName(const std::string& name) {
  fontName_ = name;
  Tell(Aspect::kFontName);
}

void TControl::SetFontBold(bool bold) {
  fontBold_ = bold;
  Tell(Aspect::kFontBold);
}

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  Tell(Aspect::kFontHeight);
}

void TControl::SendToBack() {
  // The list is reordered first, so the front end finds the new order when it is told.
  MoveToBottom();
  Tell(Aspect::kToBack);
}

void TControl::BringToFront() {
  MoveToTop();
  Tell(Aspect::kToFront);
}

void TControl::Update() { Tell(Aspect::kDrawNow); }

// One hidden container is enough to make the answer false, whatever the control's own flag says.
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

// A height of 0 means not set: with 0 here and -11 in the parent the result is -11. If no ancestor
// sets one, 0 is returned.
int TControl::FontHeight() const {
  if (fontHeight_ != 0 || parent_ == nullptr) return fontHeight_;
  return parent_->FontHeight();
}

TForm* TControl::Form() const {
  const TControl* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  // Null when the topmost control is not a form, so callers must check.
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}
