#pragma once
// The Windows user and shell calls that the game makes, in their own words, on the layer's message box
// and its opening of an address (Dialogs.h). Texts are 8-bit, in the ANSI code page.

#include "Dialogs.h"

constexpr unsigned MB_OK = 0;
constexpr int IDOK = 1;
constexpr int SW_SHOW = 5;

// A box with one OK button and no owner window: the owner and the type are not looked at.
inline int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned /*type*/) {
  ShowMessageBox(text != nullptr ? text : "", caption != nullptr ? caption : "");
  return IDOK;
}

// Opens file with its default program ("open"); above 32 when the system took it, as the shell says,
// else 2 (the file is not found).
inline long ShellExecuteA(void* /*owner*/, const char* /*operation*/, const char* file,
                          const char* /*parameters*/, const char* /*directory*/, int /*showCommand*/) {
  return OpenAddress(file != nullptr ? file : "") ? 42 : 2;
}
