// The labels, image views and shapes on Qt: no widget of their own. Their container's widget is told
// what to paint again, and hands them the mouse and the tooltips over them (Painting.h).

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "Native.h"
#include "Painting.h"
#include "frontend/AccessBridge.h"

using frontend::Aspect;

namespace {

QRect ToQRect(const TRect& area) { return {area.Left, area.Top, area.Width, area.Height}; }

QWidget* ContainerWidget(const TControl& control) {
  const TControl* parent = control.Parent();
  return parent != nullptr ? parent->native().view : nullptr;
}

}  // namespace

PaintedNative::~PaintedNative() {
  if (owner.Visible()) Redraw(owner.BoundsRect());
}

void PaintedNative::Redraw(const TRect& area) const {
  // A window not on the screen is painted whole when it comes.
  if (QWidget* container = ContainerWidget(owner); container != nullptr && container->isVisible())
    container->update(ToQRect(area));
}

void PaintedNative::KeepKeyboard() const {
  TForm* form = owner.Form();
  if (form != nullptr && NativeOf(*form).paintedFocus == &owner)
    NativeOf(*form).Focus(nullptr, Qt::OtherFocusReason);
}

void PaintedNative::Apply(Aspect aspect) {
  switch (aspect) {
    case Aspect::kBounds:
      // The place that it leaves, and the new one.
      if (owner.Visible()) Redraw(placed);
      placed = owner.BoundsRect();
      if (owner.Visible()) Redraw(placed);
      break;
    case Aspect::kVisible:
      Redraw(owner.BoundsRect());
      if (!owner.Visible()) KeepKeyboard();
      a11y::Raise(owner, owner.Visible() ? a11y::Event::kShown : a11y::Event::kHidden);
      break;
    case Aspect::kEnabled:
      Redraw(owner.BoundsRect());
      if (!owner.Enabled()) KeepKeyboard();
      break;
    case Aspect::kAccessibleName:
      a11y::Raise(owner, a11y::Event::kNameChanged);
      break;
    case Aspect::kFontName:
    case Aspect::kFontBold:
    case Aspect::kFontHeight:
      if (auto* label = dynamic_cast<TLabel*>(&owner)) label->Refit();
      Redraw(owner.BoundsRect());
      break;
    case Aspect::kToBack:
    case Aspect::kToFront:
      Redraw(owner.BoundsRect());
      break;
    case Aspect::kDrawNow:
      if (QWidget* container = ContainerWidget(owner)) container->repaint();
      break;
    case Aspect::kLeavesForm:
      if (TForm* form = owner.Form(); form != nullptr && NativeOf(*form).paintedFocus == &owner)
        NativeOf(*form).paintedFocus = nullptr;
      break;
    default:
      break;
  }
}

void TImage::Native::Apply(Aspect aspect) {
  switch (aspect) {
    case Aspect::kPicture:
    case Aspect::kTabStop:
      Redraw(image.BoundsRect());
      break;
    case Aspect::kHintShown:
      // Where a hover's tooltip would come: at the view's middle, gone when the mouse leaves the view.
      if (QWidget* container = ContainerWidget(image);
          container != nullptr && TImage::HintPoppedUp() == &image) {
        const QRect place = ToQRect(image.BoundsRect());
        QToolTip::showText(container->mapToGlobal(place.center()), HintText(), container, place);
      } else {
        QToolTip::hideText();
      }
      break;
    default:
      PaintedNative::Apply(aspect);
  }
}

// A tooltip that looks like markup would be read as markup; such a hint is shown escaped, as written.
QString TImage::Native::HintText() const {
  const QString hint = ToQString(image.Hint());
  if (!image.ShowHint()) return {};
  return Qt::mightBeRichText(hint) ? Qt::convertFromPlainText(hint, Qt::WhiteSpaceNoWrap) : hint;
}

bool ContainedMouse(QWidget&, const TControl& container, QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  const QPoint at = event.position().toPoint();
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return PressPainted(container, at.x(), at.y());
    case QEvent::MouseButtonRelease:
      if (!PressHeldIn(container)) return false;
      if (TControl* clicked = ReleasePainted(container, at.x(), at.y())) ClickPainted(*clicked);
      return true;
    default:
      return false;
  }
}

// The hint of the view under the mouse, at the mouse as Qt shows a widget's tooltip; none elsewhere in
// the container, whose controls lie above what is below it.
bool ContainedToolTip(QWidget& widget, const TControl& container, QEvent& event) {
  if (event.type() != QEvent::ToolTip) return false;
  const auto& help = static_cast<const QHelpEvent&>(event);
  if (TImage* view = HintViewAt(container, help.pos().x(), help.pos().y()))
    QToolTip::showText(help.globalPos(), NativeOf<TImage::Native>(*view).HintText(), &widget,
                       ToQRect(view->BoundsRect()));
  else
    QToolTip::hideText();
  return true;
}

// A painted control above a windowed sibling (a shape over a button) takes the mouse there from it.
bool ToPaintedAbove(QWidget& widget, QMouseEvent& event) {
  const TControl* control = ControlOf(&widget);
  const TControl* container = control != nullptr ? control->Parent() : nullptr;
  QWidget* containerWidget = container != nullptr ? container->native().view : nullptr;
  if (containerWidget == nullptr) return false;
  const QPoint at = widget.mapTo(containerWidget, event.position().toPoint());
  if (event.type() == QEvent::MouseButtonRelease) {
    if (!PressHeldIn(*container)) return false;
  } else {
    const TControl* above = PaintedAt(*container, at.x(), at.y());
    const auto& siblings = container->Children();
    if (above == nullptr || std::find(std::find(siblings.begin(), siblings.end(), control), siblings.end(),
                                      above) == siblings.end())
      return false;
  }
  QMouseEvent moved(event.type(), QPointF(at), event.globalPosition(), event.button(), event.buttons(),
                    event.modifiers());
  ContainedMouse(*containerWidget, *container, moved);
  return true;
}
