#include "Application.h"

#include <algorithm>
#include <utility>

#include "Dialogs.h"
#include "Form.h"
#include "Guarded.h"

TApplication* Application = nullptr;

TApplication::TApplication(int&, char**) { Application = this; }

TApplication::~TApplication() {
  while (!forms_.empty()) delete forms_.back();
  Application = nullptr;
}

void TApplication::Adopt(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::Forget(TForm* form) {
  std::erase(forms_, form);
  std::erase(modal_, form);
  std::erase(disabled_, form);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::BeginModal(TForm* form) {
  modal_.push_back(form);
  for (TForm* other : forms_)
    if (other != form && other->Enabled()) {
      other->SetEnabled(false);
      disabled_.push_back(other);
    }
}

void TApplication::EndModal(TForm* form) {
  if (std::find(modal_.begin(), modal_.end(), form) == modal_.end()) return;
  std::erase(modal_, form);
  if (!modal_.empty()) return;
  for (TForm* other : std::exchange(disabled_, {})) other->SetEnabled(true);
}

void TApplication::CloseForSystem() {
  while (!modal_.empty()) {
    TForm* asked = modal_.back();
    Guarded([asked] { asked->StopRequested(); });
    if (!modal_.empty() && modal_.back() == asked) break;
  }
  if (mainForm_ != nullptr) mainForm_->Close();
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  MakeLaterForms();
  if (!quit_ && session_) Guarded(std::exchange(session_, nullptr));
  return failed_ ? 1 : exitCode_;
}

void TApplication::Quit(int status) {
  if (quit_) return;
  quit_ = true;
  exitCode_ = status;
}

void TApplication::MakeLaterForms() {
  try {
    for (const auto& make : std::exchange(later_, {})) make();
  } catch (const std::exception& error) {
    ShowException(error);
    failed_ = true;
    Terminate();
  } catch (...) {
    ShowException(Exception(""));
    failed_ = true;
    Terminate();
  }
}

int TApplication::Execute(const std::function<void()>& entry) {
  try {
    entry();
  } catch (const std::exception& error) {
    ShowException(error);
    return 1;
  } catch (...) {
    ShowException(Exception(""));
    return 1;
  }
  return failed_ ? 1 : 0;
}

void TApplication::ShowException(const std::exception& error) {
  MessageBoxA(nullptr, error.what(), Title.c_str(), MB_OK);
}
