// A bare Qt Widgets window of the main window's size with a few labels: the least a window costs.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Floor");
  window.setFixedSize(407, 543);
  const char* const captions[] = {"Twój wynik:", "0", "Rekord:", "0", "Nowa gra"};
  int top = 8;
  for (const char* caption : captions) {
    auto* label = new QLabel(QString::fromUtf8(caption), &window);
    label->move(8, top);
    top += 24;
  }
  window.show();
  return application.exec();
}
