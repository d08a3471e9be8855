#pragma once
// The base of every control and form, the same on every front end: its place in its parent's client
// area (layout pixels, 96 per inch, scaled to the screen by the front end), its visibility, enabled
// state, name, accessible name and font. A control is owned by its parent, which frees it with itself;
// later controls lie above earlier ones.
//
// Each class of the layer is declared once, here in forms/. The setters are defined in forms/ too: they
// store the state and tell the front end (layer/qt, layer/win32, layer/null) what changed through
// forms/frontend/. Each front end gives the control its private native part, `Native`: the widget,
// window or fields that stand for the control there.

#include <memory>
#include <string>
#include <vector>

#include "Events.h"
#include "NativePart.h"

class TForm;
namespace frontend {
enum class Aspect;
}  // namespace frontend

class TControl : public TObject {
 public:
  // The front end's part of the control, a NativePart; each class of the layer has one, derived from
  // this one.
  struct Native;

  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // In the parent's client coordinates.
  void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return bounds_; }
  // Its own flag, whether its window is on the screen yet or not; VisibleWithParents() also asks the
  // containers it lies in.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool VisibleWithParents() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool EnabledWithParents() const;
  std::string Name() const { return name_; }
  void SetName(const std::string& name);
  // Below its siblings: they cover it.
  void SendToBack();
  // Above its siblings: it covers them.
  void BringToFront();
  // Draws now what is waiting to be drawn of the control and the controls inside it, rather than when
  // the message loop is next idle: before a dialog is made, say, so that it comes after the change
  // that it follows.
  void Update();
  // What a screen reader hears where it is not what the control shows.
  void SetAccessibleName(const std::string& name);
  std::string AccessibleName() const { return accessibleName_; }
  // The key that gives the control's command, as screen readers announce it ("N"); readers ask for it.
  void SetAccessibleShortcut(const std::string& key) { accessibleShortcut_ = key; }
  std::string AccessibleShortcut() const { return accessibleShortcut_; }
  // Left out of what screen readers see: it only draws.
  void SetAccessibleHidden(bool hidden);
  bool AccessibleHidden() const { return accessibleHidden_; }
  // A control without a font name or height of its own takes its parent's.
  void SetFontName(const std::string& name);
  std::string FontName() const;
  void SetFontBold(bool bold);
  bool FontBold() const { return fontBold_; }
  // Negative as the form library writes it: -11 is a character height of 11 pixels.
  void SetFontHeight(int height);
  int FontHeight() const;

  TControl* Parent() const { return parent_; }
  // Bottom to top.
  const std::vector<TControl*>& Children() const { return children_; }
  // The form the control lies in (itself for a form), or null; like Parent(), to change from a const one.
  TForm* Form() const;

  // A template only so that it is compiled where the front end's Native is whole.
  template <class Part = Native>
  Part& native() const {
    return static_cast<Part&>(*native_);
  }

 protected:
  explicit TControl(TControl* parent);
  // Called by each class's constructor with its native part, which the control owns from then on.
  void Attach(NativePart* native);
  // Moves the control into another container, on top of what is there.
  void MoveTo(TControl* parent);
  // Puts the control first among its siblings (below them), or last (above them).
  void MoveToBottom();
  void MoveToTop();
  // Tells the front end that this side of the state changed, once the native part is attached.
  void Tell(frontend::Aspect aspect);

  TRect bounds_{};
  bool visible_ = true;
  bool enabled_ = true;
  bool accessibleHidden_ = false;
  bool fontBold_ = false;
  int fontHeight_ = 0;
  std::string name_;
  std::string accessibleName_;
  std::string accessibleShortcut_;
  std::string fontName_;

 private:
  TControl* parent_;
  std::vector<TControl*> children_;  // bottom to top
  std::unique_ptr<NativePart> native_;
};
