#include "Label.h"

#include "Guarded.h"

void SetFontHeight(QWidget& widget, int height) {
  QFont font = widget.font();
  font.setPixelSize(height < 0 ? -height : height);
  widget.setFont(font);
}

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {
  // A caption is plain text, whatever it holds.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
}

void TLabel::setCaption(const QString& caption) {
  setText(caption);
  FitCaption();
}

void TLabel::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitCaption();
}

void TLabel::setFontHeight(int height) { ::SetFontHeight(*this, height); }

void TLabel::setFontColor(const QColor& color) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, color);
  setPalette(colours);
}

TColor TLabel::FontColor() const {
  const QColor colour = fontColor();
  return RGBColor(colour.red(), colour.green(), colour.blue());
}

void TLabel::SetFontColor(TColor color) { setFontColor(QColor(RedOf(color), GreenOf(color), BlueOf(color))); }

void TLabel::FitCaption() {
  if (autoSize_) resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitCaption();
  QLabel::changeEvent(event);
}

void TLabel::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TLabel::Click() {
  if (OnClick) Guarded([this] { OnClick(this); });
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) Click();
}
