// The score path held by something other than a plain file, or by a link: only a regular file is read,
// never by a call that can block, and only a regular file is replaced, the link's target in its own folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <string>

#include "CaseName.h"
#include "ScoreFile.h"
#include "TableBuilders.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every entry under the folder with its kind, its link target or its content, links not followed.
void AddSnapshot(const fs::path& folder, const fs::path& under, std::map<std::string, std::string>& entries) {
  // The walk carries the path relative to the top folder in "under", so a nested entry gets a key
  // such as "real/scores.bin". symlink_status describes the link itself. A link to a folder is
  // therefore recorded but not entered, and two links that point at each other cannot trap the
  // recursion.
  for (const auto& entry : fs::directory_iterator(folder / under)) {
    const fs::path name = under / entry.path().filename();
    const fs::file_status status = entry.symlink_status();
    std::string what = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) what += " -> " + fs::read_symlink(entry.path()).string();
    // Content is read for regular files only. Reading a FIFO here could block, and a device such
    // as /dev/zero has no end.
    if (fs::is_regular_file(status)) what += ": " + ReadBytes(entry.path().string());
    entries[name.string()] = what;
    if (fs::is_directory(status)) AddSnapshot(folder, name, entries);
  }
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  AddSnapshot(folder, "", entries);
  return entries;
}

// Runs the load on a thread of its own. A load stuck opening a FIFO is set free by opening the FIFO's
// other end, so that a hang fails the test instead of stopping it.
bool LoadsPromptly(TTopTen& table, const std::string& path) {
  // The table and the path are captured by reference, so this function must not return before the
  // thread is done with them. That is why the slow way out also waits.
  std::future<void> load = std::async(std::launch::async, [&] { LoadScores(table, path); });
  if (load.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  // O_NONBLOCK keeps this thread from getting stuck as well: with no reader on the FIFO the open
  // fails at once. If the load is waiting in its own open, this open succeeds and wakes it, and
  // the close then gives it end of file.
  const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer >= 0) close(writer);
  load.wait();
  return false;
}

// A failed ASSERT leaves only this function, so a calling lambda goes on. The fatal failure is
// still recorded during SetUp, and GoogleTest then skips the test body.
void MakeFifo(const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }

// The link comes first here, the reverse of create_symlink. A relative target is stored as written
// and resolved from the link's own folder, not from the working directory. The target need not
// exist, which the dangling and looping cases need.
void Link(const fs::path& link, const fs::path& target) { fs::create_symlink(target, link); }

struct SpecialCase {
  const char* name;
  void (*make)(const fs::path& folder);  // puts wyniki.dat, and what it leads to, into the empty folder
  std::string reason;                    // what the save says
};

void PrintTo(const SpecialCase& value, std::ostream* out) { *out << value.name; }

// Defined before the table because the table copies it: objects in one source file are initialized
// from top to bottom.
const std::string kNotRegular = "not a regular file";

// Each case pairs a way to occupy the score path with the reason the save must print. The loop's
// reason comes from strerror, so it follows the system's own wording for ELOOP.
const SpecialCase kSpecialCases[] = {
    {"Fifo", [](const fs::path& folder) { MakeFifo(folder / "wyniki.dat"); }, kNotRegular},
    {"LinkToFifo",
     [](const fs::path& folder) {
       MakeFifo(folder / "pipe");
       Link(folder / "wyniki.dat", "pipe");
     },
     kNotRegular},
    {"LinkToDevice", [](const fs::path& folder) { Link(folder / "wyniki.dat", "/dev/zero"); }, kNotRegular},
    {"LinkToFolder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "sub");
       Link(folder / "wyniki.dat", "sub");
     },
     kNotRegular},
    {"DanglingLink", [](const fs::path& folder) { Link(folder / "wyniki.dat", "absent"); },
     "a link to a missing file"},
    {"LinkLoop",
     [](const fs::path& folder) {
       Link(folder / "wyniki.dat", "other");
       Link(folder / "other", "wyniki.dat");
     },
     std::strerror(ELOOP)},
};

class SpecialScorePathTest : public testing::TestWithParam<SpecialCase> {
 protected:
  void SetUp() override {
    // Checked before make runs: with an empty folder path, "wyniki.dat" would be created in the
    // working directory.
    ASSERT_FALSE(folder_.Path().empty());
    GetParam().make(folder_.Path());
  }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
};

TEST_P(SpecialScorePathTest, LoadsAsMissingAndTheSaveLeavesItAndSaysWhy) {
  // The table starts full of random entries so that the load's effect shows. A path that cannot be
  // read must blank the name and score of entry 0 and leave the bytes from sizeof(TScoreEntry)
  // onwards alone.
  const std::string before = RandomImage(21);
  TTopTen table = TableFromImage(before);
  ASSERT_TRUE(LoadsPromptly(table, path_)) << "the load hung";
  EXPECT_EQ(NameOf(table[0]), "");
  EXPECT_EQ(table[0].Score, 0);
  EXPECT_EQ(ImageOf(table).substr(sizeof(TScoreEntry)), before.substr(sizeof(TScoreEntry)));

  const auto snapshot = Snapshot(folder_.Path());
  testing::internal::CaptureStderr();
  const bool saved = SaveScores(table, path_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelbrin: scores not saved to " + path_ + ": " + GetParam().reason + "\n");
  EXPECT_FALSE(saved);
  EXPECT_EQ(Snapshot(folder_.Path()), snapshot);
  // A save that followed the link to /dev/zero and wrote next to it would leave a name such as
  // "zero.lock". rfind with position 0 returns 0 only for names that start with "zero.".
  for (const auto& item : fs::directory_iterator("/dev"))
    EXPECT_NE(item.path().filename().string().rfind("zero.", 0), 0u)
        << item.path() << " written beside /dev/zero";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialScorePathTest, testing::ValuesIn(kSpecialCases), CaseName());

// Links that lead, one way or another, to real/scores.bin.
struct LinkCase {
  const char* name;
  void (*make)(const fs::path& folder);
};

void PrintTo(const LinkCase& value, std::ostream* out) { *out << value.name; }

const LinkCase kLinkCases[] = {
    {"Relative", [](const fs::path& folder) { Link(folder / "wyniki.dat", "real/scores.bin"); }},
    {"Absolute", [](const fs::path& folder) { Link(folder / "wyniki.dat", folder / "real/scores.bin"); }},
    {"ThroughTwoLinks",
     [](const fs::path& folder) {
       Link(folder / "wyniki.dat", "middle");
       // The detour through ".." makes the second link's text differ from the plain path, though
       // both name the same file.
       Link(folder / "middle", "real/../real/scores.bin");
     }},
    {"ThroughALinkedFolder",
     [](const fs::path& folder) {
       Link(folder / "door", "real");
       Link(folder / "wyniki.dat", "door/scores.bin");
     }},
};

class LinkedScoreFileTest : public testing::TestWithParam<LinkCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    // The real file is written before the links are made, so each way of reaching it starts from
    // the same old_ image.
    fs::create_directory(folder_.Path() / "real");
    WriteBytes(folder_ / "real/scores.bin", old_);
    GetParam().make(folder_.Path());
  }
  TempFolder folder_;
  const std::string path_ = folder_ / "wyniki.dat";
  const std::string old_ = RandomImage(31);
};

TEST_P(LinkedScoreFileTest, LoadsAndReplacesTheRealFileBesideItAndKeepsTheLink) {
  TTopTen table = ZeroTable();
  LoadScores(table, path_);
  EXPECT_EQ(ImageOf(table), old_);

  // Taken before the save and then edited into the expected result: the target gets the new image,
  // and an empty lock file appears beside the target, not beside the link. Comparing whole
  // snapshots also catches a link replaced by a file or a leftover temporary file.
  auto snapshot = Snapshot(folder_.Path());
  const std::string image = RandomImage(32);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(SaveScores(TableFromImage(image), path_));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(ReadBytes(folder_ / "real/scores.bin"), image);
  snapshot["real/scores.bin"] = std::to_string(static_cast<int>(fs::file_type::regular)) + ": " + image;
  snapshot["real/scores.bin.lock"] = std::to_string(static_cast<int>(fs::file_type::regular)) + ": ";
  EXPECT_EQ(Snapshot(folder_.Path()), snapshot) << "the links, and no other file, stay as they were";
}

INSTANTIATE_TEST_SUITE_P(Ways, LinkedScoreFileTest, testing::ValuesIn(kLinkCases), CaseName());

}  // namespace
