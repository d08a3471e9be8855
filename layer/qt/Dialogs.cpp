#include "Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include "AnsiText.h"
#include "Widgets.h"

namespace {

QString FromAnsiText(const std::string& text) { return QString::fromStdU16String(FromAnsi(text)); }

}  // namespace

TBoxResult ShowMessageBox(const std::string& text, const std::string& caption, TBoxKind kind) {
  // A modeless box on a local event loop: the call waits, the other windows do not, but for an error's.
  // The text is shown as it is, never read as markup, since it may hold names typed by players.
  const QPointer<QWidget> before = QApplication::activeWindow();
  const bool error = kind == TBoxKind::kError;
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, FromAnsiText(caption),
                  FromAnsiText(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(error ? Qt::ApplicationModal : Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  box.show();
  box.activateWindow();
  loop.exec();
  box.hide();
  ReturnKeyboard(before);
  return TBoxResult::Ok;
}

bool OpenAddress(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(FromAnsiText(address)));
}
