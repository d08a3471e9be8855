// The conformance suite's driver for the Win32 front end: a click goes to the window that the system
// finds at the point, the keys are posted to the window with the keyboard, and each waits for the
// message loop to have handled them. Controls are drawn into bitmaps of the layer's density.

#include <algorithm>
#include <string>
#include <utility>

#include "Dialogs.h"
#include "Driver.h"
#include "Native.h"
// After windows.h, which Native.h brings.
#include <oleacc.h>

namespace driver {

namespace {

constexpr UINT kRun = WM_APP + 40;
constexpr UINT kFlushed = WM_APP + 41;
constexpr UINT_PTR kWatch = 1;

bool flushed = false;
bool inBox = false;
std::function<void()> pending;
std::function<void()> duringBox;

HWND BoxOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

LRESULT CALLBACK DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kRun:
      if (pending) std::exchange(pending, nullptr)();
      return 0;
    case kFlushed:
      flushed = true;
      return 0;
    case WM_TIMER:
      // In the box's own loop: once the box is on the screen.
      if (wParam == kWatch) {
        if (HWND box = BoxOfThisThread()) {
          KillTimer(window, kWatch);
          inBox = true;
          if (duringBox) duringBox();
          inBox = false;
          PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND DriverWindow() {
  static const HWND window = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = DriverProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"ZelbrinConformanceDriver";
    RegisterClassExW(&type);
    return CreateWindowExW(0, L"ZelbrinConformanceDriver", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return window;
}

// Runs the application's message loop until what was posted before is handled.
void Flush() {
  flushed = false;
  PostMessageW(DriverWindow(), kFlushed, 0, 0);
  Application->native().Pump([] { return flushed; });
}

Drawing Draw(const TControl& control) {
  const TRect bounds = control.BoundsRect();
  Drawing drawing;
  drawing.width = Scaled(bounds.Width);
  drawing.height = Scaled(bounds.Height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = drawing.width;
  info.bmiHeader.biHeight = -drawing.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, drawing.width, drawing.height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  control.native().PaintBackground(dc);  // a container's colour and border
  control.native().PaintContent(dc);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < drawing.width * drawing.height; ++i) {
    const std::uint32_t pixel = pixels[i];  // 0x00RRGGBB
    drawing.pixels.push_back(RGBColor(static_cast<int>(pixel >> 16 & 0xFF),
                                      static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return drawing;
}

}  // namespace

void Show(TForm& form) {
  form.Show();
  Flush();
}

void ClickAt(TForm& form, int x, int y) {
  // The system gives a disabled window (one below a modal form) no clicks.
  if (!IsWindowEnabled(Handle(form))) return;
  POINT point{Scaled(x), Scaled(y)};
  ClientToScreen(Handle(form), &point);
  HWND target = WindowFromPoint(point);
  if (target != Handle(form) && !IsChild(Handle(form), target)) target = Handle(form);
  ScreenToClient(target, &point);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(target, WM_LBUTTONUP, 0, at);
  Flush();
}

namespace {

// The window with the form's keyboard. The form is the active window again, as when the player clicks
// it: its focused control gets the keyboard back.
HWND KeyboardOf(TForm& form) {
  HWND focus = GetFocus();
  if (focus != Handle(form) && !IsChild(Handle(form), focus)) {
    SetActiveWindow(Handle(form));
    focus = GetFocus();
    if (focus != Handle(form) && !IsChild(Handle(form), focus)) focus = Handle(form);
  }
  return focus;
}

}  // namespace

void PressKey(TForm& form, int key) {
  HWND focus = KeyboardOf(form);
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(key), static_cast<LPARAM>(1 | scan << 16));
  PostMessageW(focus, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(1 | scan << 16 | 3U << 30));
  if (!inBox) Flush();
}

// Each character is the WM_CHAR that the system's translation of its key posts.
bool Type(TForm& form, const std::u16string& text) {
  HWND focus = KeyboardOf(form);
  for (const char16_t unit : text) PostMessageW(focus, WM_CHAR, static_cast<WPARAM>(unit), 1);
  Flush();
  return true;
}

// Ctrl+V in an edit control is its WM_PASTE.
bool Paste(TForm& form, const std::u16string& text) {
  if (!OpenClipboard(DriverWindow())) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = u'\0';
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  PostMessageW(KeyboardOf(form), WM_PASTE, 0, 0);
  Flush();
  return true;
}

bool PastesFirstLineOnly() { return true; }

std::string HintShown(TForm& form, TImage& image) {
  const TRect bounds = image.BoundsRect();
  POINT point{Scaled(bounds.Left + bounds.Width / 2), Scaled(bounds.Top + bounds.Height / 2)};
  ClientToScreen(Handle(form), &point);
  HWND target = WindowFromPoint(point);
  if (target != Handle(form) && !IsChild(Handle(form), target)) target = Handle(form);
  ScreenToClient(target, &point);
  PostMessageW(target, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
  Flush();
  // The view's tool in the form's tooltip: its window, or its place in its parent's window.
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = Handle(*image.Parent());
  tool.uId = Handle(image) != nullptr ? reinterpret_cast<UINT_PTR>(Handle(image))
                                      : reinterpret_cast<UINT_PTR>(&image);
  tool.lpszText = text;
  if (!SendMessageW(NativeOf(form).ToolTip(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
    return {};
  tool.lpszText = text;
  SendMessageW(NativeOf(form).ToolTip(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return Utf8(text);
}

namespace {

// The form's tooltip on the screen with its own tool's text (the one that PopUpHint tracks), or "".
std::string TrackedTip(TForm& form) {
  Flush();
  HWND tip = NativeOf(form).ToolTip();
  if (!IsWindowVisible(tip)) return {};
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = Handle(form);
  tool.uId = reinterpret_cast<UINT_PTR>(&form);
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return Utf8(text);
}

}  // namespace

bool HintPoppedUp(TForm& form, const std::string& text) { return TrackedTip(form) == text; }

bool NoHintPoppedUp(TForm& form) { return TrackedTip(form).empty(); }

void WhileMessageBoxOpen(TForm&, const std::function<void()>& during) {
  // Opened from a message that the application's loop dispatches, as a click handler opens it.
  bool done = false;
  duringBox = during;
  pending = [&done] {
    SetTimer(DriverWindow(), kWatch, 5, nullptr);
    ShowMessageBox("TOP 10", "Conformance");  // the layer's box
    done = true;
  };
  PostMessageW(DriverWindow(), kRun, 0, 0);
  Application->native().Pump([&done] { return done; });
  duringBox = nullptr;
}

void EndLoopWith(int status) { PostQuitMessage(status); }

bool SetScale(double scale) {
  SetDpi(static_cast<int>(96 * scale + 0.5));
  return true;
}

void ResetScale() { SetDpi(0); }

bool ChangeScale(TForm& form, double scale) {
  const int dpi = static_cast<int>(96 * scale + 0.5);
  RECT place;
  GetWindowRect(Handle(form), &place);
  SendMessageW(Handle(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
  return true;
}

Drawing Drawn(TImage& image) { return Draw(image); }

Drawing Drawn(TLabel& label) { return Draw(label); }

Drawing Drawn(TPanel& panel) { return Draw(panel); }

}  // namespace driver

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

namespace driver {

// What the window shows, its child windows too, read back from its drawing once what waits to be drawn
// is drawn: a part that a change left out of that shows as it was.
Drawing DrawnForm(TForm& form) {
  HWND window = Handle(form);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Flush();
  RECT client;
  GetClientRect(window, &client);
  HDC screen = GetDC(window);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ before = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  SelectObject(copy, before);
  BITMAPINFO format{};
  format.bmiHeader = {sizeof format.bmiHeader, client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(client.right) * client.bottom);
  GetDIBits(copy, bitmap, 0, static_cast<UINT>(client.bottom), rows.data(), &format, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(window, screen);
  Drawing drawing{client.right, client.bottom, {}};
  drawing.pixels.reserve(rows.size());
  // Each is 0x00RRGGBB, a COLORREF backwards.
  for (const std::uint32_t pixel : rows)
    drawing.pixels.push_back(RGBColor(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)));
  return drawing;
}

TRect WindowPlace(TForm& form) {
  RECT place;
  GetWindowRect(Handle(form), &place);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

TRect ChangeScaleSuggesting(TForm& form, double scale, int dx, int dy) {
  const int dpi = static_cast<int>(96 * scale + 0.5);
  RECT window;
  RECT client;
  GetWindowRect(Handle(form), &window);
  GetClientRect(Handle(form), &client);
  const TRect layout = form.BoundsRect();
  RECT place{window.left + dx, window.top + dy, 0, 0};
  place.right = place.left + (window.right - window.left - client.right) + MulDiv(layout.Width, dpi, 96);
  place.bottom = place.top + (window.bottom - window.top - client.bottom) + MulDiv(layout.Height, dpi, 96);
  SendMessageW(Handle(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
  Flush();
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

}  // namespace driver

// ---- screen readers: through MSAA, the client object of the form's window
namespace driver {

namespace {

std::string RoleWord(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT:
      return "window";
    case ROLE_SYSTEM_DIALOG:
      return "dialog";
    case ROLE_SYSTEM_GROUPING:
      return "group";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "button";
    case ROLE_SYSTEM_STATICTEXT:
      return "text";
    case ROLE_SYSTEM_TEXT:
      return "editable";
    case ROLE_SYSTEM_GRAPHIC:
      return "graphic";
    default:
      return "role " + std::to_string(role);
  }
}

// A string property of the object, freed once read.
template <class Getter>
std::string Read(IAccessible* object, Getter getter) {
  static const auto free = SystemFunction<decltype(&SysFreeString)>(L"oleaut32.dll", "SysFreeString");
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if ((object->*getter)(self, &text) != S_OK || text == nullptr) return {};
  std::string read = Utf8(text);
  free(text);
  return read;
}

void Hear(IAccessible* object, int depth, std::vector<HeardNode>& heard) {
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  VARIANT state{};
  object->get_accRole(self, &role);
  object->get_accState(self, &state);
  const LONG flags = state.vt == VT_I4 ? state.lVal : 0;
  heard.push_back({depth, RoleWord(role.vt == VT_I4 ? role.lVal : -1),
                   Read(object, &IAccessible::get_accName), (flags & STATE_SYSTEM_FOCUSABLE) != 0,
                   (flags & STATE_SYSTEM_FOCUSED) != 0, (flags & STATE_SYSTEM_INVISIBLE) != 0,
                   (flags & STATE_SYSTEM_UNAVAILABLE) != 0,
                   !Read(object, &IAccessible::get_accDefaultAction).empty(),
                   Read(object, &IAccessible::get_accKeyboardShortcut)});
  LONG count = 0;
  object->get_accChildCount(&count);
  for (LONG i = 1; i <= count; ++i) {
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = i;
    IDispatch* child = nullptr;
    if (object->get_accChild(which, &child) != S_OK || child == nullptr) continue;
    IAccessible* inner = nullptr;
    if (SUCCEEDED(child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
      Hear(inner, depth + 1, heard);
      inner->Release();
    }
    child->Release();
  }
}

}  // namespace

std::vector<HeardNode> HeardTree(TForm& form) {
  static const auto fromWindow =
      SystemFunction<decltype(&AccessibleObjectFromWindow)>(L"oleacc.dll", "AccessibleObjectFromWindow");
  std::vector<HeardNode> heard;
  IAccessible* client = nullptr;
  if (fromWindow == nullptr || FAILED(fromWindow(Handle(form), static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible), reinterpret_cast<void**>(&client))))
    return heard;
  Hear(client, 0, heard);
  client->Release();
  return heard;
}

bool FoldsTitles() { return true; }

// Run from a message of the modal form's own loop, once the form is on the screen.
void WhileShownModally(TForm& form, const std::function<void()>& during) {
  pending = during;
  PostMessageW(DriverWindow(), kRun, 0, 0);
  form.ShowModal();
}

}  // namespace driver
