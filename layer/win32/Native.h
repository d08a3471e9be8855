#pragma once
// The Win32 front end's part of each class of the layer: the control's window and the part of the
// window procedure that its class takes, with a reference back to the control, through which it reads
// the control's state and raises its events. A graphic control (a label, an image, a shape) has no window
// of its own: its parent paints it, in the order of its children, and hands it the clicks over it; a
// windowed sibling below one draws it over itself and lets the clicks for it through.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"
#include "frontend/Widgets.h"
// After the layer's headers: the system's headers make macros of common names.
#include "Window.h"

class TPicture;
struct TFont;

// The control's window; null for a graphic control.
HWND__* Handle(const TControl& control);
// The painted controls (Painting.h) on GDI: one at the origin of dc, or the container's painted
// children at their places; the font of a caption.
void PaintOn(HDC dc, const TControl& control);
void PaintChildrenOn(HDC dc, const TControl& container);
HFONT GdiFont(const TFont& font);

// The front end's own native part of a control of a known class.
template <class N>
N& NativeOf(const TControl& control) {
  return static_cast<N&>(control.native());
}

// A native part is made in its control's constructor and becomes the control's once made: until then,
// and in its destructor, it works on itself and never through owner.native().
struct TControl::Native : NativePart {
  explicit Native(TControl& control) : owner(control) {}
  ~Native() override;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Shows the side of the control's state that changed (frontend::Apply).
  virtual void Apply(frontend::Aspect aspect);
  // The window procedure's part that the control takes; handled false leaves it to the system.
  virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  // Draws the control at the origin of dc, for controls that the layer draws itself.
  virtual void PaintContent(HDC) const {}
  virtual bool DrawnByLayer() const { return false; }
  // Drawn by the layer without a window (yet): its parent paints it and hands it the mouse.
  bool IsGraphic() const { return handle == nullptr && DrawnByLayer(); }
  // Fills all of itself: what lies below never shows.
  virtual bool Opaque() const { return false; }
  // The colour behind the control's content: its container's.
  virtual TColor BackColor() const;
  // Draws what lies under the control at the origin of dc: its parent's background and the siblings
  // below it that the layer draws, so that a control without a background of its own shows them.
  void PaintBelow(HDC dc) const;
  // The background of a container, at the origin of dc.
  virtual void PaintBackground(HDC) const {}
  HFONT Font() const;
  // Sets the font of this control and of the controls inside it after a font change.
  void ApplyFont();
  // Makes the window: a child of the parent's window, at the top of its siblings.
  void CreateHandle(const wchar_t* windowClass, DWORD style, DWORD exStyle, const std::wstring& text,
                    HWND ownerWindow = nullptr);
  // The window's text: the accessible name by default.
  virtual std::wstring WindowText() const;
  void UpdateWindowText();
  virtual void FontChanged() {}
  // Paints a window of the layer's own class: what lies below, then the control.
  void PaintWindow();
  // Draws the graphic siblings that lie above the control's window, at the origin of dc: a window
  // would cover them otherwise.
  void PaintAbove(HDC dc) const;
  // A graphic sibling above the window takes the mouse at this point of it.
  bool UnderAGraphicAbove(int x, int y) const;
  // The visible graphic siblings above the control, bottom to top.
  std::vector<const TControl*> GraphicsAbove() const;
  // Draws what lies below, the background and the content into dc, off the screen first.
  void PaintInto(HDC dc, int width, int height) const;
  virtual void BoundsChanged() {}
  virtual void VisibilityChanged() {}
  virtual void AccessibleNameChanged() {}
  // Work left until the form is shown, done then for the control and the controls inside it.
  virtual void Settle() {}
  void SettleAll();
  // The control's SetBounds, for its native part.
  void SetBounds(const TRect& bounds);
  // Puts the window at the control's place at the layer's scale, or redraws a graphic control's old
  // place and new one.
  void Place();
  void ShowOrHide();
  void Enable();
  // Draws what waits to be drawn of the control's window, or of the window that a graphic one lies in.
  void DrawNow() const;
  // The keyboard is coming to the control: a control that makes its window only then makes it now.
  virtual void NeedWindow() {}
  // The layouts' scale changed (Dpi()): the control and the controls inside it take their places and
  // pictures again at the new one; fonts follow with ApplyFont.
  virtual void ScaleChanged();
  // A graphic control's part of its parent's window, in the parent's pixels, and its redrawing.
  RECT Area() const;
  void Invalidate();
  // A click is a left-button press and release over the same control; true when the message ends one.
  bool TrackClick(UINT message, LPARAM lParam);
  // Puts the window into its control's new container, on top of what is there.
  void Rehome();
  // The window's new place among its siblings' (HWND_TOP, HWND_BOTTOM); a graphic control is redrawn.
  void Restack(HWND place);
  // A control that goes away gives the keyboard back to its form.
  void KeepKeyboard();
  void PaintGraphics(HDC dc) const;
  // The graphic children's part of the window procedure: the mouse over them goes to Painting.h.
  void GraphicMouse(UINT message, WPARAM wParam, LPARAM lParam);

  TControl& owner;
  // Null for a graphic control.
  HWND handle = nullptr;
  bool pressed = false;
  // Where the control was last placed in its parent's window, in its pixels.
  RECT placed{};
  // The tools of the form's tooltip (the views' hints) that lie in this window: the window hands its
  // mouse to the tooltip (RelayToHints).
  int hintTools = 0;
};

// Hands a mouse message of the control's window to its form's tooltip, where the window has hints' tools,
// before the control sees it: the tooltip shows and hides the hints by it. The tooltip could subclass the
// window itself, but its subclass asks the window server for the window's properties three times in
// every message under Wine.
void RelayToHints(TControl::Native& native, UINT message, WPARAM wParam, LPARAM lParam);

// The front end's own native part of a form or a windowed control, which the shared code never needs.
template <class Control>
typename Control::Native& NativeOf(const Control& control) {
  return static_cast<typename Control::Native&>(control.TControl::native());
}

struct TForm::Native : TControl::Native {
  explicit Native(TForm& form);

  void Apply(frontend::Aspect aspect) override;
  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  bool Opaque() const override { return true; }
  TColor BackColor() const override { return owner.Color(); }
  void PaintBackground(HDC dc) const override;
  std::wstring WindowText() const override;

  // From the controls' windows and the message loop.
  // True when OnKeyDown took the key; with KeyPreview the form has every key that its focused control
  // does not use.
  bool PreviewKey(int key);
  // True when the form has a tab order and moved the keyboard along it; false also when the control
  // with the keyboard types Tab itself.
  bool TabKey(bool back);
  // A control of the form is being freed (frontend::Aspect::kLeavesForm).
  void Forget(TControl& control);
  // The tooltip window of the form's hints, made when first needed.
  HWND ToolTip();
  // Whether the mouse has moved since the form was first shown, now that it is at this point of the
  // screen: the system also sends a move when a window comes under a resting pointer, and no hint is
  // set up for that one (nor are the common controls loaded for it).
  bool PointerMovedTo(POINT at);
  // The screen's scale changed to dpi (WM_DPICHANGED): every form is laid out again at it, this one in
  // the place that the system suggests.
  void DpiChanged(int dpi, const RECT* suggested);
  // Lays the form out again at the layer's scale, its window at place when given.
  void Rescale(const RECT* place);
  void Place();
  std::optional<POINT> Centred(SIZE frame) const;
  void ApplyStyle();
  void ApplyBorderStyles();
  SIZE FrameSize() const;

  TForm& owner;
  bool placed = false;
  HWND focus = nullptr;
  HWND toolTip = nullptr;
  POINT shownAt{};
  bool pointerMoved = false;
};

// A graphic control, as a label of a form library is: its parent draws it and hands it the clicks over
// it, which a label without a click handler lets through to what lies below (Painting.h). Screen readers
// hear it through the layer's accessible objects.
struct TLabel::Native : TControl::Native {
  explicit Native(TLabel& label) : TControl::Native(label), owner(label) {}

  void PaintContent(HDC dc) const override { PaintOn(dc, owner); }
  bool DrawnByLayer() const override { return true; }
  void FontChanged() override { owner.Refit(); }
  void Settle() override { owner.Settle(); }

  TLabel& owner;
};

// A graphic control until it is given an accessible name or a tab stop: then it gets a window, whose
// text screen readers hear and which takes the keyboard.
struct TImage::Native : TControl::Native {
  explicit Native(TImage& image);
  ~Native() override;

  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void PaintContent(HDC dc) const override { PaintOn(dc, owner); }
  bool DrawnByLayer() const override { return true; }
  void BoundsChanged() override;
  void VisibilityChanged() override;
  // A window for the keyboard, made once, when the keyboard first comes to the view.
  void MakeWindow();
  void NeedWindow() override;
  void AddTool();
  void RemoveTool();
  // The picture again from its best source at the new scale.
  void ScaleChanged() override;
  // The picture of the view's file, read when the view is first painted with it.
  TPicture* Picture();
  // The tooltip learns of the mouse's first move over the view, which it has not seen.
  void ShowToolFor(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The window that the view's tool lies in (FillTool's).
  TControl::Native& ToolWindow(const TTTOOLINFOW& info);
  // Its tool in the form's tooltip: its window, or its place in its parent's window.
  void FillTool(TTTOOLINFOW& tool) const;
  void Apply(frontend::Aspect aspect) override;
  void UpdateTool();
  // The hint that PopUpHint shows, at the view or gone.
  void TrackHint(bool shown);

  TImage& owner;
  // The tool's id while the view has no window.
  const UINT_PTR toolId;
  std::shared_ptr<TPicture> picture;
  std::string pictureOf;  // the file that picture is of
  bool tool = false;
};

struct TShape::Native : TControl::Native {
  explicit Native(TShape& shape) : TControl::Native(shape), owner(shape) {}

  void PaintContent(HDC dc) const override { PaintOn(dc, owner); }
  bool DrawnByLayer() const override { return true; }

  TShape& owner;
};

struct TPanel::Native : TControl::Native {
  explicit Native(TPanel& panel);
  void Apply(frontend::Aspect aspect) override;

  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  bool Opaque() const override { return true; }
  TColor BackColor() const override { return owner.Color(); }
  // The border is drawn inside the panel, so that what lies in it keeps its place.
  void PaintBackground(HDC dc) const override;

  TPanel& owner;
};

// The system's controls (the memo's editor, a button, an edit field) are made when they are first to
// be seen or to have the keyboard, not with their control: the game's instructions and its dormant
// dialog cost nothing at the start, and the common controls are loaded only then.

// The memo is a container with the system's edit control filling it, so that a button can lie inside it.
struct TMemo::Native : TControl::Native {
  explicit Native(TMemo& memo);
  void Apply(frontend::Aspect aspect) override;

  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  TColor BackColor() const override;
  void FontChanged() override;
  void BoundsChanged() override;
  void Settle() override;
  void NeedWindow() override { MakeEditor(); }
  void MakeEditor();

  TMemo& owner;
  HWND editor = nullptr;
};

struct TButton::Native : TControl::Native {
  explicit Native(TButton& button);
  void Apply(frontend::Aspect aspect) override;

  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  std::wstring WindowText() const override;
  void Settle() override;
  void NeedWindow() override { MakeWindow(); }
  void MakeWindow();

  TButton& owner;
};

struct TEdit::Native : TControl::Native {
  explicit Native(TEdit& edit);

  void Apply(frontend::Aspect aspect) override;
  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  std::wstring WindowText() const override;
  void Settle() override;
  void NeedWindow() override { MakeWindow(); }
  void MakeWindow();
  // The text that does not fit is cut from what was just typed or pasted.
  void KeepFitting();

  TEdit& owner;
  // While the layer sets the text itself.
  bool refitting = false;
};

// The system's requests to stop, the modal forms and the message loop.
struct TApplication::Native : NativePart {
  explicit Native(TApplication& application);
  ~Native() override;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Runs the message loop until done() is true; false when the program is to end.
  bool Pump(const std::function<bool()>& done);

  TApplication& owner;
  bool quit = false;
  int exitCode = 0;
};
