#pragma once
// The base of every control and form of the null front end: plain fields and no windowing system. A
// control has its place in its parent's client area, its visibility, enabled state, name and font; it is
// owned by its parent, which frees it with itself, and later controls lie above earlier ones. For tests
// and tools that drive the game's windows without a screen.

#include <string>
#include <vector>

#include "Events.h"

class TForm;

class TControl : public TObject {
 public:
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // In the parent's client coordinates.
  void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return bounds_; }
  // Its own flag; VisibleWithParents() also asks the containers it lies in.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool VisibleWithParents() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool EnabledWithParents() const;
  std::string Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // Below its siblings.
  void SendToBack();
  void SetAccessibleName(const std::string& name) { accessibleName_ = name; }
  std::string AccessibleName() const { return accessibleName_; }
  void SetAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }
  bool AccessibleHidden() const { return accessibleHidden_; }
  // A control without a font name or height of its own takes its parent's.
  void SetFontName(const std::string& name) { fontName_ = name; }
  std::string FontName() const;
  void SetFontBold(bool bold) { fontBold_ = bold; }
  bool FontBold() const { return fontBold_; }
  // Negative as the form library writes it: -11 is a character height of 11 pixels.
  void SetFontHeight(int height);
  int FontHeight() const;

  TControl* Parent() const { return parent_; }
  TForm* Form();
  // Bottom to top.
  const std::vector<TControl*>& Children() const { return children_; }
  // The control, among this one's children and theirs, that a mouse click at a point of its client
  // area reaches, or null: the topmost visible one with a click handler, unless a control that takes
  // the mouse itself (a container, a button, an edit field) lies above it.
  TControl* ControlAt(int x, int y) const;

  // Whether the mouse stops at the control: off for a shape that lets it through.
  virtual bool HitTest() const { return true; }
  // A control of its own that takes every click over it, with a handler or not.
  virtual bool TakesMouse() const { return false; }
  virtual bool HasClickHandler() const { return false; }
  // Raises the control's click event, as the mouse does.
  virtual void Click() {}
  // Whether the control with the keyboard uses the key itself (a button its Space and Enter), and what
  // it does with it.
  virtual bool UsesKey(int) const { return false; }
  virtual void KeyPressed(int) {}

 protected:
  // Raises a click event the way a click reaches the control: through the form when it has one, guarded.
  void RaiseClick(const TNotifyEvent& handler);
  explicit TControl(TControl* parent);
  // Moves the control into another container, on top of what is there.
  void Reparent(TControl* parent);
  virtual void BoundsChanged() {}
  virtual void FontChanged() {}

  TRect bounds_{};

 private:
  void Forget(TControl* child);

  TControl* parent_;
  std::vector<TControl*> children_;  // bottom to top
  bool visible_ = true;
  bool enabled_ = true;
  bool accessibleHidden_ = false;
  std::string name_;
  std::string accessibleName_;
  std::string fontName_;
  int fontHeight_ = 0;
  bool fontBold_ = false;
};
