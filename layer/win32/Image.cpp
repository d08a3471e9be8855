#include <algorithm>
#include <cstring>
#include <utility>

#include "Guarded.h"
#include "Native.h"
#include "Picture.h"

namespace {

void Relay(HWND tip, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace

TImage::Native::Native(TImage& image)
    : TControl::Native(image), owner(image), toolId(reinterpret_cast<UINT_PTR>(&image)) {}

TImage::Native::~Native() { RemoveTool(); }

TPicture* TImage::Native::Picture() {
  if (owner.PictureFile().empty()) return nullptr;
  if (pictureOf != owner.PictureFile() || picture == nullptr) {
    pictureOf = owner.PictureFile();
    picture = PictureFromFile(pictureOf);
  }
  return picture.get();
}

void TImage::Native::MakeWindow() {
  if (handle != nullptr) return;
  RemoveTool();
  CreateHandle(LayerWindowClass(), 0, 0, L"");
}

// The keyboard goes to windows: a tab stop gets one when the keyboard first comes to it, not at the start.
void TImage::Native::NeedWindow() {
  if (owner.tabStop_) MakeWindow();
}

// Also while the view is freed: then only the control's own fields are read.
void TImage::Native::FillTool(TTTOOLINFOW& info) const {
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = TControl::Native::owner.Parent()->native().handle;
  if (handle != nullptr) {
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(handle);
  } else {
    info.uFlags = 0;
    info.uId = toolId;
    info.rect = Area();
  }
}

void TImage::Native::Apply(frontend::Aspect aspect) {
  switch (aspect) {
    case frontend::Aspect::kPicture:
      Invalidate();
      break;
    case frontend::Aspect::kHint:
      UpdateTool();
      break;
    case frontend::Aspect::kHintShown:
      TrackHint(TImage::HintPoppedUp() == &owner);
      break;
    default:
      TControl::Native::Apply(aspect);
  }
}

// A view without ShowHint has no tool; a tool that it has says its hint.
void TImage::Native::UpdateTool() {
  if (!owner.showHint_) {
    RemoveTool();
    return;
  }
  if (!tool) return;
  const std::wstring text = Wide(owner.hint_);
  TTTOOLINFOW info{};
  FillTool(info);
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(NativeOf(*owner.Form()).ToolTip(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// The form's tooltip tracks a tool of the form's own (apart from its views' hover tools) and shows it
// under the view's middle, where a hover's tip comes below the pointer.
void TImage::Native::TrackHint(bool shown) {
  TForm* form = owner.Form();
  if (form == nullptr) return;
  HWND tip = NativeOf(*form).ToolTip();
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = Handle(*form);
  info.uId = reinterpret_cast<UINT_PTR>(form);
  if (!shown) {
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    return;
  }
  const std::wstring text = Wide(owner.hint_);
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  const RECT area = Area();
  POINT at{(area.left + area.right) / 2, area.bottom};
  ClientToScreen(Handle(*owner.Parent()), &at);
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

// The tool is made when the mouse first comes over the view: most of the board's views never need one.
void TImage::Native::AddTool() {
  if (tool || !owner.showHint_ || owner.hint_.empty() || !owner.Visible()) return;
  const std::wstring text = Wide(owner.hint_);
  TTTOOLINFOW info{};
  FillTool(info);
  info.lpszText = const_cast<wchar_t*>(text.c_str());
  tool = SendMessageW(NativeOf(*owner.Form()).ToolTip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) !=
         FALSE;
  if (tool) ToolWindow(info).hintTools++;
}

void TImage::Native::RemoveTool() {
  if (!tool) return;
  tool = false;
  // While its form is freed the tooltip goes with the form's window.
  TForm* form = TControl::Native::owner.Form();
  if (form == nullptr) return;
  TTTOOLINFOW info{};
  FillTool(info);
  SendMessageW(NativeOf(*form).ToolTip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  ToolWindow(info).hintTools--;
}

void TImage::Native::ScaleChanged() {
  picture = nullptr;
  TControl::Native::ScaleChanged();
}

void TImage::Native::BoundsChanged() {
  if (!tool || handle != nullptr) return;
  TTTOOLINFOW info{};
  FillTool(info);
  SendMessageW(NativeOf(*owner.Form()).ToolTip(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

// A hidden view shows no hint; its tool comes back with the mouse.
void TImage::Native::VisibilityChanged() {
  if (!owner.Visible()) RemoveTool();
}

void TImage::Native::ShowToolFor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (tool || !owner.showHint_) return;
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(window, &at);
  if (!NativeOf(*owner.Form()).PointerMovedTo(at)) return;
  AddTool();
  if (tool) Relay(NativeOf(*owner.Form()).ToolTip(), window, message, wParam, lParam);
}

// The window that a tool lies in: the view's own, or its container's.
TControl::Native& TImage::Native::ToolWindow(const TTTOOLINFOW& info) {
  if (handle != nullptr) return *this;
  TControl::Native* container = ::NativeOf(info.hwnd);
  return container != nullptr ? *container : *this;
}

void RelayToHints(TControl::Native& native, UINT message, WPARAM wParam, LPARAM lParam) {
  if (native.hintTools <= 0 || native.handle == nullptr) return;
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      if (TForm* form = native.owner.Form())
        Relay(NativeOf(*form).ToolTip(), native.handle, message, wParam, lParam);
      break;
    default:
      break;
  }
}

// The messages of a view with a window.
LRESULT TImage::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (TrackClick(message, lParam)) owner.Click();
  switch (message) {
    case WM_ERASEBKGND:
      handled = true;
      return 1;
    case WM_PAINT:
      handled = true;
      PaintWindow();
      return 0;
    case WM_MOUSEMOVE:
      ShowToolFor(handle, message, wParam, lParam);
      break;
    case WM_GETDLGCODE:
      // Space and Enter are the view's own, as a button's are; the form has the other keys.
      if (owner.tabStop_ && (wParam == VK_SPACE || wParam == VK_RETURN)) {
        handled = true;
        return DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (owner.tabStop_ && (wParam == VK_SPACE || wParam == VK_RETURN)) {
        handled = true;
        // Once per press: a key held down does not repeat the command.
        if ((lParam & (1 << 30)) == 0) owner.Click();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(handle, nullptr, FALSE);
      break;
    case WM_GETTEXTLENGTH:
      handled = true;
      return static_cast<LRESULT>(Wide(owner.SpokenName()).size());
    case WM_GETTEXT: {
      // Worked out when asked, so that a change costs nothing while nobody listens.
      handled = true;
      const std::wstring text = Wide(owner.SpokenName());
      if (wParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
      std::memcpy(reinterpret_cast<wchar_t*>(lParam), text.c_str(), count * sizeof(wchar_t));
      reinterpret_cast<wchar_t*>(lParam)[count] = L'\0';
      return static_cast<LRESULT>(count);
    }
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}
