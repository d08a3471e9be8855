/*
 * Runs the file functions in a temporary folder that is given one file and one subfolder before
 * each test. Existence checks, CreateDir and ReadFilePrefix come first; the larger part is about
 * ReplaceFileContent, which returns an empty string on success and otherwise the reason for the
 * failure. It takes either the new bytes or a function that makes them from the old ones, and it
 * works under a lock file beside the target. The tests compare content and folder listing around a
 * save, and on Unix also mode, owner, access list and extended attributes. Some Unix tests change
 * the umask or, when run as root, act as another user.
 */
#include "FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "CaseName.h"
#include "OtherUser.h"
#endif

#include "TempFolder.h"

namespace {

class FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on paths built
    // from an empty folder name.
    ASSERT_FALSE(folder_.Path().empty());
    WriteBytes(folder_ / "file", "content");
    std::filesystem::create_directory(folder_ / "dir");
  }
  // GoogleTest builds a new fixture object for each test, so locks, links and modes left by one
  // test do not reach the next.
  TempFolder folder_;
};

TEST_F(FileSystemTest, TellsFilesFromFolders) {
  struct Case {
    const char* name;
    bool file;
    bool directory;
  };
  // The path file/inner goes through a file as if it were a folder, and must count as missing, not
  // as an error. A slash at the end of a folder's name changes nothing.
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

  // With the parent missing the call fails and makes no part of the path.
  EXPECT_FALSE(CreateDir(folder_ / "absent/child"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));

  EXPECT_FALSE(CreateDir(folder_ / "file/child"));
  EXPECT_TRUE(FileExists(folder_ / "file"));

  // Something there already: nothing is made, and a folder keeps what it holds.
  WriteBytes(folder_ / "dir/inside", "kept");
  // False also means that the folder is there already, so a caller cannot read it as "no such
  // folder".
  EXPECT_FALSE(CreateDir(folder_ / "dir"));
  EXPECT_EQ(ReadBytes(folder_ / "dir/inside"), "kept");
  EXPECT_FALSE(CreateDir(folder_ / "file"));
  EXPECT_EQ(ReadBytes(folder_ / "file"), "content");
}

TEST_F(FileSystemTest, ReadFilePrefixReadsAtMostTheBufferSize) {
  // Zeroed, so that the fifth byte shows whether a read limited to 4 went past its limit.
  char buffer[16] = {};
  EXPECT_EQ(ReadFilePrefix(folder_ / "file", buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 5), std::string("cont\0", 5));
  // The buffer is larger than the file: the result is the 7 bytes read, not the 16 offered, and
  // only those 7 are compared.
  EXPECT_EQ(ReadFilePrefix(folder_ / "file", buffer, sizeof buffer), 7u);
  EXPECT_EQ(std::string(buffer, 7), "content");
  // With nothing to read, the result is no value at all, which a caller can tell from a count of
  // 0.
  EXPECT_EQ(ReadFilePrefix(folder_ / "missing", buffer, sizeof buffer), std::nullopt);
  EXPECT_EQ(ReadFilePrefix(folder_ / "dir", buffer, sizeof buffer), std::nullopt);
}

TEST_F(FileSystemTest, ReplaceFileReplacesContentAndLeavesOnlyItsLock) {
  std::set<std::string> expected = Listing(folder_.Path());
  // The lock file stays after the save. Any other new name in the listing, such as a leftover
  // temporary file, fails the test.
  expected.insert("file.lock");
  // The length is given because the data holds a zero byte: 3 + 1 + 5 = 9. A save that treated it
  // as a C string would write only "new".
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
  // No dir.lock remains either, unlike after a refused save over a read-only file, where the lock
  // is left.
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file"}));
}

TEST_F(FileSystemTest, ReplaceFileFailsWhenTheFolderIsMissing) {
  EXPECT_NE(ReplaceFileContent(folder_ / "absent/file", "abc", 3), "");
  // A save makes the file but not the folder it belongs in.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));
}

// The new content is made from what the file holds when the lock is had: its first bytes, or none.
TEST_F(FileSystemTest, ReplaceFileMakesTheNewContentFromTheOld) {
  // A value that no file here holds, so that a function never called is told from one called with
  // empty content.
  std::string seen = "not called";
  const auto append = [&](const std::string& old) {
    seen = old;
    return old + "+new";
  };
  // The 4 limits what the function sees, not what is replaced: it gets "cont", and the remaining
  // "ent" is gone from the new file.
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", 4, append), "");
  EXPECT_EQ(seen, "cont");
  EXPECT_EQ(ReadBytes(folder_ / "file"), "cont+new");
  // A limit beyond the file's 8 bytes gives the function the whole content.
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", 100, append), "");
  EXPECT_EQ(seen, "cont+new");
  // A missing file counts as empty old content, and the function is still called.
  EXPECT_EQ(ReplaceFileContent(folder_ / "fresh", 100, append), "");
  EXPECT_EQ(seen, "");
  EXPECT_EQ(ReadBytes(folder_ / "fresh"), "+new");
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", 0, append), "");
  EXPECT_EQ(seen, "");
}

// A folder, or on Unix a link, in the lock file's place: no save gets past it, nothing is followed, and
// the reason names the lock, for whoever may remove it.
TEST_F(FileSystemTest, ReplaceFileNamesALockThatIsNoFile) {
  struct Case {
    const char* name;
    // The word that the reason must end with; the three sorts of link share one. The name above
    // also selects what the loop puts in the lock's place.
    const char* kind;
  };
  std::vector<Case> cases = {{"a folder", "folder"}};
#ifndef _WIN32
  cases.push_back({"a link to a folder", "link"});
  cases.push_back({"a link to nothing", "link"});
  cases.push_back({"a loop of links", "link"});
#endif
  const std::string lock = folder_ / "file.lock";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    // Clears what the previous round left. A link is removed itself and not followed, so the
    // fixture's folder behind it survives.
    std::filesystem::remove_all(lock, error);
    const std::string kind = c.name;
    if (kind == "a folder") std::filesystem::create_directory(lock);
    if (kind == "a link to a folder") std::filesystem::create_directory_symlink(folder_ / "dir", lock);
    if (kind == "a link to nothing") std::filesystem::create_symlink(folder_ / "nothing", lock);
    // A link to itself, which never resolves to a file.
    if (kind == "a loop of links") std::filesystem::create_symlink(lock, lock);
    // Taken once the obstacle is in place, so that an equal listing afterwards shows that the save
    // neither removed it nor added anything, such as the target of the link to nothing.
    const std::set<std::string> before = Listing(folder_.Path());
    const std::string reason = ReplaceFileContent(folder_ / "file", "abc", 3, std::chrono::milliseconds(50));
    const std::string said = std::string("file.lock is a ") + c.kind;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(reason.rfind("the lock file ", 0), 0u) << reason;
    // The path between prefix and ending is not compared here. The size check comes first because
    // the subtraction would wrap around on a reason shorter than the ending.
    EXPECT_TRUE(reason.size() > said.size() &&
                reason.compare(reason.size() - said.size(), said.size(), said) == 0)
        << reason;
    EXPECT_EQ(ReadBytes(folder_ / "file"), "content");
    EXPECT_EQ(Listing(folder_.Path()), before);
  }
#ifndef _WIN32
  // Removes the looping link left by the last round, so that a real folder can take its place and
  // the reason can be compared whole, path included.
  std::filesystem::remove(lock);
  std::filesystem::create_directory(lock);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3), "the lock file " + lock + " is a folder");
#endif
}

#ifndef _WIN32
// Another save holding the lock: this one waits for it only so long, then gives up and leaves the file.
TEST_F(FileSystemTest, ReplaceFileGivesUpWhileAnotherSaveHoldsTheLock) {
  const int held = open((folder_ / "file.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  // An flock lock belongs to the open file description, so the save's own open of the same file
  // meets a conflict even within one process.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const std::set<std::string> before = Listing(folder_.Path());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3, std::chrono::milliseconds(50)),
            "locked by another save");
  // Only the lower bound is checked: the save must use up its wait before it gives up, and a slow
  // machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(ReadBytes(folder_ / "file"), "content");
  EXPECT_EQ(Listing(folder_.Path()), before);

  // Closing the only descriptor releases the lock but leaves the lock file, so the next save must
  // succeed with that file already there.
  close(held);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3, std::chrono::milliseconds(50)), "");
  EXPECT_EQ(ReadBytes(folder_ / "file"), "abc");
}

// The mask 07777 keeps the set-user-id, set-group-id and sticky bits beside the nine permission
// bits. A failed stat gives 0, which equals none of the modes expected in these tests.
mode_t ModeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// A file there that cannot be read is told from no file: the caller must not take it for a missing one.
TEST_F(FileSystemTest, ReadFilePrefixTellsAnUnreadableFileFromNoFile) {
  // Other users need to enter the folder, or the lookups below would fail at the folder and not at
  // the file.
  std::filesystem::permissions(folder_.Path(), static_cast<std::filesystem::perms>(0755));
  WriteBytes(folder_ / "unreadable", "secret");
  // Mode 0200 denies reading even to the owner, so the case also works when the tests do not run
  // as root.
  ASSERT_EQ(chmod((folder_ / "unreadable").c_str(), 0200), 0);
  ASSERT_EQ(chmod((folder_ / "file").c_str(), 0644), 0);
  std::filesystem::create_symlink("absent", folder_.Path() / "broken");
  // The target is relative to the link's own folder, so this link points to itself.
  std::filesystem::create_symlink("loop", folder_.Path() / "loop");
  struct Case {
    const char* name;
    std::optional<std::size_t> read;
    // The system's text for the error, or empty where there is simply no file to read; a folder, a
    // broken link and a loop count as that too.
    std::string failure;
  };
  const Case cases[] = {
      {"file", 7, ""},
      {"unreadable", std::nullopt, std::strerror(EACCES)},
      {"missing", std::nullopt, ""},
      {"dir", std::nullopt, ""},
      {"broken", std::nullopt, ""},
      {"loop", std::nullopt, ""},
      {"file/inner", std::nullopt, ""},
  };
  // Root reads a file whatever its mode, so the check needs another user. The switch comes after
  // the files are made and their modes set.
  const OtherUserIfRoot user;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[16];
    // Preset so that the empty string expected in most cases must have been written by the call.
    std::string failure = "not set";
    EXPECT_EQ(ReadFilePrefix(folder_ / c.name, buffer, sizeof buffer, &failure), c.read);
    EXPECT_EQ(failure, c.failure);
  }
}

struct ModeCase {
  const char* name;
  mode_t mode;
};

void PrintTo(const ModeCase& value, std::ostream* out) { *out << value.name; }

// FileSystemTest already derives from testing::Test. WithParamInterface adds only the parameter,
// where TestWithParam would bring in a second Test base.
class ReplaceFileModeTest : public FileSystemTest, public testing::WithParamInterface<ModeCase> {};

// The umask would make each of these 0644.
TEST_P(ReplaceFileModeTest, KeepsTheOldFilesMode) {
  const Umask mask(022);
  ASSERT_EQ(chmod((folder_ / "file").c_str(), GetParam().mode), 0);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3), "");
  EXPECT_EQ(ReadBytes(folder_ / "file"), "abc");
  EXPECT_EQ(ModeOf(folder_ / "file"), GetParam().mode);
}

// Each mode lets the owner write, since a file without any write permission is refused as
// read-only. The leading octal digit holds the special bits: 2 in 02604 is set-group-id, 4 in
// 04755 set-user-id, 1 in 01644 sticky.
const ModeCase kModeCases[] = {
    {"Private", 0600},    {"GroupReads", 0640},  {"GroupWrites", 0660}, {"AllWrite", 0666},
    {"Executable", 0700}, {"SetGroupId", 02604}, {"SetUserId", 04755},  {"Sticky", 01644},
};

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceFileModeTest, testing::ValuesIn(kModeCases), CaseName());

TEST_F(FileSystemTest, ReplaceFileGivesANewFileTheUmasksMode) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
    const Umask scoped(mask);
    // A file left from the previous round would pass on its old mode instead of taking the new
    // umask's.
    std::filesystem::remove(folder_ / "fresh");
    EXPECT_EQ(ReplaceFileContent(folder_ / "fresh", "abc", 3), "");
    // For example, umask 027 clears the group's write bit and all bits of others, so 0666 becomes
    // 0640.
    EXPECT_EQ(ModeOf(folder_ / "fresh"), 0666 & ~mask);
  }
}

TEST_F(FileSystemTest, ReplaceFileKeepsTheOwnerAndGroupAsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ASSERT_EQ(chown((folder_ / "file").c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3), "");
  struct stat status;
  ASSERT_EQ(stat((folder_ / "file").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNobody);
}

// The file's access list in the long text form, users and groups by number; empty when it cannot be read.
std::string AccessListOf(const std::string& path) {
  const acl_t list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (list == nullptr) return "";
  // Numeric ids make the text independent of the user names known to the machine, so the test can
  // search it for kNobody's number.
  char* text = acl_to_any_text(list, nullptr, ',', TEXT_NUMERIC_IDS);
  const std::string result = text != nullptr ? text : "";
  // Both the text and the list are libacl's own allocations, and result already holds a copy of
  // the text.
  acl_free(text);
  acl_free(list);
  return result;
}

// The value comes without a terminating zero, so the returned size sets the string's length. A
// missing attribute gives "(none)", and so does one longer than 64 bytes, for which getxattr
// fails.
std::string AttributeOf(const std::string& path, const char* name) {
  char value[64];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size >= 0 ? std::string(value, static_cast<std::size_t>(size)) : "(none)";
}

// Another user may write the table through its access list, and the table says where it came from; a
// save keeps both, and the mode, whose group bits are the list's mask.
TEST_F(FileSystemTest, ReplaceFileKeepsTheAccessListAndExtendedAttributes) {
  const std::string path = folder_ / "file";
  const std::string nobody = std::to_string(kNobody);
  // The mask m::rw- bounds what the named user and the group may get. With such a list, the group
  // bits of the mode show the mask, not the r-- of the group's own entry.
  const acl_t list = acl_from_text(("u::rw-,u:" + nobody + ":rw-,g::r--,m::rw-,o::r--").c_str());
  ASSERT_NE(list, nullptr);
  const int set = acl_set_file(path.c_str(), ACL_TYPE_ACCESS, list);
  acl_free(list);
  // Not every file system stores access lists; that skips the test, while any other error fails
  // it.
  if (set != 0 && errno == ENOTSUP) GTEST_SKIP() << "no access lists on this file system";
  ASSERT_EQ(set, 0) << std::strerror(errno);
  const std::string origin = "copied from the old laptop";
  if (setxattr(path.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0 && errno == ENOTSUP)
    GTEST_SKIP() << "no extended attributes on this file system";
  const std::string accessList = AccessListOf(path);
  // Makes sure that the list was really stored and read. Otherwise two empty strings could compare
  // equal after the save and prove nothing.
  ASSERT_NE(accessList.find("user:" + nobody + ":rw-"), std::string::npos) << accessList;

  EXPECT_EQ(ReplaceFileContent(path, "abc", 3), "");
  EXPECT_EQ(ReadBytes(path), "abc");
  EXPECT_EQ(AccessListOf(path), accessList);
  EXPECT_EQ(AttributeOf(path, "user.origin"), origin);
  // Owner rw- gives 6, the mask rw- gives 6 and others r-- give 4.
  EXPECT_EQ(ModeOf(path), 0664);
}

struct ReadOnlyCase {
  const char* name;
  mode_t mode;
  bool asAnotherUser;  // the file is root's and the save another user's; needs root
};

void PrintTo(const ReadOnlyCase& value, std::ostream* out) { *out << value.name; }

class ReplaceReadOnlyFileTest : public FileSystemTest, public testing::WithParamInterface<ReadOnlyCase> {};

// No write permission for anyone is read-only for root too, although root could write it.
TEST_P(ReplaceReadOnlyFileTest, LeavesItAsItWas) {
  if (GetParam().asAnotherUser && geteuid() != 0) GTEST_SKIP() << "needs root to own the file";
  // Anyone may create files in the folder, so the refusal must come from the target file and not
  // from a lock that could not be made.
  std::filesystem::permissions(folder_.Path(), static_cast<std::filesystem::perms>(0777));
  ASSERT_EQ(chmod((folder_ / "file").c_str(), GetParam().mode), 0);
  {
    // Held in a block of its own: the chmod after it needs the file's owner or root.
    const OtherUserIfRoot user(GetParam().asAnotherUser);
    EXPECT_EQ(ReplaceFileContent(folder_ / "file", "abc", 3), "a read-only file");
  }
  // Must come before the chmod below, which changes the mode under test.
  EXPECT_EQ(ModeOf(folder_ / "file"), GetParam().mode);
  ASSERT_EQ(chmod((folder_ / "file").c_str(), 0600), 0);
  EXPECT_EQ(ReadBytes(folder_ / "file"), "content");
  // The lock is made before the save is refused, and stays.
  EXPECT_EQ(Listing(folder_.Path()), (std::set<std::string>{"dir", "file", "file.lock"}));
}

// Mode 0644 is writable for its owner, so AnotherUsersFile is read-only just because the save runs
// as someone else; the other two deny writing to everyone.
const ReadOnlyCase kReadOnlyCases[] = {
    {"NoWritePermission", 0444, false},
    {"OnlyItsOwnerReads", 0400, false},
    {"AnotherUsersFile", 0644, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceReadOnlyFileTest, testing::ValuesIn(kReadOnlyCases), CaseName());
#endif

}  // namespace
