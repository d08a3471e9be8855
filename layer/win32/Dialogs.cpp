// The layer's declarations first: the system's headers make macros of the same names.
#include "Dialogs.h"

#include "Window.h"

#include <shellapi.h>

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
  return ::MessageBoxA(static_cast<HWND>(nullptr), text, caption, type);
}

long ShellExecuteA(void*, const char* operation, const char* file, const char* parameters,
                   const char* directory, int showCommand) {
  return static_cast<long>(reinterpret_cast<INT_PTR>(
      ::ShellExecuteA(static_cast<HWND>(nullptr), operation, file, parameters, directory, showCommand)));
}
