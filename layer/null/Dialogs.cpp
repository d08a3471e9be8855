/*
 * Appends each message box and opened address to a process-wide list and answers at once with Ok
 * or true, so a caller never waits for a player.
 */
#include "Dialogs.h"

#include <utility>

#include "DialogRecord.h"

namespace {

std::function<void(const ShownBox&)> boxHook;

}  // namespace

std::vector<ShownBox>& ShownBoxes() {
  static std::vector<ShownBox> boxes;
  return boxes;
}

std::vector<std::string>& OpenedFiles() {
  static std::vector<std::string> files;
  return files;
}

void SetMessageBoxHook(std::function<void(const ShownBox&)> hook) { boxHook = std::move(hook); }

void ClearDialogRecord() {
  ShownBoxes().clear();
  OpenedFiles().clear();
  boxHook = nullptr;
}

TBoxResult ShowMessageBox(const std::string& text, const std::string& caption, TBoxKind kind) {
  ShownBoxes().push_back({text, caption, kind});
  // A copy of both: the hook may open another box.
  const ShownBox box = ShownBoxes().back();
  // The hook is copied too, since it may replace or clear boxHook while it runs.
  if (const auto hook = boxHook) hook(box);
  return TBoxResult::Ok;
}

bool OpenAddress(const std::string& address) {
  OpenedFiles().push_back(address);
  return true;
}
