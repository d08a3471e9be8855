// The TOP 10 in a public folder of any name that Windows allows, also one whose letters the ANSI code
// page lacks: read at the start and saved at the close through the path the game works out, byte for
// byte as in a plain folder, and no other folder's table touched.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "CaseName.h"
#include "FileSystem.h"
#include "ScoreFile.h"
#include "ScoreFilePath.h"
#include "ScoreInsertion.h"
#include "WindowsSupport.h"

namespace {

const std::string kTail = "\\Documents\\Varnholt\\Zelbrin";

std::string ImageOf(const TTopTen& table) {
  return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

struct FolderCase {
  const char* label;
  std::string base;       // PUBLIC, under the scratch folder, in UTF-8
  const char* neighbour;  // a folder beside it that holds another table, or none
};

void PrintTo(const FolderCase& value, std::ostream* out) { *out << value.label; }

class ScoreFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    const std::optional<std::string> fixture = ReadWhole(FromWindows1250(ZELBRIN_SCORE_FIXTURE));
    ASSERT_TRUE(fixture.has_value()) << "cannot read " << ZELBRIN_SCORE_FIXTURE;
    ASSERT_EQ(fixture->size(), kScoreFileSize);
    fixture_ = *fixture;
  }

  // base\Documents\Varnholt\Zelbrin\wyniki.dat holding bytes, made through the wide-character API.
  void MakeTable(const std::string& base, const std::string& bytes) {
    std::string folder = base;
    ASSERT_TRUE(CreateDirectoryW(scratch_.Wide(folder).c_str(), nullptr)) << folder;
    for (const char* level : {"\\Documents", "\\Varnholt", "\\Zelbrin"})
      ASSERT_TRUE(CreateDirectoryW(scratch_.Wide(folder += level).c_str(), nullptr)) << folder;
    ASSERT_TRUE(WriteWhole(scratch_.Wide(folder + "\\wyniki.dat"), bytes));
  }

  KeptEnvironment kept_{"PUBLIC", "ALLUSERSPROFILE"};
  ScratchFolder scratch_;
  std::string fixture_;
};

class ScoreFolderNameTest : public ScoreFolderTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(ScoreFolderNameTest, TableIsReadAtStartAndSavedAtClose) {
  const FolderCase& c = GetParam();
  MakeTable(c.base, fixture_);
  std::string other = fixture_;
  other.replace(0, 5, "Other");
  if (c.neighbour != nullptr) MakeTable(c.neighbour, other);
  SetEnvironment("PUBLIC", scratch_.Utf8(c.base));
  SetEnvironment("ALLUSERSPROFILE", std::nullopt);

  // What the main window does at its start: the stored record is read.
  const std::string path = GetScoreFilePath();
  EXPECT_EQ(path, scratch_.Utf8(c.base + kTail + "\\wyniki.dat"));
  TTopTen table;
  std::memset(table.data(), 0x5A, sizeof table);
  LoadScores(table, path);
  ASSERT_EQ(ImageOf(table), fixture_);

  // A new record of the run, and the save at the close.
  InsertScore(table, 99999, "Nowy rekord");
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, GetScoreFilePath());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadWhole(scratch_.Wide(c.base + kTail + "\\wyniki.dat")), ImageOf(table));
  EXPECT_EQ(Listing(scratch_.Wide(c.base + kTail)),
            (std::set<std::wstring>{L"wyniki.dat", L"wyniki.dat.lock"}));
  if (c.neighbour != nullptr) {
    EXPECT_EQ(ReadWhole(scratch_.Wide(c.neighbour + kTail + "\\wyniki.dat")), other);
    EXPECT_EQ(Listing(scratch_.Wide(c.neighbour + kTail)), std::set<std::wstring>{L"wyniki.dat"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScoreFolderNameTest,
    testing::Values(FolderCase{"Plain", "Public", nullptr}, FolderCase{"Polish", "Zażółć", nullptr},
                    FolderCase{"Cyrillic", "Публичный", "Public"},
                    FolderCase{"Chinese", "公共文档", "Public"},
                    // Code page 1250 has no "ù" and would "best fit" it to "u", naming the other folder.
                    FolderCase{"BestFitLetter", "Pùblic", "Public"}),
    CaseName());

// A save that fails says so with the path as it is, in UTF-8, and the system's reason in UTF-8 too.
TEST_F(ScoreFolderTest, FailedSaveNamesThePathInUtf8) {
  MakeTable("Публичный", "old");
  SetEnvironment("PUBLIC", scratch_.Utf8("Публичный"));
  const std::string path = GetScoreFilePath();
  // Held open without sharing its deletion, the file cannot be replaced.
  const HANDLE held = CreateFileW(FromUtf8Text(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TTopTen table{};
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, path);
  const std::string said = testing::internal::GetCapturedStderr();
  CloseHandle(held);

  EXPECT_FALSE(saved);
  const std::string start =
      "zelbrin: scores not saved to " + scratch_.Utf8("Публичный" + kTail) + "\\wyniki.dat: ";
  EXPECT_EQ(said.substr(0, start.size()), start);
  EXPECT_TRUE(IsUtf8(said)) << said;
  EXPECT_EQ(ReadWhole(FromUtf8Text(path)), "old");
}

// A path in the ANSI code page, as the game's were, is no UTF-8: it names no file, and nothing is made
// or replaced in its stead, neither under a mangled name nor beside the current folder.
TEST_F(ScoreFolderTest, PathInTheAnsiCodePageNamesNothing) {
  MakeTable("Zażółć", "old");
  ASSERT_TRUE(SetCurrentDirectoryW(scratch_.Wide().c_str()));
  const std::string ansi = scratch_.Utf8("Za\xBF\xF3\xB3\xE6" + kTail);  // "Zażółć" in Windows-1250

  char buffer[8];
  EXPECT_FALSE(DirectoryExists(ansi));
  EXPECT_FALSE(FileExists(ansi + "\\wyniki.dat"));
  EXPECT_FALSE(CreateDir(ansi + "\\new"));
  EXPECT_EQ(ReadFilePrefix(ansi + "\\wyniki.dat", buffer, sizeof buffer), std::nullopt);
  EXPECT_NE(ReplaceFileContent(ansi + "\\wyniki.dat", "new", 3), "");
  EXPECT_EQ(Listing(scratch_.Wide()), std::set<std::wstring>{L"Zażółć"});
  EXPECT_EQ(Listing(scratch_.Wide("Zażółć" + kTail)), std::set<std::wstring>{L"wyniki.dat"});
  EXPECT_EQ(ReadWhole(scratch_.Wide("Zażółć" + kTail + "\\wyniki.dat")), "old");
}

}  // namespace
