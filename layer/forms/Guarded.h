#pragma once
// Every event handler of the game runs through Guarded: an exception that escapes it is shown in the
// standard exception box and the program goes on. No exception crosses Qt's event loop.

#include <exception>
#include <stdexcept>

// The form library's exception class; other exceptions are shown as one with an empty message.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows an exception that escaped a handler.
void ShowEscaped(const std::exception& error);

// Runs handler; false when an exception escaped it, after showing it.
template <class Handler>
bool Guarded(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    ShowEscaped(error);
  } catch (...) {
    ShowEscaped(Exception(""));
  }
  return false;
}
