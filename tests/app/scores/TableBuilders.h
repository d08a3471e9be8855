#pragma once
// Tables for the score tests, built byte by byte.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "ScoreTable.h"

inline TTopTen ZeroTable() {
  TTopTen table;
  std::memset(table.data(), 0, sizeof table);
  return table;
}

// A zeroed table whose leading entries hold the given scores.
inline TTopTen TableOfScores(const std::vector<std::int32_t>& scores) {
  TTopTen table = ZeroTable();
  for (std::size_t i = 0; i < scores.size() && i < kTableEntries; ++i) table[i].Score = scores[i];
  return table;
}

// The name field as raw bytes, given as a string of up to 32 bytes; the rest is zero.
inline void SetField(TScoreEntry& entry, const std::string& bytes) {
  std::memset(entry.Name, 0, kNameSize);
  std::memcpy(entry.Name, bytes.data(), bytes.size() < kNameSize ? bytes.size() : kNameSize);
}

inline std::string FieldOf(const TScoreEntry& entry) { return std::string(entry.Name, kNameSize); }

inline std::vector<std::int32_t> ScoresOf(const TTopTen& table) {
  std::vector<std::int32_t> scores;
  for (const TScoreEntry& entry : table) scores.push_back(entry.Score);
  return scores;
}

// The 360 bytes of the table as they are in memory and on disk.
inline std::string ImageOf(const TTopTen& table) {
  return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// A 32-byte field from a text and the bytes after its end, zero-padded.
inline std::string Field(const std::string& bytes) {
  std::string field = bytes;
  field.resize(kNameSize, '\0');
  return field;
}

// 360 bytes with no zero among them, so that every byte of a load is visible.
inline std::string RandomImage(unsigned seed) {
  std::mt19937 random(seed);
  std::string image(kScoreFileSize, '\0');
  for (char& byte : image) byte = static_cast<char>(1 + random() % 255);
  return image;
}

inline TTopTen TableFromImage(const std::string& image) {
  TTopTen table;
  std::memcpy(table.data(), image.data(), sizeof table);
  return table;
}
