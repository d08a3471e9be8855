// Two copies of the game on one score file: each save enters this copy's new scores into the table as
// the file holds it then, so that neither copy's scores are lost and none is entered twice.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ScoreFile.h"
#include "ScoreInsertion.h"
#include "TableBuilders.h"
#include "TempFolder.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::int32_t>>;

TTopTen TableOf(const Entries& entries) {
  TTopTen table = ZeroTable();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SetName(table[i], entries[i].first);
    table[i].Score = entries[i].second;
  }
  return table;
}

// The entries up to the first empty one.
Entries EntriesOf(const TTopTen& table) {
  Entries entries;
  for (const TScoreEntry& entry : table) {
    if (entry.Score == 0 && entry.Name[0] == '\0') break;
    entries.emplace_back(NameOf(entry), entry.Score);
  }
  return entries;
}

Entries EntriesIn(const std::string& path) { return EntriesOf(TableFromImage(ReadBytes(path))); }

// One copy of the game: its table, read at its start, and the scores its dialog entered since its
// last save.
struct Copy {
  explicit Copy(std::string file) : path(std::move(file)) { load = LoadScores(table, path); }
  void Enter(std::int32_t score, const std::string& name) {
    InsertScore(table, score, name);
    entered.push_back({score, name});
  }
  bool Save() { return SaveEnteredScores(table, entered, path, load); }

  std::string path;
  TTopTen table = ZeroTable();
  ScoreLoad load;
  std::vector<EnteredScore> entered;
};

class EnteredScoresTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
};

// Copy B starts, copy A starts, saves "Anna 188" and closes; B enters a score of its own, saves and
// closes later. Every score is in the file once, and B shows the table it wrote.
TEST_F(EnteredScoresTest, TwoCopiesTakingTurnsKeepEveryScoreOnce) {
  WriteBytes(path_, ImageOf(TableOf({{"Ola", 240}, {"Ela", 100}})));
  Copy b(path_);
  Copy a(path_);
  a.Enter(188, "Anna");
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(a.Save());  // at its close
  const Entries afterA = {{"Ola", 240}, {"Anna", 188}, {"Ela", 100}};
  EXPECT_EQ(EntriesIn(path_), afterA);

  ASSERT_TRUE(b.Save());  // a save with nothing new keeps A's score
  EXPECT_EQ(EntriesIn(path_), afterA);
  EXPECT_EQ(EntriesOf(b.table), afterA);
  b.Enter(150, "Bolek");
  ASSERT_TRUE(b.Save());
  ASSERT_TRUE(b.Save());  // at its close
  const Entries both = {{"Ola", 240}, {"Anna", 188}, {"Bolek", 150}, {"Ela", 100}};
  EXPECT_EQ(EntriesIn(path_), both);
  EXPECT_EQ(EntriesOf(b.table), both);
  EXPECT_TRUE(b.entered.empty());
}

// What a copy that loaded the first table and then entered its scores writes when another copy saved
// the second table meanwhile.
TEST_F(EnteredScoresTest, ScoresEnterTheTableAsTheFileHoldsItNow) {
  const Entries tens = {{"a", 100}, {"b", 90}, {"c", 80}, {"d", 70}, {"e", 60},
                        {"f", 50},  {"g", 40}, {"h", 30}, {"i", 20}, {"j", 10}};
  Entries pushed = tens;
  pushed.insert(pushed.begin(), {{"X", 300}, {"Y", 200}});
  pushed.resize(10);
  struct Case {
    const char* name;
    Entries loaded;
    Entries other;
    Entries entered;
    Entries written;
  };
  const Case cases[] = {
      {"at their ranks",
       {{"Ola", 240}},
       {{"Ola", 240}, {"Anna", 188}},
       {{"Bolek", 150}, {"Ula", 250}},
       {{"Ula", 250}, {"Ola", 240}, {"Anna", 188}, {"Bolek", 150}}},
      {"the same name and score from both copies count twice",
       {},
       {{"Anna", 188}},
       {{"Anna", 188}},
       {{"Anna", 188}, {"Anna", 188}}},
      {"what the other copy pushed out stays out, and so does a score below its tenth",
       tens,
       pushed,
       {{"low", 15}},
       pushed},
      {"a file emptied meanwhile", {{"Ola", 240}}, {}, {{"Bolek", 150}}, {{"Bolek", 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path_, ImageOf(TableOf(c.loaded)));
    Copy copy(path_);
    WriteBytes(path_, ImageOf(TableOf(c.other)));
    for (const auto& [name, score] : c.entered) copy.Enter(score, name);
    ASSERT_TRUE(copy.Save());
    EXPECT_EQ(EntriesIn(path_), c.written);
    EXPECT_EQ(EntriesOf(copy.table), c.written);
    EXPECT_TRUE(copy.entered.empty());
  }
}

// A save that fails leaves the table and the scores it did not bring, and the next save brings them.
TEST_F(EnteredScoresTest, AFailedSaveLeavesItsScoresToTheNext) {
  Copy copy(path_);
  std::filesystem::create_directory(path_);
  copy.Enter(188, "Anna");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copy.Save());
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(EntriesOf(copy.table), (Entries{{"Anna", 188}}));
  EXPECT_EQ(copy.entered.size(), 1u);

  std::filesystem::remove(path_);
  copy.Enter(150, "Bolek");
  ASSERT_TRUE(copy.Save());
  EXPECT_EQ(EntriesIn(path_), (Entries{{"Anna", 188}, {"Bolek", 150}}));
  EXPECT_EQ(EntriesOf(copy.table), (Entries{{"Anna", 188}, {"Bolek", 150}}));
}

// A file that could not be read at the start is never replaced, also by a save of new scores.
TEST_F(EnteredScoresTest, AFileUnreadableAtTheStartIsKept) {
  WriteBytes(path_, "kept");
  Copy copy(path_);
  copy.load.unreadable = "Permission denied";
  copy.Enter(188, "Anna");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copy.Save());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelbrin: scores not saved to " + path_ + ": could not be read at start (Permission denied)\n");
  EXPECT_EQ(ReadBytes(path_), "kept");
  EXPECT_EQ(copy.entered.size(), 1u);
}

}  // namespace
