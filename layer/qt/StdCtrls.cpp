#include <QMimeData>
#include <QValidator>

#include "AnsiText.h"
#include "Native.h"

namespace {

// Hands what the player's typing or paste would leave to the edit field, and puts its answer in place.
class FieldValidator : public QValidator {
 public:
  FieldValidator(TEdit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}

  State validate(QString& input, int& cursor) const override {
    const std::u16string proposed = input.toStdU16String();
    const FittedEntry fitted = frontend::Entered(edit_, proposed);
    if (fitted.text != proposed) {
      input = QString::fromStdU16String(fitted.text);
      cursor = static_cast<int>(fitted.caret);
    }
    return Acceptable;
  }

 private:
  TEdit& edit_;
};

// Qt 6.4 takes the first of a paste's formats without asking whether there is one, so pasting a
// clipboard that offers none (on X11 one that nobody holds) would read through a null pointer. Such a
// paste has nothing to insert.
class MemoEditor : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (source != nullptr && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
  }
};

}  // namespace

TMemo::Native::Native(TMemo& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))), memo(control) {}

QPlainTextEdit* TMemo::Native::Editor() {
  if (editor == nullptr) {
    editor = new MemoEditor(view);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setPlainText(ToQString(memo.text_));
    editor->setAccessibleName(view->accessibleName());  // screen readers hear the memo's name on its text
    editor->setGeometry(view->rect());
    editor->lower();  // controls placed inside the memo stay above its text
    editor->show();
    view->setFocusProxy(editor);
  }
  return editor;
}

QPlainTextEdit* Editor(TMemo& memo) { return NativeOf(memo).Editor(); }

std::string frontend::MemoText(const TMemo& memo) {
  const QPlainTextEdit* editor = NativeOf(memo).editor;
  return editor != nullptr ? FromQString(editor->toPlainText()) : memo.text_;
}

void TMemo::Native::Apply(frontend::Aspect aspect) {
  if (aspect != frontend::Aspect::kText) {
    TControl::Native::Apply(aspect);
    return;
  }
  if (editor != nullptr) editor->setPlainText(ToQString(memo.text_));
}

void TMemo::Native::View::showEvent(QShowEvent* event) {
  NativeOf(memo_).Editor();
  QWidget::showEvent(event);
}

void TMemo::Native::View::resizeEvent(QResizeEvent* event) {
  if (QPlainTextEdit* editor = NativeOf(memo_).editor) editor->setGeometry(rect());
  QWidget::resizeEvent(event);
}

TButton::Native::Native(TButton& control)
    : TControl::Native(control, new ControlView<QPushButton>(control, ParentView(control.Parent()))) {
  // Neither Enter nor Escape presses a button of ours: only a click or Space on the focused button.
  Button().setAutoDefault(false);
  Button().setDefault(false);
  QObject::connect(&Button(), &QPushButton::clicked, &Button(), [&control] { control.Click(); });
}

QPushButton* Widget(const TButton& button) { return &NativeOf(button).Button(); }

void TButton::Native::Apply(frontend::Aspect aspect) {
  if (aspect == frontend::Aspect::kText) {
    Button().setText(ToQString(static_cast<TButton&>(owner).Caption()));
  } else if (aspect == frontend::Aspect::kParent) {
    view->setParent(ParentView(owner.Parent()));
    view->setVisible(owner.Visible());
  } else {
    TControl::Native::Apply(aspect);
  }
}

TEdit::Native::Native(TEdit& control)
    : TControl::Native(control, new ControlView<QLineEdit>(control, ParentView(control.Parent()))) {
  Edit().setValidator(new FieldValidator(control, &Edit()));
}

QLineEdit* Widget(const TEdit& edit) { return &NativeOf(edit).Edit(); }

void TEdit::Native::Apply(frontend::Aspect aspect) {
  if (aspect == frontend::Aspect::kText)
    Edit().setText(ToQString(static_cast<TEdit&>(owner).Text()));
  else
    TControl::Native::Apply(aspect);
}
