#pragma once
// Answers the message boxes that a test provokes: records each box's title and text, then closes it.
// Boxes run their own event loops, so the answers come from a timer.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>

struct SeenBox {
  QString title;
  QString text;
  Qt::TextFormat format;
};

class BoxCloser {
 public:
  explicit BoxCloser(int intervalMs = 10) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // Called with each new box before it is closed. A box opened from here must be answered by another
  // timer, since this one does not fire again while its handler runs.
  std::function<void(QMessageBox&)> whileOpen;
  std::vector<SeenBox> seen;

 private:
  void Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) continue;
      box->setProperty("answered", true);
      seen.push_back({box->windowTitle(), box->text(), box->textFormat()});
      if (whileOpen) whileOpen(*box);
      box->done(QMessageBox::Ok);
      // The events run meanwhile may have freed windows of the list (a tooltip that went): the next
      // round looks again.
      return;
    }
  }

  QTimer timer_;
};
