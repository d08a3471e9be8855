// The layer's declarations first: the system's headers make macros of the same names.
#include "Dialogs.h"

#include "Window.h"

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
  return ::MessageBoxA(static_cast<HWND>(nullptr), text, caption, type);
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
