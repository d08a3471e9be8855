#pragma once
// The application object: creates the forms, runs the message loop and shows escaped exceptions. Its
// native part is the front end's: the toolkit's application and loop, or (null) a session hook.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NativePart.h"

class TForm;

class TApplication {
 public:
  struct Native;

  // The system's requests to stop (SIGTERM, SIGINT, SIGHUP on Linux; console Ctrl+C and close, logoff,
  // shutdown on Windows; the session's end) are caught from the start, before the windowing system is
  // reached: one that comes before the message loop runs waits, and closes the program the normal way
  // as soon as the loop starts.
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
  // Shows the main form and runs the message loop until it closes; the loop's status, 1 when a form
  // made later failed.
  int Run();
  void Terminate();
  // Runs the program's entry steps. An exception that escapes them is shown in the exception box and
  // the result is 1, so that a failed start is not reported as success; otherwise 0.
  int Execute(const std::function<void()>& entry);
  void ShowException(const std::exception& error);
  // Closes the program the normal way, so that the main form's close handler runs: an open modal form
  // is asked first (TForm::StopRequested), then the main form closes.
  void CloseForSystem();
  // The desktop's name for the program (its menu entry, without ".desktop") and its icon: a picture
  // file, or every size of iconName in a folder laid out as an icon theme (the pictures that are
  // installed in it); on Windows the icon comes from the resources, and a mutex named Global\<entry>
  // marks, for as long as the program runs, that it runs.
  void SetIdentity(const std::string& desktopEntry, const std::string& iconName,
                   const std::string& iconPictures);

  TForm* MainForm() const { return mainForm_; }
  const std::vector<TForm*>& Forms() const { return forms_; }

  std::string Title;
  bool MainFormOnTaskBar = false;

  // From the forms: each one made is kept until the application ends, or until it is freed.
  void Adopt(TForm* form);
  void Forget(TForm* form);
  // A form shown modally takes the player's input from the other forms until EndModal: the ones it
  // found taking input are given it back then, before it hides, so that its owner gets the keyboard.
  void BeginModal(TForm* form);
  void EndModal(TForm* form);
  // Makes the forms that CreateForm left for later; false, with the exception shown and the program
  // ending, when one failed.
  bool MakeLaterForms();

  // A template only so that it is compiled where the front end's Native (a NativePart) is whole.
  template <class Part = Native>
  Part& native() const {
    return static_cast<Part&>(*native_);
  }

 private:
  struct ModalForm {
    TForm* form;
    std::vector<TForm*> blocked;  // the forms that it took the input from
  };

  std::vector<TForm*> forms_;
  std::vector<ModalForm> modal_;  // bottom to top
  TForm* mainForm_ = nullptr;
  std::vector<std::function<void()>> later_;
  bool failed_ = false;
  std::unique_ptr<NativePart> native_;
};

extern TApplication* Application;
