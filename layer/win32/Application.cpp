#include "Application.h"

#include <algorithm>
#include <utility>

#include "Form.h"
#include "Guarded.h"
#include "Picture.h"
#include "Window.h"

TApplication* Application = nullptr;

namespace {

constexpr UINT kStopRequest = WM_APP + 2;
HWND stopWindow = nullptr;
HANDLE stopDone = nullptr;

LRESULT CALLBACK StopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStopRequest) {
    if (Application != nullptr) Guarded([] { Application->CloseForSystem(); });
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Runs on a thread of its own: the window thread does the closing, and this waits for it, since the
// process ends when the handler returns.
BOOL WINAPI OnConsoleStop(DWORD) {
  if (stopWindow == nullptr) return FALSE;
  PostMessageW(stopWindow, kStopRequest, 0, 0);
  WaitForSingleObject(stopDone, 10000);
  return TRUE;
}

// Messages that the forms see before their controls: their keys, and Tab along their tab order.
bool PreTranslate(MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN && message.message != WM_CHAR &&
      message.message != WM_KEYUP)
    return false;
  auto* form = dynamic_cast<TForm*>(ControlOf(GetAncestor(message.hwnd, GA_ROOT)));
  if (form == nullptr) return false;
  if (message.message == WM_KEYDOWN) {
    if (form->PreviewKey(static_cast<int>(message.wParam))) return true;
    if (message.wParam == VK_TAB && form->TabKey(GetKeyState(VK_SHIFT) < 0)) return true;
  }
  return IsDialogMessageW(form->Handle(), &message) != FALSE;
}

}  // namespace

TApplication::TApplication(int&, char**) {
  Application = this;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = StopProc;
  type.hInstance = Instance();
  type.lpszClassName = L"ZelbrinStop";
  RegisterClassExW(&type);
  stopWindow =
      CreateWindowExW(0, L"ZelbrinStop", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance(), nullptr);
  stopDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleStop, TRUE);
  WatchMessageLoops();
}

TApplication::~TApplication() {
  while (!forms_.empty()) delete forms_.back();
  if (stopWindow != nullptr) DestroyWindow(std::exchange(stopWindow, nullptr));
  StopWatchingMessageLoops();
  ReleasePictures();
  Application = nullptr;
}

void TApplication::Adopt(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::Forget(TForm* form) {
  std::erase(forms_, form);
  std::erase(modal_, form);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetIdentity(const std::string&, const std::string&, const std::string&) {}

void TApplication::BeginModal(TForm* form) {
  modal_.push_back(form);
  for (TForm* other : forms_) {
    if (other != form && IsWindowEnabled(other->Handle())) {
      EnableWindow(other->Handle(), FALSE);
      disabled_.push_back(other);
    }
  }
}

void TApplication::EndModal(TForm* form) {
  if (std::find(modal_.begin(), modal_.end(), form) == modal_.end()) return;
  std::erase(modal_, form);
  if (!modal_.empty()) return;
  for (TForm* other : std::exchange(disabled_, {}))
    if (std::find(forms_.begin(), forms_.end(), other) != forms_.end()) EnableWindow(other->Handle(), TRUE);
}

void TApplication::CloseForSystem() {
  while (!modal_.empty()) {
    TForm* asked = modal_.back();
    Guarded([asked] { asked->StopRequested(); });
    if (!modal_.empty() && modal_.back() == asked) break;
  }
  if (mainForm_ != nullptr) mainForm_->Close();
  SetEvent(stopDone);
}

bool TApplication::Pump(const std::function<bool()>& done) {
  MSG message;
  while (!quit_ && !done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit_ = true;
      exitCode_ = got == 0 ? static_cast<int>(message.wParam) : 1;
      break;
    }
    // The form has seen the key here, so its controls' windows do not show it again; a loop that the
    // dispatch runs (a message box's) takes the mark away with its first message.
    MarkKeyPreviewed(true);
    const bool taken = PreTranslate(message);
    if (!taken) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MarkKeyPreviewed(false);
  }
  return !quit_;
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->Show();
  UpdateWindow(mainForm_->Handle());
  MakeLaterForms();
  Pump([] { return false; });
  SetEvent(stopDone);
  return failed_ ? 1 : exitCode_;
}

void TApplication::MakeLaterForms() {
  const auto makeAll = [this] {
    for (const auto& make : std::exchange(later_, {})) make();
  };
  if (!Guarded(makeAll)) {
    failed_ = true;
    Terminate();
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

int TApplication::Execute(const std::function<void()>& entry) {
  if (!Guarded(entry)) return 1;
  return failed_ ? 1 : 0;
}

void TApplication::ShowException(const std::exception& error) {
  MessageBoxW(nullptr, Wide(error.what()).c_str(), Wide(Title).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
