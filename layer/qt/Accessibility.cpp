#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "Native.h"

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

TImage* CaptionedImage(const QWidget& widget) {
  auto* label = ControlOf<TLabel>(&widget);
  return label != nullptr ? dynamic_cast<TImage*>(label->Buddy()) : nullptr;
}

QString ImageName(const TImage& image) {
  QString name = ToQString(image.SpokenName());
  if (!name.isEmpty() || image.Parent() == nullptr) return name;
  QStringList captions;
  for (QObject* sibling : Widget(*image.Parent())->children())
    if (auto* label = ControlOf<TLabel>(sibling); label != nullptr && label->Buddy() == &image)
      captions << ToQString(label->Caption());
  return captions.join(' ');
}

// Asked each time, since the interface may be made before the layout binds the click handler.
bool Clickable(const QWidget& widget) {
  if (auto* image = ControlOf<TImage>(&widget)) return image->HasClickHandler();
  if (auto* label = ControlOf<TLabel>(&widget)) return label->HasClickHandler();
  return false;
}

// The control that the window's own keyboard focus is on (the board's ring), told by NotifyAccessibleFocus.
QPointer<QWidget> windowFocus;

// The control that has the keyboard for readers: the active window's focused control, else the one that
// the window's own focus is on.
QWidget* FocusedIn(const QWidget& window) {
  if (!window.isActiveWindow() || windowFocus == nullptr || windowFocus->window() != &window) return nullptr;
  TControl* control = ControlOf(windowFocus);
  TForm* form = control != nullptr ? control->Form() : nullptr;
  return form != nullptr && form->ActiveControl() == nullptr ? windowFocus.data() : nullptr;
}

bool LeftOut(const QWidget& widget) {
  const TControl* control = ControlOf(&widget);
  if (widget.isWindow() || (control != nullptr && control->AccessibleHidden()) ||
      CaptionedImage(widget) != nullptr)
    return true;
  if (!widget.accessibleName().isEmpty()) return false;
  if (auto* image = ControlOf<TImage>(&widget))
    return !image->HasClickHandler() && ImageName(*image).isEmpty();
  if (ControlOf<TShape>(&widget) != nullptr) return true;
  if (ControlOf<TPanel>(&widget) != nullptr)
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
  FormAccessible(QWidget* widget, const TForm& form)
      : LayerAccessible(widget, QAccessible::Window), form_(form) {}

  QAccessible::Role role() const override {
    return form_.BorderStyle() == TForm::bsDialog ? QAccessible::Dialog : QAccessible::Window;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
  // While the window's own focus is on one of its controls, that control is focused, not the window.
  QAccessible::State state() const override {
    QAccessible::State state = LayerAccessible::state();
    if (FocusedIn(*widget()) != nullptr) state.focused = false;
    return state;
  }
  QAccessibleInterface* focusChild() const override {
    if (QWidget* focused = FocusedIn(*widget())) return QAccessible::queryAccessibleInterface(focused);
    return LayerAccessible::focusChild();
  }

 private:
  const TForm& form_;
};

class ClickableAccessible : public LayerAccessible {
 public:
  explicit ClickableAccessible(QWidget* widget) : LayerAccessible(widget, QAccessible::Button) {}

  QAccessible::Role role() const override {
    if (Clickable(*widget())) return QAccessible::Button;
    return ControlOf<TLabel>(widget()) != nullptr ? QAccessible::StaticText : QAccessible::Graphic;
  }
  QString text(QAccessible::Text kind) const override {
    if (auto* image = ControlOf<TImage>(widget())) {
      if (kind == QAccessible::Name) return ImageName(*image);
      if (kind == QAccessible::Description) return ToQString(image->SpokenDescription());
    }
    if (auto* label = ControlOf<TLabel>(widget()); label != nullptr && kind == QAccessible::Name)
      return ToQString(label->AccessibleName().empty() ? label->Caption() : label->AccessibleName());
    return QAccessibleWidget::text(kind);
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations relations = LayerAccessible::relations(match);
    if (auto* label = ControlOf<TLabel>(widget()); label != nullptr && (match & QAccessible::Labelled))
      if (TControl* buddy = label->Buddy(); buddy != nullptr && !LeftOut(*Widget(*buddy)))
        relations.append({QAccessible::queryAccessibleInterface(Widget(*buddy)), QAccessible::Labelled});
    return relations;
  }
  QAccessible::State state() const override {
    QAccessible::State state = LayerAccessible::state();
    if (Clickable(*widget()) && ControlOf(widget())->VisibleWithParents()) state.focusable = true;
    if (FocusedIn(*widget()->window()) == widget()) state.focused = true;
    return state;
  }
  QStringList actionNames() const override {
    return Pressable() ? QStringList{pressAction()} : QStringList{};
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    const QString key = ToQString(ControlOf(widget())->AccessibleShortcut());
    return action == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
  }
  // The click runs once the reader's request has been answered, so a handler that opens a window never
  // holds it.
  void doAction(const QString& action) override {
    if (action != pressAction() || !Pressable()) return;
    QWidget* view = widget();
    QMetaObject::invokeMethod(
        view,
        [view] {
          if (auto* image = ControlOf<TImage>(view))
            image->Click();
          else if (auto* label = ControlOf<TLabel>(view))
            label->Click();
        },
        Qt::QueuedConnection);
  }

 private:
  bool Pressable() const { return Clickable(*widget()) && PressReaches(*ControlOf(widget())); }
};

QAccessibleInterface* LayerFactory(const QString&, QObject* object) {
  TControl* control = ControlOf(object);
  if (control == nullptr) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (dynamic_cast<TImage*>(control) != nullptr || dynamic_cast<TLabel*>(control) != nullptr)
    return new ClickableAccessible(widget);
  if (auto* form = dynamic_cast<TForm*>(control)) return new FormAccessible(widget, *form);
  if (dynamic_cast<TPanel*>(control) != nullptr) return new LayerAccessible(widget, QAccessible::Grouping);
  return nullptr;
}

void Notify(TControl& control, QAccessible::Event change) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(Widget(control), change);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallClickableAccessibility() { QAccessible::installFactory(LayerFactory); }

void NotifyAccessibleNameChanged(TControl& control) { Notify(control, QAccessible::NameChanged); }

void NotifyAccessibleDescriptionChanged(TControl& control) {
  Notify(control, QAccessible::DescriptionChanged);
}

void NotifyAccessibleFocus(TControl& control) {
  windowFocus = Widget(control);
  Notify(control, QAccessible::Focus);
}
