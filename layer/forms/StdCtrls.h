#pragma once
// The standard controls: a memo (word-wrapped, editable, no scroll bars), a button and an edit field.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstddef>

// The memo's editor is built when the memo is first shown: a text editor costs the start of the
// program a good deal of set-up, and a memo may never be shown at all.
class TMemo : public QWidget {
  Q_OBJECT
 public:
  explicit TMemo(QWidget* parent = nullptr) : QWidget(parent) {}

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

class TButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
 public:
  explicit TButton(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }

 signals:
  void OnClick(QObject* Sender);
};

class TEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
  QString Text() const { return text(); }
  // Limits the text to what takes at most bytes in the ANSI code page (a character that it lacks
  // counts as its one '?'): typing stops there, and a paste keeps only its part that fits.
  void setMaxAnsiBytes(std::size_t bytes);
};
