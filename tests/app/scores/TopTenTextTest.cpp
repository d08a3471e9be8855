/*
 * Checks the text that TopTenText makes from a table: one line per entry with a score other than
 * 0, giving place, name and score. Each case fills a few entries of a zeroed table and compares
 * the complete text, line ends included.
 */
#include "TopTenText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TableBuilders.h"

namespace {

struct Placed {
  // Counted from 0, while the text counts places from 1, so index 9 is printed as 10.
  std::size_t index;
  std::string field;
  std::int32_t score;
};

struct TextCase {
  const char* label;
  std::vector<Placed> entries;
  std::string text;
};

void PrintTo(const TextCase& value, std::ostream* out) { *out << value.label; }

class TopTenTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(TopTenTextTest, ListsScoredEntriesByPlace) {
  // Entries that a case does not mention keep score 0 and must not appear.
  TTopTen table = ZeroTable();
  for (const Placed& placed : GetParam().entries) {
    SetField(table[placed.index], placed.field);
    table[placed.index].Score = placed.score;
  }
  EXPECT_EQ(TopTenText(table), GetParam().text);
}

const std::string kFull32(32, 'X');

// Only a score of 0 hides an entry: negative scores are listed, and so is an empty name with a
// score. Skipped entries still use up their number, so scores at indices 0 and 2 give places 1 and
// 3.
INSTANTIATE_TEST_SUITE_P(
    Listing, TopTenTextTest,
    testing::Values(
        TextCase{"TwoEntries", {{0, "Ala", 240}, {1, "Olek", 96}}, "1. Ala -> 240\n2. Olek -> 96\n"},
        TextCase{"EmptyTable", {}, ""},
        TextCase{"NamedButUnscoredSkipped", {{0, "Ala", 0}, {1, "Olek", 0}}, ""},
        TextCase{"GapKeepsPlaceNumbers", {{0, "Ala", 240}, {2, "Ela", 5}}, "1. Ala -> 240\n3. Ela -> 5\n"},
        TextCase{"TenthPlace", {{9, "Zyg", 1}}, "10. Zyg -> 1\n"},
        TextCase{"NegativeScores",
                 {{0, "Min", std::numeric_limits<std::int32_t>::min()}, {1, "Ujemny", -7}},
                 "1. Min -> -2147483648\n2. Ujemny -> -7\n"},
        TextCase{
            "LargestScore", {{0, "Max", std::numeric_limits<std::int32_t>::max()}}, "1. Max -> 2147483647\n"},
        TextCase{"EmptyName", {{0, "", 5}}, "1.  -> 5\n"},
        TextCase{"StaleTailNotShown", {{0, std::string("Ola\0ksandra", 11), 3}}, "1. Ola -> 3\n"},
        TextCase{"EightBitNameAsIs", {{0, "G\xEA\x9C", 12}}, "1. G\xEA\x9C -> 12\n"},
        // The score after a full field reads "DCBA" as bytes: it would show if the name ran past its field.
        TextCase{"NameWithoutZero",
                 {{0, kFull32, 0x41424344}, {1, "Y", 5}},
                 "1. " + kFull32 + " -> 1094861636\n2. Y -> 5\n"}),
    CaseName());

}  // namespace
