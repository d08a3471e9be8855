// The conformance suite's driver for the Qt front end: the mouse and the keys go through the window
// as the windowing system delivers them, and controls are drawn into images of the screen's density.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>

#include "AccessibleInterfaces.h"
#include "ControlProbe.h"
#include "Dialogs.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "Widgets.h"

namespace driver {

namespace {

Qt::Key QtKey(int key) {
  switch (key) {
    case kTab:
      return Qt::Key_Tab;
    case vkReturn:
      return Qt::Key_Return;
    case vkEscape:
      return Qt::Key_Escape;
    case vkSpace:
      return Qt::Key_Space;
    case vkLeft:
      return Qt::Key_Left;
    case vkUp:
      return Qt::Key_Up;
    case vkRight:
      return Qt::Key_Right;
    case vkDown:
      return Qt::Key_Down;
    default:
      return static_cast<Qt::Key>(key);  // letters and digits have the same codes
  }
}

Drawing DrawingOf(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  Drawing drawing{image.width(), image.height(), {}};
  drawing.pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
  for (int row = 0; row < image.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int column = 0; column < image.width(); ++column)
      drawing.pixels.push_back(RGBColor(qRed(line[column]), qGreen(line[column]), qBlue(line[column])));
  }
  return drawing;
}

}  // namespace

void Show(TForm& form) {
  form.Show();
  Widget(form)->activateWindow();
  if (!QTest::qWaitForWindowActive(Widget(form))) qWarning("the form did not become active");
}

void ClickAt(TForm& form, int x, int y) {
  QTest::mouseClick(Widget(form)->windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
  QCoreApplication::processEvents();
}

void PressKey(TForm& form, int key) {
  QTest::keyClick(Widget(form)->windowHandle(), QtKey(key));
  QCoreApplication::processEvents();
}

// A character beyond the first plane is one key: both of its units in one event.
bool Type(TForm& form, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size();
    const QString typed = QString::fromStdU16String(text.substr(i, pair ? 2 : 1));
    i += pair ? 1 : 0;
    QTest::sendKeyEvent(QTest::Click, Widget(form)->windowHandle(), Qt::Key_unknown, typed, Qt::NoModifier);
  }
  QCoreApplication::processEvents();
  return true;
}

bool Paste(TForm& form, const std::u16string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
  QTest::keyClick(Widget(form)->windowHandle(), Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  return true;
}

bool PastesFirstLineOnly() { return false; }

std::string HintShown(TForm&, TImage& image) {
  HoverAt(image);
  QCoreApplication::processEvents();
  return TooltipAt(image).toStdString();  // what Qt's tooltip shows over it
}

// Qt's tooltip shows at once and goes a moment after it is told to.
bool HintPoppedUp(TForm&, const std::string& text) {
  return QTest::qWaitFor([&text] { return QToolTip::isVisible() && QToolTip::text().toStdString() == text; });
}

bool NoHintPoppedUp(TForm&) {
  return QTest::qWaitFor([] { return !QToolTip::isVisible(); });
}

void WhileMessageBoxOpen(TForm&, const std::function<void()>& during) {
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (box == nullptr || !box->isVisible()) continue;
      watch.stop();
      during();
      box->button(QMessageBox::Ok)->click();
      return;
    }
  });
  watch.start(5);
  ShowMessageBox("TOP 10", "Conformance");
}

void EndLoopWith(int status) {
  QTimer::singleShot(0, qApp, [status] { QCoreApplication::exit(status); });
}

bool SetScale(double scale) { return std::abs(qApp->devicePixelRatio() - scale) < 0.01; }

void ResetScale() {}

// The scale is the process's: a shown form keeps the one it has.
bool ChangeScale(TForm&, double) { return false; }

Drawing Drawn(TImage& image) { return DrawingOf(Rendered(image)); }

Drawing Drawn(TLabel& label) { return DrawingOf(Rendered(label)); }

Drawing Drawn(TPanel& panel) { return DrawingOf(Rendered(panel)); }

}  // namespace driver

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

namespace driver {

// What Qt draws of the form and everything in it, at the screen's density.
Drawing DrawnForm(TForm& form) { return DrawingOf(Widget(form)->grab().toImage()); }

TRect WindowPlace(TForm& form) {
  const QRect place = Widget(form)->frameGeometry();
  const qreal scale = qApp->devicePixelRatio();
  return {static_cast<int>(std::lround(place.x() * scale)), static_cast<int>(std::lround(place.y() * scale)),
          static_cast<int>(std::lround(place.width() * scale)),
          static_cast<int>(std::lround(place.height() * scale))};
}

// The scale is the process's, as for ChangeScale.
TRect ChangeScaleSuggesting(TForm&, double, int, int) { return {}; }
}  // namespace driver

// ---- screen readers: through QAccessible, as the AT-SPI bridge reads it
namespace driver {

namespace {

std::string RoleWord(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Window:
      return "window";
    case QAccessible::Dialog:
      return "dialog";
    case QAccessible::Grouping:
      return "group";
    case QAccessible::Button:
      return "button";
    case QAccessible::StaticText:
      return "text";
    case QAccessible::EditableText:
      return "editable";
    case QAccessible::Graphic:
      return "graphic";
    default:
      return "role " + std::to_string(role);
  }
}

void Hear(QAccessibleInterface* face, int depth, std::vector<HeardNode>& heard) {
  const QAccessible::State state = face->state();
  HeardNode node{depth,
                 RoleWord(face->role()),
                 face->text(QAccessible::Name).toStdString(),
                 state.focusable != 0,
                 state.focused != 0,
                 state.invisible != 0,
                 state.disabled != 0,
                 false,
                 {}};
  if (QAccessibleActionInterface* actions = face->actionInterface()) {
    const QString press = QAccessibleActionInterface::pressAction();
    node.press = actions->actionNames().contains(press);
    const QStringList keys = actions->keyBindingsForAction(press);
    if (!keys.isEmpty()) node.key = keys.first().toStdString();
  }
  heard.push_back(node);
  for (int i = 0; i < face->childCount(); ++i) Hear(face->child(i), depth + 1, heard);
}

}  // namespace

std::vector<HeardNode> HeardTree(TForm& form) {
  std::vector<HeardNode> heard;
  Hear(AccessibleOf(form), 0, heard);
  return heard;
}

bool FoldsTitles() { return false; }

void WhileShownModally(TForm& form, const std::function<void()>& during) {
  QTimer::singleShot(0, qApp, [&form, &during] {
    if (!QTest::qWaitForWindowActive(Widget(form))) qWarning("the modal form did not become active");
    during();
  });
  form.ShowModal();
}

}  // namespace driver
