#include "StdCtrls.h"

#include "Guarded.h"

void TMemo::setPlainText(const QString& text) {
  text_ = text;
  if (editor_ != nullptr) editor_->setPlainText(text);
}

QPlainTextEdit* TMemo::Editor() {
  if (editor_ == nullptr) {
    editor_ = new QPlainTextEdit(this);
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setPlainText(text_);
    editor_->setAccessibleName(accessibleName());  // screen readers hear the memo's name on its text
    editor_->setGeometry(rect());
    editor_->lower();  // controls placed inside the memo stay above its text
    editor_->show();
    setFocusProxy(editor_);
  }
  return editor_;
}

void TMemo::showEvent(QShowEvent* event) {
  Editor();
  QWidget::showEvent(event);
}

void TMemo::resizeEvent(QResizeEvent* event) {
  if (editor_ != nullptr) editor_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Neither Enter nor Escape presses a button of ours: only a click or Space on the focused button.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Guarded([this] { emit OnClick(this); }); });
}
