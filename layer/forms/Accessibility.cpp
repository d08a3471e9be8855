#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "Image.h"
#include "Label.h"

namespace {

// Asked each time, since the interface may be made before the layout binds the click handler.
bool Clickable(QObject* object) {
  if (auto* image = qobject_cast<TImage*>(object)) return image->HasClickHandler();
  if (auto* label = qobject_cast<TLabel*>(object)) return label->HasClickHandler();
  return false;
}

class ClickableAccessible : public QAccessibleWidget {
 public:
  explicit ClickableAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override {
    if (Clickable(widget())) return QAccessible::Button;
    return qobject_cast<QLabel*>(widget()) != nullptr ? QAccessible::StaticText : QAccessible::Graphic;
  }
  QString text(QAccessible::Text kind) const override {
    if (auto* image = qobject_cast<TImage*>(widget())) {
      if (kind == QAccessible::Name) return image->SpokenName();
      if (kind == QAccessible::Description) return image->SpokenDescription();
    }
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty())
      if (auto* label = qobject_cast<QLabel*>(widget())) text = label->text();
    return text;
  }
  QStringList actionNames() const override {
    return Clickable(widget()) ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Clickable(widget())) QMetaObject::invokeMethod(widget(), "Click");
  }
};

QAccessibleInterface* ClickableFactory(const QString&, QObject* object) {
  if (qobject_cast<TImage*>(object) != nullptr || qobject_cast<TLabel*>(object) != nullptr)
    return new ClickableAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void InstallClickableAccessibility() { QAccessible::installFactory(ClickableFactory); }
