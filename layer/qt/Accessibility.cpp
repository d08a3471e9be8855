#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>

#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

TImage* CaptionedImage(const QWidget& widget) {
  auto* label = qobject_cast<const TLabel*>(&widget);
  return label != nullptr ? qobject_cast<TImage*>(label->buddy()) : nullptr;
}

QString ImageName(const TImage& image) {
  QString name = ToQString(image.SpokenName());
  if (!name.isEmpty() || image.parentWidget() == nullptr) return name;
  QStringList captions;
  for (QObject* sibling : image.parentWidget()->children())
    if (auto* label = qobject_cast<TLabel*>(sibling); label != nullptr && label->buddy() == &image)
      captions << label->text();
  return captions.join(' ');
}

// Asked each time, since the interface may be made before the layout binds the click handler.
bool Clickable(const QWidget& widget) {
  if (auto* image = qobject_cast<const TImage*>(&widget)) return image->HasClickHandler();
  if (auto* label = qobject_cast<const TLabel*>(&widget)) return label->HasClickHandler();
  return false;
}

bool LeftOut(const QWidget& widget) {
  if (widget.isWindow() || widget.property(kAccessibleHidden).toBool() || CaptionedImage(widget) != nullptr)
    return true;
  if (!widget.accessibleName().isEmpty()) return false;
  if (auto* image = qobject_cast<const TImage*>(&widget))
    return !image->HasClickHandler() && ImageName(*image).isEmpty();
  if (qobject_cast<const TShape*>(&widget) != nullptr) return true;
  if (qobject_cast<const TPanel*>(&widget) != nullptr)
    return widget.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) == nullptr;
  return false;
}

bool LeftOut(const QAccessibleInterface* face) {
  auto* widget = face != nullptr ? qobject_cast<QWidget*>(face->object()) : nullptr;
  return widget == nullptr || LeftOut(*widget);
}

// A layer control: its children are its child widgets less those left out, and it relates only to
// controls in the tree.
class LayerAccessible : public QAccessibleWidget {
 public:
  LayerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QWidgetList children = Children();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                 : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())))
                            : -1;
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations relations = QAccessibleWidget::relations(match);
    relations.removeIf([](const auto& relation) { return LeftOut(relation.first); });
    return relations;
  }

 private:
  QWidgetList Children() const {
    QWidgetList children;
    for (QObject* object : widget()->children())
      if (auto* child = qobject_cast<QWidget*>(object); child != nullptr && !LeftOut(*child))
        children << child;
    return children;
  }
};

// A form is a window of the application, also when another form owns it.
class FormAccessible : public LayerAccessible {
 public:
  explicit FormAccessible(TForm* form) : LayerAccessible(form, QAccessible::Window) {}

  QAccessible::Role role() const override {
    return static_cast<TForm*>(widget())->BorderStyle() == TForm::bsDialog ? QAccessible::Dialog
                                                                           : QAccessible::Window;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

class ClickableAccessible : public LayerAccessible {
 public:
  explicit ClickableAccessible(QWidget* widget) : LayerAccessible(widget, QAccessible::Button) {}

  QAccessible::Role role() const override {
    if (Clickable(*widget())) return QAccessible::Button;
    return qobject_cast<QLabel*>(widget()) != nullptr ? QAccessible::StaticText : QAccessible::Graphic;
  }
  QString text(QAccessible::Text kind) const override {
    if (auto* image = qobject_cast<TImage*>(widget())) {
      if (kind == QAccessible::Name) return ImageName(*image);
      if (kind == QAccessible::Description) return ToQString(image->SpokenDescription());
    }
    if (auto* label = qobject_cast<QLabel*>(widget()); label != nullptr && kind == QAccessible::Name)
      return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    return QAccessibleWidget::text(kind);
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations relations = LayerAccessible::relations(match);
    if (auto* label = qobject_cast<QLabel*>(widget()); label != nullptr && (match & QAccessible::Labelled))
      if (QWidget* buddy = label->buddy(); buddy != nullptr && !LeftOut(*buddy))
        relations.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Labelled});
    return relations;
  }
  QStringList actionNames() const override {
    return Clickable(*widget()) ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Clickable(*widget()))
      QMetaObject::invokeMethod(widget(), "Click", Qt::QueuedConnection);
  }
};

QAccessibleInterface* LayerFactory(const QString&, QObject* object) {
  if (qobject_cast<TImage*>(object) != nullptr || qobject_cast<TLabel*>(object) != nullptr)
    return new ClickableAccessible(static_cast<QWidget*>(object));
  if (auto* form = qobject_cast<TForm*>(object)) return new FormAccessible(form);
  if (auto* panel = qobject_cast<TPanel*>(object)) return new LayerAccessible(panel, QAccessible::Grouping);
  return nullptr;
}

void Notify(QWidget& widget, QAccessible::Event change) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&widget, change);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallClickableAccessibility() { QAccessible::installFactory(LayerFactory); }

void NotifyAccessibleNameChanged(QWidget& widget) { Notify(widget, QAccessible::NameChanged); }

void NotifyAccessibleDescriptionChanged(QWidget& widget) { Notify(widget, QAccessible::DescriptionChanged); }
