// The score file saved and loaded through the real Windows file API, in a folder with Polish letters.

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FileSystem.h"
#include "ScoreFile.h"
#include "WindowsSupport.h"

namespace {

const std::string kFolder = "Zażółć";

std::string ImageOf(const TTopTen& table) {
  return std::string(reinterpret_cast<const char*>(table.data()), sizeof table);
}

// What a save leaves in its folder: the file and the lock that keeps saves one at a time.
const std::set<std::wstring> kSaved = {L"wyniki.dat", L"wyniki.dat.lock"};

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
  const std::string path_ = scratch_.Utf8(kFolder + "\\wyniki.dat");
  const std::wstring widePath_ = scratch_.Wide(kFolder + "\\wyniki.dat");
  std::string fixture_;
  TTopTen table_{};
};

TEST_F(ScoreFileApiTest, SavedBytesAreTheTableAndLoadBack) {
  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);

  TTopTen loaded;
  std::memset(loaded.data(), 0x5A, sizeof loaded);
  LoadScores(loaded, path_);
  EXPECT_EQ(ImageOf(loaded), fixture_);
}

TEST_F(ScoreFileApiTest, SaveReplacesAnOldFile) {
  ASSERT_TRUE(WriteWhole(widePath_, "an old file, longer or shorter than a table"));
  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);
}

// Saves killed half-way left their temporary files in the folder with Polish letters; the next save
// removes them and the name older versions used, but no other file. Letters outside ASCII are not a
// save's, also ones whose low byte is an ASCII letter (Ł, Ń, ł, ń).
TEST_F(ScoreFileApiTest, SaveRemovesTemporariesOfEarlierSaves) {
  ASSERT_TRUE(WriteWhole(widePath_, "old"));
  const std::string folder = kFolder + "\\";
  for (const char* name : {"wyniki.dat.new", "wyniki.dat.new-a1B2c3", "wyniki.dat.new-ZZZZZZ"})
    ASSERT_TRUE(WriteWhole(scratch_.Wide(folder + name), "left by a crash")) << name;
  const std::set<std::string> kept = {"wyniki.dat.new-ŁŃłńAB", "wyniki.dat.new-a1B2c", "wyniki.dat.bak",
                                      "żółw.dat.new-a1B2c3"};
  std::set<std::wstring> expected = kSaved;
  for (const std::string& name : kept) {
    ASSERT_TRUE(WriteWhole(scratch_.Wide(folder + name), "the player's")) << name;
    expected.insert(FromUtf8Text(name));
  }
  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), expected);
}

// Windows cannot replace a file that another program holds open without sharing its deletion: the
// save fails, says so in one line, and leaves the old file and no temporary one behind.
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
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// A file that another program holds without sharing while the game starts cannot be read; the table of
// that run is not saved over it, also when the file is free again by the close.
TEST_F(ScoreFileApiTest, FileHeldAtTheStartIsNotReplacedAtTheClose) {
  ASSERT_TRUE(WriteWhole(widePath_, fixture_));
  const HANDLE held =
      CreateFileW(widePath_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TTopTen table{};
  const ScoreLoad load = LoadScores(table, path_);
  CloseHandle(held);
  EXPECT_NE(load.unreadable, "");
  EXPECT_EQ(table[0].Score, 0);

  table[0].Score = 999;
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, path_, load);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "zelbrin: scores not saved to " + path_ + ": could not be read at start (" + load.unreadable + ")\n");
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});
}

TEST_F(ScoreFileApiTest, ReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(WriteWhole(widePath_, fixture_));
  ASSERT_TRUE(SetFileAttributesW(widePath_.c_str(), FILE_ATTRIBUTE_READONLY));
  TTopTen table{};
  const ScoreLoad load = LoadScores(table, path_);
  EXPECT_EQ(load.unreadable, "");
  EXPECT_EQ(ImageOf(table), fixture_);

  table[0].Score = 999;
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, path_, load);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelbrin: scores not saved to " + path_ + ": a read-only file\n");
  EXPECT_FALSE(saved);
  EXPECT_EQ(GetFileAttributesW(widePath_.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);
  SetFileAttributesW(widePath_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The file's access list in the text form, or why it could not be read.
std::wstring AccessListOf(const std::wstring& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const DWORD error = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, &dacl, nullptr, &descriptor);
  if (error != ERROR_SUCCESS) return L"error " + std::to_wstring(error);
  LPWSTR text = nullptr;
  std::wstring result = L"no text";
  if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1,
                                                           DACL_SECURITY_INFORMATION, &text, nullptr)) {
    result = text;
    LocalFree(text);
  }
  LocalFree(descriptor);
  return result;
}

// The current user's security identifier in the text form.
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<char> buffer(size);
  std::wstring result;
  LPWSTR text = nullptr;
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    result = text;
    LocalFree(text);
  }
  CloseHandle(token);
  return result;
}

// A replaced file keeps who may use it and how it is shown: its access list, here one for the system and
// its user only, and its hidden attribute. (Wine keeps such a list as the Unix file's mode.)
TEST_F(ScoreFileApiTest, ReplacedFileKeepsItsAccessListAndAttributes) {
  ASSERT_TRUE(WriteWhole(widePath_, "old"));
  const std::wstring user = UserSid();
  ASSERT_NE(user, L"");
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
      (L"D:P(A;;FA;;;SY)(A;;FA;;;" + user + L")").c_str(), SDDL_REVISION_1, &descriptor, nullptr));
  ASSERT_TRUE(SetFileSecurityW(widePath_.c_str(), DACL_SECURITY_INFORMATION, descriptor));
  LocalFree(descriptor);
  ASSERT_TRUE(SetFileAttributesW(widePath_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::wstring accessList = AccessListOf(widePath_);
  ASSERT_EQ(accessList.find(L";WD)"), std::wstring::npos) << "everyone may still use the file";

  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
  EXPECT_EQ(AccessListOf(widePath_), accessList);
  EXPECT_NE(GetFileAttributesW(widePath_.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);
}

// A symbolic link at the path: the save replaces the file it leads to, beside that file, and keeps the link.
TEST_F(ScoreFileApiTest, SaveThroughASymbolicLinkReplacesItsTarget) {
  const std::wstring real = scratch_.Wide("real");
  ASSERT_TRUE(CreateDirectoryW(real.c_str(), nullptr));
  ASSERT_TRUE(WriteWhole(real + L"\\scores.bin", "old"));
  // Wine 8 says it made the link and makes nothing.
  if (!CreateSymbolicLinkW(widePath_.c_str(), (real + L"\\scores.bin").c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      !Exists(widePath_))
    GTEST_SKIP() << "this system makes no symbolic links";

  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(real + L"\\scores.bin"), fixture_);
  EXPECT_EQ(Listing(real), (std::set<std::wstring>{L"scores.bin", L"scores.bin.lock"}));
  EXPECT_NE(GetFileAttributesW(widePath_.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});
}

// Under Wine a Unix link looks like a plain file: the save still replaces the file it leads to, where it
// is, and the link stays.
TEST_F(ScoreFileApiTest, SaveThroughAUnixLinkSeenThroughWineReplacesItsTarget) {
  const std::wstring real = scratch_.Wide("real");
  ASSERT_TRUE(CreateDirectoryW(real.c_str(), nullptr));
  ASSERT_TRUE(WriteWhole(real + L"\\scores.bin", "old"));
  if (!MakeUnixLink(widePath_, "../real/scores.bin")) GTEST_SKIP() << "no Unix links here";
  ASSERT_EQ(ReadWhole(widePath_), "old");

  ASSERT_TRUE(SaveScores(table_, path_));
  EXPECT_EQ(ReadWhole(real + L"\\scores.bin"), fixture_);
  EXPECT_EQ(Listing(real), (std::set<std::wstring>{L"scores.bin", L"scores.bin.lock"}));
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat"});
  ASSERT_TRUE(WriteWhole(real + L"\\scores.bin", "new"));
  EXPECT_EQ(ReadWhole(widePath_), "new") << "the link was replaced by a file";
}

// Under Wine a broken Unix link is no file to Windows, not even in its folder's listing, but it holds its
// name: the save leaves it, as on Linux, and says why.
TEST_F(ScoreFileApiTest, SaveLeavesABrokenUnixLinkSeenThroughWineAndSaysWhy) {
  const std::optional<std::string> link = UnixNameOf(widePath_);
  if (!link) GTEST_SKIP() << "no Unix links here";
  const std::string readLink = "readlink '" + *link + "'";
  ASSERT_EQ(RunUnixScript("ln -s absent '" + *link + "' && " + readLink, scratch_.Wide()), "absent\n");

  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table_, path_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelbrin: scores not saved to " + path_ + ": a link to a missing file\n");
  EXPECT_FALSE(saved);
  EXPECT_EQ(RunUnixScript(readLink, scratch_.Wide()), "absent\n") << "the link was replaced";
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), std::set<std::wstring>{L"wyniki.dat.lock"});
}

// Under Wine a file's access list is a view of its Unix mode that shows only part of it (reading gives
// executing too, the owner's entry the group's bits): a save keeps the mode that the table had, here the
// one that a new file gets (0644 with the usual umask), at the path and through a Unix link.
TEST_F(ScoreFileApiTest, SaveKeepsTheUnixModeSeenThroughWine) {
  const std::wstring real = scratch_.Wide("real");
  ASSERT_TRUE(CreateDirectoryW(real.c_str(), nullptr));
  ASSERT_TRUE(WriteWhole(real + L"\\scores.bin", "old"));
  ASSERT_TRUE(WriteWhole(scratch_.Wide(kFolder + "\\plain.dat"), "old"));
  if (!MakeUnixLink(widePath_, "../real/scores.bin")) GTEST_SKIP() << "no Unix files here";
  for (const char* name : {"plain.dat", "wyniki.dat"}) {
    SCOPED_TRACE(name);
    const std::string path = scratch_.Utf8(kFolder + "\\" + name);
    const std::string modeOf = "stat -L -c %a '" + UnixNameOf(FromUtf8Text(path)).value_or("") + "'";
    const std::optional<std::string> mode = RunUnixScript(modeOf, scratch_.Wide());
    ASSERT_TRUE(mode.has_value());
    ASSERT_TRUE(SaveScores(table_, path));
    EXPECT_EQ(ReadWhole(FromUtf8Text(path)), fixture_);
    EXPECT_EQ(RunUnixScript(modeOf, scratch_.Wide()), mode);
  }
  EXPECT_EQ(Listing(real), (std::set<std::wstring>{L"scores.bin", L"scores.bin.lock"}));
}

// Another save holding the lock through LockFileEx: this one waits only so long, then gives up and leaves
// the file.
TEST_F(ScoreFileApiTest, SaveGivesUpWhileAnotherHoldsTheLock) {
  ASSERT_TRUE(WriteWhole(widePath_, "old"));
  const HANDLE held =
      CreateFileW((widePath_ + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OVERLAPPED start{};
  ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start));
  const std::string image = ImageOf(table_);
  EXPECT_EQ(ReplaceFileContent(path_, image.data(), image.size(), std::chrono::milliseconds(50)),
            "locked by another save");
  EXPECT_EQ(ReadWhole(widePath_), "old");
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);

  UnlockFileEx(held, 0, 1, 0, &start);
  CloseHandle(held);
  EXPECT_EQ(ReplaceFileContent(path_, image.data(), image.size(), std::chrono::milliseconds(50)), "");
  EXPECT_EQ(ReadWhole(widePath_), fixture_);
}

// Saves from several threads at once take turns: every one succeeds, the file is one of their tables,
// and no temporary file is left.
TEST_F(ScoreFileApiTest, SavesAtOnceAllSucceedAndLeaveOneTable) {
  constexpr int kThreads = 3;
  constexpr int kSaves = 20;
  std::vector<std::string> images;
  for (int i = 0; i < kThreads; ++i) {
    images.push_back(fixture_);
    images.back()[kScoreFileSize - 1] = static_cast<char>('A' + i);
  }
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  threads.reserve(images.size());
  for (const std::string& image : images)
    threads.emplace_back([&, image] {
      TTopTen table;
      std::memcpy(table.data(), image.data(), kScoreFileSize);
      for (int i = 0; i < kSaves; ++i)
        if (!SaveScores(table, path_)) ++failures;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  const std::optional<std::string> saved = ReadWhole(widePath_);
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(std::find(images.begin(), images.end(), *saved), images.end());
  EXPECT_EQ(Listing(scratch_.Wide(kFolder)), kSaved);
}

// A folder, or a Unix link seen through Wine, in the lock file's place: the save fails, follows nothing,
// and says that it is the lock, naming it.
TEST_F(ScoreFileApiTest, ALockThatIsNoFileIsNamed) {
  const std::wstring elsewhere = scratch_.Wide("elsewhere");
  ASSERT_TRUE(CreateDirectoryW(elsewhere.c_str(), nullptr));
  struct Case {
    const char* name;
    const char* file;
    const char* said;
  };
  const Case cases[] = {{"a folder", "folder.dat", "is a folder"},
                        {"a Unix link to a folder", "linked.dat", "is a link"},
                        {"a Unix link to a file gone", "gone.dat", "is a link to a missing file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch_.Utf8(kFolder + "\\" + c.file);
    const std::wstring wide = scratch_.Wide(kFolder + "\\" + c.file);
    ASSERT_TRUE(WriteWhole(wide, "old"));
    const std::wstring lock = wide + L".lock";
    const std::string kind = c.name;
    if (kind == "a folder") {
      ASSERT_TRUE(CreateDirectoryW(lock.c_str(), nullptr));
    } else if (kind == "a Unix link to a folder") {
      if (!MakeUnixLink(lock, "../elsewhere")) GTEST_SKIP() << "no Unix links here";
    } else {
      ASSERT_TRUE(WriteWhole(elsewhere + L"\\gone", ""));
      if (!MakeUnixLink(lock, "../elsewhere/gone")) GTEST_SKIP() << "no Unix links here";
      ASSERT_TRUE(DeleteFileW((elsewhere + L"\\gone").c_str()));
    }
    const std::string image = ImageOf(table_);
    const std::string reason =
        ReplaceFileContent(path, image.data(), image.size(), std::chrono::milliseconds(50));
    EXPECT_EQ(reason.rfind("the lock file ", 0), 0u) << reason;
    EXPECT_NE(reason.find(std::string(c.file) + ".lock " + c.said), std::string::npos) << reason;
    EXPECT_EQ(ReadWhole(wide), "old");
    EXPECT_EQ(Listing(elsewhere), std::set<std::wstring>{}) << "the lock's link was followed";
  }
}

}  // namespace
