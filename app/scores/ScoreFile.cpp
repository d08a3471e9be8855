#include "ScoreFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "FileSystem.h"
#include "ScoreInsertion.h"

namespace {

// Writes the table that newTable makes of the one in the file, read under the save lock when readsFile
// (all zeros where the file holds less, or when it is not read); false, after one line on standard
// error, when nothing was written.
bool Save(const std::string& path, const ScoreLoad& load,
          const std::function<TTopTen(const TTopTen& stored)>& newTable, bool readsFile) {
  std::string reason;
  if (!load.unreadable.empty()) {
    reason = "could not be read at start (" + load.unreadable + ")";
  } else {
    reason = ReplaceFileContent(path, readsFile ? kScoreFileSize : 0, [&](const std::string& old) {
      TTopTen stored{};
      std::memcpy(stored.data(), old.data(), std::min(old.size(), kScoreFileSize));
      const TTopTen written = newTable(stored);
      return std::string(reinterpret_cast<const char*>(written.data()), kScoreFileSize);
    });
    if (reason.empty()) return true;
  }
  // Through stdio: <iostream> would bring the locale support into the Windows game.
  const std::string line = "zelbrin: scores not saved to " + path + ": " + reason + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return false;
}

}  // namespace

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
  return Save(
      path, load, [&](const TTopTen&) { return table; }, false);
}

bool SaveEnteredScores(TTopTen& table, std::vector<EnteredScore>& entered, const std::string& path,
                       const ScoreLoad& load) {
  TTopTen merged{};
  const bool saved = Save(
      path, load,
      [&](const TTopTen& stored) {
        merged = stored;
        for (const EnteredScore& score : entered) InsertScore(merged, score.score, score.name);
        return merged;
      },
      true);
  if (!saved) return false;
  table = merged;
  entered.clear();
  return true;
}
