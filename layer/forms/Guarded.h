#pragma once
// Every event handler of the game runs through Guarded: an exception that escapes it is shown in the
// standard exception box and the program goes on. No exception crosses Qt's event loop.

#include <functional>
#include <stdexcept>

// The form library's exception class; other exceptions are shown as one with an empty message.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Guarded(const std::function<void()>& handler);
