/*
 * Checks how names are written to, copied between and read from the fixed 32-byte fields. A name
 * ends at its first zero or at the end of the field, and writing one leaves the bytes behind its
 * zero alone, so the tests compare whole fields and not just the visible names.
 */
#include "ScoreTable.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "TableBuilders.h"

namespace {

using namespace std::string_literals;

struct SetNameCase {
  const char* label;
  std::string fieldBefore;
  std::string name;
  std::string fieldAfter;
};

void PrintTo(const SetNameCase& value, std::ostream* out) { *out << value.label; }

class SetNameTest : public testing::TestWithParam<SetNameCase> {};

TEST_P(SetNameTest, CopiesBytesAndOneZeroKeepingTheRest) {
  TScoreEntry entry;
  SetField(entry, GetParam().fieldBefore);
  // The score lies right behind the name, so a write past the field would change it.
  entry.Score = 4321;
  SetName(entry, GetParam().name);
  EXPECT_EQ(FieldOf(entry), Field(GetParam().fieldAfter));
  EXPECT_EQ(entry.Score, 4321);
}

const std::string k31 = "abcdefghijklmnopqrstuvwxyz01234";

// SetName stores at most 31 bytes and a zero. A 32-byte name therefore loses its last character,
// the 5, even though the field could hold it.
INSTANTIATE_TEST_SUITE_P(
    Names, SetNameTest,
    testing::Values(SetNameCase{"ShorterOverLonger", "Aleksandra", "Ola", "Ola\0sandra"s},
                    SetNameCase{"EmptyName", "Ala", "", "\0la"s},
                    SetNameCase{"LongerOverShorter", "Ola", "Aleksandra", "Aleksandra"},
                    SetNameCase{"EightBitBytes", "", "G\xEA\x9C", "G\xEA\x9C"},
                    SetNameCase{"Exactly31", std::string(32, 'Q'), k31, k31 + "\0"s},
                    SetNameCase{"Exactly32", std::string(32, 'Q'), k31 + "5", k31 + "\0"s},
                    SetNameCase{"Over32", "", k31 + "56789ABCDEF", k31 + "\0"s}),
    CaseName());

TEST(CopyNameTest, CopiesUpToTheZeroAndKeepsTheTargetTail) {
  TScoreEntry from;
  TScoreEntry to;
  SetField(from, "Ola\0xyz"s);
  SetField(to, "Aleksandra");
  to.Score = 7;
  CopyName(to, from);
  EXPECT_EQ(FieldOf(to), Field("Ola\0sandra"s));
  EXPECT_EQ(to.Score, 7);
}

// Unlike SetName, CopyName can leave a field without a zero: a full source arrives with all 32
// bytes.
TEST(CopyNameTest, CopiesAFieldWithoutZeroWhole) {
  TScoreEntry from;
  TScoreEntry to;
  SetField(from, std::string(32, 'X'));
  SetField(to, "Ola");
  CopyName(to, from);
  EXPECT_EQ(FieldOf(to), std::string(32, 'X'));
}

// Source and target are the same memory here, and the tail behind the zero must survive as well.
TEST(CopyNameTest, CopyingAnEntryOntoItselfChangesNothing) {
  TScoreEntry entry;
  SetField(entry, "Ola\0ksandra"s);
  CopyName(entry, entry);
  EXPECT_EQ(FieldOf(entry), Field("Ola\0ksandra"s));
}

TEST(NameOfTest, ReadsUpToTheZeroOrTheWholeField) {
  struct Case {
    const char* label;
    std::string field;
    std::string name;
  };
  const Case cases[] = {
      {"Plain", "Ala", "Ala"},
      {"StaleTailIgnored", "Ola\0ksandra"s, "Ola"},
      {"Empty", "", ""},
      {"NoZero", std::string(32, 'X'), std::string(32, 'X')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TScoreEntry entry;
    SetField(entry, c.field);
    entry.Score = 0x41424344;  // "DCBA": shows up if the name is read past its field
    EXPECT_EQ(NameOf(entry), c.name);
  }
}

}  // namespace
