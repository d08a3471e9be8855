#pragma once
// An X server of the benchmark's own: Xvfb on a display number it picks itself, stopped with the object.

#include <sys/types.h>

#include <string>

class Xvfb {
 public:
  Xvfb() = default;
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  ~Xvfb();

  // Starts the server and waits until it accepts connections, which it tells by writing its display
  // number; false, with a message, when that does not come within timeoutMs.
  bool Start(int timeoutMs = 60000);
  // ":<n>"
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
