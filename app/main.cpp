// The program entry: the main window, a dormant game-over dialog, and the message loop.

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char* argv[]) {
  TApplication application(argc, argv);
  return Application->Execute([] {
    Application->Initialize();
    Application->Title = "Zelbrin";
    // The installed menu entry and icon, so that the desktop shows the game's own.
    Application->SetIdentity("com.example.Zelbrin", "zelbrin", ":/pictures/zelbrin.png");
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(&Form1);
    Application->CreateForm(&Form2);
    Application->Run();
  });
}
