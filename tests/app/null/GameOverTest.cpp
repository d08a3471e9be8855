// The end of a game on the null front end: the last removal opens the "Orbanel" dialog modally (the
// modal hook plays the player), whose Save enters the score in the TOP 10 and deals a new game, and
// whose Cancel changes nothing.

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CaseName.h"
#include "NullWindowFixture.h"
#include "ScoreFile.h"
#include "ScoreTable.h"

namespace {

// A board whose last move is the pair in the bottom row: removing it, for 2 points, leaves no move.
const std::vector<std::string> kLastMove = {"BG", "RR"};

struct SaveCase {
  const char* name;
  std::vector<std::int32_t> before;  // the table's scores, best first; the rest empty
  std::size_t rank;                  // where the new score of 2 goes
};
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class GameOver : public NullWindowTest {
 protected:
  // What the dialog held when it was shown, and the main window meanwhile.
  struct Seen {
    int shown = 0;
    std::string caption;
    std::string score;
    std::int32_t finalScore = 0;
    bool nameFocused = false;
    bool mainEnabled = true;
  };

  // Answers the dialog with a click on one of its buttons, after typing the name.
  void Answer(const std::string& name, bool save) {
    SetModalHook([this, name, save](TForm& form) {
      auto& dialog = dynamic_cast<TForm2&>(form);
      ++seen_.shown;
      seen_.caption = dialog.Caption();
      seen_.score = dialog.Label2->Caption();
      seen_.finalScore = dialog.FinalScore;
      seen_.nameFocused = dialog.ActiveControl() == dialog.Edit1;
      seen_.mainEnabled = form_->Enabled();
      dialog.Edit1->SetText(name);
      ClickOn(dialog, save ? *dialog.Button1 : *dialog.Button2);
    });
  }
  void FinishGame() {
    DrawBoard(kLastMove);
    ClickBall(10, 10);
    ClickBall(10, 10);
  }

  Seen seen_;
};

class Save : public GameOver, public testing::WithParamInterface<SaveCase> {};

TEST_P(Save, EntersTheScoreAtItsRankAndDealsANewGame) {
  const SaveCase& c = GetParam();
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    SetName(form_->TopTen[i], "Gracz " + std::to_string(i + 1));
    form_->TopTen[i].Score = c.before[i];
  }
  // The same table in the file, which the Save enters the score into.
  ASSERT_TRUE(SaveScores(form_->TopTen, folder_.ScoreFile().string()));
  Answer("Zażółć", true);
  FinishGame();
  EXPECT_EQ(seen_.shown, 1);
  EXPECT_EQ(seen_.caption, "Orbanel");
  EXPECT_EQ(seen_.score, "2");
  EXPECT_EQ(seen_.finalScore, 2);
  EXPECT_TRUE(seen_.nameFocused);
  EXPECT_FALSE(seen_.mainEnabled);
  EXPECT_TRUE(form_->Enabled());
  // The new entry at its rank, in Windows-1250; those below it one lower.
  EXPECT_EQ(form_->TopTen[c.rank].Score, 2);
  EXPECT_EQ(std::string(form_->TopTen[c.rank].Name), "Za\xBF\xF3\xB3\xE6");
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    const std::size_t now = i < c.rank ? i : i + 1;
    EXPECT_EQ(form_->TopTen[now].Score, c.before[i]) << "entry " << i + 1;
    EXPECT_EQ(std::string(form_->TopTen[now].Name), "Gracz " + std::to_string(i + 1));
  }
  EXPECT_EQ(form_->Label2->Caption(), "0");
  EXPECT_EQ(form_->Label1->FontColor(), clBlack);
  EXPECT_TRUE(AllBallsShown());
  EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes().front().text;
}

INSTANTIATE_TEST_SUITE_P(NullWindows, Save,
                         testing::Values(SaveCase{"IntoAnEmptyTable", {}, 0},
                                         SaveCase{"AboveTheBest", {1}, 0},
                                         SaveCase{"BetweenTwo", {10, 5, 1}, 2},
                                         SaveCase{"BelowTheOthers", {10, 5}, 2}),
                         CaseName());

// A name pasted with a Tab and a line break keeps neither: its TOP 10 entry is one line.
TEST_F(GameOver, APastedNameShowsOnOneLineInTheTopTen) {
  Answer("Ala\tma\r\nkota\x1B", true);
  FinishGame();
  EXPECT_EQ(std::string(form_->TopTen[0].Name), "Alamakota");
  ClickOn(*form_, *form_->Label12);
  ASSERT_EQ(ShownBoxes().size(), 1U);
  EXPECT_EQ(ShownBoxes()[0].text, "1. Alamakota -> 2\n");
}

TEST_F(GameOver, CancelLeavesTheTableAndTheFinishedBoard) {
  SetName(form_->TopTen[0], "Ala");
  form_->TopTen[0].Score = 1;
  const TTopTen before = form_->TopTen;
  Answer("Ola", false);
  FinishGame();
  EXPECT_EQ(seen_.shown, 1);
  EXPECT_EQ(0, std::memcmp(&before, &form_->TopTen, sizeof before));
  EXPECT_EQ(form_->Label2->Caption(), "2");
  EXPECT_EQ(Corner(2, 2), (std::vector<std::string>{"..", "BG"}));
  EXPECT_TRUE(form_->Enabled());
  EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes().front().text;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string NameAndScore(const TScoreEntry& entry) {
  return NameOf(entry) + " " + std::to_string(entry.Score);
}

// The Save writes the table at once: a crash later loses no score.
TEST_F(GameOver, SaveWritesTheTableAtOnce) {
  Answer("Ala", true);
  FinishGame();
  const std::string image = FileBytes(folder_.ScoreFile());
  ASSERT_EQ(image.size(), kScoreFileSize);
  TTopTen saved;
  std::memcpy(saved.data(), image.data(), sizeof saved);
  EXPECT_EQ(NameAndScore(saved[0]), "Ala 2");
  EXPECT_EQ(saved[1].Score, 0);
  EXPECT_TRUE(form_->Showing());
}

// Two windows on one table, as two copies of the game: B starts, A starts, enters "Anna" and closes; B
// then enters a score of its own and closes. Both scores are kept, and B shows A's record from its
// Save on.
TEST_F(GameOver, TwoCopiesOnOneTableKeepBothScores) {
  std::unique_ptr<TForm1> b = std::move(form_);
  form_ = std::make_unique<TForm1>();
  form_->Show();
  Answer("Anna", true);
  DrawBoard({"BGY", "RRR"});  // the last move: 6 points
  ClickBall(10, 10);
  ClickBall(10, 10);
  ClickOn(*form_, *form_->Label10);
  ASSERT_FALSE(form_->Showing());

  form_ = std::move(b);
  Answer("Bolek", true);
  FinishGame();
  EXPECT_EQ(seen_.finalScore, 2);
  EXPECT_EQ(NameAndScore(form_->TopTen[0]), "Anna 6");
  EXPECT_EQ(NameAndScore(form_->TopTen[1]), "Bolek 2");
  EXPECT_EQ(form_->Label4->Caption(), "6");
  ClickOn(*form_, *form_->Label10);
  ASSERT_FALSE(form_->Showing());
  const std::string image = FileBytes(folder_.ScoreFile());
  ASSERT_EQ(image.size(), kScoreFileSize);
  TTopTen saved;
  std::memcpy(saved.data(), image.data(), sizeof saved);
  EXPECT_EQ(NameAndScore(saved[0]), "Anna 6");
  EXPECT_EQ(NameAndScore(saved[1]), "Bolek 2");
  EXPECT_EQ(saved[2].Score, 0);
}

}  // namespace
