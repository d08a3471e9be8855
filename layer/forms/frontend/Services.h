#pragma once
// What a front end gives the layer beside its windows: the system's message box and the opening of a
// file or web address with the program the system has for it. Each front end defines these functions
// in its Dialogs.cpp; texts are 8-bit, in the ANSI code page.

#include <string>

// How a message box was dismissed: it has one OK button.
enum class TBoxResult { Ok };

// Shows text in a message box with the caption and one OK button, with no owner window. It returns when
// the box is dismissed; meanwhile every other window stays usable.
TBoxResult ShowMessageBox(const std::string& text, const std::string& caption);

// Opens the file or web address with the system's default program for it; does not wait for it.
// Whether the system took it.
bool OpenAddress(const std::string& address);
