#include "ControlProbe.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "AccessibleInterfaces.h"
#include "Control.h"
#include "Form.h"
#include "Label.h"
#include "Widgets.h"

namespace {

// The widget the control is drawn on: its own, else the nearest of its parents' (a painted control's).
QWidget* DrawnOn(const TControl& control) {
  for (const TControl* up = &control; up != nullptr; up = up->Parent())
    if (QWidget* widget = Widget(*up)) return widget;
  return nullptr;
}

}  // namespace

QAccessibleInterface* AccessibleOf(const TControl& control) {
  // The layer's own lookup gives a virtual interface to a control without a widget.
  return AccessibleOf(const_cast<TControl&>(control));
}

QWidget* WindowOf(const TControl& control) {
  QWidget* drawnOn = DrawnOn(control);
  return drawnOn != nullptr ? drawnOn->window() : nullptr;
}

QRect PlaceIn(const TControl& control, const QWidget* widget) {
  if (const QWidget* own = Widget(control)) return {own->mapTo(widget, QPoint(0, 0)), own->size()};
  // Painted on its parent, at its bounds there.
  const TRect bounds = control.BoundsRect();
  const QPoint origin = PlaceIn(*control.Parent(), widget).topLeft();
  return {origin + QPoint(bounds.Left, bounds.Top), QSize(bounds.Width, bounds.Height)};
}

MouseSpot MouseAt(const TControl& control) {
  const TRect bounds = control.BoundsRect();
  return MouseAt(control, QPoint(bounds.Width / 2, bounds.Height / 2));
}

MouseSpot MouseAt(const TControl& control, QPoint within) {
  QWidget* window = WindowOf(control);
  return {window->windowHandle(), PlaceIn(control, window).topLeft() + within};
}

void ClickAt(const TControl& control, Qt::MouseButton button) {
  const MouseSpot spot = MouseAt(control);
  QTest::mouseClick(spot.window, button, {}, spot.point);
}

void HoverAt(const TControl& control) {
  const MouseSpot spot = MouseAt(control);
  QTest::mouseMove(spot.window, spot.point);
}

QString TooltipAt(const TControl& control) {
  // A tooltip left from before goes first, so that only the one asked for is seen.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return "a tooltip that never went";
  // What Qt sends to the widget under a resting mouse; a widget without a tooltip passes it to its parent.
  QWidget* window = WindowOf(control);
  const QPoint point = MouseAt(control).point;
  QWidget* under = window->childAt(point);
  QWidget* target = under != nullptr ? under : window;
  QHelpEvent rest(QEvent::ToolTip, target->mapFrom(window, point), window->mapToGlobal(point));
  QApplication::sendEvent(target, &rest);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool ShownOnScreen(const TControl& control) {
  if (const QWidget* own = Widget(control)) return own->isVisible();
  return control.VisibleWithParents() && WindowOf(control)->isVisible();
}

bool InSightAtItsMiddle(const TControl& control) {
  QWidget* window = WindowOf(control);
  QWidget* under = window->childAt(MouseAt(control).point);
  return (under != nullptr ? under : window) == DrawnOn(control);
}

bool HasTheKeyboard(const TControl& control) {
  const TForm* form = control.Form();
  return form != nullptr && form->ActiveControl() == &control &&
         QApplication::focusWidget() == DrawnOn(control);
}

// A label is painted: it draws its caption as it is, never as markup.
QString TextShown(const TLabel& label) { return ToQString(label.Caption()); }

bool ShownAsPlainText(const TLabel&) { return true; }

QFontMetrics MetricsOf(const TLabel& label) {
  // Its window's font with the label's face, weight and height.
  QFont font = WindowOf(label)->font();
  if (!label.FontName().empty()) font.setFamily(ToQString(label.FontName()));
  font.setBold(label.FontBold());
  font.setPixelSize(std::abs(label.FontHeight()));
  return QFontMetrics(font);
}

QImage Rendered(const TControl& control) {
  if (Widget(control) == nullptr) return DrawnAlone(control);  // painted: the canvas draws it alone
  QWidget* drawnOn = DrawnOn(control);
  const QRect place = PlaceIn(control, drawnOn);
  const qreal scale = qApp->devicePixelRatio();
  QImage image(QSize(static_cast<int>(std::lround(place.width() * scale)),
                     static_cast<int>(std::lround(place.height() * scale))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  drawnOn->render(&image, QPoint(), QRegion(place), QWidget::DrawChildren);
  return image;
}
