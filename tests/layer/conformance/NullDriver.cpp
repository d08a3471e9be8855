// The conformance suite's driver for the null front end: the form finds the control under the mouse
// and the one with the keyboard itself, a message box "is open" while its hook runs, and the session
// in place of the message loop ends with the status. Nothing is drawn: the cases that read pixels skip.

#include "AccessibleTree.h"
#include "Application.h"
#include "DialogRecord.h"
#include "Dialogs.h"
#include "Driver.h"
#include "Driving.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"

namespace driver {

TForm* NewForm(int width, int height) {
  auto* form = new TForm(nullptr);
  form->SetClientSize(width, height);
  form->SetColor(clWhite);
  return form;
}

TLabel* NewLabel(TForm& form) { return new TLabel(&form); }

TImage* NewImage(TForm& form) { return new TImage(&form); }

void LoadProbePicture(TImage& image) { image.SetPictureFile("pictures/probe.bmp"); }

void Show(TForm& form) { form.Show(); }

void ClickAt(TForm& form, int x, int y) { ::ClickAt(form, x, y); }

void PressKey(TForm& form, int key) { ::PressKey(form, key); }

bool Type(TForm&, const std::u16string&) { return false; }

bool Paste(TForm&, const std::u16string&) { return false; }

bool PastesFirstLineOnly() { return false; }

std::string HintShown(TForm&, TImage& image) { return ::HintShown(image); }

bool HintPoppedUp(TForm&, const std::string& text) { return ::PoppedUpHint() == text; }

bool NoHintPoppedUp(TForm&) { return ::PoppedUpHint().empty(); }

void WhileMessageBoxOpen(TForm&, const std::function<void()>& during) {
  SetMessageBoxHook([&during](const ShownBox&) { during(); });
  ShowMessageBox("TOP 10", "Conformance");
  ClearDialogRecord();
}

void EndLoopWith(int status) {
  SetSession([status] { Quit(status); });
}

bool SetScale(double scale) { return scale == 1.0; }

void ResetScale() {}

bool ChangeScale(TForm&, double) { return false; }

Drawing Drawn(TImage&) { return {}; }

Drawing Drawn(TLabel&) { return {}; }

Drawing Drawn(TPanel&) { return {}; }

}  // namespace driver

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

namespace driver {

Drawing DrawnForm(TForm&) { return {}; }

TRect WindowPlace(TForm&) { return {}; }

TRect ChangeScaleSuggesting(TForm&, double, int, int) { return {}; }
}  // namespace driver

// ---- screen readers: the shared tree itself
namespace driver {

namespace {

const char* RoleWord(a11y::Role role) {
  switch (role) {
    case a11y::Role::kWindow:
      return "window";
    case a11y::Role::kDialog:
      return "dialog";
    case a11y::Role::kGroup:
      return "group";
    case a11y::Role::kPushButton:
      return "button";
    case a11y::Role::kStaticText:
      return "text";
    case a11y::Role::kEditableText:
      return "editable";
    case a11y::Role::kGraphic:
      break;
  }
  return "graphic";
}

void Hear(TControl& node, int depth, std::vector<HeardNode>& heard) {
  const a11y::States states = a11y::StatesOf(node);
  heard.push_back({depth, RoleWord(a11y::RoleOf(node)), a11y::NameOf(node), states.focusable, states.focused,
                   states.invisible, states.unavailable, a11y::Pressable(node), a11y::ShortcutOf(node)});
  for (TControl* child : a11y::ChildrenOf(node)) Hear(*child, depth + 1, heard);
}

}  // namespace

std::vector<HeardNode> HeardTree(TForm& form) {
  std::vector<HeardNode> heard;
  Hear(form, 0, heard);
  return heard;
}

bool FoldsTitles() { return false; }

void WhileShownModally(TForm& form, const std::function<void()>& during) {
  SetModalHook([&during](TForm&) { during(); });
  form.ShowModal();
  SetModalHook(nullptr);
}

}  // namespace driver
