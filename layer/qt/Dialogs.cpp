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

QString FromAnsiText(const char* text) {
  return text == nullptr ? QString() : QString::fromStdU16String(FromAnsi(text));
}

}  // namespace

int MessageBoxA(void*, const char* text, const char* caption, unsigned) {
  // A modeless box on a local event loop: the call waits, the other windows do not. The text is shown as
  // it is, never read as markup, since it may hold names typed by players.
  const QPointer<QWidget> before = QApplication::activeWindow();
  QMessageBox box(QMessageBox::NoIcon, FromAnsiText(caption), FromAnsiText(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  box.show();
  box.activateWindow();
  loop.exec();
  box.hide();
  ReturnKeyboard(before);
  return IDOK;
}

long ShellExecuteA(void*, const char*, const char* file, const char*, const char*, int) {
  const bool opened = QDesktopServices::openUrl(QUrl(FromAnsiText(file)));
  return opened ? 42 : 2;
}
