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

void TApplication::Forget(TForm* form) {
  std::erase(forms_, form);
  std::erase(native_->modal, form);
  std::erase(native_->disabled, form);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Native::BeginModal(TForm* form) {
  modal.push_back(form);
  for (TForm* other : Application->Forms())
    if (other != form && other->Enabled()) {
      other->SetEnabled(false);
      disabled.push_back(other);
    }
}

void TApplication::Native::EndModal(TForm* form) {
  if (std::find(modal.begin(), modal.end(), form) == modal.end()) return;
  std::erase(modal, form);
  if (!modal.empty()) return;
  for (TForm* other : std::exchange(disabled, {})) other->SetEnabled(true);
}

void TApplication::CloseForSystem() {
  while (!native_->modal.empty()) {
    TForm* asked = native_->modal.back();
    Guarded([asked] { asked->StopRequested(); });
    if (!native_->modal.empty() && native_->modal.back() == asked) break;
  }
  if (mainForm_ != nullptr) mainForm_->Close();
}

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

void NotifyAccessibleNameChanged(TControl&) {}
void NotifyAccessibleDescriptionChanged(TControl&) {}
void NotifyAccessibleFocus(TControl&) {}
