#pragma once

#include <string>

#include "ScoreTable.h"

// The TOP 10 listing as 8-bit text: "1. Ala -> 240" and a line feed for every entry with a score,
// numbered by its place in the table.
std::string TopTenText(const TTopTen& table);
