// The main window on the null front end: clicks on the balls, the score bar, the commands and the close,
// each as the mouse delivers it to the form.

#include <fstream>
#include <iterator>

#include "CaseName.h"
#include "NullWindowFixture.h"
#include "ScoreTable.h"
#include "SysUtils.h"

namespace {

struct BallClickCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<std::pair<int, int>> clicks;
  std::vector<std::string> shown;  // the same corner afterwards
  std::pair<int, int> hinted;
  const char* hint;
  const char* score;
};
void PrintTo(const BallClickCase& c, std::ostream* out) { *out << c.name; }

class BallClick : public NullWindowTest, public testing::WithParamInterface<BallClickCase> {};

TEST_P(BallClick, MarksTheGroupWithItsPointsAndRemovesItOnTheSecondClick) {
  const BallClickCase& c = GetParam();
  DrawBoard(c.board);
  for (const auto& [row, col] : c.clicks) EXPECT_EQ(ClickBall(row, col), &View(row, col));
  const int rows = static_cast<int>(c.board.size());
  EXPECT_EQ(Corner(rows, static_cast<int>(c.board[0].size())), c.shown);
  EXPECT_EQ(View(c.hinted.first, c.hinted.second).Hint(), c.hint);
  EXPECT_TRUE(View(c.hinted.first, c.hinted.second).ShowHint());
  EXPECT_EQ(form_->Label2->Caption(), c.score);
  EXPECT_EQ(form_->Label2->AccessibleName(), std::string("Twój wynik: ") + c.score);
}

INSTANTIATE_TEST_SUITE_P(
    NullWindows, BallClick,
    testing::Values(BallClickCase{"FirstClickMarksTheGroup",
                                  {"GBY", "GBY", "GGY"},
                                  {{8, 8}},
                                  {"xBY", "xBY", "xxY"},
                                  {10, 9},
                                  "12",
                                  "0"},
                    BallClickCase{"UnmarkedBallsShowNoPoints",
                                  {"GBY", "GBY", "GGY"},
                                  {{8, 8}},
                                  {"xBY", "xBY", "xxY"},
                                  {8, 10},
                                  "0",
                                  "0"},
                    BallClickCase{
                        "LoneBallIsNotMarked", {"GB", "BG"}, {{10, 10}}, {"GB", "BG"}, {10, 10}, "0", "0"},
                    BallClickCase{"ClickElsewhereMarksTheOtherGroup",
                                  {"GGY", "BBY"},
                                  {{9, 8}, {10, 10}},
                                  {"GGx", "BBx"},
                                  {9, 8},
                                  "0",
                                  "0"},
                    BallClickCase{"SecondClickRemovesTheGroup",
                                  {"RYY", "GGG", "BBR"},
                                  {{9, 9}, {9, 9}},
                                  {"...", "RYY", "BBR"},
                                  {10, 8},
                                  "0",
                                  "6"}),
    CaseName());

struct ScoreBarCase {
  const char* name;
  std::int32_t record;
  int removals;  // of the group in the bottom right corner, each time
  const char* score;
  const char* shownRecord;
  TColor colour;
};
void PrintTo(const ScoreBarCase& c, std::ostream* out) { *out << c.name; }

class ScoreBar : public NullWindowTest, public testing::WithParamInterface<ScoreBarCase> {};

// The score and the record: red, all four labels, once the record is beaten, which the record follows.
TEST_P(ScoreBar, CaptionsAndColoursFollowTheRecord) {
  const ScoreBarCase& c = GetParam();
  form_->TopTen[0].Score = c.record;
  form_->Label4->SetCaption(IntToStr(c.record));
  // The pair, 2 points, then the four green balls fallen to the bottom, 12 more.
  DrawBoard({"YB", "YB", "GG", "GG", "RR"});
  for (int i = 0; i < c.removals; ++i) {
    ClickBall(10, 10);
    ClickBall(10, 10);
  }
  EXPECT_EQ(form_->Label2->Caption(), c.score);
  EXPECT_EQ(form_->Label4->Caption(), c.shownRecord);
  for (const TLabel* label : {form_->Label1, form_->Label2, form_->Label3, form_->Label4})
    EXPECT_EQ(label->FontColor(), c.colour) << label->Name();
}

INSTANTIATE_TEST_SUITE_P(NullWindows, ScoreBar,
                         testing::Values(ScoreBarCase{"BelowTheRecord", 4, 1, "2", "4", clBlack},
                                         ScoreBarCase{"EqualToTheRecord", 2, 1, "2", "2", clBlack},
                                         ScoreBarCase{"RecordBeaten", 4, 2, "14", "14", clRed}),
                         CaseName());

TEST_F(NullWindowTest, NewGameDealsAgainInBlack) {
  DrawBoard({"BB", "RR"});
  ClickBall(10, 10);
  ClickBall(10, 10);
  ASSERT_EQ(form_->Label2->Caption(), "2");
  ClickOn(*form_, *form_->Label7);
  EXPECT_EQ(form_->Label2->Caption(), "0");
  EXPECT_EQ(form_->Label1->FontColor(), clBlack);
  EXPECT_TRUE(AllBallsShown());
}

// Both the picture and the caption of a command give it (the caption lies over the picture's top).
struct CommandCase {
  const char* name;
  bool picture;
  int x;  // the point of the control clicked; -1 its middle
  int y;
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class RecordsCommand : public NullWindowTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(RecordsCommand, GivesTheTopTenToTheMessageBox) {
  SetName(form_->TopTen[0], "\xA3ucja");  // "Łucja" in Windows-1250
  form_->TopTen[0].Score = 240;
  SetName(form_->TopTen[2], "Olek");
  form_->TopTen[2].Score = 96;
  const TControl* command =
      GetParam().picture ? static_cast<TControl*>(form_->kr) : static_cast<TControl*>(form_->Label12);
  EXPECT_EQ(ClickOn(*form_, *command, GetParam().x, GetParam().y), command);
  ASSERT_EQ(ShownBoxes().size(), 1U);
  EXPECT_EQ(ShownBoxes()[0].caption, "TOP 10!");
  // In the ANSI code page, as the box takes it.
  EXPECT_EQ(ShownBoxes()[0].text, "1. \xA3ucja -> 240\n3. Olek -> 96\n");
}

INSTANTIATE_TEST_SUITE_P(NullWindows, RecordsCommand,
                         testing::Values(CommandCase{"Picture", true, 15, 25},
                                         CommandCase{"Caption", false, -1, -1}),
                         CaseName());

TEST_F(NullWindowTest, InstructionsShowTheMemoOverTheBallsAndOkHidesThem) {
  EXPECT_FALSE(form_->Memo1->Visible());
  ClickOn(*form_, *form_->Label11);
  EXPECT_TRUE(form_->Memo1->Visible() && form_->Memo1->Enabled());
  EXPECT_TRUE(form_->OK->Visible() && form_->OK->Enabled());
  EXPECT_EQ(form_->OK->Parent(), form_->Memo1);
  EXPECT_TRUE(form_->Memo1->Text().ends_with("szczycie tabeli TOP 10!"));
  // A ball under the instructions is not reached; one outside them is.
  EXPECT_EQ(ClickBall(5, 5), form_->Memo1);
  EXPECT_EQ(ClickBall(10, 0), &View(10, 0));
  EXPECT_EQ(ClickOn(*form_, *form_->OK), form_->OK);
  EXPECT_FALSE(form_->Memo1->Visible() || form_->Memo1->Enabled());
  EXPECT_FALSE(form_->OK->Visible() || form_->OK->Enabled());
}

// Screen readers list a container's controls in their order: the balls in reading order, row 1 column 1
// first, then what lies above them (the keyboard's ring, the instructions).
TEST_F(NullWindowTest, TheBoardHoldsTheBallsInReadingOrderBelowTheRingAndTheInstructions) {
  const std::vector<TControl*>& children = form_->Panel2->Children();
  ASSERT_EQ(children.size(), static_cast<std::size_t>(kRows * kCols + 2));
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col)
      ASSERT_EQ(children[static_cast<std::size_t>(row * kCols + col)], &View(row, col)) << row << ", " << col;
  EXPECT_NE(dynamic_cast<TShape*>(children[kRows * kCols]), nullptr);
  EXPECT_EQ(children.back(), form_->Memo1);
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(NullWindowTest, EndClosesTheWindowAndTheCloseSavesTheTable) {
  // The close writes the table as the file holds it then: a file of one entry becomes a whole table.
  std::ofstream(folder_.ScoreFile(), std::ios::binary)
      << std::string("Ala\0", 4) + std::string(28, '\0') + std::string("\xF0\0\0\0", 4);
  SetName(form_->TopTen[0], "Ala");
  form_->TopTen[0].Score = 240;
  ClickOn(*form_, *form_->Label10);
  EXPECT_FALSE(form_->Showing());
  EXPECT_EQ(form_->BallAt(0, 0), nullptr);
  // The views went once the click was over.
  for (const TControl* control : form_->Panel2->Children())
    EXPECT_EQ(dynamic_cast<const TBallImage*>(control), nullptr);
  const std::string image = ReadAll(folder_.ScoreFile());
  ASSERT_EQ(image.size(), 360U);
  EXPECT_EQ(image.substr(0, 4), std::string("Ala\0", 4));
  EXPECT_EQ(image.substr(32, 4), std::string("\xF0\0\0\0", 4));
}

TEST_F(NullWindowTest, StartShowsTheStoredRecord) {
  std::string image(360, '\0');
  image.replace(0, 3, "Ola");
  image.replace(32, 4, std::string("\x39\x05\0\0", 4));  // 1337
  std::filesystem::create_directories(folder_.ScoreFile().parent_path());
  std::ofstream(folder_.ScoreFile(), std::ios::binary) << image;
  TForm1 second;
  EXPECT_EQ(second.Label4->Caption(), "1337");
  EXPECT_EQ(second.Label2->Caption(), "0");
}

TEST_F(NullWindowTest, LogoOpensThePublishersPage) {
  ClickOn(*form_, *form_->Image1);
  EXPECT_EQ(OpenedFiles(), std::vector<std::string>{"https://www.example.com"});
}

}  // namespace
