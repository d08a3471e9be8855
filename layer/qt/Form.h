#pragma once
// A form: a top-level window with a caption, a fixed client size, a colour and a placement, shown
// normally or modally. Its close event is OnClose.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "Control.h"
#include "Events.h"

class QEventLoop;

// Where a window of the frame size goes to stand centred in the area (the screen's free part, or another
// window), moved to lie inside bounds (the free part of the screen); a window larger than bounds either
// way starts at their top left corner.
QPoint CentredPlace(const QRect& area, const QSize& frame, const QRect& bounds);

// Gives the keyboard back to the window after a dialog or box of ours closes (the main form when the
// window is gone), since without a window manager nobody else does.
void ReturnKeyboard(QWidget* window);

class TForm : public TControl<QWidget> {
  Q_OBJECT
  Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
  Q_PROPERTY(TPosition Position READ Position WRITE setPosition)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)
  Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

 public:
  enum TBorderStyle { bsSizeable, bsSingle, bsDialog };
  Q_ENUM(TBorderStyle)
  enum TPosition { poDesigned, poDesktopCenter, poMainFormCenter };
  Q_ENUM(TPosition)

  // A form owned by another is a window of its own that stays above its owner.
  explicit TForm(TForm* Owner = nullptr);
  ~TForm() override;

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void setBorderStyle(TBorderStyle style);
  TPosition Position() const { return position_; }
  void setPosition(TPosition position) { position_ = position; }
  QColor Color() const { return color_; }
  void setColor(const QColor& color);
  // The font's height in pixels, negative as the form library writes it (-11 is 11 px).
  int FontHeight() const { return -font().pixelSize(); }
  void setFontHeight(int height);
  std::string Caption() const { return FromQString(windowTitle()); }
  void SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }
  // The form takes the keyboard, and OnKeyDown hears the keys that its focused control leaves.
  void SetKeyPreview(bool preview);
  // Tab and Shift+Tab move the keyboard through these, in this order. A form with KeyPreview keeps the
  // keyboard itself when it is shown, until Tab.
  void SetTabOrder(const std::vector<QWidget*>& order);
  // The control with the keyboard, or null while the form has it itself.
  TObject* ActiveControl() const;
  // The form takes the keyboard back from its controls.
  void FocusForm() { setFocus(Qt::OtherFocusReason); }

  // Shows the form modal to the whole application and returns when it closes; the window that had the
  // keyboard before gets it back.
  int ShowModal();
  void Close() { close(); }
  // What a modal form does when the system asks the program to stop: by default what its close box does.
  virtual void StopRequested() { Close(); }

  TNotifyEvent OnClose;
  TKeyEvent OnKeyDown;
  // A mouse button pressed anywhere in the form, its controls too; raised as the press reaches them.
  TNotifyEvent OnPointerDown;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Place();

  TBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  QColor color_;
  bool placed_ = false;
  QEventLoop* modalLoop_ = nullptr;
  std::vector<QPointer<QWidget>> tabOrder_;
};
