#pragma once
// Shared set-up for the tests of the game's windows on the null front end: a fresh public folder for the
// score file, an application, and the main window shown, with a board drawn as text rows in the letters
// of FakeBoard.h and clicks delivered where the mouse would land.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "DialogRecord.h"
#include "Driving.h"
#include "FakeBoard.h"
#include "Unit1.h"
#include "Unit2.h"

// Points PUBLIC at a new folder that holds "Documents", so that the score file lands there; removed
// with everything in it afterwards.
class PublicFolder {
 public:
  PublicFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelbrin-null-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "Documents");
    setenv("PUBLIC", dir_.c_str(), 1);
    unsetenv("ALLUSERSPROFILE");
  }
  ~PublicFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PublicFolder(const PublicFolder&) = delete;
  PublicFolder& operator=(const PublicFolder&) = delete;

  std::filesystem::path ScoreFile() const { return dir_ / "Documents/Varnholt/Zelbrin/wyniki.dat"; }

 private:
  std::filesystem::path dir_;
};

class NullWindowTest : public testing::Test {
 protected:
  NullWindowTest() {
    form_ = std::make_unique<TForm1>();
    form_->Show();
  }
  ~NullWindowTest() override {
    form_.reset();
    SetModalHook(nullptr);
    ClearDialogRecord();
  }

  TBallImage& View(int row, int col) { return *form_->BallAt(row, col); }

  // Replaces the board by the drawing (the bottom-right corner when smaller than 11 by 11).
  void DrawBoard(const std::vector<std::string>& rows) {
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col) {
        const char c = DrawingAt(rows, row, col);
        TBallCell& cell = form_->game.Board[row][col];
        cell.Selected = 0;
        if (c != '.') cell.Color = ColourOf(c);
        form_->game.SetCellPicture(row, col);
        View(row, col).SetVisible(std::isupper(static_cast<unsigned char>(c)) != 0);
      }
  }

  // A left click on a point of the control (its middle by default), in the form's coordinates, as the
  // mouse gives it; returns the control that the click reached.
  TControl* ClickOn(TForm& form, const TControl& control, int x = -1, int y = -1) {
    if (x < 0) x = control.BoundsRect().Width / 2;
    if (y < 0) y = control.BoundsRect().Height / 2;
    for (const TControl* c = &control; c != &form; c = c->Parent()) {
      x += c->BoundsRect().Left;
      y += c->BoundsRect().Top;
    }
    return ::ClickAt(form, x, y);
  }
  TControl* ClickBall(int row, int col) { return ClickOn(*form_, View(row, col)); }

  // What a position shows: its colour letter, 'x' for the grey marked ball, '.' when empty.
  char Shown(int row, int col) {
    const TBallImage& view = View(row, col);
    if (!view.Visible()) return '.';
    const TImage* sources[] = {form_->kp, form_->k1, form_->k2, form_->k3, form_->k4, form_->k5};
    for (int source = 0; source <= kColours; ++source)
      if (view.PictureFile() == sources[source]->PictureFile())
        return source == 0 ? 'x' : kColourLetters[source];
    return '?';
  }
  // The bottom-right corner of the board as shown.
  std::vector<std::string> Corner(int rows, int cols) {
    std::vector<std::string> out;
    for (int row = kRows - rows; row < kRows; ++row) {
      std::string line;
      for (int col = kCols - cols; col < kCols; ++col) line += Shown(row, col);
      out.push_back(line);
    }
    return out;
  }
  bool AllBallsShown() {
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kCols; ++col)
        if (!View(row, col).Visible()) return false;
    return true;
  }

  // Declared first, so freed last: the window saves into the folder when it closes.
  PublicFolder folder_;
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  TApplication application_{argc_, argv_};
  std::unique_ptr<TForm1> form_;
};
