#include "FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TempFolder.h"

namespace {

std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    names.insert(item.path().filename().string());
  return names;
}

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
  EXPECT_EQ(ReadFilePrefix(folder_ / "missing", buffer, sizeof buffer), 0u);
}

TEST_F(FileSystemTest, ReplaceFileReplacesContentAndLeavesNoOtherFile) {
  const std::set<std::string> before = Listing(folder_.Path());
  const std::string data("new\0bytes", 9);
  EXPECT_EQ(ReplaceFile(folder_ / "file", data.data(), data.size()), "");
  EXPECT_EQ(ReadBytes(folder_ / "file"), data);
  EXPECT_EQ(Listing(folder_.Path()), before);
}

TEST_F(FileSystemTest, ReplaceFileCreatesAMissingFile) {
  EXPECT_EQ(ReplaceFile(folder_ / "fresh", "abc", 3), "");
  EXPECT_EQ(ReadBytes(folder_ / "fresh"), "abc");
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file", "fresh"}));
}

TEST_F(FileSystemTest, ReplaceFileFailsOverAFolderAndLeavesItAlone) {
  WriteBytes(folder_ / "dir/inside", "kept");
  EXPECT_NE(ReplaceFile(folder_ / "dir", "abc", 3), "");
  EXPECT_TRUE(DirectoryExists(folder_ / "dir"));
  EXPECT_EQ(ReadBytes(folder_ / "dir/inside"), "kept");
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file"}));
}

TEST_F(FileSystemTest, ReplaceFileFailsWhenTheFolderIsMissing) {
  EXPECT_NE(ReplaceFile(folder_ / "absent/file", "abc", 3), "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));
}

}  // namespace
