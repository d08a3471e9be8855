#pragma once
// An image view: the file name of its picture (shared with another view by AssignPicture), a tag, a
// hint that the mouse shows while ShowHint is on, a tab stop, and a click event.

#include <string>

#include "Control.h"

class TImage : public TControl {
 public:
  explicit TImage(TControl* parent) : TControl(parent) {}

  void SetPictureFile(const std::string& file) { pictureFile_ = file; }
  std::string PictureFile() const { return pictureFile_; }
  // Shows the other view's picture.
  void AssignPicture(const TImage& source) { pictureFile_ = source.pictureFile_; }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  // What the mouse shows over the view: its hint while ShowHint is on, else nothing.
  std::string HintShown() const { return showHint_ ? hint_ : std::string(); }
  // A tab stop takes the keyboard from Tab; Space or Enter clicks it then.
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  bool TabStop() const { return tabStop_; }

  // Raises OnClick as a mouse click does.
  void Click() override;
  bool HasClickHandler() const override { return static_cast<bool>(OnClick); }
  bool UsesKey(int key) const override { return tabStop_ && (key == vkSpace || key == vkReturn); }
  void KeyPressed(int) override { Click(); }
  // Hides the view; it is freed once the event that runs now is over.
  void Release();
  // What screen readers would hear of the view.
  virtual std::string SpokenName() const { return AccessibleName(); }
  virtual std::string SpokenDescription() const { return {}; }

  TNotifyEvent OnClick;

 private:
  std::string pictureFile_;
  int tag_ = 0;
  std::string hint_;
  bool showHint_ = false;
  bool tabStop_ = false;
};
