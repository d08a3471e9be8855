#pragma once
// An image view: a picture drawn at its top left corner at its layout size (smoothed where the screen's
// scale shrinks or grows it), with a tag, a hint shown as its tooltip while ShowHint is on, and a click
// event.

#include <QPixmap>
#include <QWidget>
#include <string>

#include "ClickTracker.h"
#include "Control.h"

class TImage : public TControl<QWidget> {
  Q_OBJECT
  Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)

 public:
  explicit TImage(QWidget* parent = nullptr);

  const QPixmap& Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  // Loads the picture from a file; on a high-density screen from its twice-as-large "@2x" variant when
  // there is one, drawn at the same size in the window but with every screen pixel of its own.
  void setPictureFile(const QString& file);
  void SetPictureFile(const std::string& file) { setPictureFile(ToQString(file)); }
  // Shares the other view's picture; nothing is decoded or copied.
  void AssignPicture(const TImage& source) { setPicture(source.picture_); }

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  std::string Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  // A tab stop takes the keyboard from Tab as a button does: it shows a focus mark while it has the
  // keyboard, and Space or Enter clicks it.
  void SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus); }
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }

  // Raises OnClick as a mouse click does; also the press action offered to screen readers.
  Q_INVOKABLE void Click();
  // Hides the view and frees it once control is back in the event loop, so that a view may be released
  // from its own click.
  void Release();
  // What screen readers hear, asked for only when they ask; by default the accessible name and
  // description.
  virtual std::string SpokenName() const { return FromQString(accessibleName()); }
  virtual std::string SpokenDescription() const { return FromQString(accessibleDescription()); }
  bool HasClickHandler() const { return static_cast<bool>(OnClick); }

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateToolTip();

  QPixmap picture_;
  int tag_ = 0;
  std::string hint_;
  bool showHint_ = false;
  ClickTracker click_;
};
