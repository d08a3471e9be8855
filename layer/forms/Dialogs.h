#pragma once
// The system's message box and the shell's open, on 8-bit texts in the ANSI code page.

constexpr unsigned MB_OK = 0;
constexpr int IDOK = 1;
constexpr int SW_SHOW = 5;

// Shows text in a message box with the caption and one OK button, with no owner window. It returns when
// the box is dismissed; meanwhile every other window stays usable.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

// Opens the file or web address with the system's default program for it; does not wait for it.
// Returns a value above 32 on success, as the shell does.
long ShellExecuteA(void* owner, const char* operation, const char* file, const char* parameters,
                   const char* directory, int showCommand);
