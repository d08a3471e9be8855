#include "ScoreFile.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "FileSystem.h"

ScoreLoad LoadScores(TTopTen& table, const std::string& path) {
  char image[kScoreFileSize];
  ScoreLoad load;
  if (const std::optional<std::size_t> read = ReadFilePrefix(path, image, sizeof image, &load.unreadable)) {
    std::memcpy(table.data(), image, *read);
  } else {
    table[0].Name[0] = '\0';
    table[0].Score = 0;
  }
  return load;
}

bool SaveScores(const TTopTen& table, const std::string& path, const ScoreLoad& load) {
  std::string reason;
  if (!load.unreadable.empty()) {
    reason = "could not be read at start (" + load.unreadable + ")";
  } else {
    char image[kScoreFileSize];
    std::memcpy(image, table.data(), sizeof image);
    reason = ReplaceFileContent(path, image, sizeof image);
    if (reason.empty()) return true;
  }
  // Through stdio: <iostream> would bring the locale support into the Windows game.
  const std::string line = "zelbrin: scores not saved to " + path + ": " + reason + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return false;
}
