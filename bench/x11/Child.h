#pragma once
// A program under measure: started by fork and exec in surroundings of its own, ended by SIGTERM.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

// A fresh temporary folder for one run, removed with the object: public/ for the score file, runtime/ as
// XDG_RUNTIME_DIR.
class RunFolder {
 public:
  RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// This process's environment with the program's X server and folders: DISPLAY, QT_QPA_PLATFORM=xcb,
// PUBLIC at the empty public/ (no real score file is read or written), XDG_RUNTIME_DIR, and no
// ALLUSERSPROFILE or WAYLAND_DISPLAY. Every program of a run gets the same.
std::vector<std::string> ProgramEnvironment(const std::string& display, const RunFolder& folder);

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { End(); }

  // Starts the command (a program's path and its arguments); the clock is read just before the fork.
  // Quiet: its standard output and error go to /dev/null.
  bool Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             bool quiet = false);
  Clock::time_point Started() const { return started_; }
  // Readable once the program has ended (a pidfd).
  int ExitFd() const { return exitFd_; }
  // The peak resident memory so far (VmHWM) in KiB; 0 when it cannot be read.
  long PeakRssKib() const;
  // Waits up to timeoutMs for the program to end by itself; true when it did, with exit status 0.
  bool Wait(int timeoutMs);
  // SIGTERM, then a wait of up to timeoutMs (SIGKILL after it); true when it ended within the time.
  bool End(int timeoutMs = 10000);

 private:
  pid_t pid_ = -1;
  int exitFd_ = -1;
  Clock::time_point started_{};
};
