/*
 * Gives each control its native part and carries the control's settings over to the Qt widget
 * behind it. Apply names one aspect, and the native part reads that aspect's value back from its
 * owner. Controls without a widget are painted by their container, so a font change on a container
 * is also passed down to them.
 */
#include <QPointer>

#include "Native.h"
#include "frontend/Canvas.h"

using frontend::Aspect;

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

std::string FromQString(const QString& text) { return text.toStdString(); }

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

NativePart* frontend::Make(TControl& control) {
  // A null result means that the control is none of these types, and it then gets a painted part
  // whose view stays null.
  NativePart* windowed = frontend::MakeNative<TForm, TMemo, TButton, TEdit, TPanel>(control);
  return windowed != nullptr ? windowed : MakePainted(control);
}

TControl::Native::Native(TControl& control, QWidget* widget) : owner(control), view(widget) {
  // A control made in a container that is on the screen already shows at once, as at the start.
  if (view != nullptr && !view->isWindow() && view->parentWidget() != nullptr &&
      view->parentWidget()->isVisible())
    view->show();
}

TControl::Native::~Native() {
  if (view == nullptr) return;
  // The windows of other forms that this one owns outlive it: Qt must not delete them with it.
  for (QObject* child : view->children())
    if (auto* window = qobject_cast<QWidget*>(child); window != nullptr && window->isWindow())
      window->setParent(nullptr, window->windowFlags());
  delete view;
}

// Changes a copy of the widget's current font, so a new size keeps the face and weight.
void TControl::Native::ChangeFont(const std::function<void(QFont&)>& change) {
  QFont font = view->font();
  change(font);
  view->setFont(font);
  FontReached(owner);
}

// The painted controls inside take the container's new font as they are painted; a label is fitted to it.
void TControl::Native::FontReached(const TControl& container) {
  // Qt hands a font down to child widgets only, so this walk looks for painted controls at every
  // depth, through nested containers too.
  for (TControl* child : container.Children())
    if (child->native().view == nullptr)
      child->native().Apply(Aspect::kFontName);
    else
      FontReached(*child);
}

QWidget* Widget(const TControl& control) { return control.native().view; }

TControl* ControlOf(const QObject* object) {
  // A cross-cast: null for a plain Qt object that stands for no control, and for a null pointer.
  const auto* view = dynamic_cast<const StandsFor*>(object);
  return view != nullptr ? &view->Control() : nullptr;
}

void frontend::Apply(TControl& control, Aspect aspect) { control.native().Apply(aspect); }

// The owner's field must hold the new value before this is called.
void TControl::Native::Apply(Aspect aspect) {
  switch (aspect) {
    case Aspect::kBounds: {
      const TRect& bounds = owner.bounds_;
      view->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
      break;
    }
    case Aspect::kVisible:
      view->setVisible(owner.visible_);
      break;
    case Aspect::kEnabled:
      view->setEnabled(owner.enabled_);
      break;
    case Aspect::kName:
      view->setObjectName(ToQString(owner.name_));
      break;
    case Aspect::kAccessibleName:
      view->setAccessibleName(ToQString(owner.accessibleName_));
      break;
    case Aspect::kFontName:
      ChangeFont([this](QFont& font) { font.setFamily(ToQString(owner.fontName_)); });
      break;
    case Aspect::kFontBold:
      ChangeFont([this](QFont& font) { font.setBold(owner.fontBold_); });
      break;
    case Aspect::kFontHeight: {
      const int height = owner.fontHeight_;
      // The sign is dropped: -12 and 12 both give 12 pixels.
      ChangeFont([height](QFont& font) { font.setPixelSize(height < 0 ? -height : height); });
      break;
    }
    case Aspect::kToBack:
      view->lower();
      break;
    case Aspect::kToFront:
      view->raise();
      break;
    case Aspect::kDrawNow:
      // Paints before returning, where update() would wait for the event loop.
      view->repaint();
      break;
    default:
      break;
  }
}
