// Several game processes closing at once save into one score file, some of them killed in the middle:
// the file is always one whole table, a save that was not killed never fails, and no temporary file
// outlives the next clean save.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ScoreFile.h"
#include "TableBuilders.h"
#include "TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

#ifdef __SANITIZE_ADDRESS__
constexpr int kTries = 40;  // a fork costs much more under the sanitizers
#else
constexpr int kTries = 200;
#endif
constexpr int kSavers = 3;

struct Saver {
  pid_t pid = -1;
  int started = -1;  // gives a byte just before the save
  int said = -1;     // the saver's standard error
  bool victim = false;
};

// A process of its own that saves the image at path and exits with 0 when the save succeeded.
Saver StartSaver(const std::string& image, const std::string& path) {
  int started[2];
  int said[2];
  if (pipe(started) != 0 || pipe(said) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(said[1], STDERR_FILENO);
    close(started[0]);
    close(said[0]);
    close(said[1]);
    const TTopTen table = TableFromImage(image);
    [[maybe_unused]] const auto written = write(started[1], "s", 1);
    _exit(SaveScores(table, path) ? 0 : 1);
  }
  close(started[1]);
  close(said[1]);
  return {pid, started[0], said[0], false};
}

std::string ReadAll(int descriptor) {
  std::string text;
  char chunk[512];
  ssize_t got;
  while ((got = read(descriptor, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

// Lets a random moment pass, busily, so that a kill lands anywhere in a save rather than where the
// scheduler's tick puts it.
void Spin(Clock::duration pause) {
  for (const auto end = Clock::now() + pause; Clock::now() < end;) {
  }
}

TEST(ScoreFileRaceTest, SavesOfKilledAndLivingProcessesLeaveOneWholeTable) {
  // In memory where the system has such a folder: the disk's flushes would make each try slow, and the
  // rules of rename and locking are the same there.
  std::error_code error;
  TempFolder folder(std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder / "wyniki.dat";
  std::mt19937 random(std::random_device{}());
  const auto start = Clock::now();

  // Kills land anywhere in the time a saver takes when the others go first.
  std::vector<Clock::duration> times;
  for (unsigned i = 0; i < 9; ++i) {
    const auto before = Clock::now();
    ASSERT_TRUE(SaveScores(TableFromImage(RandomImage(i)), path));
    times.push_back(Clock::now() - before);
  }
  std::nth_element(times.begin(), times.begin() + 4, times.end());
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(times[4] * kSavers);

  int killed = 0;
  int triesWithLeftovers = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    SCOPED_TRACE(testing::Message() << "try " << attempt);
    const std::string old = ReadBytes(path);
    std::vector<std::string> images;
    std::vector<Saver> savers;
    for (int i = 0; i < kSavers; ++i) {
      images.push_back(RandomImage(static_cast<unsigned>(random())));
      savers.push_back(StartSaver(images.back(), path));
      ASSERT_GT(savers.back().pid, 0) << "no process started";
      savers.back().victim = random() % 3 == 0;
    }
    for (Saver& saver : savers) {
      if (!saver.victim) continue;
      char byte;
      if (read(saver.started, &byte, 1) == 1) {
        Spin(std::chrono::microseconds(random() % static_cast<unsigned>(window.count() + 1)));
        kill(saver.pid, SIGKILL);
      }
    }
    std::string failed;
    for (Saver& saver : savers) {
      int status = 0;
      waitpid(saver.pid, &status, 0);
      const std::string said = ReadAll(saver.said);
      close(saver.started);
      close(saver.said);
      if (saver.victim && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        ++killed;
      else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failed += "a save that was not killed failed: " + said + "\n";
    }
    ASSERT_EQ(failed, "");
    const std::string now = ReadBytes(path);
    ASSERT_EQ(now.size(), kScoreFileSize);
    ASSERT_TRUE(now == old || std::find(images.begin(), images.end(), now) != images.end())
        << "the file is neither the old table nor one of the new ones";
    if (Listing(folder.Path()).size() > 2) ++triesWithLeftovers;
  }

  ASSERT_TRUE(SaveScores(TableFromImage(RandomImage(99)), path));
  EXPECT_EQ(Listing(folder.Path()), (std::set<std::string>{"wyniki.dat", "wyniki.dat.lock"}));
  const auto seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "%d tries of %d savers in %.1f s: %d killed, %d tries left a temporary file (kill window %lld us)\n",
      kTries, kSavers, seconds, killed, triesWithLeftovers, static_cast<long long>(window.count()));
}

// Copies of the game that saved at once, each with a score of its own entered since it read the table:
// every score is in the file, once, whatever order the saves took.
TEST(ScoreFileRaceTest, ScoresOfCopiesSavingAtOnceAreAllKept) {
  std::error_code error;
  TempFolder folder(std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "");
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder / "wyniki.dat";
  constexpr int kCopies = 8;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::remove(path.c_str());
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        close(go[1]);
        TTopTen table = ZeroTable();
        const ScoreLoad load = LoadScores(table, path);
        std::vector<EnteredScore> entered = {{100 + i, "copy " + std::to_string(i)}};
        char byte;
        [[maybe_unused]] const auto got = read(go[0], &byte, 1);  // all at once, when the pipe closes
        _exit(SaveEnteredScores(table, entered, path, load) ? 0 : 1);
      }
      ASSERT_GT(pid, 0);
      copies.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (const pid_t pid : copies) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const TTopTen saved = TableFromImage(ReadBytes(path));
    for (int i = 0; i < kCopies; ++i) {
      const int copy = kCopies - 1 - i;
      EXPECT_EQ(saved[static_cast<std::size_t>(i)].Score, 100 + copy);
      EXPECT_EQ(NameOf(saved[static_cast<std::size_t>(i)]), "copy " + std::to_string(copy));
    }
    EXPECT_EQ(saved[kCopies].Score, 0);
  }
}

}  // namespace
