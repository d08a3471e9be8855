#pragma once
// An image view: a picture drawn at its top left corner, unscaled, with a tag, a hint shown as its
// tooltip while ShowHint is on, and a click event.

#include <QPixmap>
#include <QWidget>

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
