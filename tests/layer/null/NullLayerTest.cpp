// What the null front end adds for tests and tools: the modal hook and the owner disabled meanwhile,
// controls released during their own event, the panel that takes the clicks its controls leave, the
// session in place of the message loop, and the records of message boxes and the shell.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Application.h"
#include "CaseName.h"
#include "DialogRecord.h"
#include "Dialogs.h"
#include "Driving.h"
#include "Form.h"
#include "Guarded.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

namespace {

class NullLayer : public testing::Test {
 protected:
  void TearDown() override {
    SetModalHook(nullptr);
    ClearDialogRecord();
  }

  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  TApplication application_{argc_, argv_};
};

TEST_F(NullLayer, ModalFormRunsTheHookWithItsOwnerDisabled) {
  TForm owner;
  owner.Show();
  TForm dialog(&owner);
  bool ownerEnabled = true;
  TForm* hooked = nullptr;
  int closes = 0;
  dialog.OnClose = [&closes](TObject*) { ++closes; };
  SetModalHook([&](TForm& form) {
    hooked = &form;
    ownerEnabled = owner.Enabled();
    EXPECT_EQ(ClickAt(owner, 1, 1), nullptr);  // the mouse cannot reach a disabled form
    form.Close();
  });
  dialog.ShowModal();
  EXPECT_EQ(hooked, &dialog);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(owner.Enabled());
  EXPECT_FALSE(dialog.Showing());
  EXPECT_EQ(closes, 1);
}

TEST_F(NullLayer, ModalFormLeftOpenIsClosedAndReported) {
  TForm owner;
  TForm dialog(&owner);
  dialog.SetCaption("Orbanel");
  SetModalHook([](TForm&) {});
  EXPECT_THROW(dialog.ShowModal(), std::logic_error);
  EXPECT_FALSE(dialog.Showing());
  EXPECT_TRUE(owner.Enabled());
}

// A view freed by its own click handler would crash the handler's caller: it goes once the event is over.
TEST_F(NullLayer, ReleasedControlIsFreedAfterItsEvent) {
  TForm form;
  form.SetClientSize(100, 100);
  auto* image = new TImage(&form);
  image->SetBounds(10, 10, 20, 20);
  bool stillThere = false;
  image->OnClick = [&](TObject*) {
    image->Release();
    stillThere = form.Children().size() == 1 && !image->Visible();
  };
  EXPECT_EQ(ClickAt(form, 15, 15), image);
  EXPECT_TRUE(stillThere);
  EXPECT_TRUE(form.Children().empty());
}

struct PanelClickCase {
  const char* name;
  int x;
  int y;
  int reached;  // 0 none, 1 the image inside the panel, 2 the panel (which has no handler)
};
void PrintTo(const PanelClickCase& c, std::ostream* out) { *out << c.name; }

class PanelClick : public NullLayer, public testing::WithParamInterface<PanelClickCase> {};

// A ball under the instructions: the memo over it takes the click, although it has no handler.
TEST_P(PanelClick, ContainersTakeTheClicksTheirControlsLeave) {
  TForm form;
  form.SetClientSize(200, 200);
  auto* lower = new TImage(&form);
  lower->SetBounds(0, 0, 200, 200);
  int lowerClicks = 0;
  lower->OnClick = [&lowerClicks](TObject*) { ++lowerClicks; };
  auto* panel = new TPanel(&form);
  panel->SetBounds(50, 50, 100, 100);
  auto* inner = new TImage(panel);
  inner->SetBounds(10, 10, 20, 20);
  inner->OnClick = [](TObject*) {};
  const TControl* expected = GetParam().reached == 1   ? static_cast<TControl*>(inner)
                             : GetParam().reached == 2 ? static_cast<TControl*>(panel)
                                                       : lower;
  EXPECT_EQ(ClickAt(form, GetParam().x, GetParam().y), expected);
  EXPECT_EQ(lowerClicks, expected == lower ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(NullLayer, PanelClick,
                         testing::Values(PanelClickCase{"ImageInsideThePanel", 65, 65, 1},
                                         PanelClickCase{"PanelWithoutAHandler", 120, 120, 2},
                                         PanelClickCase{"OutsideThePanel", 20, 20, 0}),
                         CaseName());

TEST_F(NullLayer, LabelSizesToItsCaptionOnlyWithAutoSize) {
  TForm form;
  TLabel autoSized(&form);
  autoSized.SetBounds(5, 6, 100, 50);
  autoSized.SetCaption("Wynik ż");  // seven characters, eight bytes
  EXPECT_EQ(autoSized.BoundsRect(), (TRect{5, 6, 7 * kCharWidth, kLineHeight}));
  TLabel fixed(&form);
  fixed.SetAutoSize(false);
  fixed.SetBounds(5, 6, 100, 50);
  fixed.SetCaption("Wynik");
  EXPECT_EQ(fixed.BoundsRect(), (TRect{5, 6, 100, 50}));
}

TEST_F(NullLayer, RunShowsTheMainFormRunsTheSessionAndReturnsItsStatus) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  ASSERT_EQ(Application->MainForm(), main);
  bool shown = false;
  SetSession([&] {
    shown = main->Showing();
    Quit(3);
  });
  EXPECT_EQ(Application->Run(), 3);
  EXPECT_TRUE(shown);
}

TEST_F(NullLayer, ExceptionsOfHandlersAndBoxesAreRecorded) {
  Application->Title = "Zelbrin";
  TForm form;
  TLabel label(&form);
  label.OnClick = [](TObject*) { throw std::runtime_error("no disk"); };
  label.Click();
  OpenAddress("https://www.example.com");
  ASSERT_EQ(ShownBoxes().size(), 1U);
  EXPECT_EQ(ShownBoxes()[0].text, "no disk");
  EXPECT_EQ(ShownBoxes()[0].caption, "Zelbrin");
  EXPECT_EQ(OpenedFiles(), std::vector<std::string>{"https://www.example.com"});
}

// An exception's text and the title are UTF-8; the box shows them in the code page, as an error.
TEST_F(NullLayer, AnEscapedExceptionShowsInAnErrorBoxInTheCodePage) {
  Application->Title = "Zelbrin \u2013 b\u0142\u0105d";
  TForm form;
  TLabel label(&form);
  label.OnClick = [](TObject*) { throw Exception("Brak miejsca: \u0141\u00f3d\u017a \u2192 \U0001F600"); };
  label.Click();
  ShowMessageBox("1. Ala -> 240\n", "TOP 10!");
  ASSERT_EQ(ShownBoxes().size(), 2U);
  EXPECT_EQ(ShownBoxes()[0].text, "Brak miejsca: \xA3\xF3\x64\x9F ? ?");
  EXPECT_EQ(ShownBoxes()[0].caption, "Zelbrin \x96 b\xB3\xB9\x64");
  EXPECT_EQ(ShownBoxes()[0].kind, TBoxKind::kError);
  EXPECT_EQ(ShownBoxes()[1].kind, TBoxKind::kMessage);
}

TEST_F(NullLayer, EditKeepsWhatFitsTheAnsiLimit) {
  TForm form;
  TEdit edit(&form);
  edit.SetMaxAnsiBytes(4);
  edit.SetText("Łucja");  // one byte each in Windows-1250
  EXPECT_EQ(edit.Text(), "Łucj");
}

}  // namespace
