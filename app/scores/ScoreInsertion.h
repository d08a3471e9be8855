#pragma once

#include <cstdint>
#include <string>

#include "ScoreTable.h"

// Enters a finished game's score under the given 8-bit name.
//
// In a table in descending order the new entry walks up from the bottom while the entry above it scores
// lower, each passed entry moving down one place; it lands below every entry of equal score, the old
// entry 9 drops out, and a score not above entry 9 changes nothing.
//
// A table out of order (a hand-edited file) is not reordered: the lowest score (the last of them, on a
// tie) drops out if the new score beats it, and the new entry goes in once, after the last entry that
// scores at least as much, the other entries keeping their order.
void InsertScore(TTopTen& table, std::int32_t finalScore, const std::string& name);
