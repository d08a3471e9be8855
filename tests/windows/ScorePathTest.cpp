// Where the score file lives, on the real environment and disk of a Windows system.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FileSystem.h"
#include "ScoreFilePath.h"
#include "WindowsSupport.h"

namespace {

struct RealPathCase {
  const char* label;
  std::optional<std::string> publicFolder;  // under the scratch folder, in UTF-8
  std::optional<std::string> allUsers;      // the same
  std::vector<std::string> folders;         // made beforehand, under the scratch folder
  std::string folder;                       // where the file goes, under the scratch folder
  bool made;                                // whether Varnholt\Zelbrin is made there
};

void PrintTo(const RealPathCase& value, std::ostream* out) { *out << value.label; }

class RealScorePathTest : public testing::TestWithParam<RealPathCase> {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }
  KeptEnvironment kept_{"PUBLIC", "ALLUSERSPROFILE"};
  ScratchFolder scratch_;
};

TEST_P(RealScorePathTest, FindsTheFolderAndMakesBothLevels) {
  const RealPathCase& c = GetParam();
  for (const std::string& folder : c.folders)
    ASSERT_TRUE(CreateDirectoryW(scratch_.Wide(folder).c_str(), nullptr));
  const auto under = [this](const std::optional<std::string>& tail) -> std::optional<std::string> {
    return tail ? std::optional<std::string>(scratch_.Utf8(*tail)) : std::nullopt;
  };
  SetEnvironment("PUBLIC", under(c.publicFolder));
  SetEnvironment("ALLUSERSPROFILE", under(c.allUsers));

  EXPECT_EQ(GetScoreFilePath(), scratch_.Utf8(c.folder + "\\Varnholt\\Zelbrin\\wyniki.dat"));
  EXPECT_EQ(IsFolder(scratch_.Wide(c.folder + "\\Varnholt")), c.made);
  EXPECT_EQ(IsFolder(scratch_.Wide(c.folder + "\\Varnholt\\Zelbrin")), c.made);
  EXPECT_FALSE(Exists(scratch_.Wide(c.folder + "\\Varnholt\\Zelbrin\\wyniki.dat")));
  if (!c.made) {
    EXPECT_FALSE(Exists(scratch_.Wide(c.folder)));
  }
  // No other folder is taken for the base, such as one whose name is the base's in the ANSI code page.
  for (const std::string& folder : c.folders)
    if (folder != c.folder) {
      EXPECT_FALSE(Exists(scratch_.Wide(folder + "\\Varnholt"))) << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RealScorePathTest,
    testing::Values(
        RealPathCase{"PublicDocuments",
                     "Public",
                     "ProgramData",
                     {"Public", "Public\\Documents", "ProgramData", "ProgramData\\Documents"},
                     "Public\\Documents",
                     true},
        RealPathCase{"AllUsersWhenPublicUnset",
                     std::nullopt,
                     "ProgramData",
                     {"ProgramData", "ProgramData\\Documents"},
                     "ProgramData\\Documents",
                     true},
        RealPathCase{"TrailingBackslashNotDoubled",
                     "Public\\",
                     std::nullopt,
                     {"Public", "Public\\Documents"},
                     "Public\\Documents",
                     true},
        RealPathCase{"DokumentyWhenNoDocuments",
                     "Public",
                     std::nullopt,
                     {"Public", "Public\\My Documents", "Public\\Dokumenty"},
                     "Public\\Dokumenty",
                     true},
        RealPathCase{"NoDocumentsFolder", "Public", std::nullopt, {"Public"}, "Public", true},
        // Bases with letters beyond ASCII: of the code page, beyond it, and beyond the basic plane. Read
        // through the ANSI code page, the last three would become "?" and name nothing.
        RealPathCase{
            "PolishBase", "Zażółć", std::nullopt, {"Zażółć", "Zażółć\\Documents"}, "Zażółć\\Documents", true},
        RealPathCase{"CyrillicBase",
                     "Публичный",
                     std::nullopt,
                     {"Публичный", "Публичный\\Documents"},
                     "Публичный\\Documents",
                     true},
        RealPathCase{"ChineseBase",
                     "公共文档",
                     std::nullopt,
                     {"公共文档", "公共文档\\Documents"},
                     "公共文档\\Documents",
                     true},
        RealPathCase{"BaseBeyondTheBasicPlane", "Gry 🎲", std::nullopt, {"Gry 🎲"}, "Gry 🎲", true},
        // Code page 1250 has no "ù" and would "best fit" it to "u": the base is Pùblic, never Public.
        RealPathCase{"BestFitLetterNamesNoOtherFolder",
                     "Pùblic",
                     std::nullopt,
                     {"Public", "Public\\Documents", "Pùblic", "Pùblic\\Documents"},
                     "Pùblic\\Documents",
                     true},
        RealPathCase{"AllUsersBeyondTheCodePage",
                     std::nullopt,
                     "Общие",
                     {"Общие", "Общие\\Dokumenty"},
                     "Общие\\Dokumenty",
                     true},
        // Folders are made one level at a time: a missing base is not made along the way.
        RealPathCase{"MissingBaseMakesNothing", "Missing", std::nullopt, {}, "Missing", false}),
    CaseName());

// With both variables unset the base is "\", the root of the current drive. The folders are recorded
// rather than made, so that no drive's root is touched.
TEST(RealScorePathRootTest, BothUnsetMeansTheCurrentDriveRoot) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const KeptEnvironment kept{"PUBLIC", "ALLUSERSPROFILE"};
  SetEnvironment("PUBLIC", std::nullopt);
  SetEnvironment("ALLUSERSPROFILE", std::nullopt);
  ASSERT_TRUE(SetCurrentDirectoryW(scratch.Wide().c_str()));
  for (const wchar_t* documents :
       {L"C:\\Documents", L"C:\\Dokumenty", L"C:\\Moje Dokumenty", L"C:\\My Documents"})
    if (Exists(documents)) GTEST_SKIP() << "drive C: has a documents folder at its root";

  PathSystem system = ThisSystem();
  EXPECT_EQ(system.Separator, '\\');
  EXPECT_EQ(system.Public, "");
  EXPECT_EQ(system.AllUsers, "");
  EXPECT_EQ(system.Fallback, "");
  std::vector<std::string> made;
  system.CreateDir = [&made](const std::string& path) {
    made.push_back(path);
    return true;
  };
  EXPECT_EQ(GetScoreFilePath(system), "\\Varnholt\\Zelbrin\\wyniki.dat");
  EXPECT_EQ(made, (std::vector<std::string>{"\\Varnholt", "\\Varnholt\\Zelbrin"}));
  // "\" is the root of drive C: here: the scratch folder is found right under it.
  EXPECT_TRUE(DirectoryExists(scratch.Path().substr(2)));
}

}  // namespace
