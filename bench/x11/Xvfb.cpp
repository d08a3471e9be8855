/*
 * Runs an Xvfb as a child process and learns its display number through a pipe. Start forks, hands
 * the server the write end and reads the number byte by byte until the newline; the destructor
 * ends the server and reaps it.
 */
#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool Xvfb::Start(int timeoutMs) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  const std::string fd = std::to_string(pipeFds[1]);
  const char* const argv[] = {"Xvfb",    "-displayfd", fd.c_str(),     "-nolisten", "tcp",
                              "-screen", "0",          "1280x1024x24", nullptr};
  pid_ = fork();
  if (pid_ == 0) {
    // The server gets SIGTERM also when the benchmark dies without running the destructor.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    fcntl(pipeFds[1], F_SETFD, 0);  // the one descriptor the server keeps
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  // While the parent held this end open, a server that gave up would bring no end of file, and the
  // read would wait out the whole timeout.
  close(pipeFds[1]);
  // The server writes "<n>\n" once it listens; end of file means it gave up (or is not installed).
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0 && (number.empty() || number.back() != '\n')) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{pipeFds[0], POLLIN, 0};
    char c = 0;
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1 ||
        read(pipeFds[0], &c, 1) != 1)
      break;
    number += c;
  }
  close(pipeFds[0]);
  // A newline alone is no number; "99\n" passes and becomes ":99".
  if (number.size() < 2 || number.back() != '\n') {
    std::fprintf(stderr, "Xvfb did not start within %d ms (Debian's xvfb installs it)\n", timeoutMs);
    return false;
  }
  number.pop_back();
  display_ = ":" + number;
  return true;
}
