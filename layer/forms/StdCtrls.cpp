#include "StdCtrls.h"

#include "Guarded.h"

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // Neither Enter nor Escape presses a button of ours: only a click or Space on the focused button.
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { Guarded([this] { emit OnClick(this); }); });
}
