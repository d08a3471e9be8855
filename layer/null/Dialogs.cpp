#include "Dialogs.h"

#include <utility>

#include "DialogRecord.h"

namespace {

std::function<void(const ShownBox&)> boxHook;

std::string Text(const char* text) { return text != nullptr ? text : ""; }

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

int MessageBoxA(void*, const char* text, const char* caption, unsigned) {
  ShownBoxes().push_back({Text(text), Text(caption)});
  // A copy of both: the hook may open another box.
  const ShownBox box = ShownBoxes().back();
  if (const auto hook = boxHook) hook(box);
  return IDOK;
}

long ShellExecuteA(void*, const char*, const char* file, const char*, const char*, int) {
  OpenedFiles().push_back(Text(file));
  return 33;
}
