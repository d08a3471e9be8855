/*
 * Leads the messages of the layer's windows to the native parts of their controls, and keeps the
 * helpers those windows share. A window of the layer's class arrives through LayerProc and a
 * standard control through SubclassProc; both go on to Dispatch, which shows the form its input
 * before the native part gets the message. InputProc serves windows that are just a part of a
 * control and shows the form their input, no more. Brushes, fonts and icons are made on first use
 * and kept in maps without locks, so these helpers belong to one thread.
 */
#include "Window.h"

#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "Delivery.h"
#include "FontStandIns.h"
#include "Guarded.h"
#include "Native.h"

namespace {

bool keyPreviewed = false;
HHOOK loopWatch = nullptr;
int chosenDpi = 0;

// Runs in whichever loop takes a message: the one that takes it is not the one that was marked.
LRESULT CALLBACK OnMessageTaken(int code, WPARAM wParam, LPARAM lParam) {
  // A message that is just peeked at (PM_NOREMOVE) will come again, so it leaves the mark. The
  // hook runs before GetMessage returns, so a mark set by the loop afterwards lasts until the next
  // message is taken.
  if (code == HC_ACTION && wParam == PM_REMOVE) keyPreviewed = false;
  return CallNextHookEx(loopWatch, code, wParam, lParam);
}

}  // namespace

void WatchMessageLoops() {
  // A second hook would overwrite the handle of the first, which could then no longer be removed.
  if (loopWatch == nullptr)
    loopWatch = SetWindowsHookExW(WH_GETMESSAGE, OnMessageTaken, nullptr, GetCurrentThreadId());
}

bool WatchingMessageLoops() { return loopWatch != nullptr; }

void StopWatchingMessageLoops() {
  // The handle is cleared along with the hook, so stopping twice does no harm and watching can
  // start again.
  if (loopWatch != nullptr) UnhookWindowsHookEx(std::exchange(loopWatch, nullptr));
}

void MarkKeyPreviewed(bool previewed) { keyPreviewed = previewed; }

bool KeyPreviewed() { return keyPreviewed; }

void SetDpi(int dpi) { chosenDpi = dpi; }

int Dpi() {
  // The screen is asked once, at the first call, and the answer kept; 96 stands in when the system
  // gives no usable value. A density set with SetDpi goes before it.
  static const int screenDpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return chosenDpi > 0 ? chosenDpi : screenDpi;
}

// MulDiv rounds to the nearest whole number: at 144 dots per inch 5 becomes 7.5, so 8, and
// Unscaled(8) is 5.33, so 5 again. Below 96 several layout sizes can share one physical size, and
// the way back is not exact.
int Scaled(int logical) { return MulDiv(logical, Dpi(), 96); }

int Unscaled(int physical) { return MulDiv(physical, 96, Dpi()); }

std::wstring Wide(const std::string& utf8) {
  // A length of 0 is an error to MultiByteToWideChar, so empty text returns early. The first call
  // below measures and the second converts; with the length given, no closing zero is counted or
  // written.
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

namespace {

// A form sees the keys of its controls first, every mouse press inside it, and where its keyboard goes.
bool Input(TControl::Native* native, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SETFOCUS:
      // The form is told of the focus and of presses, but false lets the window handle them as
      // usual.
      if (TForm* form = native->owner.Form()) form->FocusMoved();
      return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (TForm* form = native->owner.Form()) form->PointerPressed();
      return false;
    case WM_KEYDOWN:
      // The message loop has already shown this key to the form; showing it again would run the
      // form's answer twice.
      if (KeyPreviewed()) return false;
      // True means that the form took the key, and then the control's window never handles it.
      if (TForm* form = native->owner.Form()) return NativeOf(*form).PreviewKey(static_cast<int>(wParam));
      return false;
    default:
      return false;
  }
}

LRESULT Dispatch(TControl::Native* native, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  LRESULT result = 0;
  // Last: the controls freed once the delivery is over leave their places to be drawn again too.
  const RedrawBatch redraws;
  const Delivery delivering;
  // No exception crosses the system's code.
  Guarded([&] {
    RelayToHints(*native, message, wParam, lParam);
    if (Input(native, message, wParam)) {
      handled = true;
      return;
    }
    // If this throws, the result stays 0 and handled keeps the value it had at that moment.
    result = native->Message(message, wParam, lParam, handled);
  });
  return result;
}

LRESULT CALLBACK LayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // The creation parameter is the native part; stored with the window, it is found again for
    // each later message. Messages that come before WM_NCCREATE find null and go to
    // DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (auto* native = reinterpret_cast<TControl::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    bool handled = false;
    const LRESULT result = Dispatch(native, message, wParam, lParam, handled);
    if (handled) return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct CommonControls {
  decltype(&InitCommonControlsEx) initialize =
      SystemFunction<decltype(&InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
  decltype(&SetWindowSubclass) setSubclass =
      SystemFunction<decltype(&SetWindowSubclass)>(L"comctl32.dll", "SetWindowSubclass");
  decltype(&RemoveWindowSubclass) removeSubclass =
      SystemFunction<decltype(&RemoveWindowSubclass)>(L"comctl32.dll", "RemoveWindowSubclass");
  decltype(&DefSubclassProc) defaultProc =
      SystemFunction<decltype(&DefSubclassProc)>(L"comctl32.dll", "DefSubclassProc");
};

const CommonControls& Common() {
  static const CommonControls controls = [] {
    CommonControls loaded;
    // All four functions are needed, so one missing fails the whole. The exception leaves the
    // static in Common unset, and the next call tries again.
    if (loaded.initialize == nullptr || loaded.setSubclass == nullptr || loaded.removeSubclass == nullptr ||
        loaded.defaultProc == nullptr)
      throw Exception("comctl32.dll");
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    loaded.initialize(&classes);
    return loaded;
  }();
  return controls;
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
  // A subclass has to come off before its window is gone. The message itself still goes on to the
  // native part and the default procedure.
  if (message == WM_NCDESTROY) Common().removeSubclass(window, SubclassProc, 1);
  auto* native = reinterpret_cast<TControl::Native*>(data);
  if (native != nullptr) {
    bool handled = false;
    const LRESULT result = Dispatch(native, message, wParam, lParam, handled);
    if (handled) return result;
  }
  return Common().defaultProc(window, message, wParam, lParam);
}

}  // namespace

void LoadCommonControls() { Common(); }

namespace {

std::unordered_map<HWND, TControl::Native*>& Natives() {
  static std::unordered_map<HWND, TControl::Native*> natives;
  return natives;
}

}  // namespace

TControl::Native* NativeOf(HWND window) {
  // A lookup with find adds no entry for windows that are not the layer's.
  const auto found = Natives().find(window);
  return found != Natives().end() ? found->second : nullptr;
}

void Register(HWND window, TControl::Native* native) {
  if (native != nullptr)
    Natives()[window] = native;
  else
    Natives().erase(window);
}

HICON ProgramIcon(int size) {
  static std::map<int, HICON> icons;
  // A new size starts as null in the map and is loaded below. If loading fails it stays null, so
  // the next call tries again.
  HICON& icon = icons[size];
  if (icon == nullptr)
    icon = static_cast<HICON>(LoadImageW(Instance(), L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  return icon;
}

void SetWindowIcons(HWND window) {
  // At 144 dots per inch these are pictures of 24 and 48 pixels.
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon(Scaled(16))));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon(Scaled(32))));
}

const wchar_t* LayerWindowClass() {
  static const wchar_t* const name = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    // Without this style the second press of a double click would come as a plain WM_LBUTTONDOWN,
    // and WM_LBUTTONDBLCLK would never reach these windows.
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = LayerProc;
    type.hInstance = Instance();
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
    type.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    type.lpszClassName = L"ZelbrinWindow";
    RegisterClassExW(&type);
    return L"ZelbrinWindow";
  }();
  return name;
}

void Subclass(HWND window, TControl::Native* native) {
  // The procedure and the id 1 together name the subclass: Unsubclass must give the same pair, and
  // calling this again for a window just replaces the native part.
  Common().setSubclass(window, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(native));
}

void Unsubclass(HWND window) { Common().removeSubclass(window, SubclassProc, 1); }

namespace {

LRESULT CALLBACK InputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
  if (message == WM_NCDESTROY) Common().removeSubclass(window, InputProc, 2);
  bool taken = false;
  // If this throws, taken stays false and the window handles the message as if the form had not
  // wanted it.
  Guarded([&] { taken = Input(reinterpret_cast<TControl::Native*>(data), message, wParam); });
  return taken ? 0 : Common().defaultProc(window, message, wParam, lParam);
}

}  // namespace

void SubclassInput(HWND window, TControl::Native* native) {
  // Its own procedure and id keep this apart from Subclass, so removing one leaves the other in
  // place.
  Common().setSubclass(window, InputProc, 2, reinterpret_cast<DWORD_PTR>(native));
}

HBRUSH BrushFor(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;
  // Shared by every caller that asks for the colour: deleting the brush would leave a dead handle
  // in the map.
  HBRUSH& brush = brushes[colour];
  if (brush == nullptr) brush = CreateSolidBrush(colour);
  return brush;
}

HDC MeasuringDC() {
  static HDC const dc = CreateCompatibleDC(nullptr);
  return dc;
}

namespace {

// A face that the system lacks is realized in another one, whose name the DC then gives: a font made
// and looked at once costs less than enumerating the system's faces.
bool Installed(const std::wstring& face) {
  HFONT font = CreateFontW(0, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  HDC dc = MeasuringDC();
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t realized[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, realized);
  // The font must be out of the DC before it is deleted, and the shared DC goes back as it was.
  SelectObject(dc, old);
  DeleteObject(font);
  // Face names do not depend on case, so the comparison ignores it.
  return lstrcmpiW(realized, face.c_str()) == 0;
}

// A layout's face that the system lacks (Wine has neither) is drawn in its stand-in, when that one is
// there.
std::wstring FaceFor(const std::wstring& name) {
  static std::map<std::wstring, std::wstring> faces;
  const auto known = faces.find(name);
  if (known != faces.end()) return known->second;
  std::wstring face = name;
  for (const FontStandIn& entry : kFontStandIns) {
    const std::string_view wanted = entry.face;
    const std::string_view standIn = entry.standIn;
    if (name == std::wstring(wanted.begin(), wanted.end()) && !Installed(name) &&
        Installed(std::wstring(standIn.begin(), standIn.end())))
      face = std::wstring(standIn.begin(), standIn.end());
  }
  return faces[name] = face;
}

}  // namespace

HFONT FontFor(const std::wstring& name, int height, bool bold) {
  static std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts;
  HFONT& font = fonts[{name, height, bold}];
  if (font == nullptr) {
    // The smoothing limit is compared with the height's size without its sign, because GDI takes a
    // negative height as that of the characters and a positive one as that of the cell.
    const std::wstring face = FaceFor(name);
    // A stand-in's thin strokes come out in greys that never reach the font colour when Wine smooths
    // them at a small size; unsmoothed they are as dark as the face they stand in for.
    const DWORD quality =
        face != name && std::abs(height) < kStandInSmoothedFrom ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    font = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE,
                       face.c_str());
  }
  return font;
}
