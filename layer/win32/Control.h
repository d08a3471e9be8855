#pragma once
// The base of every control and form: a window with its place in layout pixels (96 per inch, scaled to
// the screen), its visibility, its name and its font. Controls are owned by their parent, which frees
// them with itself; later controls lie above earlier ones. A graphic control (an image, a shape) has no
// window of its own: its parent paints it, in the order of its children, below the windowed ones, and
// hands it the clicks over it.

#include <cstdint>
#include <string>
#include <vector>

#include "Events.h"

struct HWND__;
struct HDC__;
struct HFONT__;
struct tagRECT;

class TForm;

class TControl : public TObject {
 public:
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // In the parent's client coordinates.
  void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return bounds_; }
  // Its own flag, whether its window is on the screen yet or not.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::string Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // Below its siblings.
  void SendToBack();
  // What a screen reader hears: the window's text, where the text is not what the control shows.
  void SetAccessibleName(const std::string& name);
  std::string AccessibleName() const { return accessibleName_; }
  void SetAccessibleHidden(bool hidden);
  bool AccessibleHidden() const { return accessibleHidden_; }
  // A control without a font name or height of its own takes its form's.
  void SetFontName(const std::string& name);
  void SetFontBold(bool bold);
  // Negative as the form library writes it: -11 is a character height of 11 pixels.
  void SetFontHeight(int height);

  // Null for a graphic control.
  HWND__* Handle() const { return handle_; }
  TControl* Parent() const { return parent_; }
  TForm* Form();
  HFONT__* Font() const;

  // The window procedure's part that the control takes; handled false leaves it to the system.
  virtual std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, bool& handled);
  // Draws the control at the origin of dc, for controls that the layer draws itself.
  virtual void PaintContent(HDC__* dc) const;
  virtual bool DrawnByLayer() const { return false; }
  // Fills all of itself: what lies below never shows.
  virtual bool Opaque() const { return false; }
  // A graphic control that the mouse does not go through.
  virtual bool HitTest() const { return true; }
  // The colour behind the control's content: its container's.
  virtual TColor BackColor() const;
  // Draws what lies under the control at the origin of dc: its parent's background and the siblings
  // below it that the layer draws, so that a control without a background of its own shows them.
  void PaintBelow(HDC__* dc) const;
  // The background of a container, at the origin of dc.
  virtual void PaintBackground(HDC__* dc) const;
  // Sets the font of this control and of the controls inside it after a font change.
  void ApplyFont();

 protected:
  explicit TControl(TControl* parent);
  // Makes the window: a child of the parent's window, at the top of its siblings.
  void CreateHandle(const wchar_t* windowClass, unsigned long style, unsigned long exStyle,
                    const std::wstring& text, HWND__* owner = nullptr);
  // The window's text: the accessible name by default.
  virtual std::wstring WindowText() const;
  void UpdateWindowText();
  virtual void FontChanged() {}
  // Paints a window of the layer's own class: what lies below, then the control.
  void PaintWindow();
  // Draws what lies below, the background and the content into dc, off the screen first.
  void PaintInto(HDC__* dc, int width, int height) const;
  virtual void BoundsChanged() {}
  virtual void VisibilityChanged() {}
  virtual void AccessibleNameChanged() {}
  // Work left until the form is shown, done then for the control and the controls inside it.
  virtual void Settle() {}
  void SettleAll();
  // A graphic control: the left button was pressed and released over it.
  virtual void GraphicClick() {}
  // A graphic control: the mouse moves over it (the parent's message).
  virtual void GraphicMouseMove(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // A graphic control's part of its parent's window, in the parent's pixels, and its redrawing.
  tagRECT Area() const;
  void Invalidate();
  // A click is a left-button press and release over the same control; true when the message ends one.
  bool TrackClick(unsigned message, std::intptr_t lParam);
  const std::vector<TControl*>& Children() const { return children_; }
  // Moves the control into another container, on top of what is there.
  void Reparent(TControl* parent);

  TRect bounds_{};

 private:
  void Adopt(TControl* child);
  void KeepKeyboard();
  void Forget(TControl* child);
  std::wstring FontName() const;
  // The graphic child on top at a point of the window, or null.
  TControl* GraphicAt(int x, int y) const;
  void PaintGraphics(HDC__* dc) const;
  // The graphic children's part of the window procedure: their clicks and the mouse over them.
  void GraphicMouse(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  int FontHeight() const;

  TControl* parent_;
  HWND__* handle_ = nullptr;
  std::vector<TControl*> children_;  // bottom to top
  bool visible_ = true;
  bool enabled_ = true;
  bool accessibleHidden_ = false;
  std::string name_;
  std::string accessibleName_;
  std::string fontName_;
  int fontHeight_ = 0;
  bool fontBold_ = false;
  bool pressed_ = false;
  TControl* pressedGraphic_ = nullptr;
};
