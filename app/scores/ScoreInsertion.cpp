#include "ScoreInsertion.h"

#include <algorithm>

namespace {

void MoveEntry(TScoreEntry& to, const TScoreEntry& from) {
  to.Score = from.Score;
  CopyName(to, from);
}

bool Descending(const TTopTen& table) {
  return std::is_sorted(table.begin(), table.end(),
                        [](const TScoreEntry& a, const TScoreEntry& b) { return a.Score > b.Score; });
}

// Every entry from the bottom up that scores lower takes the new entry, its old content moving down one.
void InsertIntoDescending(TTopTen& table, std::int32_t finalScore, const std::string& name) {
  for (std::size_t i = kTableEntries; i-- > 0;) {
    if (table[i].Score >= finalScore) continue;
    const TScoreEntry kept = table[i];
    table[i].Score = finalScore;
    SetName(table[i], name);
    if (i + 1 < kTableEntries) MoveEntry(table[i + 1], kept);
  }
}

void InsertIntoUnordered(TTopTen& table, std::int32_t finalScore, const std::string& name) {
  std::size_t lowest = 0;
  for (std::size_t i = 0; i < kTableEntries; ++i)
    if (table[i].Score <= table[lowest].Score) lowest = i;
  if (finalScore <= table[lowest].Score) return;

  // The kept entries in their order, with the new one (marked by kNew) after the last that scores at
  // least as much.
  constexpr std::size_t kNew = kTableEntries;
  std::array<std::size_t, kTableEntries> order{};
  std::size_t count = 0;
  std::size_t place = 0;
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    if (i == lowest) continue;
    order[count++] = i;
    if (table[i].Score >= finalScore) place = count;
  }
  std::copy_backward(order.begin() + static_cast<std::ptrdiff_t>(place), order.end() - 1, order.end());
  order[place] = kNew;

  const TTopTen old = table;
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    if (order[i] == kNew) {
      table[i].Score = finalScore;
      SetName(table[i], name);
    } else if (order[i] != i) {
      MoveEntry(table[i], old[order[i]]);
    }
  }
}

}  // namespace

void InsertScore(TTopTen& table, std::int32_t finalScore, const std::string& name) {
  if (Descending(table))
    InsertIntoDescending(table, finalScore, name);
  else
    InsertIntoUnordered(table, finalScore, name);
}
