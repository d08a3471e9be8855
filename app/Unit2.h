#pragma once
// The game-over dialog: shows the final score and asks for the player's name.

#include <cstdint>

#include "Form.h"
#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2 {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* Owner = nullptr);

  std::int32_t FinalScore = 0;

 public slots:
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);

 public:
  // A stop request while the dialog waits keeps the score, with the name typed so far: the player
  // never chose Cancel.
  void StopRequested() override { Button1Click(this); }
};

extern TForm2* Form2;
