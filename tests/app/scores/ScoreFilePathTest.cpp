/*
 * Checks how GetScoreFilePath picks a base folder, looks for a documents folder in it, and makes
 * the two folders that hold wyniki.dat. The table-driven cases hand it a PathSystem backed by a
 * set of strings, so both the backslash and the slash rules run on any platform without touching
 * the disk. The environment tests instead set real variables, let ThisSystem read them, and work
 * in a temporary folder. Those variables belong to the whole process, so the fixture saves them
 * before a test and restores them afterwards.
 */
#include "ScoreFilePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TempFolder.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// A folder tree in memory that records the folders made.
struct FakeDisk {
  // Lookups compare exact strings with no path clean-up. A doubled or missing separator therefore
  // counts as a different folder, and the case fails.
  std::set<std::string> folders;
  // Requests in the order they came, so a test can check that the parent is made before the child.
  std::vector<std::string> created;

  // The two callbacks in the result hold a pointer to this FakeDisk, so the disk must outlive the
  // PathSystem.
  PathSystem System(char separator, const std::string& publicFolder, const std::string& allUsers,
                    const std::string& fallback) {
    return PathSystem{separator,
                      publicFolder,
                      allUsers,
                      fallback,
                      [this](const std::string& path) { return folders.count(path) > 0; },
                      [this](const std::string& path) {
                        // Recorded before the insert, so a request for a folder that is already
                        // there shows up too. The cases with existing folders rely on this to
                        // prove that no needless request is made.
                        created.push_back(path);
                        return folders.insert(path).second;
                      }};
  }
};

// The inputs of one call and its expected outcome. "existing" seeds the fake disk, while "path"
// and "created" are what the call must return and request.
struct PathCase {
  const char* label;
  char separator;
  std::string publicFolder;
  std::string allUsers;
  std::string fallback;
  std::vector<std::string> existing;
  std::string path;
  std::vector<std::string> created;
};

// GoogleTest finds this by overload and prints the label in its messages in place of the struct's
// raw bytes.
void PrintTo(const PathCase& value, std::ostream* out) { *out << value.label; }

class ScoreFilePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ScoreFilePathTest, BuildsThePathAndMakesMissingFolders) {
  const PathCase& c = GetParam();
  FakeDisk disk;
  // Only the listed folders exist. Their parents are not added, so a lookup of the base folder
  // itself would say it is missing.
  disk.folders.insert(c.existing.begin(), c.existing.end());
  EXPECT_EQ(GetScoreFilePath(disk.System(c.separator, c.publicFolder, c.allUsers, c.fallback)), c.path);
  // The vectors must match in order and length, so an extra, repeated or swapped request fails
  // even when the returned path is right.
  EXPECT_EQ(disk.created, c.created);
}

// These three must stay above the test suites that use them, and kPub above kPubDocs, because the
// later values are built from the earlier ones during initialization.
const std::string kPub = R"(C:\Users\Public)";
const std::string kPubDocs = kPub + R"(\Documents)";
const std::string kAll = R"(C:\ProgramData)";

// Together these cases fix two orders. The base is the public folder, then the all-users folder,
// then the fallback. Inside the base the names are tried as Documents, Dokumenty, Moje Dokumenty,
// My Documents. The base decides first: in PublicBeatsAllUsers the public folder has only the last
// name and the all-users folder has the first, yet the public one wins. With every base empty, the
// path starts with a single backslash, at the root of the drive.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScoreFilePathTest,
    testing::Values(
        PathCase{"PublicWithDocuments",
                 '\\',
                 kPub,
                 kAll,
                 "",
                 {kPubDocs},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {kPubDocs + R"(\Varnholt)", kPubDocs + R"(\Varnholt\Zelbrin)"}},
        PathCase{"TrailingBackslashNotDoubled",
                 '\\',
                 kPub + "\\",
                 "",
                 "",
                 {kPubDocs},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {kPubDocs + R"(\Varnholt)", kPubDocs + R"(\Varnholt\Zelbrin)"}},
        PathCase{"AllUsersWhenPublicEmpty",
                 '\\',
                 "",
                 kAll,
                 "",
                 {kAll + R"(\Dokumenty)"},
                 kAll + R"(\Dokumenty\Varnholt\Zelbrin\wyniki.dat)",
                 {kAll + R"(\Dokumenty\Varnholt)", kAll + R"(\Dokumenty\Varnholt\Zelbrin)"}},
        PathCase{"PublicBeatsAllUsers",
                 '\\',
                 kPub,
                 kAll,
                 "",
                 {kAll + R"(\Documents)", kPub + R"(\My Documents)"},
                 kPub + R"(\My Documents\Varnholt\Zelbrin\wyniki.dat)",
                 {kPub + R"(\My Documents\Varnholt)", kPub + R"(\My Documents\Varnholt\Zelbrin)"}},
        PathCase{"DriveRootWhenBothEmpty",
                 '\\',
                 "",
                 "",
                 "",
                 {R"(\Documents)"},
                 R"(\Documents\Varnholt\Zelbrin\wyniki.dat)",
                 {R"(\Documents\Varnholt)", R"(\Documents\Varnholt\Zelbrin)"}},
        PathCase{"DocumentsBeforeMyDocuments",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPub + R"(\My Documents)", kPubDocs},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {kPubDocs + R"(\Varnholt)", kPubDocs + R"(\Varnholt\Zelbrin)"}},
        PathCase{"AllFourPickDocuments",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPub + R"(\My Documents)", kPub + R"(\Moje Dokumenty)", kPub + R"(\Dokumenty)", kPubDocs},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {kPubDocs + R"(\Varnholt)", kPubDocs + R"(\Varnholt\Zelbrin)"}},
        PathCase{"DokumentyBeforeMojeDokumenty",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPub + R"(\My Documents)", kPub + R"(\Moje Dokumenty)", kPub + R"(\Dokumenty)"},
                 kPub + R"(\Dokumenty\Varnholt\Zelbrin\wyniki.dat)",
                 {kPub + R"(\Dokumenty\Varnholt)", kPub + R"(\Dokumenty\Varnholt\Zelbrin)"}},
        PathCase{"MojeDokumentyBeforeMyDocuments",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPub + R"(\My Documents)", kPub + R"(\Moje Dokumenty)"},
                 kPub + R"(\Moje Dokumenty\Varnholt\Zelbrin\wyniki.dat)",
                 {kPub + R"(\Moje Dokumenty\Varnholt)", kPub + R"(\Moje Dokumenty\Varnholt\Zelbrin)"}},
        PathCase{"VarnholtExists",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPubDocs, kPubDocs + R"(\Varnholt)"},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {kPubDocs + R"(\Varnholt\Zelbrin)"}},
        PathCase{"BothFoldersExist",
                 '\\',
                 kPub,
                 "",
                 "",
                 {kPubDocs, kPubDocs + R"(\Varnholt)", kPubDocs + R"(\Varnholt\Zelbrin)"},
                 kPubDocs + R"(\Varnholt\Zelbrin\wyniki.dat)",
                 {}}),
    CaseName());

// The same rules with a slash, plus the fallback that stands in for a home folder. A base of "/"
// already ends in the separator, so it gives "/Documents" and not "//Documents". A trailing
// backslash is an ordinary character here: the base keeps it and still gets a slash after it,
// which makes "/srv/pub\/Documents".
INSTANTIATE_TEST_SUITE_P(
    Linux, ScoreFilePathTest,
    testing::Values(PathCase{"HomeWithDokumenty",
                             '/',
                             "",
                             "",
                             "/home/ala",
                             {"/home/ala/Dokumenty"},
                             "/home/ala/Dokumenty/Varnholt/Zelbrin/wyniki.dat",
                             {"/home/ala/Dokumenty/Varnholt", "/home/ala/Dokumenty/Varnholt/Zelbrin"}},
                    PathCase{"TrailingSlashNotDoubled",
                             '/',
                             "/srv/public/",
                             "",
                             "/home/ala",
                             {"/srv/public/Documents"},
                             "/srv/public/Documents/Varnholt/Zelbrin/wyniki.dat",
                             {"/srv/public/Documents/Varnholt", "/srv/public/Documents/Varnholt/Zelbrin"}},
                    PathCase{"RootFolder",
                             '/',
                             "",
                             "",
                             "/",
                             {"/Documents"},
                             "/Documents/Varnholt/Zelbrin/wyniki.dat",
                             {"/Documents/Varnholt", "/Documents/Varnholt/Zelbrin"}},
                    PathCase{"PublicBeatsAllUsersAndHome",
                             '/',
                             "/srv/pub",
                             "/srv/all",
                             "/home/ala",
                             {"/srv/all/Documents", "/home/ala/Documents", "/srv/pub/My Documents"},
                             "/srv/pub/My Documents/Varnholt/Zelbrin/wyniki.dat",
                             {"/srv/pub/My Documents/Varnholt", "/srv/pub/My Documents/Varnholt/Zelbrin"}},
                    PathCase{
                        "AllUsersBeatsHome",
                        '/',
                        "",
                        "/srv/all",
                        "/home/ala",
                        {"/home/ala/Documents", "/srv/all/Moje Dokumenty"},
                        "/srv/all/Moje Dokumenty/Varnholt/Zelbrin/wyniki.dat",
                        {"/srv/all/Moje Dokumenty/Varnholt", "/srv/all/Moje Dokumenty/Varnholt/Zelbrin"}},
                    PathCase{"BackslashIsNoSeparatorHere",
                             '/',
                             "/srv/pub\\",
                             "",
                             "",
                             {"/srv/pub\\/Documents"},
                             "/srv/pub\\/Documents/Varnholt/Zelbrin/wyniki.dat",
                             {"/srv/pub\\/Documents/Varnholt", "/srv/pub\\/Documents/Varnholt/Zelbrin"}}),
    CaseName());

// With no documents folder the separator after the base is not doubled: on Windows "\\Varnholt\..."
// would be a network path instead of a folder at the root of the drive.
INSTANTIATE_TEST_SUITE_P(NoDocumentsFolder, ScoreFilePathTest,
                         testing::Values(PathCase{"DriveRoot",
                                                  '\\',
                                                  "",
                                                  "",
                                                  "",
                                                  {},
                                                  R"(\Varnholt\Zelbrin\wyniki.dat)",
                                                  {R"(\Varnholt)", R"(\Varnholt\Zelbrin)"}},
                                         PathCase{"Public",
                                                  '\\',
                                                  kPub,
                                                  "",
                                                  "",
                                                  {},
                                                  kPub + R"(\Varnholt\Zelbrin\wyniki.dat)",
                                                  {kPub + R"(\Varnholt)", kPub + R"(\Varnholt\Zelbrin)"}},
                                         PathCase{"PublicWithTrailingBackslash",
                                                  '\\',
                                                  kPub + "\\",
                                                  "",
                                                  "",
                                                  {},
                                                  kPub + R"(\Varnholt\Zelbrin\wyniki.dat)",
                                                  {kPub + R"(\Varnholt)", kPub + R"(\Varnholt\Zelbrin)"}},
                                         PathCase{"Home",
                                                  '/',
                                                  "",
                                                  "",
                                                  "/home/ala",
                                                  {},
                                                  "/home/ala/Varnholt/Zelbrin/wyniki.dat",
                                                  {"/home/ala/Varnholt", "/home/ala/Varnholt/Zelbrin"}}),
                         CaseName());

#ifdef _WIN32
constexpr char kSep = '\\';
#else
// Matches the separator ThisSystem is expected to report, so paths built in the tests can be
// compared as plain strings.
constexpr char kSep = '/';
#endif

// Sets an environment variable of this process, or clears it for nullopt (Windows keeps no empty ones).
void SetEnvironment(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  // An empty value makes _putenv_s remove the variable, so on Windows an empty string and nullopt
  // have the same effect.
  _putenv_s(name, value ? value->c_str() : "");
#else
  // Here an empty string and nullopt differ: the first leaves the variable set but empty, the
  // second removes it. The HomeEmpty and HomeUnset cases depend on that. The last argument of
  // setenv lets it overwrite an existing value.
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
#endif
}

// Sets or clears environment variables for one test and puts the old values back afterwards.
class EnvironmentTest : public testing::Test {
 protected:
  ~EnvironmentTest() override {
    // Runs after a failed assertion as well, so one broken test does not pass its variables on to
    // the next. The members are still alive in the destructor's body, so saved_ can be read here.
    for (const auto& [name, value] : saved_) SetEnvironment(name.c_str(), value);
  }
  void SetUp() override {
    // HOME is saved because a test changes it, but unlike the other two it is not cleared below. A
    // test that depends on it must set it itself.
    for (const char* name : {"PUBLIC", "ALLUSERSPROFILE", "HOME"}) {
      const char* value = std::getenv(name);
      // The text is copied at once because a later change to the environment may invalidate the
      // pointer from getenv. Unset is stored as nullopt, so that it is restored as unset and not
      // as empty.
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    // Cleared so that the values on the machine running the tests cannot decide the base folder.
    SetEnvironment("PUBLIC", std::nullopt);
    SetEnvironment("ALLUSERSPROFILE", std::nullopt);
    ASSERT_FALSE(folder_.Path().empty());
  }

  // The temporary folder followed by the given names, joined by this system's separator.
  std::string Under(std::initializer_list<const char*> names) const {
    std::string path = folder_.Path().string();
    // The name is turned into a std::string first: a char plus a const char* would move the
    // pointer instead of joining text.
    for (const char* name : names) path += kSep + std::string(name);
    return path;
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  TempFolder folder_;
};

TEST_F(EnvironmentTest, RealDiskGetsBothFoldersMade) {
  // Made beforehand so that the search for a documents folder finds one. Without it the two
  // folders would go directly under the temporary folder.
  std::filesystem::create_directory(folder_.Path() / "Documents");
  SetEnvironment("PUBLIC", folder_.Path().string());
  const std::string expected = Under({"Documents", "Varnholt", "Zelbrin", "wyniki.dat"});
  EXPECT_EQ(GetScoreFilePath(ThisSystem()), expected);
  EXPECT_TRUE(std::filesystem::is_directory(Under({"Documents", "Varnholt", "Zelbrin"})));
  // Only the folders are made. The score file itself must not appear just because its path was
  // asked for.
  EXPECT_FALSE(std::filesystem::exists(expected));

  WriteBytes(expected, "kept");
  // The second call finds both folders in place and must return the same path without harming the
  // file inside. It also leaves out the argument, so the default has to lead to the same result.
  EXPECT_EQ(GetScoreFilePath(), expected);
  EXPECT_EQ(ReadBytes(expected), "kept");
}

// Three bases under which no folder can be made: a plain file, a path whose parents are missing,
// and a path too long for the system. The call must still return the path it would have used and
// leave the disk unchanged.
TEST_F(EnvironmentTest, BadPublicFolderDoesNotCrashOrCreateAnything) {
  WriteBytes(folder_ / "file", "plain");
  std::string longPath = folder_.Path().string();
  while (longPath.size() < 5000) longPath += kSep + std::string("abcdefghi");
  struct Case {
    const char* label;
    std::string publicFolder;
  };
  const Case cases[] = {
      {"RegularFile", folder_ / "file"},
      {"MissingPath", folder_ / "missing/deeper"},
      {"VeryLongPath", longPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetEnvironment("PUBLIC", c.publicFolder);
    const std::string path = GetScoreFilePath(ThisSystem());
    // The bad base must be kept, followed by one separator, and not swapped for another folder.
    EXPECT_EQ(path.substr(0, c.publicFolder.size() + 1), c.publicFolder + kSep);
    // The empty std::string at the front makes each + join text. Starting with kSep and a literal
    // would be pointer arithmetic.
    const std::string tail = std::string() + kSep + "Varnholt" + kSep + "Zelbrin" + kSep + "wyniki.dat";
    // Sizes are unsigned, so with a path shorter than the tail the subtraction below would wrap
    // round and substr would throw. ASSERT stops the test before that.
    ASSERT_GE(path.size(), tail.size());
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
    std::set<std::string> names;
    // Listed again for each case, so a stray folder is reported under the label of the case that
    // made it.
    for (const auto& item : std::filesystem::directory_iterator(folder_.Path()))
      names.insert(item.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"file"});
    EXPECT_EQ(ReadBytes(folder_ / "file"), "plain");
  }
}

#ifndef _WIN32
TEST_F(EnvironmentTest, HomeFolderFallsBackToTheAccountEntry) {
  // getpwuid returns storage that a later call may overwrite. The cases below copy pw_dir into
  // strings before ThisSystem runs, so the expected values stay fixed.
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  struct Case {
    const char* label;
    std::optional<std::string> home;
    std::string fallback;
  };
  // An empty HOME counts as unset: both take the account's folder. A HOME with text wins, and the
  // folder it names is not checked for existence here.
  const Case cases[] = {
      {"HomeSet", "/some/where", "/some/where"},
      {"HomeUnset", std::nullopt, account->pw_dir},
      {"HomeEmpty", "", account->pw_dir},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetEnvironment("HOME", c.home);
    const PathSystem system = ThisSystem();
    EXPECT_EQ(system.Separator, '/');
    // SetUp removed both variables, and an unset variable must come back as an empty string.
    EXPECT_EQ(system.Public, "");
    EXPECT_EQ(system.AllUsers, "");
    EXPECT_EQ(system.Fallback, c.fallback);
  }
}

// The variables are the system's bytes, used as they are, also when they are not UTF-8.
TEST_F(EnvironmentTest, LinuxTakesTheVariablesBytesAsTheyAre) {
  // The byte E9 at the end of a name is an incomplete UTF-8 sequence, and FF never occurs in
  // UTF-8. Any conversion through UTF-8 would therefore fail or change the name.
  const std::string base = folder_ / "caf\xE9";  // "café" in Latin-1
  ASSERT_TRUE(std::filesystem::create_directory(base));
  SetEnvironment("PUBLIC", base);
  // This folder is not created. The value only has to come back unchanged, since the public folder
  // wins when the path is built.
  SetEnvironment("ALLUSERSPROFILE", folder_ / "all\xFF");
  const PathSystem system = ThisSystem();
  EXPECT_EQ(system.Public, base);
  EXPECT_EQ(system.AllUsers, folder_ / "all\xFF");
  // The base holds no documents folder, so the two folders come directly below it. Finding them on
  // the disk shows that the raw bytes reached the system calls too.
  EXPECT_EQ(GetScoreFilePath(system), base + "/Varnholt/Zelbrin/wyniki.dat");
  EXPECT_TRUE(std::filesystem::is_directory(base + "/Varnholt/Zelbrin"));
}

#endif

TEST_F(EnvironmentTest, ThisSystemReadsBothVariables) {
  // The slashes stay as written on Windows too: the values are expected back exactly as set, with
  // no change to the system's own separator.
  SetEnvironment("PUBLIC", "/srv/pub");
  SetEnvironment("ALLUSERSPROFILE", "/srv/all");
  const PathSystem system = ThisSystem();
  EXPECT_EQ(system.Separator, kSep);
  EXPECT_EQ(system.Public, "/srv/pub");
  EXPECT_EQ(system.AllUsers, "/srv/all");
}

#ifdef _WIN32
// With both variables unset the base is the root of the current drive, not a home folder.
TEST_F(EnvironmentTest, WindowsHasNoFallbackFolder) { EXPECT_EQ(ThisSystem().Fallback, ""); }
#endif

}  // namespace
