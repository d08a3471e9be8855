#include "StdCtrls.h"

#include <QValidator>

#include "AnsiText.h"
#include "Guarded.h"

namespace {

class AnsiBytesValidator : public QValidator {
 public:
  AnsiBytesValidator(std::size_t bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}

  State validate(QString& input, int& cursor) const override {
    // What was just typed or pasted stands before the cursor: its end gives way first.
    while (ToAnsi(input.toStdU16String()).size() > bytes_) {
      if (cursor <= 0) return Invalid;
      const int units =
          cursor >= 2 && input[cursor - 1].isLowSurrogate() && input[cursor - 2].isHighSurrogate() ? 2 : 1;
      input.remove(cursor - units, units);
      cursor -= units;
    }
    return Acceptable;
  }

 private:
  std::size_t bytes_;
};

}  // namespace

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

TButton::TButton(QWidget* parent) : TControl<QPushButton>(parent) {
  // Neither Enter nor Escape presses a button of ours: only a click or Space on the focused button.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) Guarded([this] { OnClick(this); });
  });
}

void TEdit::SetMaxAnsiBytes(std::size_t bytes) { setValidator(new AnsiBytesValidator(bytes, this)); }
