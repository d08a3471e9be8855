// The score file saved and loaded through the real Windows file API, in a folder with Polish letters.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "ScoreFile.h"
#include "WindowsSupport.h"

namespace {

const std::string kFolder = "Za\xBF\xF3\xB3\xE6";  // "Zażółć" in Windows-1250

std::string ImageOf(const TTopTen& table) {
  return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

class ScoreFileApiTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    ASSERT_TRUE(CreateDirectoryW(scratch_.Wide(kFolder).c_str(), nullptr));
    const std::optional<std::string> fixture = ReadWhole(FromWindows1250(ZELBRIN_SCORE_FIXTURE));
    ASSERT_TRUE(fixture.has_value()) << "cannot read " << ZELBRIN_SCORE_FIXTURE;
    ASSERT_EQ(fixture->size(), kScoreFileSize);
    fixture_ = *fixture;
    std::memcpy(table_.data(), fixture_.data(), kScoreFileSize);
  }

  ScratchFolder scratch_;
  const std::string path_ = scratch_.Ansi(kFolder + "\\wyniki.dat");
  const std::wstring widePath_ = scratch_.Wide(kFolder + "\\wyniki.dat");
  std::string fixture_;
  TTopTen table_{};
};

TEST_F(ScoreFileApiTest, SavedBytesAreTheTableAndLoadBack) {
  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});

  TTopTen loaded;
  std::memset(loaded.data(), 0x5A, sizeof loaded);
  LoadScores(loaded, path_);
  EXPECT_EQ(ImageOf(loaded), fixture_);
}

TEST_F(ScoreFileApiTest, SaveReplacesAnOldFile) {
  ASSERT_TRUE(WriteWhole(widePath_, "an old file, longer or shorter than a table"));
  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});
}

// Windows cannot replace a file that another program holds open without sharing its deletion: the
// save fails, says so in one line, and leaves the old file and no other behind.
TEST_F(ScoreFileApiTest, FileHeldOpenKeepsItsOldContent) {
  ASSERT_TRUE(WriteWhole(widePath_, "old"));
  const HANDLE held = CreateFileW(widePath_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table_, path_);
  const std::string said = testing::internal::GetCapturedStderr();
  CloseHandle(held);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadWhole(widePath_), "old");
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
