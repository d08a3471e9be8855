#pragma once
// The application object: creates the forms, runs the message loop and shows escaped exceptions.

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TForm;

class TApplication {
 public:
  // The system's requests to stop (console Ctrl+C and close, logoff, shutdown, the session's end) are
  // caught from the start: one that comes before the message loop runs waits, and closes the program
  // the normal way as soon as the loop starts.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize();
  // The first form created becomes the main form; closing it ends the program. Forms created after it
  // are made once the main form is on the screen, so that the first window does not wait for windows
  // that are not shown yet; a failure to make one ends the program as a failed start does.
  template <class Form>
  void CreateForm(Form** reference) {
    const auto make = [reference] { *reference = new Form(nullptr); };
    if (mainForm_ == nullptr)
      make();
    else
      later_.push_back(make);
  }
  // Shows the main form and runs the message loop until it closes.
  int Run();
  void Terminate();
  // Runs the program's entry steps. An exception that escapes them is shown in the exception box and
  // the result is 1, so that a failed start is not reported as success; otherwise 0.
  int Execute(const std::function<void()>& entry);
  void ShowException(const std::exception& error);
  // Closes the program the normal way, so that the main form's close handler runs: an open modal form
  // is asked first (TForm::StopRequested), then the main form closes.
  void CloseForSystem();
  // The icon comes from the program's resources; the desktop's names are for other systems.
  void SetIdentity(const std::string& desktopEntry, const std::string& iconName, const std::string& iconFile);

  TForm* MainForm() const { return mainForm_; }

  std::string Title;
  bool MainFormOnTaskBar = false;

  // From the forms.
  void Adopt(TForm* form);
  void Forget(TForm* form);
  void BeginModal(TForm* form);
  void EndModal(TForm* form);
  // Runs the message loop until done() is true; false when the program is to end.
  bool Pump(const std::function<bool()>& done);

 private:
  void MakeLaterForms();

  std::vector<TForm*> forms_;
  std::vector<TForm*> modal_;
  std::vector<TForm*> disabled_;
  TForm* mainForm_ = nullptr;
  std::vector<std::function<void()>> later_;
  bool failed_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
};

extern TApplication* Application;
