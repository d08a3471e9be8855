/*
 * Keeps a form's state and routes its window's events. A setter stores its value, then tells the
 * front end which aspect changed. Keys, presses and focus moves come in from the front end and
 * reach the form's handlers through Guarded, so an exception in a handler does not leave these
 * methods. The tab order holds bare pointers, so a control that is freed has to leave it through
 * Forgotten.
 */
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "Delivery.h"
#include "Guarded.h"
#include "Image.h"
#include "frontend/FormWindow.h"
#include "frontend/Widgets.h"

using frontend::Aspect;

TForm::TForm(TForm* Owner) : TControl(nullptr), owner_(Owner) {
  Attach(frontend::Make(*this));
  if (Application != nullptr) Application->Adopt(this);
}

TForm::~TForm() {
  // The form's own part is gone: no event of it runs while its controls are freed.
  OnFocusChange = nullptr;
  // This also ends a modal run of the form: the windows it blocked take input again before the
  // front end hears of the freeing.
  if (Application != nullptr) Application->Forget(this);
  Tell(Aspect::kFreeing);
  tabOrder_.clear();
  // Its released controls go with it.
  NoLongerReleased(*this);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  Tell(Aspect::kCaption);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Tell(Aspect::kBorderStyle);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  Tell(Aspect::kColor);
}

void TForm::SetClientSize(int width, int height) {
  bounds_.Width = width;
  bounds_.Height = height;
  Tell(Aspect::kClientSize);
}

void TForm::SetKeyPreview(bool preview) {
  keyPreview_ = preview;
  Tell(Aspect::kKeyPreview);
}

void TForm::SetTabOrder(const std::vector<TControl*>& order) {
  tabOrder_ = order;
  Tell(Aspect::kTabOrder);
}

bool TForm::PreviewKey(int key, const TControl* focused, bool usedByFocus) {
  if (!OnKeyDown || usedByFocus || (focused != nullptr && !keyPreview_)) return false;
  int Key = key;
  // The handler gets the local copy by reference; a 0 set before an exception still counts as
  // taken.
  Guarded([this, &Key] { OnKeyDown(this, Key); });
  return Key == 0;
}

void TForm::PointerPressed() {
  TImage::HideHint();
  if (OnPointerDown) Guarded([this] { OnPointerDown(this); });
}

void TForm::FocusMoved() {
  if (OnFocusChange) Guarded([this] { OnFocusChange(this); });
}

TObject* TForm::ActiveControl() const { return FocusedControl(*this); }

void TForm::Forgotten(TControl* control) {
  std::erase(tabOrder_, control);
  NoLongerReleased(control);
  frontend::Apply(*control, Aspect::kLeavesForm);
}

bool TForm::TakesKeyboard(const TControl& control) {
  return control.VisibleWithParents() && control.EnabledWithParents();
}

TControl* TForm::NextTabStop(const TControl* from, bool back) const {
  const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  // From outside the order, forward starts before its first control, back after its last.
  std::ptrdiff_t index = at != tabOrder_.end() ? at - tabOrder_.begin() : (back ? count : -1);
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    // Going back adds count - 1, so the sum is never negative: of three controls, 0 leads to 2,
    // and so does the outside start 3. From a control in the order, the last step lands on itself,
    // so a lone usable one is found again.
    index = (index + (back ? count - 1 : 1)) % count;
    if (TControl* control = tabOrder_[static_cast<std::size_t>(index)]; TakesKeyboard(*control))
      return control;
  }
  return nullptr;
}

TControl* TForm::FirstFocus() const { return keyPreview_ ? nullptr : NextTabStop(nullptr, false); }

void TForm::FocusForm() { FocusInForm(*this, nullptr); }
