// A score file that this run may not read or may not write: the save leaves it byte for byte as it was,
// with its mode, and says why in one line, also when the tests run as root. A file that was missing at
// the start is still made.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "CaseName.h"
#include "OtherUser.h"
#include "ScoreFile.h"
#include "TableBuilders.h"
#include "TempFolder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct KeptCase {
  const char* name;
  mode_t mode;
  bool loadAsAnotherUser;  // root reads any file: the start then runs as another user
  std::string reason;      // what the save says after "scores not saved to <path>: "
};

void PrintTo(const KeptCase& value, std::ostream* out) { *out << value.name; }

// Writable but not readable: only the start's failed read keeps the save from replacing it, which it may,
// as it may at close after another program that held the file at the start let it go.
const KeptCase kKeptCases[] = {
    {"Unreadable", 0200, true, "could not be read at start (" + std::string(std::strerror(EACCES)) + ")"},
    {"ReadOnly", 0444, false, "a read-only file"},
};

class KeptScoreFileTest : public testing::TestWithParam<KeptCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    std::filesystem::permissions(folder_.Path(), static_cast<std::filesystem::perms>(0755));
  }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
};

TEST_P(KeptScoreFileTest, LoadAndSaveLeaveItByteForByte) {
  const std::string old = RandomImage(41);
  WriteBytes(path_, old);
  ASSERT_EQ(chmod(path_.c_str(), GetParam().mode), 0);
  std::set<std::string> listing = Listing(folder_.Path());
  listing.insert("wyniki.dat.lock");

  TTopTen table = ZeroTable();
  ScoreLoad load;
  {
    const OtherUserIfRoot user(GetParam().loadAsAnotherUser);
    load = LoadScores(table, path_);
  }
  table[0].Score = 999;
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, path_, load);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelbrin: scores not saved to " + path_ + ": " + GetParam().reason + "\n");
  EXPECT_FALSE(saved);
  EXPECT_EQ(ModeOf(path_), GetParam().mode);
  std::set<std::string> after = Listing(folder_.Path());
  after.insert("wyniki.dat.lock");
  EXPECT_EQ(after, listing) << "a temporary file was left behind";
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(path_), old);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeptScoreFileTest, testing::ValuesIn(kKeptCases), CaseName());

TEST(ScoreFileAccessTest, AFileMissingAtTheStartIsMadeWithTheUmasksMode) {
  TempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder / "wyniki.dat";
  const Umask mask(027);
  TTopTen table = TableFromImage(RandomImage(42));
  const ScoreLoad load = LoadScores(table, path);
  EXPECT_EQ(load.unreadable, "");
  ASSERT_TRUE(SaveScores(table, path, load));
  EXPECT_EQ(ReadBytes(path), ImageOf(table));
  EXPECT_EQ(ModeOf(path), 0640u);
}

// The table a run read from a private file goes back as private as it was.
TEST(ScoreFileAccessTest, ASavedTableKeepsItsFilesMode) {
  TempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder / "wyniki.dat";
  const Umask mask(022);
  WriteBytes(path, RandomImage(43));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  TTopTen table = ZeroTable();
  const ScoreLoad load = LoadScores(table, path);
  table[0].Score = 999;
  ASSERT_TRUE(SaveScores(table, path, load));
  EXPECT_EQ(ReadBytes(path), ImageOf(table));
  EXPECT_EQ(ModeOf(path), 0600u);
}

}  // namespace
