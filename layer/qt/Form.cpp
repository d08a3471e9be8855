#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "Native.h"
#include "frontend/AccessBridge.h"
#include "frontend/Canvas.h"

TForm::Native::Native(TForm& control)
    : TControl::Native(
          control, new View(control, control.owner_ != nullptr ? control.owner_->native().view : nullptr)),
      form(control) {
  qApp->installEventFilter(view);
  focusWatch = QObject::connect(qApp, &QApplication::focusChanged, view,
                                [this](const QWidget* old, const QWidget* now) { FocusChanged(old, now); });
}

// The keyboard moving from or to a widget of this window: a control of the form or the form itself.
void TForm::Native::FocusChanged(const QWidget* old, const QWidget* now) {
  const auto inForm = [this](const QWidget* widget) { return widget != nullptr && widget->window() == view; };
  // A windowed control that takes the keyboard takes it from the painted one.
  if (inForm(now) && now != view) FocusPainted(nullptr);
  // Readers hear of the painted control that has the keyboard as the window gets it back.
  if (now == view && paintedFocus != nullptr) a11y::Raise(*paintedFocus, a11y::Event::kFocus);
  if (inForm(old) || inForm(now)) form.FocusMoved();
}

// A painted control's keyboard is the form's widget's; Qt tells of a move between widgets, the form of
// one between painted controls.
void TForm::Native::Focus(TControl* control, Qt::FocusReason reason) {
  QWidget* widget = control != nullptr ? Widget(*control) : nullptr;
  QWidget* target = widget != nullptr ? widget : view;
  const bool told = QApplication::focusWidget() != target;
  const bool changed = FocusPainted(widget == nullptr ? control : nullptr);
  target->setFocus(reason);
  if (!changed || told) return;
  if (paintedFocus != nullptr) a11y::Raise(*paintedFocus, a11y::Event::kFocus);
  form.FocusMoved();
}

bool TForm::Native::FocusPainted(TControl* control) {
  if (control == paintedFocus) return false;
  if (paintedFocus != nullptr) Invalidate(*paintedFocus);
  paintedFocus = control;
  if (control != nullptr) Invalidate(*control);
  return true;
}

TForm::Native::~Native() = default;

void TForm::Native::Apply(frontend::Aspect aspect) {
  switch (aspect) {
    case frontend::Aspect::kCaption:
      view->setWindowTitle(ToQString(form.caption_));
      break;
    case frontend::Aspect::kBorderStyle: {
      Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
      if (form.borderStyle_ == bsDialog)
        flags |= Qt::Dialog;
      else
        flags |= Qt::WindowMinMaxButtonsHint;
      view->setWindowFlags(flags);
      break;
    }
    case frontend::Aspect::kColor: {
      QPalette colours = view->palette();
      colours.setColor(QPalette::Window, ToQColor(form.color_));
      view->setPalette(colours);
      view->setAutoFillBackground(true);
      break;
    }
    case frontend::Aspect::kClientSize:
      view->resize(form.bounds_.Width, form.bounds_.Height);
      break;
    case frontend::Aspect::kKeyPreview:
      view->setFocusPolicy(form.keyPreview_ ? Qt::StrongFocus : Qt::NoFocus);
      break;
    case frontend::Aspect::kTabOrder:
      for (TControl* control : form.tabOrder_)
        if (QWidget* widget = Widget(*control); widget != nullptr && widget->focusPolicy() == Qt::NoFocus)
          widget->setFocusPolicy(Qt::TabFocus);
      break;
    case frontend::Aspect::kFreeing:
      QObject::disconnect(focusWatch);
      qApp->removeEventFilter(view);
      if (modalLoop != nullptr) modalLoop->quit();
      // The style keeps what it drew of the controls (a button's panel) under their palettes' keys, and a
      // form's own colour gives its controls palettes that no later form shares: without this a form
      // made for a moment, the game-over dialog of each game, would leave its pictures there every time.
      QPixmapCache::clear();
      break;
    default:
      TControl::Native::Apply(aspect);
      break;
  }
}

TControl* FocusedControl(const TForm& form) {
  const QWidget* window = Widget(form);
  if (window->focusWidget() == nullptr || window->focusWidget() == window) return NativeOf(form).paintedFocus;
  // A widget inside a control (a memo's editor) stands for the control.
  for (QWidget* widget = window->focusWidget(); widget != nullptr && widget != window;
       widget = widget->parentWidget())
    if (TControl* control = ControlOf(widget)) return control;
  return nullptr;
}

void ShowFormWindow(TForm& form, bool modal) {
  QWidget* view = Widget(form);
  // Qt's modality keeps the player's input from the other windows.
  if (const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
      view->windowModality() != modality)
    view->setWindowModality(modality);
  static_cast<TForm::Native::View&>(*view).MakeFirstWindow();
  view->show();
  // Without a window manager nobody else gives a new window the keyboard.
  if (modal) view->activateWindow();
}

void HideFormWindow(TForm& form) { Widget(form)->hide(); }

// The modal window's modality already keeps the input from the others: disabling them would grey their
// controls.
void EnableFormWindow(TForm&, bool) {}

void FocusInForm(TForm& form, TControl* control) { NativeOf(form).Focus(control, Qt::OtherFocusReason); }

TForm* ActiveForm() { return ControlOf<TForm>(QApplication::activeWindow()); }

void ActivateForm(TForm& form) { Widget(form)->activateWindow(); }

void RunModalLoop(TForm& form) {
  if (!form.Showing()) return;
  QEventLoop loop;
  NativeOf(form).modalLoop = &loop;
  loop.exec();
  NativeOf(form).modalLoop = nullptr;
}

void EndModalLoop(TForm& form) {
  if (QEventLoop* loop = NativeOf(form).modalLoop) loop->quit();
}

// A message box of the layer is closed first; the modal forms below it are asked then.
void CloseMessageBoxes() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (ControlOf<TForm>(modal) != nullptr) return;
    const QPointer<QWidget> box = modal;
    modal->close();
    if (box != nullptr && QApplication::activeModalWidget() == box) return;
  }
}

namespace {

TRect ToTRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

QPoint CentredPlace(const QRect& area, const QSize& frame, const QRect& bounds) {
  const TRect place = CentredFrame(ToTRect(area), frame.width(), frame.height(), ToTRect(bounds));
  return {place.Left, place.Top};
}

TRect ScreenWorkArea(const TForm& form) {
  const QScreen* screen = Widget(form)->screen();
  return screen != nullptr ? ToTRect(screen->availableGeometry()) : TRect{};
}

TRect FrameRect(const TForm& form) { return ToTRect(Widget(form)->frameGeometry()); }

void ReturnKeyboard(QWidget* window) {
  if (window == nullptr && Application != nullptr && Application->MainForm() != nullptr)
    window = Widget(*Application->MainForm());
  if (window != nullptr && window->isVisible()) window->activateWindow();
}

void TForm::Native::Place() {
  // The border cannot be dragged: the client area keeps its designed size.
  if (form.borderStyle_ != bsSizeable) view->setFixedSize(view->size());
  const QSize frame = view->frameGeometry().size();
  if (const std::optional<TRect> place = form.FirstPlace(frame.width(), frame.height()))
    view->move(place->Left, place->Top);
}

TForm::Native::View::View(TForm& form, QWidget* owner) : ContainerView(form, owner), form_(form) {
  setWindowFlags(Qt::Window);
}

namespace {

// The labels whose fitting waited for their form to be shown.
void SettleLabels(const TControl& container) {
  for (TControl* child : container.Children()) {
    SettleLabels(*child);
    if (auto* label = dynamic_cast<TLabel*>(child)) label->Settle();
  }
}

}  // namespace

void TForm::Native::View::showEvent(QShowEvent* event) {
  SettleLabels(form_);
  Native& native = NativeOf(form_);
  if (!native.placed) {
    native.placed = true;
    native.Place();
  }
  QWidget::showEvent(event);
}

// Qt's X11 plugin gives a new window the application's icon as it makes it, and the widget hands the
// same icon over again at once: each time all its sizes converted and 360 KB sent to the server. The
// first window of the program is made while the application holds no icon, and then given it once.
void TForm::Native::View::MakeFirstWindow() {
  const QIcon icon = QApplication::windowIcon();
  if (icon.isNull() || testAttribute(Qt::WA_WState_Created) || !QGuiApplication::allWindows().isEmpty())
    return;
  QApplication::setWindowIcon(QIcon());
  create();
  QApplication::setWindowIcon(icon);
}

// The close box: the form closes, and hides itself.
void TForm::Native::View::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_.Close();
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

// A key that the widget with the keyboard has left, or the form's own.
void TForm::Native::View::keyPressEvent(QKeyEvent* event) {
  // Space and Enter are the keyboard's view's own, as a button's are; the form has the other keys.
  if (auto* view = dynamic_cast<TImage*>(NativeOf(form_).paintedFocus); view != nullptr && view->TabStop())
    switch (event->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Once per press: a key held down does not repeat the command.
        if (!event->isAutoRepeat()) view->Click();
        return;
      default:
        break;
    }
  if (const int key = VirtualKey(event->key());
      key != 0 && form_.PreviewKey(key, FocusedControl(form_), false))
    return;
  QWidget::keyPressEvent(event);
}

bool TForm::Native::View::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
       type != QEvent::MouseButtonDblClick) ||
      !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
    return false;
  if (type == QEvent::MouseButtonPress) form_.PointerPressed();
  return watched != this &&
         ToPaintedAbove(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
}

// Along the tab order, where the form has one, skipping what cannot take the keyboard.
bool TForm::Native::View::focusNextPrevChild(bool next) {
  if (form_.tabOrder_.empty()) return QWidget::focusNextPrevChild(next);
  const auto* current = static_cast<const TControl*>(form_.ActiveControl());
  if (TControl* control = form_.NextTabStop(current, !next))
    NativeOf(form_).Focus(control, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}
