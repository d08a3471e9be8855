/*
 * Turns each gesture into INPUT records and hands them to SendInput in one call, so that no other
 * input slips in between a press and its release. Success means that the system took every record,
 * not that a window has handled it.
 */
#include "Input.h"

#include <vector>

namespace {

// SendInput's absolute coordinates run from 0 to 65535 over the whole virtual screen.
INPUT Pointer(POINT point, DWORD flags) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Subtracting left allows for monitors left of the primary one, whose x is negative. On a screen
  // 1920 wide from 0, x 1919 gives 65535.
  input.mi.dx = MulDiv(point.x - left, 65535, width > 1 ? width - 1 : 1);
  input.mi.dy = MulDiv(point.y - top, 65535, height > 1 ? height - 1 : 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  return input;
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  // These keys share scan codes with the numeric keypad; the extended flag tells them apart.
  const bool extended = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
                        key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT ||
                        key == VK_INSERT || key == VK_DELETE;
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
  return input;
}

bool Send(std::vector<INPUT>& inputs) {
  const UINT count = static_cast<UINT>(inputs.size());
  return SendInput(count, inputs.data(), sizeof(INPUT)) == count;
}

}  // namespace

bool MoveTo(POINT point) {
  std::vector<INPUT> inputs{Pointer(point, 0)};
  return Send(inputs);
}

bool ClickAt(POINT point, bool right) {
  std::vector<INPUT> inputs{Pointer(point, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
                            Pointer(point, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)};
  return Send(inputs);
}

bool PressKey(WORD key, bool alt) {
  std::vector<INPUT> inputs;
  // Alt goes down first and up last, so both events of the key fall within it and it is not left
  // held for later input.
  if (alt) inputs.push_back(Key(VK_MENU, false));
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  if (alt) inputs.push_back(Key(VK_MENU, true));
  return Send(inputs);
}
