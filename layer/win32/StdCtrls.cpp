/*
 * Puts a memo, a button and an edit field on the system's EDIT and BUTTON windows. Those windows
 * are made late, once the control and its parents are visible, or for the memo also when it gets
 * the focus. Until then the owner's text is the one that counts, and the window starts with it.
 * Changes travel both ways: Apply writes the owner's text into the window, while clicks and typing
 * come back as reflected WM_COMMAND messages.
 */
#include "Guarded.h"
#include "Native.h"

namespace {

std::wstring TextOf(HWND window) {
  // One place more than the length, for the closing zero that GetWindowTextW writes. The length
  // may be an overestimate, so the text is cut to the count really copied; an empty window gives
  // an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The edit control's lines end in CR LF.
std::wstring Lines(const std::string& text) {
  std::wstring lines;
  for (const wchar_t c : Wide(text)) {
    // Expects bare line feeds: "a\nb" becomes "a\r\nb". MemoText drops the carriage returns again
    // on the way back.
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  return lines;
}

}  // namespace

TMemo::Native::Native(TMemo& memo) : TControl::Native(memo), owner(memo) {
  CreateHandle(LayerWindowClass(), WS_CLIPCHILDREN, 0, L"");
}

void TMemo::Native::MakeEditor() {
  // Both Settle and WM_SETFOCUS come here, so a second call must leave the existing editor alone.
  if (editor != nullptr) return;
  LoadCommonControls();
  editor = CreateWindowExW(0, L"EDIT", Lines(owner.text_).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | ES_MULTILINE |
                               ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL,
                           0, 0, 0, 0, handle, nullptr, Instance(), nullptr);
  if (editor == nullptr) throw Exception("CreateWindowEx");
  SubclassInput(editor, this);
  // While there was no editor, changes of state, bounds and font passed it by, so it catches up on
  // all three here. It is created with size 0 and would stay invisible without BoundsChanged.
  EnableWindow(editor, IsWindowEnabled(handle));
  BoundsChanged();
  FontChanged();
}

void TMemo::Native::Settle() {
  if (owner.VisibleWithParents()) MakeEditor();
}

std::string frontend::MemoText(const TMemo& memo) {
  const HWND editor = NativeOf(memo).editor;
  if (editor == nullptr) return memo.text_;
  std::wstring lines;
  for (const wchar_t c : TextOf(editor))
    if (c != L'\r') lines += c;
  return Utf8(lines);
}

void TMemo::Native::Apply(frontend::Aspect aspect) {
  if (aspect != frontend::Aspect::kText) {
    TControl::Native::Apply(aspect);
    return;
  }
  // Without an editor nothing is lost: MakeEditor reads the owner's text when it creates one.
  if (editor != nullptr) SetWindowTextW(editor, Lines(owner.text_).c_str());
}

void TMemo::Native::FontChanged() {
  if (editor != nullptr) SendMessageW(editor, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
}

void TMemo::Native::BoundsChanged() {
  if (editor != nullptr) {
    const TRect bounds = owner.BoundsRect();
    // The bottom of the order keeps a button that lies inside the memo above the editor, and
    // WS_CLIPSIBLINGS keeps the editor from painting over it.
    SetWindowPos(editor, HWND_BOTTOM, 0, 0, Scaled(bounds.Width), Scaled(bounds.Height), SWP_NOACTIVATE);
  }
}

TColor TMemo::Native::BackColor() const { return GetSysColor(COLOR_WINDOW); }

LRESULT TMemo::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_SETFOCUS:
      handled = true;
      MakeEditor();
      // The container itself takes no typing, so it passes the focus on to the editor, which may
      // have to be made first.
      SetFocus(editor);
      return 0;
    case WM_ENABLE:
      if (editor != nullptr) EnableWindow(editor, static_cast<BOOL>(wParam));
      // Not marked as handled: the base still gets the message for the memo's own window.
      break;
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}

TButton::Native::Native(TButton& button) : TControl::Native(button), owner(button) {}

void TButton::Native::MakeWindow() {
  if (handle != nullptr) return;
  LoadCommonControls();
  CreateHandle(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, WindowText());
}

void TButton::Native::Settle() {
  if (owner.VisibleWithParents()) MakeWindow();
}

void TButton::Native::Apply(frontend::Aspect aspect) {
  if (aspect == frontend::Aspect::kText)
    UpdateWindowText();
  else
    TControl::Native::Apply(aspect);
}

std::wstring TButton::Native::WindowText() const { return Wide(owner.Caption()); }

LRESULT TButton::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case kReflected + WM_COMMAND:
      // A button's notification code is in the high word of wParam; codes other than a click go on
      // to the base.
      if (HIWORD(wParam) == BN_CLICKED) {
        handled = true;
        owner.Click();
        return 0;
      }
      break;
    case kReflected + WM_CTLCOLORBTN: {
      handled = true;
      // The system paints with this brush after the return, so it must outlive the call; BrushFor
      // keeps it, and nobody may delete it.
      return reinterpret_cast<LRESULT>(BrushFor(BackColor()));
    }
    default:
      break;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}

TEdit::Native::Native(TEdit& edit) : TControl::Native(edit), owner(edit) {}

void TEdit::Native::MakeWindow() {
  if (handle != nullptr) return;
  LoadCommonControls();
  CreateHandle(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, WindowText());
}

void TEdit::Native::Settle() {
  if (owner.VisibleWithParents()) MakeWindow();
}

void TEdit::Native::Apply(frontend::Aspect aspect) {
  if (aspect != frontend::Aspect::kText) {
    TControl::Native::Apply(aspect);
    return;
  }
  if (handle == nullptr) return;
  // Setting the text raises EN_CHANGE before SetWindowTextW returns. The flag keeps Message from
  // taking that for typing and fitting the text again.
  refitting = true;
  SetWindowTextW(handle, WindowText().c_str());
  refitting = false;
}

std::wstring TEdit::Native::WindowText() const { return Wide(owner.Text()); }

// What the player's typing or paste would leave goes to the shared fitting, and its answer in place.
void TEdit::Native::KeepFitting() {
  const std::wstring entered = TextOf(handle);
  const FittedEntry fitted = frontend::Entered(owner, std::u16string(entered.begin(), entered.end()));
  const std::wstring text(fitted.text.begin(), fitted.text.end());
  // Text that fits is left alone, since setting it again would move the caret and empty the undo
  // buffer.
  if (text == entered) return;
  refitting = true;
  SetWindowTextW(handle, text.c_str());
  const auto caret = static_cast<WPARAM>(fitted.caret);
  // Equal start and end select nothing and just place the caret, which the new text has sent back
  // to the start.
  SendMessageW(handle, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  refitting = false;
  if (fitted.cut) MessageBeep(MB_OK);
}

LRESULT TEdit::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == kReflected + WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !refitting) {
    handled = true;
    KeepFitting();
    return 0;
  }
  return TControl::Native::Message(message, wParam, lParam, handled);
}
