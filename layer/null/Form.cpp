#include "Form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Application.h"
#include "Guarded.h"

namespace {

TForm::ModalHook modalHook;

}  // namespace

TForm::TForm(TForm* Owner) : TControl(nullptr), owner_(Owner) {
  if (Application != nullptr) Application->Adopt(this);
}

TForm::~TForm() {
  if (Application != nullptr) Application->Forget(this);
  // The children are freed with the control below; nothing is left to release or focus.
  releasing_.clear();
  tabOrder_.clear();
  focus_ = nullptr;
}

TForm::Event::~Event() {
  if (--form_.events_ > 0) return;
  for (TControl* control : std::exchange(form_.releasing_, {})) delete control;
}

void TForm::SetClientSize(int width, int height) { SetBounds(bounds_.Left, bounds_.Top, width, height); }

void TForm::SetModalHook(ModalHook hook) { modalHook = std::move(hook); }

void TForm::Show() {
  showing_ = true;
  closing_ = false;
  SetVisible(true);
  if (!keyPreview_) FocusFirst();
}

void TForm::FocusFirst() {
  for (TControl* control : tabOrder_)
    if (control->VisibleWithParents() && control->EnabledWithParents()) {
      focus_ = control;
      return;
    }
}

int TForm::ShowModal() {
  if (Application != nullptr) Application->BeginModal(this);
  Show();
  // A copy: the hook may set another one for a modal form that it opens in turn.
  const ModalHook hook = modalHook;
  if (hook) hook(*this);
  if (showing_) {
    Close();
    throw std::logic_error("the modal form \"" + Caption() + "\" was left open");
  }
  return 0;
}

void TForm::Close() {
  if (!showing_ && closing_) return;
  closing_ = true;
  Guarded([this] {
    if (OnClose) OnClose(this);
  });
  showing_ = false;
  SetVisible(false);
  if (Application != nullptr) {
    Application->EndModal(this);
    if (Application->MainForm() == this) Application->Terminate();
  }
}

void TForm::PointerDown() {
  if (OnPointerDown) Guarded([this] { OnPointerDown(this); });
}

void TForm::Deliver(const std::function<void()>& event) {
  const Event running(*this);
  event();
}

TControl* TForm::ClickAt(int x, int y) {
  if (!EnabledWithParents()) return nullptr;
  const Event event(*this);
  PointerDown();
  TControl* target = ControlAt(x, y);
  if (target != nullptr && target->EnabledWithParents()) target->Click();
  return target;
}

void TForm::PressKey(int key, bool back) {
  if (!EnabledWithParents()) return;
  const Event event(*this);
  if (focus_ != nullptr && key != vkTab && focus_->UsesKey(key)) {
    focus_->KeyPressed(key);
    return;
  }
  int Key = key;
  if ((keyPreview_ || focus_ == nullptr) && OnKeyDown) Guarded([this, &Key] { OnKeyDown(this, Key); });
  if (Key == vkTab) TabKey(back);
}

bool TForm::TabKey(bool back) {
  std::vector<TControl*> stops;
  for (TControl* control : tabOrder_)
    if (control->VisibleWithParents() && control->EnabledWithParents()) stops.push_back(control);
  if (stops.empty()) return false;
  const auto at = std::find(stops.begin(), stops.end(), focus_);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t next = 0;
  if (at == stops.end())
    next = back ? count - 1 : 0;
  else
    next = ((at - stops.begin()) + (back ? count - 1 : 1)) % count;
  focus_ = stops[static_cast<std::size_t>(next)];
  return true;
}

void TForm::ReleaseLater(TControl* control) {
  if (std::find(releasing_.begin(), releasing_.end(), control) == releasing_.end())
    releasing_.push_back(control);
  if (events_ == 0) {
    const Event now(*this);  // no event runs: freed at once
  }
}

void TForm::Forgotten(TControl* control) {
  if (focus_ == control) focus_ = nullptr;
  std::erase(tabOrder_, control);
  std::erase(releasing_, control);
}
