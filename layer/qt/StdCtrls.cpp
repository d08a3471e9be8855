#include <QMimeData>
#include <QValidator>

#include "AnsiText.h"
#include "Guarded.h"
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

TMemo::TMemo(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TMemo::Native& TMemo::native() const { return static_cast<Native&>(TControl::native()); }

TMemo::Native::Native(TMemo& control)
    : TControl::Native(control, new View(control, ParentView(control.Parent()))) {}

QPlainTextEdit* TMemo::Native::Editor() {
  if (editor == nullptr) {
    editor = new MemoEditor(view);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setPlainText(text);
    editor->setAccessibleName(view->accessibleName());  // screen readers hear the memo's name on its text
    editor->setGeometry(view->rect());
    editor->lower();  // controls placed inside the memo stay above its text
    editor->show();
    view->setFocusProxy(editor);
  }
  return editor;
}

QPlainTextEdit* Editor(TMemo& memo) { return memo.native().Editor(); }

std::string TMemo::Text() const {
  const Native& memo = native();
  return FromQString(memo.editor != nullptr ? memo.editor->toPlainText() : memo.text);
}

void TMemo::SetText(const std::string& text) {
  Native& memo = native();
  memo.text = ToQString(text);
  if (memo.editor != nullptr) memo.editor->setPlainText(memo.text);
}

void TMemo::Native::View::showEvent(QShowEvent* event) {
  memo_.native().Editor();
  QWidget::showEvent(event);
}

void TMemo::Native::View::resizeEvent(QResizeEvent* event) {
  if (QPlainTextEdit* editor = memo_.native().editor) editor->setGeometry(rect());
  QWidget::resizeEvent(event);
}

TButton::TButton(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TButton::Native& TButton::native() const { return static_cast<Native&>(TControl::native()); }

TButton::Native::Native(TButton& control)
    : TControl::Native(control, new ControlView<QPushButton>(control, ParentView(control.Parent()))) {
  // Neither Enter nor Escape presses a button of ours: only a click or Space on the focused button.
  Button().setAutoDefault(false);
  Button().setDefault(false);
  QObject::connect(&Button(), &QPushButton::clicked, &Button(), [&control] {
    if (control.OnClick) Guarded([&control] { control.OnClick(&control); });
  });
}

QPushButton* Widget(const TButton& button) { return &button.native().Button(); }

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  native().Button().setText(ToQString(caption));
}

// The same place, counted from the memo's corner.
void TButton::SetParent(TMemo* memo) {
  MoveTo(memo);
  QWidget* view = native().view;
  const bool shown = visible_;
  view->setParent(Widget(*memo));
  view->setVisible(shown);
}

void TButton::Click() { native().Button().click(); }

TEdit::TEdit(TControl* parent) : TControl(parent) { Attach(new Native(*this)); }

TEdit::Native& TEdit::native() const { return static_cast<Native&>(TControl::native()); }

TEdit::Native::Native(TEdit& control)
    : TControl::Native(control, new ControlView<QLineEdit>(control, ParentView(control.Parent()))) {
  Edit().setValidator(new FieldValidator(control, &Edit()));
}

QLineEdit* Widget(const TEdit& edit) { return &edit.native().Edit(); }

void TEdit::Native::Apply(frontend::Aspect aspect) {
  if (aspect == frontend::Aspect::kText)
    Edit().setText(ToQString(static_cast<TEdit&>(owner).Text()));
  else
    TControl::Native::Apply(aspect);
}
