#include "StdCtrls.h"

#include "AnsiText.h"
#include "Guarded.h"
#include "Window.h"

namespace {

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::size_t AnsiBytes(const std::wstring& text) {
  return ToAnsi(std::u16string(text.begin(), text.end())).size();
}

}  // namespace

TMemo::TMemo(TControl* parent) : TControl(parent) {
  CreateHandle(LayerWindowClass(), WS_CLIPCHILDREN, 0, L"");
  editor_ = CreateWindowExW(0, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | ES_MULTILINE |
                                ES_WANTRETURN | ES_AUTOVSCROLL | ES_NOHIDESEL,
                            0, 0, 0, 0, Handle(), nullptr, Instance(), nullptr);
  SubclassInput(editor_, this);
  BoundsChanged();
  FontChanged();
}

std::string TMemo::Text() const {
  std::wstring text = TextOf(editor_);
  std::wstring lines;
  for (const wchar_t c : text)
    if (c != L'\r') lines += c;
  return Utf8(lines);
}

void TMemo::SetText(const std::string& text) {
  std::wstring lines;
  for (const wchar_t c : Wide(text)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  SetWindowTextW(editor_, lines.c_str());
}

void TMemo::FontChanged() {
  if (editor_ != nullptr) SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
}

void TMemo::BoundsChanged() {
  if (editor_ != nullptr)
    SetWindowPos(editor_, HWND_BOTTOM, 0, 0, Scaled(bounds_.Width), Scaled(bounds_.Height), SWP_NOACTIVATE);
}

TColor TMemo::BackColor() const { return GetSysColor(COLOR_WINDOW); }

std::intptr_t TMemo::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  switch (message) {
    case WM_SETFOCUS:
      handled = true;
      SetFocus(editor_);
      return 0;
    case WM_ENABLE:
      EnableWindow(editor_, static_cast<BOOL>(wParam));
      break;
    default:
      break;
  }
  return TControl::Message(message, wParam, lParam, handled);
}

TButton::TButton(TControl* parent) : TControl(parent) {
  CreateHandle(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, L"");
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  UpdateWindowText();
}

std::wstring TButton::WindowText() const { return Wide(caption_); }

void TButton::SetParent(TMemo* memo) { Reparent(memo); }

void TButton::Click() {
  Guarded([this] {
    if (OnClick) OnClick(this);
  });
}

std::intptr_t TButton::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  switch (message) {
    case kReflected + WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        handled = true;
        Click();
        return 0;
      }
      break;
    case kReflected + WM_CTLCOLORBTN: {
      handled = true;
      return reinterpret_cast<std::intptr_t>(BrushFor(BackColor()));
    }
    default:
      break;
  }
  return TControl::Message(message, wParam, lParam, handled);
}

TEdit::TEdit(TControl* parent) : TControl(parent) {
  CreateHandle(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, L"");
}

std::string TEdit::Text() const { return Utf8(TextOf(Handle())); }

// The text that does not fit is cut from what was just typed or pasted: the part between what stayed
// the same before and after it.
void TEdit::KeepFitting() {
  std::wstring text = TextOf(Handle());
  if (AnsiBytes(text) <= maxAnsiBytes_) {
    text_ = text;
    return;
  }
  std::size_t before = 0;
  while (before < text.size() && before < text_.size() && text[before] == text_[before]) ++before;
  std::size_t after = 0;
  while (after < text.size() - before && after < text_.size() - before &&
         text[text.size() - 1 - after] == text_[text_.size() - 1 - after])
    ++after;
  const std::wstring head = text.substr(0, before);
  const std::wstring tail = text.substr(text.size() - after);
  const std::size_t kept = AnsiBytes(head + tail);
  std::wstring inserted;
  if (kept <= maxAnsiBytes_) {
    std::size_t room = maxAnsiBytes_ - kept;
    // Whole characters only: a surrogate pair stays together.
    for (std::size_t i = before; i < text.size() - after;) {
      const std::size_t length = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() - after ? 2 : 1;
      const std::size_t bytes = AnsiBytes(text.substr(i, length));
      if (bytes > room) break;
      room -= bytes;
      inserted += text.substr(i, length);
      i += length;
    }
  } else {
    inserted.clear();
  }
  const std::wstring fitting = kept <= maxAnsiBytes_ ? head + inserted + tail : text_;
  fitting_ = true;
  SetWindowTextW(Handle(), fitting.c_str());
  const auto caret =
      static_cast<WPARAM>(kept <= maxAnsiBytes_ ? head.size() + inserted.size() : fitting.size());
  SendMessageW(Handle(), EM_SETSEL, caret, static_cast<LPARAM>(caret));
  fitting_ = false;
  text_ = fitting;
  MessageBeep(MB_OK);
}

std::intptr_t TEdit::Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled) {
  if (message == kReflected + WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !fitting_) {
    handled = true;
    KeepFitting();
    return 0;
  }
  return TControl::Message(message, wParam, lParam, handled);
}
