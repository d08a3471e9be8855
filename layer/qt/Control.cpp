#include <QPointer>

#include "Native.h"
#include "frontend/Canvas.h"

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

std::string FromQString(const QString& text) { return text.toStdString(); }

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

void TControl::NativeDeleter::operator()(Native* native) const { delete native; }

TControl::Native::Native(TControl& control, QWidget* widget) : owner(control), view(widget) {
  // A control made in a container that is on the screen already shows at once, as at the start.
  if (!view->isWindow() && view->parentWidget() != nullptr && view->parentWidget()->isVisible()) view->show();
}

TControl::Native::~Native() {
  // The windows of other forms that this one owns outlive it: Qt must not delete them with it.
  for (QObject* child : view->children())
    if (auto* window = qobject_cast<QWidget*>(child); window != nullptr && window->isWindow())
      window->setParent(nullptr, window->windowFlags());
  delete view;
}

void TControl::Native::ChangeFont(const std::function<void(QFont&)>& change) {
  QFont font = view->font();
  change(font);
  view->setFont(font);
}

QWidget* Widget(const TControl& control) { return control.native().view; }

// Every control has a widget of its own, which paints it and takes its mouse.
bool HasWindow(const TControl&) { return true; }

TControl* ControlOf(const QObject* object) {
  const auto* view = dynamic_cast<const StandsFor*>(object);
  return view != nullptr ? &view->Control() : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  native().view->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  native().view->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  native().view->setEnabled(enabled);
}

void TControl::SetName(const std::string& name) {
  name_ = name;
  native().view->setObjectName(ToQString(name));
}

void TControl::SendToBack() {
  MoveToBottom();
  native().view->lower();
}

void TControl::BringToFront() {
  MoveToTop();
  native().view->raise();
}

void TControl::Update() { native().view->repaint(); }

void TControl::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  native().view->setAccessibleName(ToQString(name));
}

void TControl::SetAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }

void TControl::SetFontName(const std::string& name) {
  fontName_ = name;
  native().ChangeFont([&name](QFont& font) { font.setFamily(ToQString(name)); });
}

void TControl::SetFontBold(bool bold) {
  fontBold_ = bold;
  native().ChangeFont([bold](QFont& font) { font.setBold(bold); });
}

void TControl::SetFontHeight(int height) {
  fontHeight_ = height;
  native().ChangeFont([height](QFont& font) { font.setPixelSize(height < 0 ? -height : height); });
}
