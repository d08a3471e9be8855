#include "Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "Application.h"
#include "Guarded.h"
#include "Label.h"

TForm::TForm(TForm* Owner) : TControl<QWidget>(Owner, Qt::Window) { qApp->installEventFilter(this); }

void TForm::SetKeyPreview(bool preview) { setFocusPolicy(preview ? Qt::StrongFocus : Qt::NoFocus); }

void TForm::SetTabOrder(const std::vector<QWidget*>& order) {
  tabOrder_.assign(order.begin(), order.end());
  for (QWidget* control : order)
    if (control->focusPolicy() == Qt::NoFocus) control->setFocusPolicy(Qt::TabFocus);
}

TObject* TForm::ActiveControl() const {
  QWidget* focus = focusWidget();
  // A widget inside a control (a memo's editor) stands for the control.
  for (QWidget* widget = focus; widget != nullptr && widget != this; widget = widget->parentWidget())
    if (auto* control = dynamic_cast<TObject*>(widget)) return control;
  return nullptr;
}

// Along the tab order, where the form has one, skipping what is hidden or disabled.
bool TForm::focusNextPrevChild(bool next) {
  std::vector<QWidget*> stops;
  for (const QPointer<QWidget>& control : tabOrder_)
    if (control != nullptr && control->isVisibleTo(this) && control->isEnabled()) stops.push_back(control);
  if (tabOrder_.empty()) return QWidget::focusNextPrevChild(next);
  if (stops.empty()) return true;
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  const auto current = std::find(stops.begin(), stops.end(), focusWidget());
  std::ptrdiff_t index = current == stops.end() ? (next ? -1 : 0) : current - stops.begin();
  index = (index + (next ? 1 : count - 1)) % count;
  stops[static_cast<std::size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

namespace {

// The system's virtual key code of a Qt key, or 0 for a key that the layer does not pass on.
int VirtualKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Space:
      return vkSpace;
    case Qt::Key_Left:
      return vkLeft;
    case Qt::Key_Up:
      return vkUp;
    case Qt::Key_Right:
      return vkRight;
    case Qt::Key_Down:
      return vkDown;
    default:
      // Letters and digits have their character's code in both.
      return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ? key : 0;
  }
}

}  // namespace

void TForm::keyPressEvent(QKeyEvent* event) {
  int key = VirtualKey(event->key());
  if (key != 0 && OnKeyDown) {
    Guarded([&] { OnKeyDown(this, key); });
    if (key == 0) return;
  }
  QWidget::keyPressEvent(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && OnPointerDown && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this)
    Guarded([this] { OnPointerDown(this); });
  return false;
}

TForm::~TForm() {
  if (modalLoop_ != nullptr) modalLoop_->quit();
}

void TForm::setBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  if (style == bsDialog)
    flags |= Qt::Dialog;
  else
    flags |= Qt::WindowMinMaxButtonsHint;
  setWindowFlags(flags);
}

void TForm::setColor(const QColor& color) {
  color_ = color;
  QPalette colours = palette();
  colours.setColor(QPalette::Window, color);
  setPalette(colours);
  setAutoFillBackground(true);
}

void TForm::setFontHeight(int height) { SetFontHeight(*this, height); }

QPoint CentredPlace(const QRect& area, const QSize& frame, const QRect& bounds) {
  const int x = area.x() + (area.width() - frame.width()) / 2;
  const int y = area.y() + (area.height() - frame.height()) / 2;
  if (!bounds.isValid()) return {x, y};
  // A window larger than the screen either way starts at its top left corner, where the commands are.
  if (frame.width() > bounds.width() || frame.height() > bounds.height()) return bounds.topLeft();
  return {std::clamp(x, bounds.left(), bounds.x() + bounds.width() - frame.width()),
          std::clamp(y, bounds.top(), bounds.y() + bounds.height() - frame.height())};
}

void TForm::Place() {
  // The border cannot be dragged: the client area keeps its designed size.
  if (borderStyle_ != bsSizeable) setFixedSize(size());
  const QRect bounds = screen() != nullptr ? screen()->availableGeometry() : QRect();
  QRect area;
  if (position_ == poDesktopCenter) {
    area = bounds;
  } else if (position_ == poMainFormCenter && Application != nullptr && Application->MainForm() != nullptr &&
             Application->MainForm() != this) {
    area = Application->MainForm()->frameGeometry();
  }
  if (area.isValid()) move(CentredPlace(area, frameGeometry().size(), bounds));
}

void TForm::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    Place();
  }
  // Qt would hand the keyboard to the first control that takes it; a previewing form keeps it.
  if (focusPolicy() != Qt::NoFocus && focusWidget() == nullptr) setFocus(Qt::ActiveWindowFocusReason);
  QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (OnClose) Guarded([this] { OnClose(this); });
  event->accept();
  if (modalLoop_ != nullptr) modalLoop_->quit();
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

int TForm::ShowModal() {
  const QPointer<QWidget> before = QApplication::activeWindow();
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  modalLoop_ = &loop;
  show();
  // Without a window manager nobody else gives a new window the keyboard.
  activateWindow();
  loop.exec();
  modalLoop_ = nullptr;
  hide();
  ReturnKeyboard(before);
  return 0;
}

void ReturnKeyboard(QWidget* window) {
  if (window == nullptr && Application != nullptr) window = Application->MainForm();
  if (window != nullptr && window->isVisible()) window->activateWindow();
}
