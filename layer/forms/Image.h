#pragma once
// An image view: a picture drawn at its top left corner, unscaled, with a tag, a hint shown as its
// tooltip while ShowHint is on, and a click event.

#include <QPixmap>
#include <QWidget>

#include <QMetaMethod>

#include "ClickTracker.h"

class TImage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)

 public:
  explicit TImage(QWidget* parent = nullptr);

  const QPixmap& Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  // Loads the picture from a file; on a high-density screen from its twice-as-large "@2x" variant when
  // there is one, drawn at the same size in the window but with every screen pixel of its own.
  void setPictureFile(const QString& file);
  // Shares the other view's picture; nothing is decoded or copied.
  void AssignPicture(const TImage& source) { setPicture(source.picture_); }

  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  QString Hint() const { return hint_; }
  void setHint(const QString& hint);
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool show);
  // The view's own visibility, whether or not its window is shown yet.
  bool Visible() const { return !isHidden(); }

  // Raises OnClick as a mouse click does; also the press action offered to screen readers.
  Q_INVOKABLE void Click();
  // What screen readers hear, asked for only when they ask; by default the accessible name and
  // description.
  virtual QString SpokenName() const { return accessibleName(); }
  virtual QString SpokenDescription() const { return accessibleDescription(); }
  bool HasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&TImage::OnClick)); }

 signals:
  void OnClick(QObject* Sender);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateToolTip();

  QPixmap picture_;
  int tag_ = 0;
  QString hint_;
  bool showHint_ = false;
  ClickTracker click_;
};
