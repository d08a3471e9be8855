#include "BoardKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "Accessibility.h"
#include "Unit1.h"

namespace {

// A thin dark circle around a ball; the mouse goes through it.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty(kAccessibleHidden, true);  // readers hear the balls, not the ring over them
    resize(34, 34);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(32, 32, 32), 1.5));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

}  // namespace

BoardKeys::BoardKeys(TForm1& form) : QObject(&form), form_(form), ring_(new FocusRing(form.Panel2)) {
  ring_->stackUnder(form.Memo1);
  qApp->installEventFilter(this);
}

bool BoardKeys::RingShown() const { return !ring_->isHidden(); }

void BoardKeys::MoveRing() {
  const BallPlacement place = BoardGame::PlacementOf(row_, col_);
  ring_->move(place.Left - 2, place.Top - 2);
  ring_->show();
  ring_->raise();
  ring_->stackUnder(form_.Memo1);
}

bool BoardKeys::KeyPressed(const QKeyEvent& event) {
  const bool instructions = form_.Memo1->isVisible();
  switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      // The first press only shows where the focus is.
      if (RingShown()) {
        row_ = std::clamp(row_ + (event.key() == Qt::Key_Down) - (event.key() == Qt::Key_Up), 0, kRows - 1);
        col_ =
            std::clamp(col_ + (event.key() == Qt::Key_Right) - (event.key() == Qt::Key_Left), 0, kCols - 1);
      }
      MoveRing();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      MoveRing();
      // A ball under the instructions cannot be clicked, nor an empty position.
      if (TBallImage* view = form_.BallAt(row_, col_);
          view != nullptr && view->Visible() &&
          !(instructions && view->geometry().intersects(form_.Memo1->geometry())))
        view->Click();
      return true;
    case Qt::Key_N:
      form_.Label7->Click();
      return true;
    case Qt::Key_R:
      form_.Label12->Click();
      return true;
    case Qt::Key_I:
      form_.Label11->Click();
      return true;
    case Qt::Key_Escape:
      if (instructions) form_.OK->click();
      return instructions;
    default:
      return false;
  }
}

bool BoardKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) ring_->hide();
  return false;
}
