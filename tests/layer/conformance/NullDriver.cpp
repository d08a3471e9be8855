// The conformance suite's driver for the null front end: the form finds the control under the mouse
// and the one with the keyboard itself, a message box "is open" while its hook runs, and the session
// in place of the message loop ends with the status. Nothing is drawn: the cases that read pixels skip.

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

}  // namespace driver
