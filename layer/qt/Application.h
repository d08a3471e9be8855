#pragma once
// The application object: creates the forms, runs the message loop and shows escaped exceptions.

#include <QApplication>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class TForm;

class TApplication : public QApplication {
  Q_OBJECT
 public:
  // The system's requests to stop (SIGTERM, SIGINT, SIGHUP) are caught from the start, before the
  // windowing system is reached: one that comes before the message loop runs waits, and closes the
  // program the normal way as soon as the loop starts.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  // The first form created becomes the main form; closing it ends the program. Forms created after it
  // are made once the main form is on the screen, so that the first window does not wait for windows
  // that are not shown yet; a failure to make one ends the program as a failed start does.
  template <class Form>
  void CreateForm(Form** reference) {
    const auto make = [this, reference] {
      auto* form = new Form(nullptr);
      Adopt(form);
      *reference = form;
    };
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
  // The desktop's name for the program (its menu entry, without ".desktop") and its icon: the icon
  // theme's one of that name, else the picture file.
  void SetIdentity(const std::string& desktopEntry, const std::string& iconName, const std::string& iconFile);

  TForm* MainForm() const { return mainForm_; }
  bool notify(QObject* receiver, QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::string Title;
  bool MainFormOnTaskBar = false;

 private:
  // The stop requests that StopRequests caught, and the session's end, become CloseForSystem.
  void CloseOnSystemRequests();
  // Keeps the form until the application ends, or until it is deleted.
  void Adopt(TForm* form);

  void MakeLaterForms();

  std::vector<TForm*> forms_;
  TForm* mainForm_ = nullptr;
  std::vector<std::function<void()>> later_;
  bool failed_ = false;
};

extern TApplication* Application;
