#pragma once
// A label: a caption in a font and font colour, with a click event. With AutoSize on (the default) it
// sizes itself to its caption, keeping its top left corner; off, it keeps its designed size.

#include <QColor>
#include <QLabel>
#include <string>

#include "ClickTracker.h"
#include "Control.h"

class TLabel : public TControl<QLabel> {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setCaption)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
  Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)
  Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)

 public:
  explicit TLabel(QWidget* parent = nullptr);

  std::string Caption() const { return FromQString(text()); }
  void SetCaption(const std::string& caption) { setCaption(ToQString(caption)); }
  void setCaption(const QString& caption);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  void SetAutoSize(bool autoSize) { setAutoSize(autoSize); }
  // The font's height in pixels, negative as the form library writes it (-11 is 11 px).
  int FontHeight() const { return -font().pixelSize(); }
  void setFontHeight(int height);
  void SetFontHeight(int height) { setFontHeight(height); }
  QColor fontColor() const { return palette().color(QPalette::WindowText); }
  void setFontColor(const QColor& color);
  TColor FontColor() const;
  void SetFontColor(TColor color);

  // Raises OnClick as a mouse click does; also the press action offered to screen readers.
  Q_INVOKABLE void Click();
  bool HasClickHandler() const { return static_cast<bool>(OnClick); }

  TNotifyEvent OnClick;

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
