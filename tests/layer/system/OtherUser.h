#pragma once
// Runs a part of a test as a user that permissions stop, also when the tests run as root, who may read
// and write any file whatever its mode: root becomes "nobody" for the scope, only as the effective user,
// so that it comes back at scope end. Any other user stays itself; its permissions count already.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

// Debian's "nobody"; taking the number needs no account.
constexpr uid_t kNobody = 65534;

class OtherUserIfRoot {
 public:
  explicit OtherUserIfRoot(bool wanted = true)
      : switched_(wanted && geteuid() == 0 && seteuid(kNobody) == 0) {}
  ~OtherUserIfRoot() {
    if (switched_ && seteuid(0) != 0) std::abort();  // the rest must not run as another user
  }
  OtherUserIfRoot(const OtherUserIfRoot&) = delete;
  OtherUserIfRoot& operator=(const OtherUserIfRoot&) = delete;

 private:
  bool switched_;
};

// Sets the file-mode creation mask for the scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  ~Umask() { umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};
