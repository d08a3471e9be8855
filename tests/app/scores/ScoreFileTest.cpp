/*
 * Checks that SaveScores and LoadScores carry the 360-byte table image to and from disk unchanged,
 * and that a save which cannot finish harms nothing. Each test works on a path inside its own
 * TempFolder and compares whole images from ImageOf and ReadBytes, so stale bytes behind a name
 * count as much as names and scores. The failure tests run one body once per Failure value: write
 * an old file, provoke the failure, then look at the result, the folder listing and the captured
 * stderr text.
 */
#include "ScoreFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "CaseName.h"
#include "TableBuilders.h"
#include "TempFolder.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

using namespace std::string_literals;

// A table that uses every part of the image: stale name tails, a full field, negative and extreme scores.
TTopTen MixedTable() {
  // Entries 4 to 8 stay all zero, so used and empty entries both occur in the image.
  TTopTen table = ZeroTable();
  SetField(table[0], "Ola\0ksandra"s);
  table[0].Score = 240;
  // Thirty-two bytes fill the field and leave no terminating zero.
  SetField(table[1], std::string(32, 'X'));
  table[1].Score = -1;
  SetField(table[2], "G\xEA\x9C");
  table[2].Score = INT32_MIN;
  table[3].Score = INT32_MAX;
  SetField(table[9], "\0tail"s);
  table[9].Score = -240;
  return table;
}

// What a save leaves in its folder: the file and the lock that keeps saves one at a time.
const std::set<std::string> kSaved = {"wyniki.dat", "wyniki.dat.lock"};

class ScoreFileTest : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test writes to a path built
  // from an empty folder name.
  void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }
  TempFolder folder_;
  // Members are initialised in declaration order, so folder_ must stay above path_.
  const std::string path_ = folder_ / "wyniki.dat";
};

TEST_F(ScoreFileTest, SaveThenLoadGivesTheSameBytes) {
  const TTopTen table = MixedTable();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(SaveScores(table, path_));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ReadBytes(path_), ImageOf(table));
  EXPECT_EQ(Listing(folder_.Path()), kSaved);

  // The target starts as random non-zero bytes, so a byte that the load fails to write differs
  // from the saved zeros.
  TTopTen loaded = TableFromImage(RandomImage(1));
  LoadScores(loaded, path_);
  EXPECT_EQ(ImageOf(loaded), ImageOf(table));
}

TEST_F(ScoreFileTest, HandWrittenFileSurvivesLoadAndSave) {
  std::string image = RandomImage(2);
  // The literal is exactly 12 bytes long, which keeps the image at its size. The s suffix is
  // needed because a plain C string would end at the first zero.
  image.replace(0, 12, "Ala\0garbage\0"s);
  // An entry is 32 name bytes followed by a 4-byte score, 36 in all, so the scores of entries 0
  // and 1 sit at offsets 32 and 36 + 32 = 68.
  image.replace(32, 4, "\xF0\x00\x00\x00"s);  // 240, little-endian
  image.replace(68, 4, "\xFE\xFF\xFF\xFF"s);  // -2
  WriteBytes(path_, image);

  TTopTen table = ZeroTable();
  LoadScores(table, path_);
  EXPECT_EQ(NameOf(table[0]), "Ala");
  EXPECT_EQ(table[0].Score, 240);
  EXPECT_EQ(table[1].Score, -2);

  ASSERT_TRUE(SaveScores(table, path_));
  EXPECT_EQ(ReadBytes(path_), image);
}

TEST_F(ScoreFileTest, LoadReadsAtMost360BytesOverTheTable) {
  // Three images make 1080 bytes, enough for the largest size tried, 1000.
  const std::string file = RandomImage(3) + RandomImage(4) + RandomImage(5);
  const std::string before = RandomImage(6);
  // The sizes surround the limit of 360 and also cut inside entries: 40 bytes are entry 0 plus
  // four name bytes of entry 1. An existing file of 0 bytes must leave the table untouched, unlike
  // a missing file, which clears the first entry.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{40}, std::size_t{359},
                                 std::size_t{360}, std::size_t{361}, std::size_t{1000}}) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    WriteBytes(path_, file.substr(0, size));
    TTopTen table = TableFromImage(before);
    LoadScores(table, path_);
    // With 40 bytes on disk, 40 come from the file and the other 320 stay as they were; with 1000
    // on disk, only the first 360 arrive.
    const std::size_t read = std::min(size, kScoreFileSize);
    EXPECT_EQ(ImageOf(table), file.substr(0, read) + before.substr(read));
  }
}

TEST_F(ScoreFileTest, ShortFileOverZeroTableLeavesZeros) {
  const std::string file = RandomImage(7).substr(0, 40);
  WriteBytes(path_, file);
  TTopTen table = ZeroTable();
  LoadScores(table, path_);
  EXPECT_EQ(ImageOf(table), file + std::string(kScoreFileSize - 40, '\0'));
}

TEST_F(ScoreFileTest, MissingFileEmptiesOnlyTheFirstEntry) {
  const std::string before = RandomImage(8);
  TTopTen table = TableFromImage(before);
  LoadScores(table, path_);
  // NameOf stops at the first zero, so this asks only for an empty name and says nothing about the
  // bytes behind it.
  EXPECT_EQ(NameOf(table[0]), "");
  EXPECT_EQ(table[0].Score, 0);
  EXPECT_EQ(ImageOf(table).substr(sizeof(TScoreEntry)), before.substr(sizeof(TScoreEntry)));
}

// Ways of making a save fail; each must work for any user, root included.
enum class Failure { ReadOnlyFolder, FileSizeLimit, TargetIsFolder };

std::string NameOf(Failure failure) {
  switch (failure) {
    case Failure::ReadOnlyFolder:
      return "ReadOnlyFolder";
    case Failure::FileSizeLimit:
      return "FileSizeLimit";
    case Failure::TargetIsFolder:
      return "TargetIsFolder";
  }
  // Reached only by a value outside the enumerators. Without a default label, the compiler can
  // warn when a new enumerator has no case.
  return "";
}

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw value.
void PrintTo(Failure failure, std::ostream* out) { *out << NameOf(failure); }

#ifndef _WIN32
// Restores the file-size limit and the SIGXFSZ handling at scope end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Starting from the old limits keeps the hard limit as it is. Only the soft limit drops, and a
    // process without privileges may raise that again up to the hard one.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // By default SIGXFSZ ends the process, which would take the whole test run with it.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  }
  ~FileSizeLimit() {
    // The limit goes back up before the signal handling does, so the low limit is never in force
    // together with the old handler.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  // A copy would restore the limit and the handler a second time, at the end of its own life.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};
#endif

class ScoreSaveFailureTest : public testing::TestWithParam<Failure> {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
};

TEST_P(ScoreSaveFailureTest, LeavesTheOldFileAndSaysOneLine) {
  const std::string old = ImageOf(MixedTable());
  if (GetParam() == Failure::TargetIsFolder) {
    // A file cannot be renamed over a folder that has something in it. The old bytes go inside,
    // where the test can check that they survive.
    std::filesystem::create_directory(path_);
    WriteBytes(path_ + "/inside", old);
  } else {
    WriteBytes(path_, old);
  }
  const std::set<std::string> listing = Listing(folder_.Path());
  const std::string oldPath = GetParam() == Failure::TargetIsFolder ? path_ + "/inside" : path_;

  TTopTen table = MixedTable();
  // The new score differs from the 240 in the old file, so a save that goes through after all
  // shows up in the byte comparison.
  table[0].Score = 999;
  // Starts as true so that a branch that never calls SaveScores fails the test.
  bool saved = true;
  std::string said;
  if (GetParam() == Failure::ReadOnlyFolder) {
    std::filesystem::permissions(folder_.Path(), static_cast<std::filesystem::perms>(0555));
    // Permission bits do not bind root, so a trial write shows whether the read-only folder really
    // stops this user.
    WriteBytes(folder_ / "probe", "");
    if (std::filesystem::exists(folder_.Path() / "probe"))
      GTEST_SKIP() << "permissions do not stop writes for this user (root); the other failures cover it";
    testing::internal::CaptureStderr();
    saved = SaveScores(table, path_);
    said = testing::internal::GetCapturedStderr();
    // Removing files from a folder needs write permission on it, so the owner gets it back.
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::owner_all);
  } else if (GetParam() == Failure::FileSizeLimit) {
#ifndef _WIN32
    testing::internal::CaptureStderr();
    {
      // One byte less than the image, so the new file cannot be written in full. The old file was
      // written before the limit applied.
      const FileSizeLimit limit(kScoreFileSize - 1);
      saved = SaveScores(table, path_);
    }
    said = testing::internal::GetCapturedStderr();
#endif
  } else {
    testing::internal::CaptureStderr();
    saved = SaveScores(table, path_);
    said = testing::internal::GetCapturedStderr();
  }

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(oldPath), old);
  std::set<std::string> after = Listing(folder_.Path());
  // The lock was not in the first listing and may stay after a failed save; erase does nothing if
  // it is absent.
  after.erase("wyniki.dat.lock");
  EXPECT_EQ(after, listing) << "a temporary file was left behind";
  ASSERT_FALSE(said.empty());
  // The first newline must be the last character, which means exactly one complete line. The size
  // check below rules out a bare newline.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_GT(said.size(), 1u);
}

// Windows has no per-process file-size limit, and its read-only attribute does not keep new files out of
// a folder.
const Failure kFailures[] = {
#ifndef _WIN32
    Failure::ReadOnlyFolder, Failure::FileSizeLimit,
#endif
    Failure::TargetIsFolder};

INSTANTIATE_TEST_SUITE_P(Ways, ScoreSaveFailureTest, testing::ValuesIn(kFailures), CaseName());

TEST_F(ScoreFileTest, SaveReplacesAnOldFile) {
  WriteBytes(path_, "old content that is not a table");
  const TTopTen table = MixedTable();
  ASSERT_TRUE(SaveScores(table, path_));
  EXPECT_EQ(ReadBytes(path_), ImageOf(table));
  EXPECT_EQ(Listing(folder_.Path()), kSaved);
}

// A save killed half-way leaves its temporary file; the next save removes it, and the one name that
// older versions used, but nothing else.
TEST_F(ScoreFileTest, SaveRemovesTemporariesOfEarlierSaves) {
  WriteBytes(path_, "old");
  for (const char* name : {"wyniki.dat.new", "wyniki.dat.new-a1B2c3", "wyniki.dat.new-ZZZZZZ"})
    WriteBytes(folder_ / name, "left by a crash");
  // Near misses of the temporary name: five characters instead of six, an extra extension, a
  // hyphen among the six, another base name and another suffix. A looser match would delete one of
  // them.
  const std::set<std::string> kept = {"wyniki.dat.new-a1B2c", "wyniki.dat.new-a1B2c3.txt",
                                      "wyniki.dat.new-a1-2c3", "notes.new-a1B2c3", "wyniki.dat.bak"};
  for (const std::string& name : kept) WriteBytes(folder_ / name, "the player's");
  ASSERT_TRUE(SaveScores(MixedTable(), path_));
  std::set<std::string> expected = kept;
  expected.insert(kSaved.begin(), kSaved.end());
  EXPECT_EQ(Listing(folder_.Path()), expected);
  EXPECT_EQ(ReadBytes(path_), ImageOf(MixedTable()));
}

}  // namespace
