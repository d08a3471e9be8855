#include "Dialogs.h"

#include <utility>

#include "Native.h"

namespace {

HHOOK boxHook = nullptr;

// A box without an owner stands on the primary monitor; it is moved to the middle of the main window's
// monitor as it comes up, where the player is looking (another monitor, maybe of another scale).
LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && Application != nullptr && Application->MainForm() != nullptr) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT frame;
    if (GetMonitorInfoW(MonitorFromWindow(Handle(*Application->MainForm()), MONITOR_DEFAULTTONEAREST),
                        &monitor) != 0 &&
        GetWindowRect(box, &frame) != 0) {
      const RECT& work = monitor.rcWork;
      const int width = frame.right - frame.left;
      const int height = frame.bottom - frame.top;
      SetWindowPos(box, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UnhookWindowsHookEx(std::exchange(boxHook, nullptr));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TBoxResult ShowMessageBox(const std::string& text, const std::string& caption, TBoxKind kind) {
  // The box's loop draws what the handler that opens it changed.
  SendRedraws();
  if (boxHook == nullptr) boxHook = SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
  // An error's box keeps the input from the program's other windows until it is dismissed.
  const UINT style = kind == TBoxKind::kError ? MB_ICONERROR | MB_TASKMODAL : 0;
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | style);
  if (boxHook != nullptr) UnhookWindowsHookEx(std::exchange(boxHook, nullptr));
  return TBoxResult::Ok;
}

bool OpenAddress(const std::string& address) {
  // The shell is loaded when first asked: it is large, and most games never open the web page.
  using Open = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const auto open = SystemFunction<Open>(L"shell32.dll", "ShellExecuteA");
  if (open == nullptr) return false;
  // Above 32 when the shell took it.
  return reinterpret_cast<INT_PTR>(open(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW)) > 32;
}
