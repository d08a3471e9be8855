/*
 * Makes the native parts of labels, image views and shapes, and keeps a label's QLabel in step
 * with its control. The setters store the value in the control, then pass it to the widget; a new
 * caption, AutoSize or font also leads to FitCaption, which writes the measured size back into the
 * control's bounds. Mouse events go the other way, from the view to the label's Click.
 */
#include "Native.h"
#include "frontend/Canvas.h"

TControl::Native* MakePainted(TControl& control) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) return new TLabel::Native(*label);
  if (auto* image = dynamic_cast<TImage*>(&control)) return new TImage::Native(*image);
  // The cast is not tested: a control of another class needs its own line above.
  return new TShape::Native(static_cast<TShape&>(control));
}

// The label's palette draws the caption until it is given a colour.
TColor TextColour() { return clBlack; }

TLabel::Native::Native(TLabel& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), label(control) {
  // A caption is plain text, whatever it holds.
  Label().setTextFormat(Qt::PlainText);
  Label().setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label().setMargin(0);
  // The view is built before this body runs, hence changeEvent's null test.
  static_cast<View*>(view)->native = this;
}

// A size hint of 80 by 13 sets Width 80 and Height 13; Left and Top stay.
void TLabel::Native::FitCaption() {
  if (!label.autoSize_) return;
  const QSize size = Label().sizeHint();
  Label().resize(size);
  label.bounds_.Width = size.width();
  label.bounds_.Height = size.height();
}

QLabel* Widget(const TLabel& label) { return &NativeOf<TLabel::Native>(label).Label(); }

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  NativeOf<Native>(*this).Label().setText(ToQString(caption));
  // Fitted after setText, since the hint measures the widget's current text.
  NativeOf<Native>(*this).FitCaption();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  NativeOf<Native>(*this).FitCaption();
}

void TLabel::SetFontColor(TColor color) {
  fontColor_ = color;
  QLabel& label = NativeOf<Native>(*this).Label();
  // Changes a copy, so the palette's other colours are kept.
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, ToQColor(color));
  label.setPalette(colours);
}

void TLabel::SetBuddy(TControl* buddy) {
  buddy_ = buddy;
  NativeOf<Native>(*this).Label().setBuddy(buddy != nullptr ? Widget(*buddy) : nullptr);
}

TLabel::Native::View::View(TLabel& label, QWidget* parent) : ControlView(label, parent), label_(label) {}

void TLabel::Native::View::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && native != nullptr) native->FitCaption();
  QLabel::changeEvent(event);
}

void TLabel::Native::View::mousePressEvent(QMouseEvent* event) { click_.Press(event); }

void TLabel::Native::View::mouseReleaseEvent(QMouseEvent* event) {
  if (click_.Release(event, this)) label_.Click();
}
