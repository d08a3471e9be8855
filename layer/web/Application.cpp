// The web front end's application and loop: the page queues the player's input (page.js) and wakes the
// program, which runs it here, repaints what changed and sleeps again (Asyncify), so that ShowModal
// runs a loop of its own inside the handler that opened the form, as on the desktop.

#include <string>

#include "Delivery.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "Native.h"
#include "Page.h"
#include "Painting.h"
#include "frontend/FormWindow.h"
#include "frontend/Loop.h"
#include "frontend/Widgets.h"

void MirrorWaiting();
void MirrorPress(long id);

namespace {

// What the hint on the screen shows, so that a hover shows it once.
struct ShownHint {
  int container = 0;
  TRect place;
  std::string text;
  bool operator==(const ShownHint&) const = default;
};
ShownHint hovered;
// A tap's view's hint as it was before the tap: the tap shows it beside the view when it changed.
std::string tappedHint;

void ShowHint(const TControl& container, const TImage* view) {
  ShownHint hint;
  if (view != nullptr) hint = {container.native().id, view->BoundsRect(), view->Hint()};
  if (hint == hovered) return;
  hovered = hint;
  if (view == nullptr)
    zw_hint_hide();
  else
    zw_hint_show(hint.container, hint.place.Left, hint.place.Top, hint.place.Width, hint.place.Height,
                 hint.text.c_str());
}

template <class Control>
Control* ElementControl(int id) {
  return dynamic_cast<Control*>(ControlOfElement(id));
}

void Pointer(const PageEvent& event) {
  auto* form = ElementControl<TForm>(event.form);
  TControl* container = ControlOfElement(event.target);
  if (form == nullptr || !form->EnabledWithParents()) return;
  const Delivery delivery;
  switch (event.type) {
    case kPointerDown:
      // A press ends the hover's hint, as a tooltip goes; the next move shows one again.
      hovered = {};
      zw_hint_hide();
      NativeOf(*form).PointerDown();
      if (container == nullptr) break;
      PressPainted(*container, event.x, event.y);
      if (const TImage* view = HintViewAt(*container, event.x, event.y)) tappedHint = view->Hint();
      break;
    case kPointerUp: {
      if (container == nullptr) break;
      if (TControl* clicked = ReleasePainted(*container, event.x, event.y)) ClickPainted(*clicked);
      const TImage* view = HintViewAt(*container, event.x, event.y);
      if (event.touch != 0 && view != nullptr && view->Hint() != tappedHint) ShowHint(*container, view);
      tappedHint.clear();
      break;
    }
    case kPointerMove:
      if (container != nullptr && event.touch == 0)
        ShowHint(*container, HintViewAt(*container, event.x, event.y));
      break;
    default:
      break;
  }
}

void Dispatch(const PageEvent& event) {
  switch (event.type) {
    case kPointerDown:
    case kPointerUp:
    case kPointerMove:
      Pointer(event);
      break;
    case kPointerLeave:
      CancelPress();
      if (hovered.container != 0) ShowHint(*ControlOfElement(hovered.container), nullptr);
      break;
    case kKeyDown:
      if (auto* form = ElementControl<TForm>(event.form))
        NativeOf(*form).KeyDown(event.key, event.shift != 0, ControlOfElement(event.target));
      break;
    case kButtonClick:
      if (auto* button = ElementControl<TButton>(event.target);
          button != nullptr && button->EnabledWithParents()) {
        const Delivery delivery;
        button->Click();
      }
      break;
    case kTextInput:
      if (auto* edit = ElementControl<TEdit>(event.target)) {
        std::u16string text(static_cast<std::size_t>(zw_event_text(nullptr, 0)), u'\0');
        zw_event_text(text.data(), static_cast<int>(text.size()));
        const FittedEntry fitted = frontend::Entered(*edit, text);
        if (fitted.text != text)
          zw_set_entry(edit->native().id, fitted.text.data(), static_cast<int>(fitted.text.size()),
                       static_cast<int>(fitted.caret));
      }
      break;
    case kFocusIn:
      if (auto* form = ElementControl<TForm>(event.target)) {
        ActivateForm(*form);
        TControl* focus = NativeOf(*form).focus;
        if (focus != nullptr && focus->native().id != 0) NativeOf(*form).MoveFocus(nullptr);
      } else if (TControl* control = ControlOfElement(event.target); control != nullptr && control->Form()) {
        TForm* owner = control->Form();
        if (ActiveForm() != owner) ActivateForm(*owner);
        NativeOf(*owner).MoveFocus(control);
      }
      break;
    case kCloseBox:
      if (auto* form = ElementControl<TForm>(event.target); form != nullptr && form->EnabledWithParents()) {
        const Delivery delivery;
        form->Close();
      }
      break;
    case kStopRequest:
      Application->CloseForSystem();
      break;
    case kPress:
      MirrorPress(event.target);
      break;
    case kRatioChange:
      DirtyAll();
      break;
    default:
      break;
  }
}

}  // namespace

// One turn of the loop: what changed drawn and mirrored, then the player's input, once the page has some.
void PumpEvents() {
  PaintWaiting();
  MirrorWaiting();
  zw_wait();
  PageEvent event{};
  while (!Application->native().quit && zw_next_event(&event) != 0) {
    Dispatch(event);
    RunLaterActions();
  }
}

void TApplication::NativeDeleter::operator()(Native* native) const {
  delete native;
  zw_ended();
}

TApplication::Native* frontend::StartApplication(TApplication&, int&, char**) {
  return new TApplication::Native;
}

void frontend::PrepareApplication() {}

// The page has the game's icon and its name already.
void TApplication::SetIdentity(const std::string&, const std::string&, const std::string&) {}

void frontend::QuitLoop() { Application->native().quit = true; }

int frontend::RunLoop(TApplication& application) {
  PaintWaiting();
  application.MakeLaterForms();
  while (!application.native().quit) PumpEvents();
  return application.native().exitCode;
}

void TApplication::ShowException(const std::exception& error) { ShowMessageBox(error.what(), Title); }
