#pragma once
// Reading and writing the table as the 360-byte score file. Problems are never shown to the player.

#include <cstdint>
#include <string>
#include <vector>

#include "ScoreTable.h"

// What a load learnt of the file that its save must know.
struct ScoreLoad {
  // Why a file at the path could not be read; empty when it was read, or when there was none.
  std::string unreadable;
};

// Reads up to 360 bytes of the file at path over the start of the table: a shorter file fills only the
// leading bytes, a longer one gives its first 360. With no regular file there (nothing, a FIFO, a device,
// a broken link...), or one that cannot be read, the first entry is emptied.
ScoreLoad LoadScores(TTopTen& table, const std::string& path);

// Writes the whole table so that the file is always either the old table or the new one; of two programs
// saving at once, the one that saves last wins. A failure, anything but a regular file or nothing at the
// path, a read-only file, or a file that the load before this save could not read (its table was never
// seen, so this one would lose it) leaves the old file as it was and says one line on standard error;
// false then.
bool SaveScores(const TTopTen& table, const std::string& path, const ScoreLoad& load = {});

// A score that the game-over dialog entered into the table and that no save has brought to the file yet.
struct EnteredScore {
  std::int32_t score = 0;
  std::string name;
};

// Brings the entered scores to the file, which other copies of the game may have saved to since: holding
// the save lock, it reads the table as it is there now (as LoadScores does), enters each of the scores
// into it at its rank in the order they came (InsertScore), and writes that, under the same rules as
// SaveScores. On success the table becomes the one written and entered is emptied, so that no score goes
// in twice; on failure both are left, for the next save to try again, and false.
bool SaveEnteredScores(TTopTen& table, std::vector<EnteredScore>& entered, const std::string& path,
                       const ScoreLoad& load = {});
