#include "Delivery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Form.h"
#include "Image.h"

namespace {

int running = 0;
std::vector<TControl*> released;

}  // namespace

Delivery::Delivery() { ++running; }

Delivery::~Delivery() {
  if (--running > 0 || released.empty()) return;
  // Freeing one may release others: this one's end frees them in turn.
  const Delivery freeing;
  for (TControl* control : std::exchange(released, {})) delete control;
}

void FreeAfterEvents(TControl* control) {
  if (std::find(released.begin(), released.end(), control) == released.end()) released.push_back(control);
  if (running == 0) {
    const Delivery now;  // no event runs: freed at once
  }
}

void NoLongerReleased(const TControl* control) { std::erase(released, control); }

void NoLongerReleased(const TForm& form) {
  std::erase_if(released, [&form](TControl* control) { return control->Form() == &form; });
}

void TImage::Release() {
  SetVisible(false);
  FreeAfterEvents(this);
}
