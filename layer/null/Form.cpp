#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Delivery.h"
#include "Driving.h"
#include "Native.h"
#include "frontend/FormWindow.h"
#include "frontend/Widgets.h"

namespace {

ModalHook modalHook;

}  // namespace

// No windows: a form's window is its state, and a disabled form takes no clicks or keys.
void ShowFormWindow(TForm&, bool) {}
void HideFormWindow(TForm&) {}
void EnableFormWindow(TForm& form, bool enabled) { form.SetEnabled(enabled); }
void FocusInForm(TForm& form, TControl* control) { NativeOf(form).MoveFocus(control); }
TControl* FocusedControl(const TForm& form) { return NativeOf(form).focus; }
TForm* ActiveForm() { return nullptr; }
void ActivateForm(TForm&) {}
void EndModalLoop(TForm&) {}
void CloseMessageBoxes() {}

void RunModalLoop(TForm& form) {
  // A copy: the hook may set another one for a modal form that it opens in turn.
  const ModalHook hook = modalHook;
  if (hook) hook(form);
  if (form.Showing()) {
    form.Close();
    throw std::logic_error("the modal form \"" + form.Caption() + "\" was left open");
  }
}

void TForm::Native::Forget(TControl& control) {
  if (focus == &control) MoveFocus(nullptr);
}

// The children are freed with the form's control part; nothing is left to focus.
void TForm::Native::Freeing() { focus = nullptr; }

void TForm::Native::MoveFocus(TControl* control) {
  if (control == focus) return;
  focus = control;
  form.FocusMoved();
}

void TForm::Native::Deliver(const std::function<void()>& event) {
  const Delivery running;
  event();
}

bool TForm::Native::TabKey(bool back) {
  TControl* next = form.NextTabStop(focus, back);
  if (next == nullptr) return false;
  MoveFocus(next);
  return true;
}

void SetModalHook(ModalHook hook) { modalHook = std::move(hook); }

TControl* ClickAt(TForm& form, int x, int y) {
  if (!form.EnabledWithParents()) return nullptr;
  const Delivery event;
  form.PointerPressed();
  TControl* target = ControlAt(form, x, y);
  if (target != nullptr && target->EnabledWithParents()) target->native().Click();
  return target;
}

void PressKey(TForm& form, int key, bool back) {
  if (!form.EnabledWithParents()) return;
  TForm::Native& native = NativeOf(form);
  const Delivery event;
  const bool used = native.focus != nullptr && key != vkTab && native.focus->native().UsesKey(key);
  if (form.PreviewKey(key, native.focus, used)) return;
  if (used)
    native.focus->native().KeyPressed(key);
  else if (key == vkTab)
    native.TabKey(back);
}
