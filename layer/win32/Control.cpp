/*
 * Carries a control's state to Win32 and its window's messages back. A control either has a window
 * in handle or, as a graphic control, has none and lives as an area of its parent's window, so
 * most methods branch on a null handle. Changes come in through Apply, which reads the owner's
 * fields in layout pixels, scales them and moves, shows or redraws. Messages come in through
 * Message, which serves painted children and passes notifications on to the child they concern.
 * The order of the parent's Children, bottom first, decides both window stacking and painting.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "AccessibleObjects.h"
#include "Guarded.h"
#include "Native.h"
#include "Painting.h"

using frontend::Aspect;

NativePart* frontend::Make(TControl& control) {
  return frontend::MakeNative<TForm, TMemo, TButton, TEdit, TPanel, TLabel, TImage, TShape>(control);
}

HWND__* Handle(const TControl& control) { return control.native().handle; }

TControl::Native::~Native() {
  // Comes first, while the owner can still be reached, so that a reader holding its object is cut
  // off before the window goes.
  ForgetAccessible(owner);
  // The control's children are gone by now, each with its own window.
  if (handle != nullptr) {
    // No message of the closing window reaches the control any more.
    Register(handle, nullptr);
    Unsubclass(handle);
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    // DestroyWindow sends its last messages before it returns, so the registration, the
    // subclassing and the user data have to be undone by now.
    DestroyWindow(handle);
  } else if (owner.Visible()) {
    // A graphic control has nothing to destroy, but its picture is still in the parent's window:
    // that area is redrawn without it.
    Invalidate();
  }
}

// Makes the window from the owner's current bounds, visibility and enabled state. With a parent,
// ownerWindow is ignored and the parent's window must exist already, since a WS_CHILD window
// cannot be created without one. Without a parent the caller's style is used as it is, and neither
// stacking nor font is set here. A failure throws and leaves handle null.
void TControl::Native::CreateHandle(const wchar_t* windowClass, DWORD style, DWORD exStyle,
                                    const std::wstring& text, HWND ownerWindow) {
  HWND parentWindow = ownerWindow;
  TControl* parent = owner.Parent();
  if (parent != nullptr) {
    parentWindow = parent->native().handle;
    style |=
        WS_CHILD | WS_CLIPSIBLINGS | (owner.visible_ ? WS_VISIBLE : 0) | (owner.enabled_ ? 0 : WS_DISABLED);
  }
  const TRect& bounds = owner.bounds_;
  handle =
      CreateWindowExW(exStyle, windowClass, text.c_str(), style, Scaled(bounds.Left), Scaled(bounds.Top),
                      Scaled(bounds.Width), Scaled(bounds.Height), parentWindow, nullptr, Instance(), this);
  if (handle == nullptr) throw Exception("CreateWindowEx");
  Register(handle, this);
  if (windowClass != LayerWindowClass()) Subclass(handle, this);
  if (parent != nullptr) {
    // A new child window goes below its siblings; the layout puts later controls above earlier ones,
    // also when the window is made later than the controls after it.
    const auto& siblings = parent->Children();
    // Finds the nearest later sibling that has a window, passing over graphic ones. With children
    // A, B, C and windows on A and C, making B finds C, and SetWindowPos puts B directly below C,
    // which is above A.
    const auto next = std::find_if(
        std::find(siblings.begin(), siblings.end(), &owner), siblings.end(),
        [this](const TControl* sibling) { return sibling != &owner && sibling->native().handle != nullptr; });
    SetWindowPos(handle, next != siblings.end() ? (*next)->native().handle : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyFont();
  }
}

// Moves an existing window under the owner's new parent, which must be set and have a window. It
// keeps its size and goes on top of its new siblings; the font is applied again because it can be
// inherited from the parent.
void TControl::Native::Rehome() {
  if (handle == nullptr) return;
  ::SetParent(handle, owner.Parent()->native().handle);
  SetWindowPos(handle, HWND_TOP, Scaled(owner.bounds_.Left), Scaled(owner.bounds_.Top), 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyFont();
}

void frontend::Apply(TControl& control, Aspect aspect) { control.native().Apply(aspect); }

void TControl::Native::Apply(Aspect aspect) {
  switch (aspect) {
    case Aspect::kBounds:
      Place();
      break;
    case Aspect::kVisible:
      ShowOrHide();
      break;
    case Aspect::kEnabled:
      Enable();
      break;
    // The event goes last, so that a reader that asks for the name on hearing it finds the window
    // text already changed.
    case Aspect::kAccessibleName:
      AccessibleNameChanged();
      UpdateWindowText();
      RaiseAccessibleEvent(owner, EVENT_OBJECT_NAMECHANGE);
      break;
    case Aspect::kAccessibleHidden:
      UpdateWindowText();
      break;
    case Aspect::kFontName:
    case Aspect::kFontBold:
    case Aspect::kFontHeight:
      ApplyFont();
      break;
    case Aspect::kToBack:
      Restack(HWND_BOTTOM);
      break;
    case Aspect::kToFront:
      Restack(HWND_TOP);
      break;
    case Aspect::kDrawNow:
      DrawNow();
      break;
    case Aspect::kParent:
      Rehome();
      break;
    // Runs while owner.Form() still finds the form, so that the form can drop what it keeps about
    // the control.
    case Aspect::kLeavesForm:
      if (TForm* form = owner.Form()) NativeOf(*form).Forget(owner);
      break;
    default:
      break;
  }
}

// The bounds are kept in layout pixels, so placing again with the new scale is enough. A form,
// having no parent, is not resized here, but its children are still reached.
void TControl::Native::ScaleChanged() {
  if (owner.Parent() != nullptr) Place();
  for (TControl* child : owner.Children()) child->native().ScaleChanged();
}

void TControl::Native::SetBounds(const TRect& bounds) {
  owner.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// A graphic control has the place that it leaves redrawn too.
void TControl::Native::Place() {
  // The old area is saved before placed is overwritten. A graphic control that moves from 0..10 to
  // 20..30 needs both redrawn, or its picture would stay behind at 0..10; an empty old area is
  // skipped.
  const RECT left = placed;
  placed = Area();
  if (handle == nullptr && owner.visible_) {
    if (TControl* parent = owner.Parent(); parent != nullptr && !IsRectEmpty(&left)) {
      HWND parentWindow = parent->native().handle;
      if (parentWindow != nullptr && IsWindowVisible(parentWindow)) RedrawLater(parentWindow, left);
    }
    Invalidate();
  }
  const TRect& bounds = owner.bounds_;
  if (handle != nullptr && owner.Parent() != nullptr)
    SetWindowPos(handle, nullptr, Scaled(bounds.Left), Scaled(bounds.Top), Scaled(bounds.Width),
                 Scaled(bounds.Height), SWP_NOZORDER | SWP_NOACTIVATE);
  BoundsChanged();
}

void TControl::Native::ShowOrHide() {
  const bool visible = owner.visible_;
  VisibilityChanged();
  // On a shown form, the controls that make their windows when first seen make them now.
  if (TForm* form = owner.Form(); visible && form != nullptr && form->Showing()) SettleAll();
  // Tested only after SettleAll, which may just have made the window. Without one, showing and
  // hiding both come down to redrawing the area in the parent.
  if (handle == nullptr) {
    Invalidate();
    return;
  }
  if (owner.Parent() == nullptr) return;
  // Must come before the window is hidden, while the focus can still be found in it. SW_SHOWNA
  // then shows a window without activating it.
  if (!visible) KeepKeyboard();
  ShowWindow(handle, visible ? SW_SHOWNA : SW_HIDE);
}

// Gives the focus to the form if it is in this window or anywhere inside it, so that keys do not
// stay with a control about to be hidden or disabled. A focus elsewhere is left alone.
void TControl::Native::KeepKeyboard() {
  HWND focus = GetFocus();
  if (focus != nullptr && (focus == handle || IsChild(handle, focus)))
    if (TForm* form = owner.Form()) SetFocus(form->native().handle);
}

void TControl::Native::Enable() {
  if (handle == nullptr) {
    if (owner.visible_ && IsGraphic()) Invalidate();
    return;
  }
  if (!owner.enabled_ && owner.Parent() != nullptr) KeepKeyboard();
  EnableWindow(handle, owner.enabled_);
}

// A graphic control is drawn by the window it lies in.
void TControl::Native::DrawNow() const {
  const TControl* windowed = &owner;
  while (windowed->native().handle == nullptr && windowed->Parent() != nullptr) windowed = windowed->Parent();
  HWND window = windowed->native().handle;
  if (window == nullptr) return;
  // RDW_UPDATENOW paints only what is already marked as invalid, so the redraws held back have to
  // be sent first.
  SendRedraws();
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Wine puts a window's drawing on the screen when its thread waits for messages; a wait of no time
  // takes none of them.
  MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
}

// A graphic control's place in the order is only its place in the parent's Children, so there is
// no window to move and a redraw shows the change.
void TControl::Native::Restack(HWND place) {
  if (handle != nullptr)
    SetWindowPos(handle, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  else if (owner.visible_)
    Invalidate();
}

// The area in the parent's pixels. The far edges are scaled as positions, not as a scaled width
// added to a scaled left, so that neighbours meet without a gap: at 150 percent, left 1 and width
// 1 end at Scaled(2) = 3, exactly where a control at left 2 begins.
RECT TControl::Native::Area() const {
  const TRect& bounds = owner.bounds_;
  return {Scaled(bounds.Left), Scaled(bounds.Top), Scaled(bounds.Left + bounds.Width),
          Scaled(bounds.Top + bounds.Height)};
}

void TControl::Native::SettleAll() {
  Settle();
  for (TControl* child : owner.Children()) child->native().SettleAll();
}

void TControl::Native::Invalidate() {
  if (handle != nullptr) {
    if (IsWindowVisible(handle)) InvalidateRect(handle, nullptr, FALSE);
    return;
  }
  TControl* parent = owner.Parent();
  if (parent == nullptr) return;
  HWND parentWindow = parent->native().handle;
  if (parentWindow != nullptr && IsWindowVisible(parentWindow)) {
    // The windowed controls over it draw what lies below them: they are redrawn too. A window not on
    // the screen is painted whole when it comes.
    RedrawLater(parentWindow, Area());
  }
}

void TControl::Native::PaintGraphics(HDC dc) const { PaintChildrenOn(dc, owner); }

// The painted children's clicks and the mouse over them for their hints, in the window's pixels.
void TControl::Native::GraphicMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The cast to short keeps the sign: while the mouse is captured it can be left of or above the
  // window, and a low word of 65531 means -5.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The capture makes the button's release arrive here even when the mouse has left the
      // window.
      if (PressPainted(owner, x, y, Scaled)) SetCapture(handle);
      break;
    case WM_LBUTTONUP:
      if (PressHeldIn(owner)) {
        // The press is ended before ReleaseCapture, which sends WM_CAPTURECHANGED at once; a press
        // still held then would be cancelled there. The click runs last, when the mouse is free
        // again.
        TControl* clicked = ReleasePainted(owner, x, y, Scaled);
        ReleaseCapture();
        if (clicked != nullptr) ClickPainted(*clicked);
      }
      break;
    case WM_CAPTURECHANGED:
      if (PressHeldIn(owner)) CancelPress();
      break;
    case WM_MOUSEMOVE:
      if (TImage* view = HintViewAt(owner, x, y, Scaled))
        NativeOf<TImage::Native>(*view).ShowToolFor(handle, message, wParam, lParam);
      break;
    default:
      break;
  }
}

std::wstring TControl::Native::WindowText() const {
  return owner.AccessibleHidden() ? L"" : Wide(owner.AccessibleName());
}

void TControl::Native::UpdateWindowText() {
  if (handle != nullptr) SetWindowTextW(handle, WindowText().c_str());
}

HFONT TControl::Native::Font() const { return GdiFont(FontOf(owner)); }

void TControl::Native::ApplyFont() {
  if (handle == nullptr) {
    // A graphic control takes the font when it is drawn.
    FontChanged();
    if (owner.visible_) Invalidate();
    return;
  }
  // FALSE asks for no redraw yet: the children take their fonts first, and the window is then
  // invalidated once at the end.
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  FontChanged();
  for (TControl* child : owner.Children()) child->native().ApplyFont();
  if (IsWindowVisible(handle)) InvalidateRect(handle, nullptr, TRUE);
}

// Paints what shows through a control that is not opaque: the parent's background, then the
// siblings below it. The origin is moved so that the parent's coordinates fit this window's DC:
// with the control at 40,30 and a sibling at 50,35, unscaled, the sibling is drawn at 10,5.
void TControl::Native::PaintBelow(HDC dc) const {
  const TControl* parent = owner.Parent();
  if (parent == nullptr) return;
  const TRect& bounds = owner.bounds_;
  const int left = Scaled(bounds.Left);
  const int top = Scaled(bounds.Top);
  POINT origin;
  OffsetViewportOrgEx(dc, -left, -top, &origin);
  parent->native().PaintBackground(dc);
  bool above = false;
  for (const TControl* sibling : parent->Children()) {
    // The graphic siblings lie below every windowed one; the windowed ones below it come before it.
    const Native& native = sibling->native();
    if (sibling == &owner) above = true;
    // Siblings before the owner are all candidates; after it only those without a window, since
    // windows above it draw themselves.
    if (sibling == &owner || (above && native.handle != nullptr)) continue;
    if (!sibling->Visible() || !native.DrawnByLayer() || !sibling->BoundsRect().Intersects(bounds)) continue;
    OffsetViewportOrgEx(dc, Scaled(sibling->BoundsRect().Left), Scaled(sibling->BoundsRect().Top), nullptr);
    native.PaintContent(dc);
    // Back to the parent's origin, not the DC's first one, so that the next sibling's offset does
    // not add to this one's.
    SetViewportOrgEx(dc, origin.x - left, origin.y - top, nullptr);
  }
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// The visible graphic siblings that come after the owner in Children, lowest first, so that
// PaintAbove can draw them in turn. Empty for a control without a parent.
std::vector<const TControl*> TControl::Native::GraphicsAbove() const {
  std::vector<const TControl*> above;
  if (const TControl* parent = owner.Parent()) {
    const auto& siblings = parent->Children();
    for (auto sibling = std::find(siblings.begin(), siblings.end(), &owner); sibling != siblings.end();
         ++sibling)
      if (*sibling != &owner && (*sibling)->native().IsGraphic() && (*sibling)->Visible())
        above.push_back(*sibling);
  }
  return above;
}

void TControl::Native::PaintAbove(HDC dc) const {
  const TRect& bounds = owner.bounds_;
  for (const TControl* sibling : GraphicsAbove()) {
    if (!sibling->BoundsRect().Intersects(bounds)) continue;
    POINT origin;
    OffsetViewportOrgEx(dc, Scaled(sibling->BoundsRect().Left) - Scaled(bounds.Left),
                        Scaled(sibling->BoundsRect().Top) - Scaled(bounds.Top), &origin);
    sibling->native().PaintContent(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  }
}

bool TControl::Native::UnderAGraphicAbove(int x, int y) const {
  // The point comes in this window's pixels and is moved into the parent's, in which Area gives
  // the siblings' places.
  const POINT point{Scaled(owner.bounds_.Left) + x, Scaled(owner.bounds_.Top) + y};
  for (const TControl* sibling : GraphicsAbove()) {
    const RECT area = sibling->native().Area();
    if (HitTested(*sibling) && PtInRect(&area, point)) return true;
  }
  return false;
}

void TControl::Native::PaintInto(HDC target, int width, int height) const {
  // Drawn off the screen first, so that what lies below never shows alone.
  HDC dc = CreateCompatibleDC(target);
  // Made compatible with target, because a new memory DC holds a monochrome bitmap and would give
  // another. An empty client area still gets one pixel each way, and BitBlt then copies nothing.
  HBITMAP bitmap = CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1));
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (!Opaque()) PaintBelow(dc);
  PaintBackground(dc);
  PaintContent(dc);
  PaintGraphics(dc);
  PaintAbove(dc);
  BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void TControl::Native::PaintWindow() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(handle, &paint);
  RECT client;
  GetClientRect(handle, &client);
  // What covers itself whole cannot flicker: no picture off the screen is needed.
  if (Opaque()) {
    PaintBackground(screen);
    PaintContent(screen);
    PaintGraphics(screen);
    PaintAbove(screen);
  } else {
    PaintInto(screen, client.right, client.bottom);
  }
  EndPaint(handle, &paint);
}

// Passes the question up to the parent; a control at the top that is asked answers with the
// system's face colour.
TColor TControl::Native::BackColor() const {
  const TControl* parent = owner.Parent();
  return parent != nullptr ? parent->native().BackColor() : GetSysColor(COLOR_BTNFACE);
}

// True only for a release inside the client area after a press that began here. Losing the capture
// in between drops the press.
bool TControl::Native::TrackClick(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed = true;
      SetCapture(handle);
      return false;
    case WM_LBUTTONUP: {
      if (!pressed) return false;
      // Cleared before ReleaseCapture brings WM_CAPTURECHANGED; the result depends only on the
      // point and the client area.
      pressed = false;
      RECT client;
      GetClientRect(handle, &client);
      const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ReleaseCapture();
      return PtInRect(&client, point) != FALSE;
    }
    case WM_CAPTURECHANGED:
      pressed = false;
      return false;
    default:
      return false;
  }
}

// The result counts only if handled is set. Mouse messages leave it unset, so the window's own
// handling of them still follows after the painted children have had their turn.
LRESULT TControl::Native::Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETOBJECT:
      if (const LRESULT object = AnswerGetObject(owner, wParam, lParam); object != 0) {
        handled = true;
        return object;
      }
      break;
    case WM_NCHITTEST: {
      // The mouse over a graphic sibling that lies above the window and takes clicks goes to that one,
      // through the parent.
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // WM_NCHITTEST gives screen coordinates, unlike the other mouse messages here, so they are
      // converted first.
      if (owner.Parent() != nullptr && ScreenToClient(handle, &point) &&
          UnderAGraphicAbove(point.x, point.y)) {
        handled = true;
        return HTTRANSPARENT;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_MOUSEMOVE:
      GraphicMouse(message, wParam, lParam);
      break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // A child's notification goes to the child's control.
      if (lParam != 0) {
        // kReflected is added so that the child can tell a message about itself, sent to its
        // parent, from one sent to its own window. The test against this keeps a window from
        // passing a message to itself without end.
        if (Native* child = NativeOf(reinterpret_cast<HWND>(lParam)); child != nullptr && child != this)
          return child->Message(message + kReflected, wParam, lParam, handled);
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // WM_DRAWITEM names the child's window inside the structure, not in lParam itself.
      if (Native* child = NativeOf(item->hwndItem); child != nullptr && child != this)
        return child->Message(message + kReflected, wParam, lParam, handled);
      break;
    }
    default:
      break;
  }
  return 0;
}
