/*
 * Checks where InsertScore puts a new entry, which old entry it drops and what happens to the name
 * bytes. Hand-written cases give the expected table slot by slot, and two random tests compare
 * thousands of tables with a rule computed separately here. Old entries are named after their
 * starting index, so the tests can follow entries with equal scores through the move. The same
 * rule covers sorted and unsorted tables: drop the last of the lowest scores if the new one beats
 * it, then insert after the last entry that scores at least as much.
 */
#include "ScoreInsertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TableBuilders.h"

namespace {

using namespace std::string_literals;

// Old entries have indices from 0 up, so -1 cannot be mistaken for one.
constexpr int kNew = -1;
// Old names start with a lower-case n, so the new name cannot equal any of them.
const std::string kNewName = "NEW";

// Where an entry of the result comes from: an old entry's index, or kNew.
struct Slot {
  std::int32_t score;
  int origin;
};

std::string OldName(std::size_t index) { return "n" + std::to_string(index); }

// A table with the given scores whose entry i is named "n<i>".
TTopTen NamedTable(const std::vector<std::int32_t>& scores) {
  TTopTen table = TableOfScores(scores);
  for (std::size_t i = 0; i < kTableEntries; ++i) SetName(table[i], OldName(i));
  return table;
}

// The expected result when the score does not get in: each entry keeps its score and its own index
// as origin.
std::vector<Slot> Unchanged(const std::vector<std::int32_t>& scores) {
  std::vector<Slot> slots;
  for (std::size_t i = 0; i < scores.size(); ++i) slots.push_back({scores[i], static_cast<int>(i)});
  return slots;
}

struct InsertCase {
  const char* label;
  // Must hold ten scores, as must the expected slots; the test asserts both before it indexes
  // them.
  std::vector<std::int32_t> before;
  std::int32_t inserted;
  std::vector<Slot> after;
};

void PrintTo(const InsertCase& value, std::ostream* out) { *out << value.label; }

class InsertScoreTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertScoreTest, PlacesTheNewEntry) {
  const InsertCase& c = GetParam();
  ASSERT_EQ(c.before.size(), kTableEntries);
  ASSERT_EQ(c.after.size(), kTableEntries);
  TTopTen table = NamedTable(c.before);
  InsertScore(table, c.inserted, kNewName);
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    EXPECT_EQ(table[i].Score, c.after[i].score);
    // Scores alone cannot show which of two tied entries moved, so the name decides: origin 3
    // expects "n3", and kNew expects "NEW".
    EXPECT_EQ(NameOf(table[i]),
              c.after[i].origin == kNew ? kNewName : OldName(static_cast<std::size_t>(c.after[i].origin)));
  }
}

const std::vector<std::int32_t> kFull = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
// An empty entry is just one with score 0, so a new score has to be above 0 to enter.
const std::vector<std::int32_t> kEmpty(10, 0);
const std::vector<std::int32_t> kEqual(10, 30);
// The 10 at the top is lower than the two scores below it, so a search for the first lower entry
// would put 60 at index 0 instead of 2.
const std::vector<std::int32_t> kOutOfOrder = {10, 90, 50, 0, 0, 0, 0, 0, 0, 0};
// The lowest score, 3, stands at indices 1, 3 and 5; the one at 5 is the one to drop.
const std::vector<std::int32_t> kScattered = {5, 3, 8, 3, 9, 3, 7, 6, 4, 10};

// In a sorted table the dropped entry is the last one. For the first case, 50 into 100, 80, 50, 20
// and zeros, the last entry with at least 50 is at index 2, so the new one lands at 3, old entry 3
// moves to 4 and old entry 9 falls out.
INSTANTIATE_TEST_SUITE_P(
    Descending, InsertScoreTest,
    testing::Values(
        InsertCase{"TieGoesBelowEqual",
                   {100, 80, 50, 20, 0, 0, 0, 0, 0, 0},
                   50,
                   {{100, 0}, {80, 1}, {50, 2}, {50, kNew}, {20, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        InsertCase{
            "BestGoesFirst",
            kFull,
            200,
            {{200, kNew}, {100, 0}, {90, 1}, {80, 2}, {70, 3}, {60, 4}, {50, 5}, {40, 6}, {30, 7}, {20, 8}}},
        InsertCase{
            "BeatsOnlyTheLast",
            kFull,
            11,
            {{100, 0}, {90, 1}, {80, 2}, {70, 3}, {60, 4}, {50, 5}, {40, 6}, {30, 7}, {20, 8}, {11, kNew}}},
        InsertCase{
            "TieWithNextToLast",
            kFull,
            20,
            {{100, 0}, {90, 1}, {80, 2}, {70, 3}, {60, 4}, {50, 5}, {40, 6}, {30, 7}, {20, 8}, {20, kNew}}},
        InsertCase{"EqualToLastChangesNothing", kFull, 10, Unchanged(kFull)},
        InsertCase{"BelowLastChangesNothing", kFull, 5, Unchanged(kFull)},
        InsertCase{"NegativeIntoFullChangesNothing", kFull, -1, Unchanged(kFull)},
        InsertCase{"ZeroNeverEntersEmpty", kEmpty, 0, Unchanged(kEmpty)},
        InsertCase{"NegativeNeverEntersEmpty", kEmpty, -3, Unchanged(kEmpty)},
        InsertCase{"FirstScoreIntoEmpty",
                   kEmpty,
                   7,
                   {{7, kNew}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        InsertCase{
            "AllEqualBeaten",
            kEqual,
            31,
            {{31, kNew}, {30, 0}, {30, 1}, {30, 2}, {30, 3}, {30, 4}, {30, 5}, {30, 6}, {30, 7}, {30, 8}}},
        InsertCase{"AllEqualTiedChangesNothing", kEqual, 30, Unchanged(kEqual)},
        InsertCase{"NegativeScores",
                   {5, 0, -3, -3, -10, -10, -10, -10, -10, -10},
                   -4,
                   {{5, 0},
                    {0, 1},
                    {-3, 2},
                    {-3, 3},
                    {-4, kNew},
                    {-10, 4},
                    {-10, 5},
                    {-10, 6},
                    {-10, 7},
                    {-10, 8}}}),
    CaseName());

// Here the dropped entry can stand anywhere, and the ones behind it move up. Putting 15 into 10,
// 20, ... 100 drops entry 0; all that remain score higher, so 15 ends up at index 9. Putting 4
// into kScattered drops entry 5, and the new entry goes last because the final 10 is higher.
// Entries already out of place are not sorted.
INSTANTIATE_TEST_SUITE_P(
    OutOfOrder, InsertScoreTest,
    testing::Values(
        InsertCase{"GoesAfterLastHigher",
                   kOutOfOrder,
                   60,
                   {{10, 0}, {90, 1}, {60, kNew}, {50, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        InsertCase{"TieGoesBelowEqual",
                   kOutOfOrder,
                   50,
                   {{10, 0}, {90, 1}, {50, 2}, {50, kNew}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        InsertCase{"NoneHigherGoesFirst",
                   kOutOfOrder,
                   95,
                   {{95, kNew}, {10, 0}, {90, 1}, {50, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
        InsertCase{
            "AscendingDropsTheFirst",
            {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
            15,
            {{20, 1}, {30, 2}, {40, 3}, {50, 4}, {60, 5}, {70, 6}, {80, 7}, {90, 8}, {100, 9}, {15, kNew}}},
        InsertCase{"TiedLowestDropsTheLastOfThem",
                   kScattered,
                   100,
                   {{100, kNew}, {5, 0}, {3, 1}, {8, 2}, {3, 3}, {9, 4}, {7, 6}, {6, 7}, {4, 8}, {10, 9}}},
        InsertCase{"EqualToLowestChangesNothing", kScattered, 3, Unchanged(kScattered)},
        InsertCase{"BelowLowestChangesNothing", kScattered, -50, Unchanged(kScattered)},
        InsertCase{"LowScoreGoesToTheEnd",
                   kScattered,
                   4,
                   {{5, 0}, {3, 1}, {8, 2}, {3, 3}, {9, 4}, {7, 6}, {6, 7}, {4, 8}, {10, 9}, {4, kNew}}},
        InsertCase{
            "OnlyTopOutOfPlace",
            {50, 100, 90, 80, 70, 60, 40, 30, 20, 10},
            55,
            {{50, 0}, {100, 1}, {90, 2}, {80, 3}, {70, 4}, {60, 5}, {55, kNew}, {40, 6}, {30, 7}, {20, 8}}}),
    CaseName());

// The field the new entry lands on keeps the bytes after the new name's zero.
TEST(InsertScoreNameTest, StaleTailOfTheLandingFieldSurvives) {
  struct Case {
    const char* label;
    std::vector<std::int32_t> scores;
    std::int32_t inserted;
    // The index at which the new entry ends up, worked out by hand from the scores.
    std::size_t landing;
  };
  // In the second case 90 at index 1 is the last score of at least 60, so the new entry lands at
  // 2.
  const Case cases[] = {
      {"Descending", {100, 80, 50, 20, 0, 0, 0, 0, 0, 0}, 50, 3},
      {"OutOfOrder", {10, 90, 5, 50, 0, 0, 0, 0, 0, 0}, 60, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TTopTen table = TableOfScores(c.scores);
    // This name moves down with its entry, but its bytes also stay in the field it leaves. Writing
    // "Ola" and a zero covers "Alek" and leaves "sandra" behind.
    SetField(table[c.landing], "Aleksandra");
    InsertScore(table, c.inserted, "Ola");
    EXPECT_EQ(FieldOf(table[c.landing]), Field("Ola\0sandra"s));
  }
}

TEST(InsertScoreNameTest, MovedEntriesKeepTheirNames) {
  TTopTen table = TableOfScores({100, 80, 50, 20, 0, 0, 0, 0, 0, 0});
  SetField(table[3], "Aleksandra");
  // A field with no zero has to move with all 32 bytes; a copy that made room for a terminator
  // would lose the last X.
  SetField(table[4], std::string(32, 'X'));
  InsertScore(table, 50, "Ola");
  EXPECT_EQ(NameOf(table[3]), "Ola");
  EXPECT_EQ(NameOf(table[4]), "Aleksandra");
  EXPECT_EQ(table[4].Score, 20);
  EXPECT_EQ(FieldOf(table[5]), std::string(32, 'X'));
}

TEST(InsertScoreNameTest, LongNameKeepsItsFirst31Bytes) {
  TTopTen table = ZeroTable();
  // The name has 36 bytes. The first 31 end with the digit 4, and the field's last byte is left
  // for the zero.
  const std::string name = "abcdefghijklmnopqrstuvwxyz0123456789";
  InsertScore(table, 9, name);
  EXPECT_EQ(NameOf(table[0]), name.substr(0, 31));
  EXPECT_EQ(table[0].Name[31], '\0');
}

// Random scores drawn from a narrow range, so that ties and out-of-order tables are common.
TTopTen RandomTable(std::mt19937& random, bool descending) {
  std::vector<std::int32_t> scores;
  // Ten possible values for ten entries make repeated scores frequent.
  std::uniform_int_distribution<std::int32_t> score(-3, 6);
  for (std::size_t i = 0; i < kTableEntries; ++i) scores.push_back(score(random));
  // Sorting comes before naming, so the number in a name is the entry's position in the finished
  // table either way.
  if (descending) std::sort(scores.begin(), scores.end(), std::greater<>());
  return NamedTable(scores);
}

// The rule for every table: the lowest score (the last of them) drops if the new score beats it, the
// others keep their order, and the new entry goes in once, right after the last entry scoring as much.
TEST(InsertScorePropertyTest, AnyTableKeepsOrderAndDropsOneLowest) {
  // A fixed seed gives the same tables on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(360);
  // Reaches one below and two above the range of the table scores, so some rounds must change
  // nothing and others must put the new entry first.
  std::uniform_int_distribution<std::int32_t> newScore(-4, 8);
  for (int round = 0; round < 4000; ++round) {
    // Every fourth table is sorted; the others stay as drawn.
    const TTopTen before = RandomTable(random, round % 4 == 0);
    const std::int32_t inserted = newScore(random);
    SCOPED_TRACE(testing::Message() << "round " << round << ", inserting " << inserted);
    TTopTen after = before;
    InsertScore(after, inserted, kNewName);

    // The <= moves on to later equal scores, so 5, 3, 8, 3 gives index 3, not 1.
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < kTableEntries; ++i)
      if (before[i].Score <= before[lowest].Score) lowest = i;
    // A tie with the lowest is not enough to enter. The whole image is compared, so the bytes
    // behind the names must be untouched too.
    if (inserted <= before[lowest].Score) {
      ASSERT_EQ(ImageOf(after), ImageOf(before));
      continue;
    }

    std::vector<std::size_t> kept;
    // The value kTableEntries is past the last index and means that the new entry has not been
    // found yet.
    std::size_t newPlace = kTableEntries;
    for (std::size_t i = 0; i < kTableEntries; ++i) {
      const std::string name = NameOf(after[i]);
      if (name == kNewName) {
        ASSERT_EQ(newPlace, kTableEntries) << "the new entry appears twice";
        ASSERT_EQ(after[i].Score, inserted);
        newPlace = i;
        continue;
      }
      // Checked before std::stoi, which throws if no number follows.
      ASSERT_EQ(name[0], 'n');
      // Turns a name such as "n7" back into the old index 7, which leads to the score that entry
      // had before.
      const auto old = static_cast<std::size_t>(std::stoi(name.substr(1)));
      ASSERT_EQ(after[i].Score, before[old].Score) << "entry " << i << " lost its score";
      kept.push_back(old);
    }
    ASSERT_LT(newPlace, kTableEntries) << "the new entry is missing";

    // All old indices in rising order without the dropped one. Equality with kept shows at once
    // that the right entry went and that the rest did not change places.
    std::vector<std::size_t> expectedKept;
    for (std::size_t i = 0; i < kTableEntries; ++i)
      if (i != lowest) expectedKept.push_back(i);
    ASSERT_EQ(kept, expectedKept) << "kept entries reordered or the wrong one dropped";

    // Lower scores everywhere below and at least an equal one just above mean that the new entry
    // stands right after the last one scoring as much. At place 0 there is nothing above to
    // compare.
    for (std::size_t i = newPlace + 1; i < kTableEntries; ++i) {
      ASSERT_LT(after[i].Score, inserted);
    }
    if (newPlace > 0) {
      ASSERT_GE(after[newPlace - 1].Score, inserted);
    }
  }
}

// For a table in order, the plain rule: insert below all equal scores and drop the last entry.
TEST(InsertScorePropertyTest, DescendingTableMatchesStableInsertion) {
  std::mt19937 random(2024);
  // The two limits expose a comparison made by subtraction, which would overflow.
  const std::vector<std::int32_t> extremes = {std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max(), -1, 0, 1};
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::int32_t> scores;
    // Two rounds in three draw from -2 to 9. The cast comes before the subtraction because
    // random() is unsigned and would wrap below zero.
    for (std::size_t i = 0; i < kTableEntries; ++i)
      scores.push_back(round % 3 == 0 ? extremes[random() % extremes.size()]
                                      : static_cast<std::int32_t>(random() % 12) - 2);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    const std::int32_t inserted =
        round % 5 == 0 ? extremes[random() % extremes.size()] : static_cast<std::int32_t>(random() % 14) - 3;
    SCOPED_TRACE(testing::Message() << "round " << round << ", inserting " << inserted);

    std::vector<std::int32_t> expected = scores;
    // The first lower score lies behind all ties: 5 into 9, 5, 5, 2 goes before the 2. If no score
    // is lower, the new one does not enter and the expected list stays as it is.
    const auto place = std::find_if(expected.begin(), expected.end(),
                                    [inserted](std::int32_t score) { return score < inserted; });
    if (place != expected.end()) {
      expected.insert(place, inserted);
      // Brings the list back to ten scores by dropping the last, which is the lowest in a sorted
      // table.
      expected.pop_back();
    }

    TTopTen table = NamedTable(scores);
    InsertScore(table, inserted, kNewName);
    ASSERT_EQ(ScoresOf(table), expected);
  }
}

}  // namespace
