#pragma once
// The application object of the null front end: creates the forms and "runs" them. Run shows the main
// form and runs the session hook in place of a message loop (a test or a tool plays the game there);
// its result is the status that Quit gave, 0 by default. An exception shown goes to the message box
// record (DialogRecord.h) with the title as its caption.

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TForm;

class TApplication {
 public:
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  void Initialize() {}
  // The first form created becomes the main form; forms created after it are made once the main form is
  // shown, as on the other front ends.
  template <class Form>
  void CreateForm(Form** reference) {
    const auto make = [reference] { *reference = new Form(nullptr); };
    if (mainForm_ == nullptr)
      make();
    else
      later_.push_back(make);
  }
  // Runs once, in Run, after the main form is shown.
  void SetSession(std::function<void()> session) { session_ = std::move(session); }
  int Run();
  // Ends the session with this status (the main form's closing ends it with 0).
  void Quit(int status);
  void Terminate() { Quit(0); }
  bool Terminated() const { return quit_; }
  // Runs the program's entry steps. An exception that escapes them is shown and the result is 1, so that
  // a failed start is not reported as success; otherwise 0.
  int Execute(const std::function<void()>& entry);
  void ShowException(const std::exception& error);
  // Closes the program the normal way: an open modal form is asked first (TForm::StopRequested), then
  // the main form closes.
  void CloseForSystem();
  void SetIdentity(const std::string&, const std::string&, const std::string&) {}

  TForm* MainForm() const { return mainForm_; }

  std::string Title;
  bool MainFormOnTaskBar = false;

  // From the forms.
  void Adopt(TForm* form);
  void Forget(TForm* form);
  void BeginModal(TForm* form);
  void EndModal(TForm* form);

 private:
  void MakeLaterForms();

  std::vector<TForm*> forms_;
  std::vector<TForm*> modal_;
  std::vector<TForm*> disabled_;
  TForm* mainForm_ = nullptr;
  std::vector<std::function<void()>> later_;
  std::function<void()> session_;
  bool failed_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
};

extern TApplication* Application;
