#pragma once
// Shared set-up for the window tests: the main window, shown and holding the keyboard, in a fresh public
// folder, and the answers to its game-over dialog.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlProbe.h"
#include "Unit2.h"
#include "Widgets.h"
#include "WindowBoard.h"

inline void ClickBall(TForm1& form, int row, int col) { ClickAt(ViewAt(form, row, col)); }

inline bool AllBallsShown(TForm1& form) {
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      if (!ShownOnScreen(ViewAt(form, row, col))) return false;
  return true;
}

// Acts on each game-over dialog once it is shown and holds the keyboard, as a player would; the dialog
// runs its own event loop, so a timer looks for it.
class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(TForm2&)> action) : action_(std::move(action)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = ControlOf<TForm2>(widget);
        if (dialog == nullptr || !dialog->Showing() || dialog == seen_) continue;
        seen_ = dialog;
        ++shown;
        active = QTest::qWaitFor(
            [widget] {
              const QWidget* focus = QApplication::focusWidget();
              return widget->isActiveWindow() && focus != nullptr && focus->window() == widget;
            },
            60000);
        action_(*dialog);
        // The events run meanwhile may have freed windows of the list (a tooltip that went): the next
        // round looks again.
        return;
      }
    });
    timer_.start(10);
  }
  int shown = 0;
  // Whether the last dialog got the keyboard (a control of its own focused) before it was answered.
  bool active = false;

 private:
  std::function<void(TForm2&)> action_;
  TForm2* seen_ = nullptr;
  QTimer timer_;
};

// Each test function gets a fresh public folder and a fresh main window, shown and holding the keyboard.
class WindowTestCase : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    folder_ = std::make_unique<PublicFolder>();
    form_ = std::make_unique<TForm1>();
    form_->Show();
    Widget(*form_)->activateWindow();
    Widget(*form_)->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(Widget(*form_), 60000));
  }
  void cleanup() { form_.reset(); }

 protected:
  std::unique_ptr<PublicFolder> folder_;
  std::unique_ptr<TForm1> form_;
};
