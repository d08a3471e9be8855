/*
 * Lists the entries in table order; a zero score is skipped without renumbering, so "1." can be
 * followed by "3.".
 */
#include "TopTenText.h"

#include "SysUtils.h"

std::string TopTenText(const TTopTen& table) {
  std::string text;
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    if (table[i].Score == 0) continue;
    text += IntToStr(static_cast<std::int32_t>(i + 1)) + ". " + NameOf(table[i]) + " -> " +
            IntToStr(table[i].Score) + "\n";
  }
  return text;
}
