#pragma once
// What a front end gives the layer beside its windows: the system's message box and the opening of a
// file or web address with the program the system has for it. Each front end defines these functions
// in its Dialogs.cpp; texts are 8-bit, in the ANSI code page.

#include <string>

// How a message box was dismissed: it has one OK button.
enum class TBoxResult { Ok };

// What a message box tells: a message, or an error that stopped what the program was doing
// (TApplication::ShowException).
enum class TBoxKind { kMessage, kError };

// Shows text in a message box with the caption and one OK button, with no owner window. It returns when
// the box is dismissed; meanwhile every other window stays usable. An error's box has the system's
// error icon, and the program's other windows wait until it is dismissed.
TBoxResult ShowMessageBox(const std::string& text, const std::string& caption,
                          TBoxKind kind = TBoxKind::kMessage);

// Opens the file or web address with the system's default program for it; does not wait for it.
// Whether the system took it.
bool OpenAddress(const std::string& address);
