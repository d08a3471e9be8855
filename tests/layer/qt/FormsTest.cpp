// The windowing layer's controls: clicks, exceptions in handlers, labels sizing themselves, pictures,
// form placement, the message box, and what screen readers are told of the controls.

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "Application.h"
#include "BoxCloser.h"
#include "ControlProbe.h"
#include "Dialogs.h"
#include "Form.h"
#include "Guarded.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"
#include "Typing.h"
#include "Widgets.h"

// Drives the controls on Qt with simulated mouse and key input and compares what a user or a
// screen reader would get. Qt Test runs the private slots in the order of their declaration; a
// slot ending in _data fills a table, and the slot of the same name runs once for each row,
// reading it with QFETCH. The tests build their own controls but share the one TApplication that
// main makes, with its title and identity. Where a message box is due, a BoxCloser is declared
// before the step that opens it, and what it saw is compared afterwards.
class FormsTest : public QObject {
  Q_OBJECT
 private slots:
  void ClickNeedsPressAndReleaseOverTheControl_data();
  void ClickNeedsPressAndReleaseOverTheControl();
  void LabelClicksReachTheirHandler();
  void ExceptionInHandlerIsShownAndPlayGoesOn_data();
  void ExceptionInHandlerIsShownAndPlayGoesOn();
  void FailedEntryIsShownAndReportsFailure();
  void LabelSizesItselfToItsCaption();
  void FixedSizeLabelKeepsItsSize();
  void AssignedPictureIsSharedNotCopied();
  void HintIsTheTooltipOnlyWhileShowHintIsOn();
  void SingleBorderFormKeepsItsSizeAndCentresOnTheDesktop();
  void CentredWindowsStayOnTheScreen_data();
  void CentredWindowsStayOnTheScreen();
  void TextsAreNeverReadAsMarkup();
  void EditTakesOnlyWhatFitsInTheCodePage();
  void MemoPasteTakesWhatTheClipboardHolds_data();
  void MemoPasteTakesWhatTheClipboardHolds();
  void IdentityNamesTheMenuEntryAndTheIcon();
  void MessageBoxWaitsButLeavesOtherWindowsUsable();
  void LaterFormsAreMadeOnceTheMainFormIsShown();
  void FailureToMakeALaterFormEndsTheProgram();
  void ScreenReadersHearOnlyControlsThatMeanSomething();
  void PressActionClicksOnceTheReaderIsAnswered();
  void PressActsOnlyWhereAClickWouldReach();
  void PaintedControlsHaveNoWidgetButANodeOfTheirOwn();
};

namespace {

// Counts the events that reach a handler, and who raised them.
struct Clicks {
  // Holds one entry for each call, in order, so the size is the number of clicks and front() is
  // the first sender.
  std::vector<TObject*> senders;
  // The handler keeps this object's address, so a Clicks must neither move nor go away while its
  // control can still raise the event.
  TNotifyEvent Handler() {
    return [this](TObject* Sender) { senders.push_back(Sender); };
  }
  int count() const { return static_cast<int>(senders.size()); }
};

}  // namespace

namespace {

// Throws from its constructor, so there is no finished form to store in the pointer given to
// CreateForm.
struct FailingForm : TForm {
  explicit FailingForm(TForm* owner) : TForm(owner) { throw Exception("Brak pamięci"); }
};

// Qt keeps the interface it makes for an object, so asking twice gives the same pointer; the
// comparisons of parents and children below rely on that.
QAccessibleInterface* Face(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// What a screen reader lists under the interface: each child's role and name.
QStringList Heard(QAccessibleInterface* face) {
  // Children are taken in index order, so comparing the result checks their order as well as their
  // presence. It goes one level deep, so the controls on a panel need a call with the panel's own
  // interface, which must not be null.
  QStringList heard;
  for (int i = 0; i < face->childCount(); ++i)
    heard << QString("%1 %2").arg(face->child(i)->role()).arg(face->child(i)->text(QAccessible::Name));
  return heard;
}

// Must build its entry just as Heard does: arg writes the role as its enum number, followed by the
// name.
QString Role(QAccessible::Role role, const char* name) { return QString("%1 %2").arg(role).arg(name); }

}  // namespace

// The image covers 0 to 29 both ways, so (20, 20) is another point inside it and still clicks,
// while (40, 5) lies past its right edge. The last row stays inside for both, so the button alone
// accounts for its 0.
void FormsTest::ClickNeedsPressAndReleaseOverTheControl_data() {
  QTest::addColumn<QPoint>("press");
  QTest::addColumn<QPoint>("release");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("clicks");
  QTest::newRow("press and release inside") << QPoint(5, 5) << QPoint(20, 20) << Qt::LeftButton << 1;
  QTest::newRow("released outside") << QPoint(5, 5) << QPoint(40, 5) << Qt::LeftButton << 0;
  QTest::newRow("right button") << QPoint(5, 5) << QPoint(5, 5) << Qt::RightButton << 0;
}

void FormsTest::ClickNeedsPressAndReleaseOverTheControl() {
  QFETCH(QPoint, press);
  QFETCH(QPoint, release);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, clicks);
  TForm form;
  auto* image = new TImage(&form);
  image->SetBounds(0, 0, 30, 30);
  form.Show();
  Clicks spy;
  image->OnClick = spy.Handler();
  // An image has no widget of its own, so its point is turned into a window and a point in that
  // window, and the events go there.
  const MouseSpot down = MouseAt(*image, press);
  const MouseSpot up = MouseAt(*image, release);
  QTest::mousePress(down.window, button, {}, down.point);
  QTest::mouseRelease(up.window, button, {}, up.point);
  QCOMPARE(spy.count(), clicks);
  // Guarded because front() on an empty vector is undefined, and two of the rows expect no click.
  if (clicks > 0) QCOMPARE(spy.senders.front(), static_cast<TObject*>(image));
}

// No bounds are set: the label takes its size from the caption, which gives the click something to
// land on.
void FormsTest::LabelClicksReachTheirHandler() {
  TForm form;
  auto* label = new TLabel(&form);
  label->SetCaption("Nowa");
  form.Show();
  Clicks spy;
  label->OnClick = spy.Handler();
  ClickAt(*label);
  QCOMPARE(spy.count(), 1);
}

// The second row throws an int, which carries no text, so a box must still open but with an empty
// message.
void FormsTest::ExceptionInHandlerIsShownAndPlayGoesOn_data() {
  QTest::addColumn<bool>("standard");
  QTest::addColumn<QString>("message");
  QTest::newRow("std::exception") << true << "Nie ma kulki";
  QTest::newRow("anything else") << false << "";
}

void FormsTest::ExceptionInHandlerIsShownAndPlayGoesOn() {
  QFETCH(bool, standard);
  QFETCH(QString, message);
  BoxCloser boxes;
  TForm form;
  auto* image = new TImage(&form);
  image->SetBounds(0, 0, 30, 30);
  form.Show();
  int calls = 0;
  // Fails on the first click and not on the second. Two calls with a single box show that the
  // exception was caught before it could pass through Qt's event loop, which does not support
  // that, and that the image still takes clicks.
  image->OnClick = [&](TObject*) {
    ++calls;
    if (calls == 1) {
      if (standard) throw std::runtime_error("Nie ma kulki");
      throw 7;
    }
  };
  ClickAt(*image);
  ClickAt(*image);
  QCOMPARE(calls, 2);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].title, QString::fromStdString(Application->Title));
  QCOMPARE(boxes.seen[0].text, message);
}

// Execute turns an exception from its entry into a message box and the status 1. The second call,
// with an entry that does nothing, must give 0, so an earlier failure does not stick to the
// application.
void FormsTest::FailedEntryIsShownAndReportsFailure() {
  BoxCloser boxes;
  QCOMPARE(Application->Execute([] { throw Exception("Brak pliku"); }), 1);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].text, QString("Brak pliku"));
  QCOMPARE(Application->Execute([] {}), 0);
}

void FormsTest::LabelSizesItselfToItsCaption() {
  TForm form;
  TLabel& label = *new TLabel(&form);
  label.SetBounds(170, 104, 12, 28);
  label.SetFontHeight(-16);
  label.SetCaption("0");
  // The font height is set before this, so the caption is the one thing that changes between the
  // two widths.
  const int narrow = label.BoundsRect().Width;
  label.SetCaption("1234");
  QVERIFY(label.BoundsRect().Width > narrow);
  // Measured in the label's own font: a narrower box would cut the caption off.
  QVERIFY(label.BoundsRect().Width >= MetricsOf(label).horizontalAdvance("1234"));
  // The place where the label is painted must follow its bounds, and the corner (170, 104) must
  // hold while the width changes, so the label grows to the right.
  QCOMPARE(PlaceIn(label, Widget(form)),
           QRect(170, 104, label.BoundsRect().Width, label.BoundsRect().Height));
  QCOMPARE(PlaceIn(label, Widget(form)).topLeft(), QPoint(170, 104));
}

// Auto-size goes off before the caption arrives, so a text too long for 44 pixels must change
// neither the painted place nor BoundsRect.
void FormsTest::FixedSizeLabelKeepsItsSize() {
  TForm form;
  TLabel& label = *new TLabel(&form);
  label.SetAutoSize(false);
  label.SetBounds(152, 54, 44, 23);
  label.SetCaption("Koniec gry teraz");
  QCOMPARE(PlaceIn(label, Widget(form)), QRect(152, 54, 44, 23));
  QCOMPARE(label.BoundsRect(), (TRect{152, 54, 44, 23}));
}

void FormsTest::AssignedPictureIsSharedNotCopied() {
  QPixmap ball(30, 30);
  ball.fill(Qt::blue);
  TImage source(nullptr);
  SetPicture(source, ball);
  TImage view(nullptr);
  view.AssignPicture(source);
  // Copies of a QPixmap share their pixels until one is changed, and cacheKey identifies those
  // pixels, so equal keys mean that nothing was copied.
  QCOMPARE(Picture(view).cacheKey(), Picture(source).cacheKey());
}

// A hint alone gives an empty tooltip, turning ShowHint on brings out the text already stored, and
// a later SetHint counts at once, with the form still on screen.
void FormsTest::HintIsTheTooltipOnlyWhileShowHintIsOn() {
  TForm form;
  TImage& view = *new TImage(&form);
  view.SetBounds(0, 0, 30, 30);
  form.Show();
  view.SetHint("6");
  QCOMPARE(TooltipAt(view), QString());
  view.SetShowHint(true);
  QCOMPARE(TooltipAt(view), QString("6"));
  view.SetHint("0");
  QCOMPARE(TooltipAt(view), QString("0"));
}

void FormsTest::SingleBorderFormKeepsItsSizeAndCentresOnTheDesktop() {
  TForm form;
  form.SetClientSize(407, 543);
  form.SetBorderStyle(TForm::bsSingle);
  form.SetPosition(TForm::poDesktopCenter);
  form.Show();
  const QWidget* window = Widget(form);
  // Equal minimum and maximum sizes are how Qt fixes a window's size. Both leave out the frame, so
  // they match the client size.
  QCOMPARE(window->minimumSize(), QSize(407, 543));
  QCOMPARE(window->maximumSize(), QSize(407, 543));
  const QRect screen = window->screen()->geometry();
  // It is the window with its frame that is centred. Odd sizes do not halve into whole pixels,
  // hence the tolerance of one.
  QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(qAbs(window->frameGeometry().center().y() - screen.center().y()) <= 1);
}

// Half of the spare space is rounded down: (1024 - 407) / 2 = 308.5 gives 308 and (768 - 543) / 2
// = 112.5 gives 112. The area's own corner is added to that.
void FormsTest::CentredWindowsStayOnTheScreen_data() {
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QPoint>("place");
  const QRect xga(0, 0, 1024, 768);
  const QSize window(407, 543);
  QTest::newRow("fits: centred") << xga << window << xga << QPoint(308, 112);
  // The area starts 30 pixels down, so y is 30 + (738 - 543) / 2 = 30 + 97 = 127.
  QTest::newRow("a panel at the top")
      << QRect(0, 30, 1024, 738) << window << QRect(0, 30, 1024, 738) << QPoint(308, 127);
  // x counts from the second screen's left edge: 1024 + (800 - 407) / 2 = 1024 + 196 = 1220.
  QTest::newRow("second screen") << QRect(1024, 0, 800, 600) << window << QRect(1024, 0, 800, 600)
                                 << QPoint(1220, 28);
  // The width would fit and centre at 138, but 543 is more than 384. One side that is too large
  // sends both coordinates to the corner, which keeps the top left of the window in reach.
  QTest::newRow("taller than the screen (scale 2): top left")
      << QRect(0, 0, 683, 384) << window << QRect(0, 0, 683, 384) << QPoint(0, 0);
  QTest::newRow("wider than the screen: top left")
      << QRect(0, 0, 400, 600) << window << QRect(0, 0, 400, 600) << QPoint(0, 0);
  // The corner meant is that of the given screen area, (1024, 30), not the desktop's origin.
  QTest::newRow("too large, on a second screen with a panel")
      << QRect(1024, 30, 683, 354) << window << QRect(1024, 30, 683, 354) << QPoint(1024, 30);
  QTest::newRow("larger both ways: top left on the screen")
      << QRect(0, 0, 300, 200) << window << QRect(0, 0, 300, 200) << QPoint(0, 0);
  // Centred on the small window, x would be 900 + (100 - 194) / 2 = 853, and the right edge 1047
  // would pass 1024, so x is pulled back to 1024 - 194 = 830. y is 600 - 26 = 574 and ends at 726,
  // within 768, so it stays.
  QTest::newRow("over a window at the screen's corner")
      << QRect(900, 600, 100, 100) << QSize(194, 152) << xga << QPoint(830, 574);
}

// CentredPlace works on plain rectangles, so screens that the test machine lacks can be checked
// without opening a window.
void FormsTest::CentredWindowsStayOnTheScreen() {
  QFETCH(QRect, area);
  QFETCH(QSize, frame);
  QFETCH(QRect, screen);
  QFETCH(QPoint, place);
  QCOMPARE(CentredPlace(area, frame, screen), place);
}

void FormsTest::TextsAreNeverReadAsMarkup() {
  // Holds whole tags, an unclosed one and a link, so a control that read it as markup would show
  // fewer characters than this.
  const QString markup = "<h1>BIG</h1> <b>Ola <a href=\"https://example.com\">x</a>";
  TForm form;
  TLabel& label = *new TLabel(&form);
  label.SetCaption(markup.toStdString());
  QVERIFY(ShownAsPlainText(label));
  QCOMPARE(TextShown(label), markup);
  // A tooltip is shown as rich text exactly when Qt takes it for markup.
  TImage& view = *new TImage(&form);
  view.SetBounds(0, 40, 30, 30);
  view.SetShowHint(true);
  form.Show();
  // The three hints are real markup, plain text, and a bracket that opens no tag. Comparing what
  // is left after Qt's own reading lets the tip be escaped or not, as long as the hint itself is
  // what appears.
  for (const QString& hint : {markup, QString("12"), QString("a < b")}) {
    view.SetHint(hint.toStdString());
    const QString tip = TooltipAt(view);
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
      shown.setHtml(tip);
    else
      shown.setPlainText(tip);
    QCOMPARE(shown.toPlainText(), hint);
  }
  BoxCloser boxes;
  // The text is pure ASCII, so its bytes are the same in Latin-1 and UTF-8 and the box must show
  // it unchanged.
  ShowMessageBox(markup.toLatin1().toStdString(), "TOP 10!");
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].format, Qt::PlainText);
  QCOMPARE(boxes.seen[0].text, markup);
}

// The limit counts bytes in the code page, not UTF-16 units or UTF-8 bytes, and holds for typing,
// pasting and SetText alike.
void FormsTest::EditTakesOnlyWhatFitsInTheCodePage() {
  TEdit field(nullptr);
  field.SetMaxAnsiBytes(5);
  QLineEdit& edit = *Widget(field);
  edit.show();
  QTest::keyClicks(&edit, "abcdefg");
  QCOMPARE(edit.text(), QString("abcde"));
  // Polish letters take one byte each; a character that the code page lacks becomes one '?'.
  edit.clear();
  // The five characters count 1 + 1 + 1 + 1 + 1 = 5 bytes, so the field is full and the y after
  // them is refused. The '?' matters for the count alone: the field keeps the characters as typed.
  TypeText(&edit, QString::fromUtf8("ąę日本x"));
  QCOMPARE(edit.text(), QString::fromUtf8("ąę日本x"));
  TypeText(&edit, "y");
  QCOMPARE(edit.text(), QString::fromUtf8("ąę日本x"));
  // Two bytes are used and three are free, so ćde goes in at the cursor and fgh is dropped; the b
  // after the cursor is not pushed out.
  edit.setText("ab");
  edit.setCursorPosition(1);
  edit.insert(QString::fromUtf8("ćdefgh"));  // a paste keeps its part that fits
  QCOMPARE(edit.text(), QString::fromUtf8("aćdeb"));
  // Four bytes are used, which leaves room for one more. The emoji is two UTF-16 units but counts
  // as one byte, so the first goes in and the second does not; cutting by units would split a
  // surrogate pair.
  edit.setText("abcd");
  edit.end(false);
  edit.insert(QString::fromUtf8("😀😀"));  // a character outside the basic plane is kept whole
  QCOMPARE(edit.text(), QString::fromUtf8("abcd😀"));
  QCOMPARE(field.Text(), std::string("abcd😀"));
  field.SetText("ćdefgh");  // as a paste into an empty field
  QCOMPARE(field.Text(), std::string("ćdefg"));
}

// An empty list of formats puts a QMimeData without content on the clipboard, and a paste from it
// must add nothing.
void FormsTest::MemoPasteTakesWhatTheClipboardHolds_data() {
  QTest::addColumn<QStringList>("formats");
  QTest::addColumn<QString>("pasted");
  // A clipboard that nobody holds offers no format at all (on X11 the system's clipboard does so).
  QTest::newRow("nothing") << QStringList() << QString();
  QTest::newRow("text") << QStringList{"text/plain"} << QString("Ala");
}

void FormsTest::MemoPasteTakesWhatTheClipboardHolds() {
  QFETCH(QStringList, formats);
  QFETCH(QString, pasted);
  TForm form;
  auto* memo = new TMemo(&form);
  memo->SetBounds(0, 0, 200, 100);
  memo->SetText("abc");
  form.Show();
  QPlainTextEdit* editor = Editor(*memo);
  editor->setFocus();
  // A click near the top left puts the caret before the first character, so the paste and the x
  // land ahead of abc: the text row ends as "Alaxabc", the empty one as "xabc".
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, {2, 2});
  auto* data = new QMimeData;
  for (const QString& format : formats) data->setData(format, pasted.toUtf8());
  // The clipboard takes ownership of data, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(data);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_X);  // and the memo still takes what is typed
  QCOMPARE(QString::fromStdString(memo->Text()), pasted + "xabc");
}

void FormsTest::IdentityNamesTheMenuEntryAndTheIcon() {
  // The folder and the icon in it are removed when the test ends.
  QTemporaryDir folder;
  QPixmap picture(16, 16);
  picture.fill(Qt::darkCyan);
  const QString file = folder.filePath("icon.png");
  QVERIFY(picture.save(file));
  // The icon name is one that themes do not have, so the picture has to come from the file. The
  // identity is set before the form is made and stays set for the tests that follow.
  Application->SetIdentity("com.example.Test", "no-such-icon-in-any-theme", file.toStdString());
  QCOMPARE(QGuiApplication::desktopFileName(), QString("com.example.Test"));
  TForm form;
  QVERIFY(!Widget(form)->windowIcon().pixmap(16, 16).isNull());
}

void FormsTest::MessageBoxWaitsButLeavesOtherWindowsUsable() {
  TForm form;
  auto* image = new TImage(&form);
  image->SetBounds(0, 0, 30, 30);
  form.Show();
  Clicks spy;
  image->OnClick = spy.Handler();
  BoxCloser boxes;
  // Runs while ShowMessageBox has yet to return. A click counted here shows that the box holds up
  // its caller without blocking the form, as an application-modal box would.
  boxes.whileOpen = [&](QMessageBox&) { ClickAt(*image); };
  QVERIFY(ShowMessageBox("1. Ala -> 240\n", "TOP 10!") == TBoxResult::Ok);
  QCOMPARE(spy.count(), 1);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].title, QString("TOP 10!"));
  QCOMPARE(boxes.seen[0].text, QString("1. Ala -> 240\n"));
}

void FormsTest::LaterFormsAreMadeOnceTheMainFormIsShown() {
  TForm* main = nullptr;
  TForm* later = nullptr;
  Application->CreateForm(&main);
  Application->CreateForm(&later);
  // The second CreateForm leaves its pointer null; the form is made once Run is going.
  QCOMPARE(later, nullptr);
  bool mainShownFirst = false;
  QTimer poll;
  // Does nothing until the later form exists, then notes which forms are showing and ends the
  // loop. Without that form nothing here would stop Run, so the test would hang rather than pass.
  connect(&poll, &QTimer::timeout, [&] {
    if (later == nullptr) return;
    // The later form must be made but not shown: showing it is left to the program.
    mainShownFirst = main->Showing() && !later->Showing();
    Application->Terminate();
  });
  poll.start(5);
  QCOMPARE(Application->Run(), 0);
  QVERIFY(later != nullptr);
  QVERIFY(mainShownFirst);
  // Both forms are still there after Run returns, and the test deletes them through the pointers
  // that CreateForm filled.
  delete later;
  delete main;
}

void FormsTest::FailureToMakeALaterFormEndsTheProgram() {
  BoxCloser boxes;
  TForm* main = nullptr;
  FailingForm* later = nullptr;
  // The lambda drops Run's result, so the status 1 is Execute's own answer to the exception from
  // the form's constructor.
  const int status = Application->Execute([&] {
    Application->CreateForm(&main);
    Application->CreateForm(&later);
    Application->Run();
  });
  QCOMPARE(status, 1);
  QCOMPARE(later, nullptr);
  QCOMPARE(boxes.seen.size(), std::size_t{1});
  QCOMPARE(boxes.seen[0].text, QString::fromUtf8("Brak pamięci"));
  delete main;
}

// Mixes controls that carry meaning with ones that do not, then compares the whole list, so an
// extra child fails the test as surely as a missing one.
void FormsTest::ScreenReadersHearOnlyControlsThatMeanSomething() {
  TForm form;
  form.SetCaption("Gra");
  auto* source = new TImage(&form);  // a picture kept only to be copied
  source->SetVisible(false);
  new TShape(&form);
  new TPanel(&form);
  auto* logo = new TImage(&form);
  logo->SetAccessibleName("Wydawca");
  // It has no accessible name. The click handler makes it a button, and its name is joined from
  // the captions whose buddy it is, in the order they were made: "Nowa" and "gra" give "Nowa gra".
  auto* icon = new TImage(&form);
  icon->OnClick = [](TObject*) {};
  std::vector<TLabel*> captions;
  for (const char* text : {"Nowa", "gra"}) {
    captions.push_back(new TLabel(&form));
    captions.back()->SetCaption(text);
    captions.back()->SetBuddy(icon);
  }
  auto* covered = new TLabel(&form);
  covered->SetCaption("Nowa");
  covered->SetAccessibleHidden(true);
  // The name is what makes this panel a grouping; the nameless panel above is left out of the
  // list.
  auto* board = new TPanel(&form);
  board->SetAccessibleName("Plansza");
  new TShape(board);
  auto* ball = new TImage(board);
  ball->SetAccessibleName("kulka");
  ball->OnClick = [](TObject*) {};
  auto* prompt = new TLabel(&form);
  prompt->SetCaption("Imię:");
  auto* edit = new TEdit(&form);
  prompt->SetBuddy(edit);

  QAccessibleInterface* window = Face(Widget(form));
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), QString("Gra"));
  QCOMPARE(window->parent()->role(), QAccessible::Application);
  // The order is that of creation. The edit takes its name from the prompt, its buddy label, which
  // is still listed as a text of its own, unlike the captions of the button.
  QCOMPARE(Heard(window),
           QStringList({Role(QAccessible::Graphic, "Wydawca"), Role(QAccessible::Button, "Nowa gra"),
                        Role(QAccessible::Grouping, "Plansza"), Role(QAccessible::StaticText, "Imię:"),
                        Role(QAccessible::EditableText, "Imię:")}));
  QCOMPARE(Heard(Face(Widget(*board))), QStringList{Role(QAccessible::Button, "kulka")});
  const TLabel* caption = captions.front();  // the first of the icon's captions
  QCOMPARE(caption->Buddy(), icon);
  // Three reasons to be left out: not visible, hidden from readers by request, and already part of
  // a button's name. Such a control is no child of the window.
  for (const TControl* left : std::initializer_list<const TControl*>{source, covered, caption})
    QCOMPARE(window->indexOfChild(AccessibleOf(*left)), -1);
  QVERIFY(AccessibleOf(*icon)->relations().isEmpty());  // its captions are part of it
  // The link between prompt and edit is checked from both ends: the edit must name its label, and
  // the label the edit it describes.
  const auto labelled = Face(Widget(*edit))->relations(QAccessible::Label);
  QCOMPARE(labelled.size(), 1);
  QCOMPARE(labelled[0].first, AccessibleOf(*prompt));
  const auto labels = AccessibleOf(*prompt)->relations(QAccessible::Labelled);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0].first->object(), Widget(*edit));
  // The same interface must report the new role, so the role has to follow the border style and
  // not be fixed when the interface is made.
  form.SetBorderStyle(TForm::bsDialog);
  QCOMPARE(window->role(), QAccessible::Dialog);
}

void FormsTest::PressActionClicksOnceTheReaderIsAnswered() {
  TForm form;
  auto* image = new TImage(&form);
  auto* label = new TLabel(&form);
  // Side by side: a press acts only where a click would reach the control.
  image->SetBounds(0, 0, 30, 30);
  label->SetBounds(40, 0, 30, 20);
  for (const TControl* control : std::initializer_list<const TControl*>{image, label})
    QCOMPARE(AccessibleOf(*control)->actionInterface()->actionNames(), QStringList());  // no handler yet
  Clicks imageClicks;
  Clicks labelClicks;
  image->OnClick = imageClicks.Handler();
  label->OnClick = labelClicks.Handler();
  // doAction must return before the handler runs, so the count is still 0 right after it.
  // QTRY_COMPARE then runs the event loop until the click arrives or its time is up.
  for (auto [control, clicks] :
       {std::pair<const TControl*, Clicks*>{image, &imageClicks}, {label, &labelClicks}}) {
    QAccessibleActionInterface* actions = AccessibleOf(*control)->actionInterface();
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks->count(), 0);  // a handler that opens a window must not keep the reader waiting
    QTRY_COMPARE(clicks->count(), 1);
  }
}

// A press does what a click at the control's place would do: nothing where another control covers it
// or it is hidden, the click where only its own caption lies over it.
void FormsTest::PressActsOnlyWhereAClickWouldReach() {
  TForm form;
  auto* ball = new TImage(&form);
  ball->SetBounds(0, 0, 30, 30);
  Clicks clicks;
  ball->OnClick = clicks.Handler();
  auto* ring = new TShape(&form);  // lets the mouse through
  ring->SetHitTest(false);
  ring->SetBounds(0, 0, 30, 30);
  auto* caption = new TLabel(&form);
  caption->SetBuddy(ball);
  caption->SetBounds(5, 5, 20, 20);
  // The ring and the caption both lie over the ball, yet the press is offered: the ring has no hit
  // test and the caption belongs to the ball.
  QAccessibleActionInterface* actions = AccessibleOf(*ball)->actionInterface();
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  auto* memo = new TMemo(&form);
  // Covers (10, 10) to (49, 49), which includes the ball's centre (15, 15), so a click there would
  // reach the memo.
  memo->SetBounds(10, 10, 40, 40);
  QCOMPARE(actions->actionNames(), QStringList());
  // Asked for although it is not offered. A click wrongly queued here, or by the press on the
  // hidden ball below, would show in the final count.
  actions->doAction(QAccessibleActionInterface::pressAction());
  memo->SetVisible(false);
  QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  ball->SetVisible(false);
  QCOMPARE(actions->actionNames(), QStringList());
  // A hidden ball must not be offered as a place for the focus either; the state changes back as
  // soon as it is visible.
  QVERIFY(!AccessibleOf(*ball)->state().focusable);
  actions->doAction(QAccessibleActionInterface::pressAction());
  ball->SetVisible(true);
  QVERIFY(AccessibleOf(*ball)->state().focusable);
  actions->doAction(QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(clicks.count(), 1);
  // Lets clicks that are still queued arrive, since QTRY_COMPARE stops at the first moment the
  // count is 1.
  QCoreApplication::processEvents();
  QCOMPARE(clicks.count(), 1);  // only the last press, on the ball in sight
}

// Labels, image views and shapes are painted by their container: the window holds widgets only for the
// windowed controls, and screen readers get the painted ones as nodes of their own, with ids, under their
// container's node.
void FormsTest::PaintedControlsHaveNoWidgetButANodeOfTheirOwn() {
  TForm form;
  auto* board = new TPanel(&form);
  board->SetAccessibleName("Plansza");
  auto* label = new TLabel(&form);
  label->SetCaption("Punkty");
  auto* command = new TImage(&form);
  command->SetAccessibleName("Nowa gra");
  command->OnClick = [](TObject*) {};
  auto* backing = new TShape(&form);
  auto* ball = new TImage(board);
  ball->SetAccessibleName("kulka");
  ball->OnClick = [](TObject*) {};
  auto* ring = new TShape(board);
  ring->SetHitTest(false);

  for (const TControl* painted : std::initializer_list<const TControl*>{label, command, backing, ball, ring})
    QCOMPARE(Widget(*painted), nullptr);
  // findChildren searches the whole tree under the window, so a single entry, the board's widget,
  // rules out widgets for controls on the board as well.
  QCOMPARE(Widget(form)->findChildren<QWidget*>(), QList<QWidget*>{Widget(*board)});
  // The two shapes are left out here, as shapes without a meaning are not listed for screen
  // readers.
  const std::initializer_list<std::pair<TControl*, TControl*>> nodes{
      {label, &form}, {command, &form}, {ball, board}};
  for (const auto& [painted, container] : nodes) {
    QAccessibleInterface* node = AccessibleOf(*painted);
    QVERIFY(node != nullptr);
    // With no QObject behind it, the node cannot be reached through Face; AccessibleOf finds it,
    // and its id has to be non-zero to be valid.
    QCOMPARE(node->object(), nullptr);
    QVERIFY(QAccessible::uniqueId(node) != 0);
    QAccessibleInterface* up = Face(Widget(*container));
    // The links must agree in both directions, or a reader that goes up from a node could not find
    // its way back down to it.
    QCOMPARE(node->parent(), up);
    QVERIFY(up->indexOfChild(node) >= 0);
    QCOMPARE(up->child(up->indexOfChild(node)), node);
  }
}

int main(int argc, char* argv[]) {
  // Comes before the first control, since Qt needs its application object before a widget is made,
  // and outlives the whole run.
  TApplication application(argc, argv);
  Application->Initialize();
  // The exception test compares a box's title with this value, so it is set before the tests
  // start.
  Application->Title = "Zelbrin";
  FormsTest test;
  // qExec returns the number of failed tests, so the exit code is 0 when they pass.
  return QTest::qExec(&test, argc, argv);
}

#include "FormsTest.moc"
