#pragma once
// How the Qt tests reach a control that need not have a widget of its own (a label, an image view, a
// shape, which the front end may paint on its container): its accessible interface, its place in a
// window, the mouse at it, its tooltip, whether it is in sight, and what it draws. Every look at such a
// control's own widget is in ControlProbe.cpp; a control without one is reached through its container.

#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QAccessibleInterface;
class QWidget;
class QWindow;
class TControl;
class TLabel;

// The control's accessible interface, the one a screen reader is given.
QAccessibleInterface* AccessibleOf(const TControl& control);

// The top-level widget of the control's form.
QWidget* WindowOf(const TControl& control);

// The control's rectangle in the coordinates of the widget (its window, or a windowed control it lies
// in), in the layout's units: at scale 2 a pixel of the window's picture is half of one.
QRect PlaceIn(const TControl& control, const QWidget* widget);

// Where the mouse is when it is over the control: the window the system delivers to and the point in
// it, at the control's middle or at within (in the control's own coordinates).
struct MouseSpot {
  QWindow* window;
  QPoint point;
};
MouseSpot MouseAt(const TControl& control);
MouseSpot MouseAt(const TControl& control, QPoint within);

// A click at the control's middle, through its window as the system delivers one.
void ClickAt(const TControl& control, Qt::MouseButton button = Qt::LeftButton);

// The mouse moved onto the control's middle.
void HoverAt(const TControl& control);

// The tooltip that the mouse resting at the control's middle brings up, or empty when none shows.
QString TooltipAt(const TControl& control);

// Whether the control is on the screen: shown itself, its parents and its window too.
bool ShownOnScreen(const TControl& control);

// Whether the control is in sight at its middle: no windowed control lies over it there.
bool InSightAtItsMiddle(const TControl& control);

// Whether the control has the keyboard: its form's active control, and Qt's focus on the widget it is
// drawn on.
bool HasTheKeyboard(const TControl& control);

// The label's text as it is drawn, and whether it is drawn as plain text, never read as markup.
QString TextShown(const TLabel& label);
bool ShownAsPlainText(const TLabel& label);

// The metrics of the font the label is drawn in.
QFontMetrics MetricsOf(const TLabel& label);

// What the control draws, on white, at the screen's density: an image of its size times the scale.
QImage Rendered(const TControl& control);
