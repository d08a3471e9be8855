#pragma once
// A label: a caption in a font and font colour, with a click event. With AutoSize on (the default) it
// sizes itself to its caption, keeping its top left corner; off, it keeps its designed size.

#include <QColor>
#include <QLabel>

#include <QMetaMethod>

#include "ClickTracker.h"

class TLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
  Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
  Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

 public:
  explicit TLabel(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void setCaption(const QString& caption);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  // The font's height in pixels, negative as the form library writes it (-11 is 11 px).
  int FontHeight() const { return -font().pixelSize(); }
  void setFontHeight(int height);
  QColor FontColor() const { return palette().color(QPalette::WindowText); }
  void setFontColor(const QColor& color);

  // Raises OnClick as a mouse click does; also the press action offered to screen readers.
  Q_INVOKABLE void Click();
  bool HasClickHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&TLabel::OnClick)); }

 signals:
  void OnClick(QObject* Sender);

 protected:
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void FitCaption();

  bool autoSize_ = true;
  ClickTracker click_;
};

// Sets a widget's font height in pixels, negative as the form library writes it.
void SetFontHeight(QWidget& widget, int height);
