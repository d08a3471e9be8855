#pragma once
// Inside the layer only: the system headers and the helpers that the controls' windows share.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "Control.h"

// Layouts are in pixels at 96 dots per inch; the screen may have more.
int Dpi();
int Scaled(int logical);
int Unscaled(int physical);

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The native part of the control that a window of the layer belongs to, or null for any other window.
TControl::Native* NativeOf(HWND window);
// Makes the window known as the control's (null: forgets it).
void Register(HWND window, TControl::Native* native);

// The program's icon (the resources' first icon group) in its picture of that size, or the one the
// system scales from; and a window's title-bar and taskbar icons at the layouts' scale.
HICON ProgramIcon(int size);
void SetWindowIcons(HWND window);

// The window class of the layer's own windows; their procedure hands every message to the control's
// native part, which comes as the creation parameter.
const wchar_t* LayerWindowClass();
// The common controls (version 6, which the manifest asks for) are loaded with the first window that
// needs them, a field, a button or the tooltip, not at the start: the board and its labels need none.
// Call before making such a window.
void LoadCommonControls();
// Hands a standard control's messages to its native part first.
void Subclass(HWND window, TControl::Native* native);
void Unsubclass(HWND window);
// A window that is no control of its own but part of one: the form still sees its keys and presses.
void SubclassInput(HWND window, TControl::Native* native);
// The parts of windows to be drawn again that a message's handling asks for go to the system together
// when the handling of any message of the layer's windows ends, the loop's iteration, a box or a
// drawing now: one call per window instead of one per control, since under Wine each is a round trip to
// the server. Outside any handling (no batch open), at once.
class RedrawBatch {
 public:
  RedrawBatch();
  ~RedrawBatch();
  RedrawBatch(const RedrawBatch&) = delete;
  RedrawBatch& operator=(const RedrawBatch&) = delete;
};
// The area of the window (its client pixels) and of its children is to be drawn again.
void RedrawLater(HWND window, const RECT& area);
// What waits goes to the system now.
void SendRedraws();
// Solid brushes are made once per colour and kept for the whole run.
HBRUSH BrushFor(COLORREF colour);
// The module's instance.
HINSTANCE Instance();

// The message loop's forms see each key before its window does. The application's loop marks the
// message it has just shown the form; the mark goes with the next message that any loop of the thread
// takes (a message box's, a menu's), so that inside such a loop the windows show the form their keys.
void MarkKeyPreviewed(bool previewed);
bool KeyPreviewed();
// Keeps the mark's owner informed of every message that a loop of this thread takes, until stopped.
void WatchMessageLoops();
void StopWatchingMessageLoops();
bool WatchingMessageLoops();
// Layouts are drawn as on a screen of these dots per inch from now on (0: the screen's own): forms made
// after the call, and shown forms once laid out again (TForm::Native::DpiChanged, on WM_DPICHANGED).
// The tests draw the layer at each density.
void SetDpi(int dpi);

// A function of a system DLL that is loaded only when first needed, so that the start of the program
// does not wait for it; null when the DLL or the function is missing.
template <class Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Fonts are made once per name, height and weight and kept for the whole run.
HFONT FontFor(const std::wstring& name, int height, bool bold);
// A memory DC of the screen's kind for measuring texts, made once: a window's DC is a round with the
// system's server each time it is got, under Wine some 0.1 ms.
HDC MeasuringDC();

// A child's notification (WM_COMMAND, WM_CTLCOLOR..., WM_DRAWITEM) handed to the child's control.
constexpr UINT kReflected = WM_APP;
// Posted to free a control once the message loop is back.
constexpr UINT kRelease = WM_APP + 1;
