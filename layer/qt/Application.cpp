#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <utility>

#include "Delivery.h"
#include "FontStandIns.h"
#include "Guarded.h"
#include "Native.h"
#include "WindowSystem.h"
#include "frontend/Loop.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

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

// The stop requests that CatchStopRequests caught, and the session's end, become CloseForSystem.
void CloseOnSystemRequests(TApplication& application, QApplication& qt) {
#ifndef _WIN32
  if (signalPipe[0] >= 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &qt);
    QObject::connect(notifier, &QSocketNotifier::activated, &qt, [&application] {
      char bytes[16];
      while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      application.CloseForSystem();
    });
  }
#endif
  QObject::connect(&qt, &QGuiApplication::commitDataRequest, &qt,
                   [&application](QSessionManager&) { application.CloseForSystem(); });
}

}  // namespace

NativePart* frontend::StartApplication(TApplication& application, int& argc, char** argv) {
  auto* native = new TApplication::Native(BeforeQt(argc, argv), argv);
  ForgetWindowSystemChoice();
  application.Title = QApplication::applicationName().toStdString();
  // The main form ends the program when it closes, also while other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  CloseOnSystemRequests(application, native->qt);
  return native;
}

void frontend::PrepareApplication() {
#ifndef _WIN32
  for (const FontStandIn& entry : kFontStandIns) QFont::insertSubstitution(entry.face, entry.standIn);
#endif
  InstallClickableAccessibility();
}

namespace {

// A picture of side by side pixels stored as they are (rows top first, red, green, blue and alpha, 8 bits
// each), as the build decodes the icon's PNGs into the resources: decoding them here took the start about
// 10 M instructions before the window could show.
QPixmap ReadPixels(const QString& file, int side) {
  QFile in(file);
  if (side <= 0 || !in.open(QIODevice::ReadOnly) || in.size() != qint64{side} * side * 4) return {};
  // Mapped, not copied: a resource stored uncompressed is read where it lies in the program.
  const uchar* pixels = in.map(0, in.size());
  if (pixels == nullptr) return {};
  return QPixmap::fromImage(QImage(pixels, side, side, qsizetype{side} * 4, QImage::Format_RGBA8888));
}

// The icon's pictures, each read by its format: asking the icon theme would read its whole index (2.5 k
// lines for hicolor) before the window shows, and a file given to QIcon makes Qt load every image plugin.
QIcon IconOf(const QString& name, const QString& pictures) {
  QIcon icon;
  const auto add = [&icon](const QPixmap& picture) {
    if (!picture.isNull()) icon.addPixmap(picture);
  };
  if (!QFileInfo(pictures).isDir()) {
    add(QPixmap::fromImage(ReadPicture(pictures)));
    return icon;
  }
  // A folder in the icon theme's layout, each size in a folder of its own: NxN/apps/NAME.png, or the
  // picture's pixels as NAME.rgba.
  for (const QString& size : QDir(pictures).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString file = pictures + '/' + size + QStringLiteral("/apps/") + name;
    if (QFileInfo::exists(file + QStringLiteral(".rgba")))
      add(ReadPixels(file + QStringLiteral(".rgba"), size.section('x', 0, 0).toInt()));
    else
      add(QPixmap::fromImage(ReadPicture(file + QStringLiteral(".png"))));
  }
  return icon;
}

}  // namespace

void TApplication::SetIdentity(const std::string& desktopEntry, const std::string& iconName,
                               const std::string& iconPictures) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntry));
  QApplication::setWindowIcon(IconOf(QString::fromStdString(iconName), QString::fromStdString(iconPictures)));
}

// The forms left for later are made once the main form is first painted (LayerApplication::eventFilter).
int frontend::RunLoop(TApplication& application) {
  Widget(*application.MainForm())->installEventFilter(&application.native().qt);
  return QApplication::exec();
}

void frontend::QuitLoop() { QApplication::quit(); }

bool LayerApplication::eventFilter(QObject* watched, QEvent* event) {
  // The main form's first paint: it is on the screen.
  if (event->type() == QEvent::Paint && Application != nullptr && Application->MainForm() != nullptr &&
      watched == Widget(*Application->MainForm())) {
    watched->removeEventFilter(this);
    QTimer::singleShot(0, this, [] {
      if (Application != nullptr) Application->MakeLaterForms();
    });
  }
  return false;
}

bool LayerApplication::notify(QObject* receiver, QEvent* event) {
  // The handlers guard themselves; this is the last line, for anything raised elsewhere in an event.
  bool handled = false;
  const Delivery delivering;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
