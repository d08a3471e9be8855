#include "Dialogs.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QUrl>

#include "AnsiText.h"

namespace {

QString FromAnsiText(const char* text) {
  return text == nullptr ? QString() : QString::fromStdU16String(FromAnsi(text));
}

}  // namespace

int MessageBoxA(void*, const char* text, const char* caption, unsigned) {
  // A modeless box on a local event loop: the call waits, the other windows do not.
  QMessageBox box(QMessageBox::NoIcon, FromAnsiText(caption), FromAnsiText(text), QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  box.show();
  loop.exec();
  return IDOK;
}

long ShellExecuteA(void*, const char*, const char* file, const char*, const char*, int) {
  const bool opened = QDesktopServices::openUrl(QUrl(FromAnsiText(file)));
  return opened ? 42 : 2;
}
