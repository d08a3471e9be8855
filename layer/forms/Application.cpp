/*
 * Carries the program from start to end: the constructor starts the front end, Run shows the main
 * form and enters the loop, and the destructor frees the forms before the native part. The first
 * adopted form becomes the main one. A failure in MakeLaterForms is remembered in failed_, which
 * turns the result of Run and Execute into 1.
 */
#include "Application.h"

#include <utility>

#include "AnsiText.h"
#include "Form.h"
#include "Guarded.h"
#include "frontend/Loop.h"
#include "frontend/Services.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) {
  Application = this;
  native_.reset(frontend::StartApplication(*this, argc, argv));
}

// The loop ends only because a form being deleted leaves forms_.
TApplication::~TApplication() {
  while (!forms_.empty()) delete forms_.back();
  native_.reset();
  Application = nullptr;
}

void TApplication::Initialize() { frontend::PrepareApplication(); }

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  const int status = frontend::RunLoop(*this);
  return failed_ ? 1 : status;
}

void TApplication::Terminate() { frontend::QuitLoop(); }

void TApplication::Adopt(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

bool TApplication::MakeLaterForms() {
  const auto makeAll = [this] {
    // The list is emptied before the first form is made, so a repeated call makes none twice.
    for (const auto& make : std::exchange(later_, {})) make();
  };
  if (Guarded(makeAll)) return true;
  failed_ = true;
  Terminate();
  return false;
}

namespace {

// A text of the program (UTF-8) for a message box, in the ANSI code page; one that is no UTF-8 is
// taken as it is.
std::string BoxText(const std::string& text) {
  const std::u16string wide = FromUtf8(text);
  return wide.empty() ? text : ToAnsi(wide);
}

}  // namespace

void TApplication::ShowException(const std::exception& error) {
  ShowMessageBox(BoxText(error.what()), BoxText(Title), TBoxKind::kError);
}

int TApplication::Execute(const std::function<void()>& entry) {
  if (!Guarded(entry)) return 1;
  return failed_ ? 1 : 0;
}
