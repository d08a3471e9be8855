// The web front end's forms: each an element of the page with its canvas; a modal one keeps the loop
// (Application.cpp) running inside ShowModal until it closes, and the others are inert meanwhile. The
// page places the windows itself (the main one centred, the others over it), so TForm::FirstPlace and
// its ScreenWorkArea and FrameRect are not used here.

#include <utility>

#include "Delivery.h"
#include "Guarded.h"
#include "Native.h"
#include "Page.h"
#include "frontend/FormWindow.h"
#include "frontend/Widgets.h"

void PumpEvents();

namespace {

// The virtual key code of Tab, which the game itself never needs.
constexpr int vkTab = 0x09;

}  // namespace

namespace {

TForm* active = nullptr;

// The page's focus where the layer's is: a windowed control's element, else the form's own.
void FocusElement(TForm& form, TControl* control) {
  zw_focus(control != nullptr && control->native().id != 0 ? control->native().id : form.native().id);
}

}  // namespace

TControl::Native* frontend::MakeWidget(TForm& form) { return new TForm::Native(form); }

TForm::Native::Native(TForm& control) : TControl::Native(control, kFormElement), form(control) {}

void ShowFormWindow(TForm& form, bool modal) {
  for (TControl* child : form.Children())
    if (auto* label = dynamic_cast<TLabel*>(child)) label->Settle();
  zw_form_show(form.native().id, modal ? 1 : 0);
  NativeOf(form).Dirty();
  active = &form;
}

void HideFormWindow(TForm& form) {
  zw_form_hide(form.native().id);
  if (active == &form) active = nullptr;
}

void EnableFormWindow(TForm& form, bool enabled) { zw_form_inert(form.native().id, enabled ? 0 : 1); }

void FocusInForm(TForm& form, TControl* control) { NativeOf(form).MoveFocus(control); }

TControl* FocusedControl(const TForm& form) { return NativeOf(form).focus; }

TForm* ActiveForm() { return active; }

void ActivateForm(TForm& form) {
  active = &form;
  FocusElement(form, NativeOf(form).focus);
}

void RunModalLoop(TForm& form) {
  TForm::Native& native = NativeOf(form);
  native.modalLoop = true;
  while (native.modalLoop && form.Showing() && !Application->native().quit) PumpEvents();
  native.modalLoop = false;
}

void EndModalLoop(TForm& form) { NativeOf(form).modalLoop = false; }

void CloseMessageBoxes() { zw_boxes_close(); }

void TForm::Native::Forget(TControl& control) {
  if (focus == &control) MoveFocus(nullptr);
}

void TForm::Native::MoveFocus(TControl* control) {
  if (freeing) return;
  FocusElement(form, control);
  if (control == focus) return;
  TControl* before = std::exchange(focus, control);
  if (before != nullptr && before->native().id == 0) Invalidate(*before);
  if (control != nullptr && control->native().id == 0) Invalidate(*control);
  if (form.OnFocusChange) Guarded([this] { form.OnFocusChange(&form); });
}

void TForm::Native::PointerDown() {
  TImage::HideHint();
  if (form.OnPointerDown) Guarded([this] { form.OnPointerDown(&form); });
}

void TForm::Native::KeyDown(int key, bool back, TControl* fromWidget) {
  if (!form.EnabledWithParents()) return;
  const Delivery event;
  if (fromWidget != nullptr && fromWidget != focus) MoveFocus(fromWidget);
  if (focus != nullptr && key != vkTab && focus->native().UsesKey(key)) {
    focus->native().KeyPressed(key);
    return;
  }
  int Key = key;
  if ((form.KeyPreview() || focus == nullptr) && form.OnKeyDown)
    Guarded([this, &Key] { form.OnKeyDown(&form, Key); });
  if (Key != vkTab) return;
  if (TControl* next = form.NextTabStop(focus, back)) MoveFocus(next);
}
