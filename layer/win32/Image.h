#pragma once
// An image view: a picture drawn at its top left corner at its layout size, over what lies below it, with a
// tag, a hint shown as its tooltip while ShowHint is on, and a click event. A graphic control, painted by its
// parent, until it is given an accessible name: then it gets a window, whose text screen readers hear.

#include <memory>
#include <string>

#include "Control.h"

class TPicture;
struct tagTOOLINFOW;

class TImage : public TControl {
 public:
  explicit TImage(TControl* parent);
  ~TImage() override;

  // On a screen of more than 96 dots per inch its "@2x" variant, drawn at the same size in layout pixels.
  void SetPictureFile(const std::string& file);
  // Shares the other view's picture; nothing is decoded or copied.
  void AssignPicture(const TImage& source);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  // A tab stop takes the keyboard from Tab as a button does (the view gets a window for it): it shows a
  // focus mark while it has the keyboard, and Space or Enter clicks it.
  void SetTabStop(bool tabStop);
  bool TabStop() const { return tabStop_; }

  // Raises OnClick as a mouse click does.
  void Click();
  // Hides the view; it is freed once the message loop is back.
  void Release();
  // What screen readers hear of a view with a window: the window's text, asked for when they ask. By
  // default the accessible name; a description has no place of its own in a window, readers hear the
  // hint from its tooltip. A view without a window has no name of its own for them.
  virtual std::string SpokenName() const { return AccessibleName(); }
  virtual std::string SpokenDescription() const { return {}; }

  TNotifyEvent OnClick;

  std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                        bool& handled) override;
  void PaintContent(HDC__* dc) const override;
  bool DrawnByLayer() const override { return true; }

 protected:
  void AccessibleNameChanged() override;
  void BoundsChanged() override;
  void VisibilityChanged() override;
  void GraphicClick() override { Click(); }
  void GraphicMouseMove(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void AddTool();
  void RemoveTool();
  // The tooltip learns of the mouse's first move over the view, which it has not seen.
  void ShowToolFor(HWND__* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Its tool in the form's tooltip: its window, or its place in its parent's window.
  void FillTool(tagTOOLINFOW& tool) const;

  std::shared_ptr<TPicture> picture_;
  int tag_ = 0;
  std::string hint_;
  bool showHint_ = false;
  bool tool_ = false;
  bool tabStop_ = false;
};
