// The layer's declarations first: the system's headers make macros of the same names.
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

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
  if (boxHook == nullptr) boxHook = SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
  const int result = ::MessageBoxA(static_cast<HWND>(nullptr), text, caption, type);
  if (boxHook != nullptr) UnhookWindowsHookEx(std::exchange(boxHook, nullptr));
  return result;
}

long ShellExecuteA(void*, const char* operation, const char* file, const char* parameters,
                   const char* directory, int showCommand) {
  // The shell is loaded when first asked: it is large, and most games never open the web page.
  using Open = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
  static const auto open = SystemFunction<Open>(L"shell32.dll", "ShellExecuteA");
  if (open == nullptr) return 2;  // the file is not found, as the shell says
  return static_cast<long>(reinterpret_cast<INT_PTR>(
      open(static_cast<HWND>(nullptr), operation, file, parameters, directory, showCommand)));
}
