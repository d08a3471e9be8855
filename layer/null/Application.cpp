#include <algorithm>
#include <utility>

#include "Dialogs.h"
#include "Driving.h"
#include "Guarded.h"
#include "Native.h"

void TApplication::NativeDeleter::operator()(Native* native) const { delete native; }

TApplication::TApplication(int&, char**) : native_(new Native) { Application = this; }

TApplication::~TApplication() {
  while (!forms_.empty()) delete forms_.back();
  Application = nullptr;
}

void TApplication::Initialize() {}
void TApplication::SetIdentity(const std::string&, const std::string&, const std::string&) {}
void TApplication::Terminate() { Quit(0); }

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  MakeLaterForms();
  if (!native_->quit && native_->session) Guarded(std::exchange(native_->session, nullptr));
  return failed_ ? 1 : native_->exitCode;
}

void TApplication::ShowException(const std::exception& error) { ShowMessageBox(error.what(), Title); }

void SetSession(std::function<void()> session) { Application->native().session = std::move(session); }

void Quit(int status) {
  TApplication::Native& native = Application->native();
  if (native.quit) return;
  native.quit = true;
  native.exitCode = status;
}

bool Terminated() { return Application->native().quit; }
