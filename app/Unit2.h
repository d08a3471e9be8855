#pragma once
// The game-over dialog: shows the final score and asks for the player's name.

#include <cstdint>
#include <functional>
#include <string>

#include "Form.h"
#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2 {
 public:
  explicit TForm2(TForm* Owner = nullptr);

  std::int32_t FinalScore = 0;
  // Called by Save with the final score and the name, cut to what the table holds (ANSI code page).
  std::function<void(std::int32_t score, const std::string& name)> OnSave;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);

  // A stop request while the dialog waits keeps the score, with the name typed so far: the player
  // never chose Cancel.
  void StopRequested() override { Button1Click(this); }
};

extern TForm2* Form2;
