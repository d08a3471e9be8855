// Treats the input as a score file: loads it the way the game does, lists it, enters a score taken from
// the input and checks what must hold for any table. A broken rule aborts, which libFuzzer reports.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ScoreFile.h"
#include "ScoreInsertion.h"
#include "ScoreTable.h"
#include "TopTenText.h"

namespace {

static_assert(sizeof(TTopTen) == kScoreFileSize);

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// One file for the whole run, rewritten for every input and removed at exit.
const std::string& ScratchFile() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelbrin-fuzz-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    Check(descriptor >= 0, "temporary file");
    close(descriptor);
    return pattern;
  }();
  static const bool removeAtExit = [] {
    return std::atexit([] { std::remove(ScratchFile().c_str()); }) == 0;
  }();
  (void)removeAtExit;
  return path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr, "open scratch file");
  Check(size == 0 || std::fwrite(data, 1, size, file) == size, "write scratch file");
  Check(std::fclose(file) == 0, "close scratch file");
}

std::string ImageOf(const TTopTen& table) {
  return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

std::vector<std::int32_t> SortedScores(const TTopTen& table) {
  std::vector<std::int32_t> scores;
  for (const TScoreEntry& entry : table) scores.push_back(entry.Score);
  std::sort(scores.begin(), scores.end());
  return scores;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ScratchFile();
  WriteFile(path, data, size);

  TTopTen table;
  std::memset(table.data(), 0, sizeof table);
  LoadScores(table, path);
  const std::size_t read = std::min(size, kScoreFileSize);
  const std::string image = ImageOf(table);
  Check(image.compare(0, read, reinterpret_cast<const char*>(data), read) == 0,
        "loaded bytes match the file");
  Check(image.find_first_not_of('\0', read) == std::string::npos, "bytes past the file stay zero");

  const std::string text = TopTenText(table);
  const auto scored = static_cast<std::size_t>(
      std::count_if(table.begin(), table.end(), [](const TScoreEntry& entry) { return entry.Score != 0; }));
  Check(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= scored, "a line per score");

  // The score comes from the input's last bytes, the name from the rest, typed as the player would.
  FuzzedDataProvider provider(data, size);
  const auto score = provider.ConsumeIntegral<std::int32_t>();
  const std::string typed = provider.ConsumeRandomLengthString(64);
  const std::string name = ToAnsiCut(FromAnsi(typed), kNameSize - 1);
  Check(name.size() <= kNameSize - 1, "cut name fits");

  const TTopTen before = table;
  InsertScore(table, score, name);
  const std::vector<std::int32_t> old = SortedScores(before);
  const std::vector<std::int32_t> now = SortedScores(table);
  if (score <= old.front()) {
    Check(ImageOf(table) == ImageOf(before), "a score not above the lowest changes nothing");
  } else {
    std::vector<std::int32_t> expected(old.begin() + 1, old.end());
    expected.insert(std::upper_bound(expected.begin(), expected.end(), score), score);
    Check(now == expected, "one lowest score replaced by the new one");
    const std::string stored = name.substr(0, name.find('\0'));  // a typed zero byte ends the name
    bool entered = false;
    for (const TScoreEntry& entry : table)
      entered = entered || (entry.Score == score && NameOf(entry) == stored);
    Check(entered, "the new entry is in the table");
  }
  (void)TopTenText(table);
  return 0;
}
