/*
 * Runs one program at a time in a private temporary folder and environment, and watches its end
 * through a pidfd. Start() forks and execs, then Wait() or End() reaps the process and resets pid_
 * and exitFd_, which lets the object be started again. The RunFolder must outlive the program,
 * since the environment holds paths into it.
 */
#include "Child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

extern char** environ;

RunFolder::RunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelbrin-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place; on failure path_ stays empty, which the destructor checks.
  if (mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  std::filesystem::create_directory(path_ / "public");
  std::filesystem::create_directory(path_ / "runtime");
  std::filesystem::permissions(path_ / "runtime", std::filesystem::perms::owner_all);
}

RunFolder::~RunFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ProgramEnvironment(const std::string& display, const RunFolder& folder) {
  const std::string replaced[] = {
      "DISPLAY=", "QT_QPA_PLATFORM=", "PUBLIC=", "XDG_RUNTIME_DIR=", "ALLUSERSPROFILE=", "WAYLAND_DISPLAY="};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool keep = true;
    // Matches only at the start, "=" included: "WAYLAND_DISPLAY=wayland-0" does not match
    // "DISPLAY=", so it needs its own entry.
    for (const std::string& name : replaced) keep = keep && text.rfind(name, 0) != 0;
    if (keep) environment.push_back(text);
  }
  environment.push_back("DISPLAY=" + display);
  environment.push_back("QT_QPA_PLATFORM=xcb");
  environment.push_back("PUBLIC=" + (folder.Path() / "public").string());
  environment.push_back("XDG_RUNTIME_DIR=" + (folder.Path() / "runtime").string());
  return environment;
}

bool Child::Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                  bool quiet) {
  End();
  if (command.empty()) return false;
  std::vector<char*> argv;
  // These pointers borrow from command, so its strings must stay unchanged until the exec.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The setting outlasts the exec, so the program does not linger if the bench dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (quiet) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execve(argv[0], argv.data(), envp.data());
    // A failed exec shows up only here: Start() can still return true, and Wait() then gives
    // false.
    _exit(127);
  }
  exitFd_ =
      static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));  // glibc 2.36's wrapper lacks C linkage in C++
  // Without a pidfd pid_ stays set, so End() can still kill and reap the process.
  return exitFd_ >= 0;
}

long Child::PeakRssKib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long kib = 0;
  while (status >> key) {
    if (key == "VmHWM:") return status >> kib ? kib : 0;
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

bool Child::Wait(int timeoutMs) {
  if (pid_ <= 0) return false;
  pollfd ended{exitFd_, POLLIN, 0};
  // On a timeout the program keeps running and both members stay valid for another Wait() or
  // End().
  if (poll(&ended, 1, timeoutMs) != 1) return false;
  int status = 0;
  waitpid(pid_, &status, 0);
  close(exitFd_);
  pid_ = -1;
  exitFd_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Child::End(int timeoutMs) {
  if (pid_ <= 0) return true;
  kill(pid_, SIGTERM);
  pollfd ended{exitFd_, POLLIN, 0};
  const bool inTime = exitFd_ >= 0 && poll(&ended, 1, timeoutMs) == 1;
  if (!inTime) kill(pid_, SIGKILL);
  // Reaping comes after the signals: until then the pid cannot be reused, so kill() cannot hit
  // another process.
  waitpid(pid_, nullptr, 0);
  if (exitFd_ >= 0) close(exitFd_);
  pid_ = -1;
  exitFd_ = -1;
  return inTime;
}
