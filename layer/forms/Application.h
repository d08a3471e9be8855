#pragma once
// The application object: creates the forms, runs the message loop and shows escaped exceptions.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

class TForm;

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  // The first form created becomes the main form; closing it ends the program.
  template <class Form>
  void CreateForm(Form** reference) {
    auto* form = new Form(nullptr);
    forms_.push_back(form);
    if (mainForm_ == nullptr) mainForm_ = form;
    *reference = form;
  }
  // Shows the main form and runs the message loop until it closes.
  int Run();
  void Terminate();
  // Runs the program's entry steps. An exception that escapes them is shown in the exception box and
  // the result is 1, so that a failed start is not reported as success; otherwise 0.
  int Execute(const std::function<void()>& entry);
  void ShowException(const std::exception& error);

  TForm* MainForm() const { return mainForm_; }
  bool notify(QObject* receiver, QEvent* event) override;

  QString Title;
  bool MainFormOnTaskBar = false;

 private:
  std::vector<TForm*> forms_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
