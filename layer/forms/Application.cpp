#include "Application.h"

#include <QFont>
#include <QMessageBox>

#include "Form.h"
#include "Guarded.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  Application = this;
  Title = applicationName();
  // The main form ends the program when it closes, also while other windows are open.
  setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
  Application = nullptr;
}

void TApplication::Initialize() {
#ifndef _WIN32
  // The windows are designed in Windows fonts; elsewhere the nearest free ones stand in.
  QFont::insertSubstitution("Segoe Print", "Comic Neue");
  QFont::insertSubstitution("Tahoma", "DejaVu Sans");
#endif
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->show();
  return exec();
}

void TApplication::Terminate() { quit(); }

int TApplication::Execute(const std::function<void()>& entry) {
  try {
    entry();
  } catch (const std::exception& error) {
    ShowException(error);
    return 1;
  } catch (...) {
    ShowException(Exception(""));
    return 1;
  }
  return 0;
}

void TApplication::ShowException(const std::exception& error) {
  QMessageBox::critical(nullptr, Title, QString::fromLocal8Bit(error.what()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // The handlers guard themselves; this is the last line, for anything raised elsewhere in an event.
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
