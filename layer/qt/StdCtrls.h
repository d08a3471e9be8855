#pragma once
// The standard controls: a memo (word-wrapped, editable, no scroll bars), a button and an edit field.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstddef>
#include <string>

#include "Control.h"

// The memo's editor is built when the memo is first shown: a text editor costs the start of the
// program a good deal of set-up, and a memo may never be shown at all.
class TMemo : public TControl<QWidget> {
  Q_OBJECT
 public:
  explicit TMemo(QWidget* parent = nullptr) : TControl<QWidget>(parent) {}

  QString toPlainText() const { return editor_ != nullptr ? editor_->toPlainText() : text_; }
  void setPlainText(const QString& text);
  // The editor, built on first use.
  QPlainTextEdit* Editor();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString text_;
  QPlainTextEdit* editor_ = nullptr;
};

class TButton : public TControl<QPushButton> {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setCaption)
 public:
  explicit TButton(QWidget* parent = nullptr);

  std::string Caption() const { return FromQString(text()); }
  void SetCaption(const std::string& caption) { setText(ToQString(caption)); }
  void setCaption(const QString& caption) { setText(caption); }
  // Places the button inside the memo, at the same place counted from the memo's corner.
  void SetParent(TMemo* memo) { setParent(memo); }
  // Raises OnClick as a mouse click does.
  void Click() { click(); }

  TNotifyEvent OnClick;
};

class TEdit : public TControl<QLineEdit> {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr) : TControl<QLineEdit>(parent) {}
  std::string Text() const { return FromQString(text()); }
  // Limits the text to what takes at most bytes in the ANSI code page (a character that it lacks
  // counts as its one '?'): typing stops there, and a paste keeps only its part that fits.
  void SetMaxAnsiBytes(std::size_t bytes);
};
