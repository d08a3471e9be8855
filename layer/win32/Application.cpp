#include <algorithm>
#include <utility>

#include "Guarded.h"
#include "Native.h"
#include "Picture.h"
#include "frontend/Loop.h"

namespace {

constexpr UINT kStopRequest = WM_APP + 2;
HWND stopWindow = nullptr;
HANDLE stopDone = nullptr;

LRESULT CALLBACK StopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStopRequest) {
    if (Application != nullptr) Guarded([] { Application->CloseForSystem(); });
    SetEvent(stopDone);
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
  auto* form = dynamic_cast<TForm::Native*>(NativeOf(GetAncestor(message.hwnd, GA_ROOT)));
  if (form == nullptr) return false;
  if (message.message == WM_KEYDOWN) {
    if (form->PreviewKey(static_cast<int>(message.wParam))) return true;
    if (message.wParam == VK_TAB && form->TabKey(GetKeyState(VK_SHIFT) < 0)) return true;
  }
  return IsDialogMessageW(form->handle, &message) != FALSE;
}

}  // namespace

NativePart* frontend::StartApplication(TApplication& application, int&, char**) {
  return new TApplication::Native(application);
}

TApplication::Native::Native(TApplication& application) : owner(application) {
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
}

TApplication::Native::~Native() {
  if (stopWindow != nullptr) DestroyWindow(std::exchange(stopWindow, nullptr));
  StopWatchingMessageLoops();
  ReleasePictures();
}

void frontend::PrepareApplication() {}

// A named mutex, held until the process ends, tells the installer and the uninstaller that the program
// runs, in any session; a second copy opens the same mutex and starts as the first did.
void TApplication::SetIdentity(const std::string& desktopEntry, const std::string&, const std::string&) {
  CreateMutexW(nullptr, FALSE, Wide("Global\\" + desktopEntry).c_str());
}

bool TApplication::Native::Pump(const std::function<bool()>& done) {
  MSG message;
  while (!quit && !done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      exitCode = got == 0 ? static_cast<int>(message.wParam) : 1;
      break;
    }
    // The form has seen the key here, so its controls' windows do not show it again; a loop that the
    // key's handling runs (a message box's) takes the mark away with its first message. The loops are
    // watched only meanwhile: under Wine the watch costs every message three round trips to the server.
    const bool key = message.message == WM_KEYDOWN;
    const bool watch = key && !WatchingMessageLoops();
    if (watch) WatchMessageLoops();
    MarkKeyPreviewed(key);
    {
      const RedrawBatch redraws;
      const bool taken = PreTranslate(message);
      if (!taken) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    MarkKeyPreviewed(false);
    if (watch) StopWatchingMessageLoops();
  }
  return !quit;
}

int frontend::RunLoop(TApplication& application) {
  UpdateWindow(application.MainForm()->native().handle);
  application.MakeLaterForms();
  application.native().Pump([] { return false; });
  SetEvent(stopDone);
  return application.native().exitCode;
}

void frontend::QuitLoop() { PostQuitMessage(0); }
