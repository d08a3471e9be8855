#include "Application.h"

#include <utility>

#include "Guarded.h"

TApplication* Application = nullptr;

void TApplication::Adopt(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

bool TApplication::MakeLaterForms() {
  const auto makeAll = [this] {
    for (const auto& make : std::exchange(later_, {})) make();
  };
  if (Guarded(makeAll)) return true;
  failed_ = true;
  Terminate();
  return false;
}

int TApplication::Execute(const std::function<void()>& entry) {
  if (!Guarded(entry)) return 1;
  return failed_ ? 1 : 0;
}
