#include "Guarded.h"
#include "Native.h"

TLabel::TLabel(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TLabel::Native& TLabel::native() const { return static_cast<Native&>(TControl::native()); }

TLabel::Native::Native(TLabel& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), label(control) {
  // A caption is plain text, whatever it holds.
  Label().setTextFormat(Qt::PlainText);
  Label().setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label().setMargin(0);
  static_cast<View*>(view)->native = this;
}

void TLabel::Native::FitCaption() {
  if (!label.autoSize_) return;
  const QSize size = Label().sizeHint();
  Label().resize(size);
  label.bounds_.Width = size.width();
  label.bounds_.Height = size.height();
}

QLabel* Widget(const TLabel& label) { return &label.native().Label(); }

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  native().Label().setText(ToQString(caption));
  native().FitCaption();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  native().FitCaption();
}

void TLabel::SetFontColor(TColor color) {
  fontColor_ = color;
  QLabel& label = native().Label();
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, ToQColor(color));
  label.setPalette(colours);
}

void TLabel::SetBuddy(TControl* buddy) {
  buddy_ = buddy;
  native().Label().setBuddy(buddy != nullptr ? Widget(*buddy) : nullptr);
}

void TLabel::Click() {
  if (OnClick) Guarded([this] { OnClick(this); });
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
