// What a screen reader reads of a form, through each front end's own screen-reader API (Driver.h's
// HeardTree): the nodes' roles, names, states, press actions and shortcuts in reading order, for forms
// laid out as the game's windows are.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Accessibility.h"
#include "CaseName.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

namespace {

// One line a node: two spaces a level, the role, the name, then the states and actions that hold.
std::vector<std::string> Lines(const std::vector<driver::HeardNode>& heard) {
  std::vector<std::string> lines;
  for (const driver::HeardNode& node : heard) {
    std::string line =
        std::string(static_cast<std::size_t>(node.depth) * 2, ' ') + node.role + " '" + node.name + "'";
    // The form's own focusability is the platform's; whether it has the reader's focus is the tree's.
    const bool below = node.depth > 0;
    const std::pair<bool, const char*> flags[] = {{below && node.focusable, "focusable"},
                                                  {node.focused, "focused"},
                                                  {below && node.invisible, "invisible"},
                                                  {below && node.unavailable, "unavailable"},
                                                  {below && node.press, "press"}};
    for (const auto& [holds, word] : flags)
      if (holds) line += std::string(" ") + word;
    if (!node.key.empty()) line += " key " + node.key;
    lines.push_back(line);
  }
  return lines;
}

struct TreeCase {
  const char* name;
  // Lays out the form; it is shown after that, then `shown` runs.
  std::function<void(TForm&)> layout;
  std::function<void(TForm&)> shown;
  std::vector<std::string> heard;
  // What an API without a relation for a label of a label reads, where that differs.
  std::vector<std::string> folded;
};
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }

TImage* Clickable(TControl& parent, const char* name, TRect place) {
  auto* image = new TImage(&parent);
  image->SetBounds(place.Left, place.Top, place.Width, place.Height);
  image->SetAccessibleName(name);
  image->OnClick = [](TObject*) {};
  return image;
}

TLabel* Label(TControl& parent, const char* caption, int left, int top) {
  auto* label = new TLabel(&parent);
  label->SetBounds(left, top, 60, 15);
  label->SetCaption(caption);
  return label;
}

// The main window's kinds of controls: commands with their keys, a score that carries its title, the
// board's positions (one emptied), a ring that only draws, and an icon named by its captions inside a
// nameless panel.
void MainWindow(TForm& form) {
  form.SetCaption("Zelbrin");
  form.SetKeyPreview(true);  // the form keeps the keyboard itself, as the board's window does
  Clickable(form, "Nowa gra", {10, 10, 30, 20})->SetAccessibleShortcut("N");
  Label(form, "Koniec", 50, 10)->OnClick = [](TObject*) {};
  Label(form, "Twój wynik:", 10, 40)->SetAccessibleHidden(true);
  Label(form, "0", 80, 40)->SetAccessibleName("Twój wynik: 0");
  new TShape(&form);
  auto* board = new TPanel(&form);
  board->SetBounds(150, 10, 60, 30);
  board->SetAccessibleName("Plansza");
  Clickable(*board, "czerwona kulka, wiersz 1, kolumna 1", {0, 0, 30, 30});
  Clickable(*board, "puste pole, wiersz 1, kolumna 2", {30, 0, 30, 30})->SetVisible(false);
  auto* ring = new TShape(board);
  ring->SetBounds(0, 0, 30, 30);
  ring->SetHitTest(false);
  ring->SetAccessibleHidden(true);
  auto* holder = new TPanel(&form);
  holder->SetBounds(10, 100, 100, 60);
  auto* icon = Clickable(*holder, "", {0, 0, 30, 30});
  Label(*holder, "Nowa", 0, 35)->SetBuddy(icon);
  Label(*holder, "gra", 40, 35)->SetBuddy(icon);
}

// The ring's keyboard focus on the first position, told as the board tells it.
void RingOnFirstBall(TForm& form) { NotifyAccessibleFocus(*form.Children()[5]->Children()[0]); }

// The game-over dialog's kinds: a title over the score, a prompt naming the edit field, two buttons.
void GameOverDialog(TForm& form) {
  form.SetCaption("Orbanel");
  form.SetBorderStyle(TForm::bsDialog);
  Label(form, "Twój wynik:", 10, 10)->SetBuddy(Label(form, "242", 100, 10));
  auto* edit = new TEdit(&form);
  edit->SetBounds(10, 60, 120, 20);
  Label(form, "Podaj swoje Imię:", 10, 40)->SetBuddy(edit);
  auto* save = new TButton(&form);
  save->SetBounds(10, 100, 60, 25);
  save->SetCaption("Zapisz");
  auto* cancel = new TButton(&form);
  cancel->SetBounds(80, 100, 60, 25);
  cancel->SetCaption("Anuluj");
  cancel->SetEnabled(false);
  form.SetTabOrder({edit, save, cancel});
}

// The instructions over the board: the ball under the memo cannot be pressed, the memo's button can.
void Instructions(TForm& form) {
  form.SetCaption("Gra");
  form.SetKeyPreview(true);
  Clickable(form, "kulka", {20, 20, 30, 30});
  auto* memo = new TMemo(&form);
  memo->SetBounds(0, 0, 200, 100);
  memo->SetAccessibleName("Instrukcja");
  auto* ok = new TButton(&form);
  ok->SetParent(memo);
  ok->SetBounds(70, 60, 50, 25);
  ok->SetCaption("OK");
}

class ReaderTree : public testing::TestWithParam<TreeCase> {
 protected:
  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
};

TEST_P(ReaderTree, ReadsTheRolesNamesStatesAndOrderThatTheTreeGives) {
  const TreeCase& c = GetParam();
  c.layout(*form_);
  driver::Show(*form_);
  if (c.shown) c.shown(*form_);
  const std::vector<std::string>& expected = driver::FoldsTitles() && !c.folded.empty() ? c.folded : c.heard;
  EXPECT_EQ(Lines(driver::HeardTree(*form_)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, ReaderTree,
    testing::Values(
        TreeCase{
            "MainWindow",
            MainWindow,
            RingOnFirstBall,
            {"window 'Zelbrin'", "  button 'Nowa gra' focusable press key N",
             "  button 'Koniec' focusable press", "  text 'Twój wynik: 0'", "  group 'Plansza'",
             "    button 'czerwona kulka, wiersz 1, kolumna 1' focusable focused press",
             "    button 'puste pole, wiersz 1, kolumna 2' invisible", "  button 'Nowa gra' focusable press"},
            {}},
        TreeCase{"GameOverDialog",
                 GameOverDialog,
                 nullptr,
                 {"dialog 'Orbanel'", "  text 'Twój wynik:'", "  text '242'",
                  "  editable 'Podaj swoje Imię:' focusable focused", "  text 'Podaj swoje Imię:'",
                  "  button 'Zapisz' focusable press", "  button 'Anuluj' unavailable"},
                 {"dialog 'Orbanel'", "  text 'Twój wynik: 242'",
                  "  editable 'Podaj swoje Imię:' focusable focused", "  text 'Podaj swoje Imię:'",
                  "  button 'Zapisz' focusable press", "  button 'Anuluj' unavailable"}},
        TreeCase{"Instructions",
                 Instructions,
                 nullptr,
                 {"window 'Gra' focused", "  button 'kulka' focusable", "  editable 'Instrukcja' focusable",
                  "    button 'OK' focusable press"},
                 {}}),
    CaseName());

}  // namespace
