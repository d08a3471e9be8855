#include "Image.h"

#include <cstring>

#include "Form.h"
#include "Guarded.h"
#include "Picture.h"
#include "Window.h"

TImage::TImage(TControl* parent) : TControl(parent) {}

TImage::~TImage() { RemoveTool(); }

void TImage::SetPictureFile(const std::string& file) {
  picture_ = PictureFromFile(file);
  Invalidate();
}

void TImage::AssignPicture(const TImage& source) {
  if (picture_ == source.picture_) return;
  picture_ = source.picture_;
  Invalidate();
}

void TImage::PaintContent(HDC__* dc) const {
  if (picture_ != nullptr) DrawPicture(*picture_, dc);
  if (tabStop_ && Handle() != nullptr && GetFocus() == Handle()) {
    RECT mark{0, 0, Scaled(bounds_.Width), Scaled(bounds_.Height)};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &mark);
  }
}

// Screen readers hear a window's text: a named view needs a window.
void TImage::AccessibleNameChanged() {
  if (Handle() != nullptr || AccessibleName().empty()) return;
  RemoveTool();
  CreateHandle(LayerWindowClass(), 0, 0, L"");
}

// The keyboard goes to windows: a tab stop needs one.
void TImage::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  if (!tabStop_ || Handle() != nullptr) return;
  RemoveTool();
  CreateHandle(LayerWindowClass(), 0, 0, L"");
}

void TImage::FillTool(TTTOOLINFOW& tool) const {
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = Parent()->Handle();
  if (Handle() != nullptr) {
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  } else {
    tool.uFlags = TTF_SUBCLASS;
    tool.uId = reinterpret_cast<UINT_PTR>(this);
    tool.rect = Area();
  }
}

void TImage::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (!tool_) return;
  const std::wstring text = Wide(hint_);
  TTTOOLINFOW tool{};
  FillTool(tool);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(Form()->ToolTip(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TImage::SetShowHint(bool show) {
  showHint_ = show;
  if (!show) RemoveTool();
}

// The tool is made when the mouse first comes over the view: most of the board's views never need one.
void TImage::AddTool() {
  if (tool_ || !showHint_ || hint_.empty() || !Visible()) return;
  const std::wstring text = Wide(hint_);
  TTTOOLINFOW tool{};
  FillTool(tool);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  tool_ = SendMessageW(Form()->ToolTip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

void TImage::RemoveTool() {
  if (!tool_) return;
  tool_ = false;
  // While its form is freed the tooltip goes with the form's window.
  if (Form() == nullptr) return;
  TTTOOLINFOW tool{};
  FillTool(tool);
  SendMessageW(Form()->ToolTip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TImage::BoundsChanged() {
  if (!tool_ || Handle() != nullptr) return;
  TTTOOLINFOW tool{};
  FillTool(tool);
  SendMessageW(Form()->ToolTip(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// A hidden view shows no hint; its tool comes back with the mouse.
void TImage::VisibilityChanged() {
  if (!Visible()) RemoveTool();
}

void TImage::ShowToolFor(HWND__* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (tool_ || !showHint_) return;
  AddTool();
  if (!tool_) return;
  MSG move{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
  SendMessageW(Form()->ToolTip(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void TImage::GraphicMouseMove(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  ShowToolFor(Parent()->Handle(), message, wParam, lParam);
}

void TImage::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

void TImage::Release() {
  SetVisible(false);
  RemoveTool();
  Form()->ReleaseLater(this);
}

// The messages of a view with a window.
std::intptr_t TImage::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  if (TrackClick(message, lParam)) Click();
  switch (message) {
    case WM_ERASEBKGND:
      handled = true;
      return 1;
    case WM_PAINT:
      handled = true;
      PaintWindow();
      return 0;
    case WM_MOUSEMOVE:
      ShowToolFor(Handle(), message, wParam, lParam);
      break;
    case WM_GETDLGCODE:
      // Space and Enter are the view's own, as a button's are; the form has the other keys.
      if (tabStop_ && (wParam == VK_SPACE || wParam == VK_RETURN)) {
        handled = true;
        return DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (tabStop_ && (wParam == VK_SPACE || wParam == VK_RETURN)) {
        handled = true;
        // Once per press: a key held down does not repeat the command.
        if ((lParam & (1 << 30)) == 0) Click();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(Handle(), nullptr, FALSE);
      break;
    case WM_GETTEXTLENGTH:
      handled = true;
      return static_cast<std::intptr_t>(Wide(SpokenName()).size());
    case WM_GETTEXT: {
      // Worked out when asked, so that a change costs nothing while nobody listens.
      handled = true;
      const std::wstring text = Wide(SpokenName());
      if (wParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
      std::memcpy(reinterpret_cast<wchar_t*>(lParam), text.c_str(), count * sizeof(wchar_t));
      reinterpret_cast<wchar_t*>(lParam)[count] = L'\0';
      return static_cast<std::intptr_t>(count);
    }
    default:
      break;
  }
  return TControl::Message(message, wParam, lParam, handled);
}
