#include "FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "TempFolder.h"

namespace {

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    WriteBytes(folder_ / "file", "content");
    std::filesystem::create_directory(folder_ / "dir");
  }
  TempFolder folder_;
};

TEST_F(FileSystemTest, TellsFilesFromFolders) {
  struct Case {
    const char* name;
    bool file;
    bool directory;
  };
  const Case cases[] = {
      {"file", true, false},        {"dir", false, true},        {"missing", false, false},
      {"file/inner", false, false}, {"missing/x", false, false}, {"dir/", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(folder_ / c.name), c.file);
    EXPECT_EQ(DirectoryExists(folder_ / c.name), c.directory);
  }
}

TEST_F(FileSystemTest, CreateDirMakesOneLevelOnly) {
  EXPECT_TRUE(CreateDir(folder_ / "new"));
  EXPECT_TRUE(DirectoryExists(folder_ / "new"));

  EXPECT_FALSE(CreateDir(folder_ / "absent/child"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));

  EXPECT_FALSE(CreateDir(folder_ / "file/child"));
  EXPECT_TRUE(FileExists(folder_ / "file"));
}

TEST_F(FileSystemTest, ReadFilePrefixReadsAtMostTheBufferSize) {
  char buffer[16] = {};
  EXPECT_EQ(ReadFilePrefix(folder_ / "file", buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 5), std::string("cont\0", 5));
  EXPECT_EQ(ReadFilePrefix(folder_ / "file", buffer, sizeof buffer), 7u);
  EXPECT_EQ(std::string(buffer, 7), "content");
  EXPECT_EQ(ReadFilePrefix(folder_ / "missing", buffer, sizeof buffer), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(folder_ / "dir", buffer, sizeof buffer), std::nullopt);
}

TEST_F(FileSystemTest, ReplaceFileReplacesContentAndLeavesOnlyItsLock) {
  std::set<std::string> expected = Listing(folder_.Path());
  expected.insert("file.lock");
  const std::string data("new\0bytes", 9);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", data.data(), data.size()), "");
  EXPECT_EQ(ReadBytes(folder_ / "file"), data);
  EXPECT_EQ(Listing(folder_.Path()), expected);
}

TEST_F(FileSystemTest, ReplaceFileCreatesAMissingFile) {
  EXPECT_EQ(ReplaceFileContent(folder_ / "fresh", "abc", 3), "");
  EXPECT_EQ(ReadBytes(folder_ / "fresh"), "abc");
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file", "fresh", "fresh.lock"}));
}

TEST_F(FileSystemTest, ReplaceFileFailsOverAFolderAndLeavesItAlone) {
  WriteBytes(folder_ / "dir/inside", "kept");
  EXPECT_NE(ReplaceFileContent(folder_ / "dir", "abc", 3), "");
  EXPECT_TRUE(DirectoryExists(folder_ / "dir"));
  EXPECT_EQ(ReadBytes(folder_ / "dir/inside"), "kept");
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file"}));
}

TEST_F(FileSystemTest, ReplaceFileFailsWhenTheFolderIsMissing) {
  EXPECT_NE(ReplaceFileContent(folder_ / "absent/file", "abc", 3), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));
}

#ifndef _WIN32
// Another save holding the lock: this one waits for it only so long, then gives up and leaves the file.
TEST_F(FileSystemTest, ReplaceFileGivesUpWhileAnotherSaveHoldsTheLock) {
  const int held = open((folder_ / "file.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const std::set<std::string> before = Listing(folder_.Path());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3, std::chrono::milliseconds(50)),
            "locked by another save");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(ReadBytes(folder_ / "file"), "content");
  EXPECT_EQ(Listing(folder_.Path()), before);

  close(held);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3, std::chrono::milliseconds(50)), "");
  EXPECT_EQ(ReadBytes(folder_ / "file"), "abc");
}
#endif

}  // namespace
