#pragma once
// The Qt side of the layer's controls, for this front end's tests, benchmarks and tools: the widget that
// stands for a control and the control that a widget stands for, the picture an image view shows, and
// the placement and keyboard helpers of the forms.

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>

class TButton;
class TControl;
class TEdit;
class TImage;
class TLabel;
class TMemo;

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// The widget that stands for the control, which lives as long as the control; null for a painted one (a
// label, an image view, a shape), which its container's widget paints.
QWidget* Widget(const TControl& control);
QPushButton* Widget(const TButton& button);
QLineEdit* Widget(const TEdit& edit);
// The memo's text editor, built on first use (else when the memo is first shown).
QPlainTextEdit* Editor(TMemo& memo);

// The control that the widget stands for, or null for a widget of no control (a memo's editor).
TControl* ControlOf(const QObject* object);
template <class Control>
Control* ControlOf(const QObject* object) {
  return dynamic_cast<Control*>(ControlOf(object));
}

// A painted control drawn alone on white at its layout size, at the screen's density.
QImage DrawnAlone(const TControl& control);

// The picture that the image view draws; setting one shares it, as AssignPicture does.
const QPixmap& Picture(const TImage& image);
void SetPicture(TImage& image, const QPixmap& picture);

// Where a window of the frame size goes to stand centred in the area (the screen's free part, or another
// window), moved to lie inside bounds (the free part of the screen); a window larger than bounds either
// way starts at their top left corner.
QPoint CentredPlace(const QRect& area, const QSize& frame, const QRect& bounds);

// Gives the keyboard back to the window after a dialog or box of ours closes (the main form when the
// window is gone), since without a window manager nobody else does.
void ReturnKeyboard(QWidget* window);
