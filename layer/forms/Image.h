#pragma once
// An image view: a picture drawn at its top left corner at its layout size (smoothed where the screen's
// scale shrinks or grows it, from its "@2x" variant where there is one), with a tag, a hint shown as its
// tooltip while ShowHint is on (also without the mouse, by PopUpHint), a tab stop and a click event.

#include <string>

#include "Control.h"

class TImage : public TControl {
 public:
  struct Native;

  explicit TImage(TControl* parent);
  ~TImage() override;

  // The picture's file: a name of the program's resources ("pictures/k1.bmp"), which each front end finds
  // in its own store.
  void SetPictureFile(const std::string& file);
  std::string PictureFile() const { return pictureFile_; }
  // Shows the other view's picture; nothing is decoded or copied.
  void AssignPicture(const TImage& source);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  // Shows the hint at the view now, as the mouse resting over it would, for a player without a mouse;
  // nothing while ShowHint is off or the hint is empty. One view's hint is popped up at a time. It goes
  // as a hover's does when the mouse is pressed in a form, and also when the view's hint changes, when
  // the view is freed, and at HideHint.
  void PopUpHint();
  static void HideHint();
  // The view whose hint PopUpHint shows, or null.
  static const TImage* HintPoppedUp();
  // A tab stop takes the keyboard from Tab as a button does: it shows a focus mark while it has the
  // keyboard, and Space or Enter clicks it.
  void SetTabStop(bool tabStop);
  bool TabStop() const { return tabStop_; }

  // Raises OnClick as a mouse click does.
  void Click();
  bool HasClickHandler() const { return static_cast<bool>(OnClick); }
  // Hides the view and frees it once the event that runs now is over, so that a view may be released
  // from its own click.
  void Release();
  // What screen readers hear of the view, asked for when they ask: by default its accessible name, and
  // no description.
  virtual std::string SpokenName() const { return AccessibleName(); }
  virtual std::string SpokenDescription() const { return {}; }

  TNotifyEvent OnClick;

 private:
  // From SetHint, with the hint that it replaces.
  void HintChanged(const std::string& before);

  std::string pictureFile_;
  int tag_ = 0;
  std::string hint_;
  bool showHint_ = false;
  bool tabStop_ = false;
};
