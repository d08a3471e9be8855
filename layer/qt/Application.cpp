#include "Application.h"

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <utility>

#include "Accessibility.h"
#include "FontStandIns.h"
#include "Form.h"
#include "Guarded.h"
#include "WindowSystem.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

TApplication* Application = nullptr;

namespace {

#ifndef _WIN32
// A signal handler may do almost nothing: it writes a byte that the event loop reads.
int signalPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}
#endif

// Catches the stop requests; returns its argument, so that it can run before QApplication is made.
int& CatchStopRequests(int& argc) {
#ifndef _WIN32
  if (signalPipe[0] < 0) {
    if (pipe(signalPipe) != 0) return argc;
    for (const int end : signalPipe) fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    for (const int end : signalPipe) fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
#endif
  return argc;
}

// What must come before Qt starts: the stop requests caught first, then the window system chosen.
int& BeforeQt(int& argc, char** argv) {
  ChooseWindowSystem(CatchStopRequests(argc), argv);
  return argc;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(BeforeQt(argc, argv), argv) {
  ForgetWindowSystemChoice();
  Application = this;
  Title = applicationName().toStdString();
  // The main form ends the program when it closes, also while other windows are open.
  setQuitOnLastWindowClosed(false);
  CloseOnSystemRequests();
}

TApplication::~TApplication() {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
  Application = nullptr;
}

void TApplication::Adopt(TForm* form) {
  forms_.push_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
  connect(form, &QObject::destroyed, this, [this, form] {
    std::erase(forms_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
  });
}

void TApplication::Initialize() {
#ifndef _WIN32
  for (const FontStandIn& entry : kFontStandIns) QFont::insertSubstitution(entry.face, entry.standIn);
#endif
  InstallClickableAccessibility();
}

void TApplication::SetIdentity(const std::string& desktopEntry, const std::string& iconName,
                               const std::string& iconFile) {
  setDesktopFileName(QString::fromStdString(desktopEntry));
  setWindowIcon(QIcon::fromTheme(QString::fromStdString(iconName), QIcon(QString::fromStdString(iconFile))));
}

void TApplication::CloseOnSystemRequests() {
#ifndef _WIN32
  if (signalPipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    CloseForSystem();
  });
#endif
  connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CloseForSystem(); });
}

void TApplication::CloseForSystem() {
  while (QWidget* modal = activeModalWidget()) {
    const QPointer<QWidget> asked = modal;
    if (auto* form = qobject_cast<TForm*>(modal))
      Guarded([form] { form->StopRequested(); });
    else
      modal->close();
    if (asked != nullptr && activeModalWidget() == asked) break;
  }
  if (mainForm_ != nullptr) mainForm_->Close();
}

int TApplication::Run() {
  if (mainForm_ == nullptr) return 0;
  if (!later_.empty()) mainForm_->installEventFilter(this);
  mainForm_->show();
  return exec();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
  // The main form's first paint: it is on the screen.
  if (watched == mainForm_ && event->type() == QEvent::Paint) {
    mainForm_->removeEventFilter(this);
    QTimer::singleShot(0, this, &TApplication::MakeLaterForms);
  }
  return false;
}

void TApplication::MakeLaterForms() {
  const auto makeAll = [this] {
    for (const auto& make : std::exchange(later_, {})) make();
  };
  if (!Guarded(makeAll)) {
    failed_ = true;
    quit();
  }
}

void TApplication::Terminate() { quit(); }

int TApplication::Execute(const std::function<void()>& entry) {
  if (!Guarded(entry)) return 1;
  return failed_ ? 1 : 0;
}

void TApplication::ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title), QString::fromLocal8Bit(error.what()),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // The handlers guard themselves; this is the last line, for anything raised elsewhere in an event.
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
