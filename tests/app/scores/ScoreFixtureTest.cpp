// The hand-made score file in tests/fixtures, read and written by the Linux and the Windows build alike:
// both must read the same entries from it and write exactly its bytes, so a file moves between them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ScoreFile.h"
#include "TableBuilders.h"
#include "TempFolder.h"

namespace {

using namespace std::string_literals;

const std::string kFixture = ZELBRIN_SCORE_FIXTURE;

struct FixtureEntry {
  std::string field;    // the 32 stored name bytes, Windows-1250
  std::u16string name;  // the name they hold
  std::int32_t score;
};

const std::u16string kFullName = u"Świętopełk Żółtowski-Brzęczyński";  // 32 bytes, no room for a zero

const std::vector<FixtureEntry> kEntries = {
    {Field("Za\xBF\xF3\xB3\xE6 G\xEA\x9Cl\xB9"), u"Zażółć Gęślą", 2550},
    {Field("Ola\0sandra"s), u"Ola", 240},  // "Aleksandra" written over with "Ola"
    {"\x8Cwi\xEAtope\xB3k \xAF\xF3\xB3towski-Brz\xEA"
     "czy\xF1ski",
     kFullName, 132},
    {Field("\x8C"
           "cib\xF3r"),
     u"Ścibór", 30},
    {Field("\x8F"
           "d\x9F"
           "b\xB3o"),
     u"Źdźbło", -56},
    {Field(""), u"", 0},
    {Field(""), u"", 0},
    {Field(""), u"", 0},
    {Field(""), u"", 0},
    {Field(""), u"", 0},
};

class ScoreFixtureTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    fixture_ = ReadBytes(kFixture);
    ASSERT_EQ(fixture_.size(), kScoreFileSize) << kFixture;
  }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
  std::string fixture_;
};

TEST_F(ScoreFixtureTest, LoadGivesEveryEntry) {
  TTopTen table;
  std::memset(table.data(), 0x5A, sizeof table);
  LoadScores(table, kFixture);
  ASSERT_EQ(kEntries.size(), kTableEntries);
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    EXPECT_EQ(FieldOf(table[i]), kEntries[i].field);
    EXPECT_EQ(table[i].Score, kEntries[i].score);
    EXPECT_EQ(FromAnsi(NameOf(table[i])), kEntries[i].name);
  }
}

TEST_F(ScoreFixtureTest, SavedBackGivesTheSameBytes) {
  TTopTen table = ZeroTable();
  LoadScores(table, kFixture);
  ASSERT_TRUE(SaveScores(table, path_));
  EXPECT_EQ(ReadBytes(path_), fixture_);
}

// The table as the game would fill it, from names typed as text: its file must be the fixture's bytes.
TEST_F(ScoreFixtureTest, TableOfTypedNamesWritesTheFixture) {
  TTopTen table = ZeroTable();
  SetName(table[0], ToAnsi(u"Zażółć Gęślą"));
  SetName(table[1], ToAnsi(u"Aleksandra"));
  SetName(table[1], ToAnsi(u"Ola"));
  const std::string full = ToAnsi(kFullName);
  ASSERT_EQ(full.size(), kNameSize);
  std::memcpy(table[2].Name, full.data(), kNameSize);
  SetName(table[3], ToAnsi(u"Ścibór"));
  SetName(table[4], ToAnsi(u"Źdźbło"));
  for (std::size_t i = 0; i < kTableEntries; ++i) table[i].Score = kEntries[i].score;

  ASSERT_TRUE(SaveScores(table, path_));
  EXPECT_EQ(ReadBytes(path_), fixture_);
}

}  // namespace
