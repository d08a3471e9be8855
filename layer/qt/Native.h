#pragma once
// The Qt front end's native parts: each control's native owns the widget that stands for it on the
// screen (a child of its parent's widget, deleted by the native, never by Qt) and reaches the control
// through `owner`, for the shared state and the events.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "Application.h"
#include "ClickTracker.h"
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
  // Shows the side of the control's state that changed (frontend::Apply).
  virtual void Apply(frontend::Aspect aspect);

  TControl& owner;
  QWidget* view;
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

  TForm& form;
  bool placed = false;
  QEventLoop* modalLoop = nullptr;
  QMetaObject::Connection focusWatch;
};

class TForm::Native::View : public ControlView<QWidget> {
 public:
  View(TForm& form, QWidget* owner);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  TForm& form_;
};

struct TLabel::Native : TControl::Native {
  class View;
  explicit Native(TLabel& label);

  QLabel& Label() const { return *static_cast<QLabel*>(view); }
  // With AutoSize on, the label takes its caption's size, keeping its top left corner.
  void FitCaption();

  TLabel& label;
};

class TLabel::Native::View : public ControlView<QLabel> {
 public:
  View(TLabel& label, QWidget* parent);

  Native* native = nullptr;  // set once the native is made

 protected:
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TLabel& label_;
  ClickTracker click_;
};

struct TImage::Native : TControl::Native {
  class View;
  explicit Native(TImage& image);

  // The picture of the view's file, or the picture of its own that SetPicture gave it.
  void ShowFile();
  void Apply(frontend::Aspect aspect) override;
  // What the view shows now: its file's picture for the screen it is on, or its own picture.
  const QPixmap& Shown();
  void UpdateToolTip();

  TImage& image;
  // The picture's file, or empty for a picture of its own; the picture last shown.
  QString file;
  QPixmap picture;
};

class TImage::Native::View : public ControlView<QWidget> {
 public:
  View(TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TImage& image_;
  ClickTracker click_;
};

struct TShape::Native : TControl::Native {
  class View;
  explicit Native(TShape& shape);

  TShape& shape;
};

class TShape::Native::View : public ControlView<QWidget> {
 public:
  View(TShape& shape, QWidget* parent) : ControlView(shape, parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TShape& shape_;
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
