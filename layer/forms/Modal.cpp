// Showing and closing forms, and the modal stack, the same on every front end; frontend/FormWindow.h
// is the windows' part.

#include <algorithm>

#include "Application.h"
#include "Form.h"
#include "Guarded.h"
#include "frontend/FormWindow.h"

void TForm::Show() { Open(false); }

void TForm::Open(bool modal) {
  showing_ = true;
  closing_ = false;
  visible_ = true;
  ShowFormWindow(*this, modal);
  // A form without a first control and without KeyPreview leaves the keyboard to the system's choice.
  if (TControl* first = FirstFocus())
    FocusInForm(*this, first);
  else if (keyPreview_)
    FocusInForm(*this, nullptr);
}

int TForm::ShowModal() {
  TForm* before = ActiveForm();
  if (Application != nullptr) Application->BeginModal(this);
  Open(true);
  RunModalLoop(*this);
  // The program is ending: the form closes as its close box would close it.
  if (showing_) Close();
  if (before == nullptr && Application != nullptr) before = Application->MainForm();
  if (before != nullptr && before->Showing()) ActivateForm(*before);
  return 0;
}

void TForm::Close() {
  if (closing_) return;
  closing_ = true;
  Guarded([this] {
    if (OnClose) OnClose(this);
  });
  const bool wasShowing = showing_;
  showing_ = false;
  visible_ = false;
  // The other forms take input again before this one goes, so that the keyboard returns to its owner.
  if (Application != nullptr) Application->EndModal(this);
  if (wasShowing) HideFormWindow(*this);
  EndModalLoop(*this);
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TApplication::BeginModal(TForm* form) {
  ModalForm entry{form, {}};
  for (TForm* other : forms_) {
    const bool blocked = std::any_of(modal_.begin(), modal_.end(), [other](const ModalForm& below) {
      return std::find(below.blocked.begin(), below.blocked.end(), other) != below.blocked.end();
    });
    if (other == form || blocked || !other->Enabled()) continue;
    EnableFormWindow(*other, false);
    entry.blocked.push_back(other);
  }
  modal_.push_back(entry);
}

void TApplication::EndModal(TForm* form) {
  const auto at = std::find_if(modal_.begin(), modal_.end(),
                               [form](const ModalForm& entry) { return entry.form == form; });
  if (at == modal_.end()) return;
  const std::vector<TForm*> blocked = at->blocked;
  modal_.erase(at);
  for (TForm* other : blocked) EnableFormWindow(*other, true);
}

void TApplication::Forget(TForm* form) {
  // A modal form freed while it shows gives the others their input back.
  EndModal(form);
  for (ModalForm& entry : modal_) std::erase(entry.blocked, form);
  std::erase(forms_, form);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::CloseForSystem() {
  CloseMessageBoxes();
  while (!modal_.empty()) {
    TForm* asked = modal_.back().form;
    Guarded([asked] { asked->StopRequested(); });
    // A form that stays open keeps the program from closing the ones below it.
    if (!modal_.empty() && modal_.back().form == asked) break;
  }
  if (mainForm_ != nullptr) mainForm_->Close();
}
