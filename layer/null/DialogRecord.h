#pragma once
// What the null front end's message boxes and the shell's open were asked for (Dialogs.h), in order,
// for the tests to read. A box "returns" at once, after the box hook, when one is set, has run.

#include <functional>
#include <string>
#include <vector>

#include "Dialogs.h"

struct ShownBox {
  std::string text;  // as given: in the ANSI code page
  std::string caption;
  TBoxKind kind = TBoxKind::kMessage;
};

std::vector<ShownBox>& ShownBoxes();
// The files and web addresses given to OpenAddress.
std::vector<std::string>& OpenedFiles();
// Runs inside ShowMessageBox, as if while the box is on the screen.
void SetMessageBoxHook(std::function<void(const ShownBox& box)> hook);
// Forgets what was recorded, and the hook.
void ClearDialogRecord();
