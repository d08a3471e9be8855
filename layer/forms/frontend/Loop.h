#pragma once
// What a front end does for the application: its start, its message loop and the loop's end. The shared
// code (forms/Application.cpp) keeps the forms and their order and calls these. A front end defines:
// - StartApplication: the application's native part (a TApplication::Native, which the application
//   frees), made as the application is made: the toolkit started and the system's stop requests caught,
//   which go to TApplication::CloseForSystem;
// - PrepareApplication: what TApplication::Initialize sets up before the forms are made;
// - RunLoop: with the main form shown, runs the message loop until QuitLoop or the program ends, and
//   makes the forms left for later (TApplication::MakeLaterForms) once the main form is on the screen;
//   the loop's status;
// - QuitLoop: ends the loop of RunLoop, with status 0.

#include "Application.h"

namespace frontend {

NativePart* StartApplication(TApplication& application, int& argc, char** argv);
void PrepareApplication();
int RunLoop(TApplication& application);
void QuitLoop();

}  // namespace frontend
