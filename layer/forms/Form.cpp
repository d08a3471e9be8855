#include "Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>

#include "Application.h"
#include "Guarded.h"
#include "Label.h"

TForm::TForm(QWidget* Owner) : QWidget(Owner, Qt::Window) {}

TForm::~TForm() {
  if (modalLoop_ != nullptr) modalLoop_->quit();
}

void TForm::setBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  if (style == bsDialog)
    flags |= Qt::Dialog;
  else
    flags |= Qt::WindowMinMaxButtonsHint;
  setWindowFlags(flags);
}

void TForm::setColor(const QColor& color) {
  color_ = color;
  QPalette colours = palette();
  colours.setColor(QPalette::Window, color);
  setPalette(colours);
  setAutoFillBackground(true);
}

void TForm::setFontHeight(int height) { SetFontHeight(*this, height); }

void TForm::Place() {
  // The border cannot be dragged: the client area keeps its designed size.
  if (borderStyle_ != bsSizeable) setFixedSize(size());
  QRect area;
  if (position_ == poDesktopCenter && screen() != nullptr) {
    area = screen()->geometry();
  } else if (position_ == poMainFormCenter && Application != nullptr && Application->MainForm() != nullptr &&
             Application->MainForm() != this) {
    area = Application->MainForm()->frameGeometry();
  }
  if (area.isValid()) {
    const QSize frame = frameGeometry().size();
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  }
}

void TForm::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    Place();
  }
  QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
  Guarded([this] { emit OnClose(this); });
  event->accept();
  if (modalLoop_ != nullptr) modalLoop_->quit();
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

int TForm::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  modalLoop_ = &loop;
  show();
  loop.exec();
  modalLoop_ = nullptr;
  hide();
  return 0;
}
