// The program entry: the main window, a dormant game-over dialog, and the message loop.

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[]) {
  TApplication application(argc, argv);
  // A failed start, else the message loop's own status: a loop that fails is no success either.
  int status = 0;
  const int started = Application->Execute([&status] {
    Application->Initialize();
    Application->Title = "Zelbrin";
    // The installed menu entry, and the pictures of the installed icon, so that the desktop shows the
    // game's own.
    Application->SetIdentity("com.example.Zelbrin", "zelbrin", ":/pictures/icons/hicolor");
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(&Form1);
    Application->CreateForm(&Form2);
    status = Application->Run();
  });
  return started != 0 ? started : status;
}
