#pragma once

#include <QMouseEvent>
#include <QWidget>

// A click is a left-button press and release over the same control.
class ClickTracker {
 public:
  void Press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }
  // True when this release completes a click on the widget.
  bool Release(const QMouseEvent* event, const QWidget* widget) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    return click;
  }

 private:
  bool pressed_ = false;
};
