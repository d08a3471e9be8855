/*
 * Stands in for a message loop: the session function runs once in its place, and the status given
 * to Quit becomes the loop's result.
 */
#include <algorithm>
#include <utility>

#include "Dialogs.h"
#include "Driving.h"
#include "Guarded.h"
#include "Native.h"
#include "frontend/Loop.h"

NativePart* frontend::StartApplication(TApplication&, int&, char**) { return new TApplication::Native; }

void frontend::PrepareApplication() {}
void TApplication::SetIdentity(const std::string&, const std::string&, const std::string&) {}
void frontend::QuitLoop() { Quit(0); }

int frontend::RunLoop(TApplication& application) {
  application.MakeLaterForms();
  TApplication::Native& native = application.native();
  // Emptied before it runs, so a second RunLoop does not repeat it; skipped when Quit came first.
  if (!native.quit && native.session) Guarded(std::exchange(native.session, nullptr));
  return native.exitCode;
}

void SetSession(std::function<void()> session) { Application->native().session = std::move(session); }

void Quit(int status) {
  TApplication::Native& native = Application->native();
  // The first status stays: after Quit(3), QuitLoop's Quit(0) changes nothing.
  if (native.quit) return;
  native.quit = true;
  native.exitCode = status;
}

bool Terminated() { return Application->native().quit; }
