#pragma once
// The Qt front end's native parts: each windowed control's native owns the widget that stands for it on
// the screen (a child of its parent's widget, deleted by the native, never by Qt); a painted control's
// has none. Each reaches its control through `owner`, for the shared state and the events.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "Application.h"
#include "Control.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"
#include "Widgets.h"
#include "frontend/Widgets.h"

class QEventLoop;

QColor ToQColor(TColor color);

// A picture file read by the format that its suffix names, without asking the image plugins to guess.
QImage ReadPicture(const QString& file);

// Screen readers see the layer's controls as forms/Accessibility.h describes.
void InstallClickableAccessibility();

// What every widget of a control knows: the control it stands for.
class StandsFor {
 public:
  explicit StandsFor(TControl& control) : control_(control) {}
  virtual ~StandsFor() = default;
  StandsFor(const StandsFor&) = delete;
  StandsFor& operator=(const StandsFor&) = delete;

  TControl& Control() const { return control_; }

 private:
  TControl& control_;
};

// A widget of class Base that stands for a control.
template <class Base>
class ControlView : public Base, public StandsFor {
 public:
  ControlView(TControl& control, QWidget* parent) : Base(parent), StandsFor(control) {}
};

// What a container's widget (a form's, a panel's) does for the painted controls in it: paints them
// over its own drawing and hands them its mouse and its tooltips (Painting.h).
void PaintContained(QWidget& widget, const TControl& container, const QPaintEvent& event);
// True when the event was the painted controls'.
bool ContainedMouse(QWidget& widget, const TControl& container, QMouseEvent& event);
bool ContainedToolTip(QWidget& widget, const TControl& container, QEvent& event);
// The mouse over a windowed control, where a painted sibling above it takes it (true) instead.
bool ToPaintedAbove(QWidget& widget, QMouseEvent& event);

template <class Base>
class ContainerView : public ControlView<Base> {
 public:
  using ControlView<Base>::ControlView;

 protected:
  void paintEvent(QPaintEvent* event) override {
    Base::paintEvent(event);
    PaintContained(*this, this->Control(), *event);
  }
  // What the painted controls leave of the mouse over the container is the container's own.
  void mousePressEvent(QMouseEvent* event) override { Mouse(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event); }
  bool event(QEvent* event) override {
    return ContainedToolTip(*this, this->Control(), *event) || Base::event(event);
  }

 private:
  void Mouse(QMouseEvent* event) {
    ContainedMouse(*this, this->Control(), *event);
    event->accept();
  }
};

// The front end's own native part of a control of a known class.
template <class N>
N& NativeOf(const TControl& control) {
  return static_cast<N&>(control.native());
}

// The native part of a label, an image view or a shape (Label.cpp).
TControl::Native* MakePainted(TControl& control);

struct TControl::Native : NativePart {
  // Takes the widget, made as a child of the parent control's widget.
  Native(TControl& control, QWidget* view);
  ~Native() override;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // The parent's widget, for a new control's widget.
  static QWidget* ParentView(TControl* parent) { return parent != nullptr ? parent->native().view : nullptr; }
  // Sets one side of the widget's font, leaving the others to be inherited.
  void ChangeFont(const std::function<void(QFont&)>& change);
  static void FontReached(const TControl& container);
  // Shows the side of the control's state that changed (frontend::Apply).
  virtual void Apply(frontend::Aspect aspect);

  TControl& owner;
  QWidget* view;  // null for a painted control
};

// The front end's own native part of a form or a windowed control, which the shared code never needs.
template <class Control>
typename Control::Native& NativeOf(const Control& control) {
  return static_cast<typename Control::Native&>(control.TControl::native());
}

struct TForm::Native : TControl::Native {
  class View;
  explicit Native(TForm& form);
  ~Native() override;

  void Apply(frontend::Aspect aspect) override;
  void Place();
  void FocusChanged(const QWidget* old, const QWidget* now);
  // The keyboard to a control of the form, or to the form itself (null).
  void Focus(TControl* control, Qt::FocusReason reason);
  // The painted control that has the keyboard while the form's widget has it, or null; returns whether
  // that changed.
  bool FocusPainted(TControl* control);

  TForm& form;
  TControl* paintedFocus = nullptr;
  bool placed = false;
  QEventLoop* modalLoop = nullptr;
  QMetaObject::Connection focusWatch;
};

class TForm::Native::View : public ContainerView<QWidget> {
 public:
  View(TForm& form, QWidget* owner);
  // Makes the window of the program's first form with the application's icon sent to it once.
  void MakeFirstWindow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  TForm& form_;
};

// A label, an image view or a shape: no widget of its own. The widget of its container paints it
// (ContainerView) and hands it its mouse; the keyboard that Tab gives an image view stays on the form's
// widget, which holds the view as the control that has it (TForm::Native::paintedFocus).
struct PaintedNative : TControl::Native {
  explicit PaintedNative(TControl& control) : TControl::Native(control, nullptr) {}
  ~PaintedNative() override;

  void Apply(frontend::Aspect aspect) override;
  // That area of its container's widget is to be painted again.
  void Redraw(const TRect& area) const;
  // The form's widget keeps the keyboard when the control with it is hidden or disabled.
  void KeepKeyboard() const;

  // Where it was last painted in its container, for a move's old place.
  TRect placed{};
};

struct TImage::Native : PaintedNative {
  explicit Native(TImage& control) : PaintedNative(control), image(control) {}

  void Apply(frontend::Aspect aspect) override;
  // What the view shows now: its file's picture for the screen its form is on, or its own picture.
  const QPixmap& Shown();
  // The hint as a tooltip says it.
  QString HintText() const;

  TImage& image;
  QPixmap picture;  // the picture last shown
};

struct TPanel::Native : TControl::Native {
  explicit Native(TPanel& panel);
  void Apply(frontend::Aspect aspect) override;

  QFrame& Frame() const { return *static_cast<QFrame*>(view); }

  TPanel& panel;
};

// The memo's editor is built when the memo is first shown: a text editor costs the start of the
// program a good deal of set-up, and a memo may never be shown at all.
struct TMemo::Native : TControl::Native {
  class View;
  explicit Native(TMemo& memo);
  void Apply(frontend::Aspect aspect) override;

  QPlainTextEdit* Editor();

  TMemo& memo;
  QPlainTextEdit* editor = nullptr;  // a child of the view
};

class TMemo::Native::View : public ControlView<QWidget> {
 public:
  View(TMemo& memo, QWidget* parent) : ControlView(memo, parent), memo_(memo) {}

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TMemo& memo_;
};

struct TButton::Native : TControl::Native {
  explicit Native(TButton& button);
  void Apply(frontend::Aspect aspect) override;

  QPushButton& Button() const { return *static_cast<QPushButton*>(view); }
};

struct TEdit::Native : TControl::Native {
  explicit Native(TEdit& edit);
  void Apply(frontend::Aspect aspect) override;

  QLineEdit& Edit() const { return *static_cast<QLineEdit*>(view); }
};

// The application's Qt side: the exceptions that escape an event, and the main form's first paint.
class LayerApplication : public QApplication {
 public:
  LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

struct TApplication::Native : NativePart {
  Native(int& argc, char** argv) : qt(argc, argv) {}

  LayerApplication qt;
};
