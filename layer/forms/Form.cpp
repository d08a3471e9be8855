#include "Form.h"

#include <algorithm>

#include "frontend/FormWindow.h"

bool TForm::TakesKeyboard(const TControl& control) {
  return control.VisibleWithParents() && control.EnabledWithParents();
}

TControl* TForm::NextTabStop(const TControl* from, bool back) const {
  const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  // From outside the order, forward starts before its first control, back after its last.
  std::ptrdiff_t index = at != tabOrder_.end() ? at - tabOrder_.begin() : (back ? count : -1);
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    index = (index + (back ? count - 1 : 1)) % count;
    if (TControl* control = tabOrder_[static_cast<std::size_t>(index)]; TakesKeyboard(*control))
      return control;
  }
  return nullptr;
}

TControl* TForm::FirstFocus() const { return keyPreview_ ? nullptr : NextTabStop(nullptr, false); }

void TForm::FocusForm() { FocusInForm(*this, nullptr); }
