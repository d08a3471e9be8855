#include "ScoreFile.h"

#include <cstring>
#include <iostream>
#include <optional>

#include "FileSystem.h"

void LoadScores(TTopTen& table, const std::string& path) {
  char image[kScoreFileSize];
  if (const std::optional<std::size_t> read = ReadFilePrefix(path, image, sizeof image)) {
    std::memcpy(table.data(), image, *read);
  } else {
    table[0].Name[0] = '\0';
    table[0].Score = 0;
  }
}

bool SaveScores(const TTopTen& table, const std::string& path) {
  char image[kScoreFileSize];
  std::memcpy(image, table.data(), sizeof image);
  const std::string reason = ReplaceFileContent(path, image, sizeof image);
  if (reason.empty()) return true;
  std::cerr << "zelbrin: scores not saved to " << path << ": " << reason << '\n';
  return false;
}
