// The project's own forms, generated at build time and compiled against the null front end (layer/null),
// whose controls keep what they are given: what setupUi makes of them, and that moving a control in the
// form moves it in the generated code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Layout.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

namespace {

// Searches depth first: each child is compared before its own descendants, and the parent passed
// in is not compared at all. With two controls of one name the first in that order wins; null
// means no match at any depth.
TControl* Find(const TControl& parent, const std::string& name) {
  for (TControl* child : parent.Children()) {
    if (child->Name() == name) return child;
    if (TControl* found = Find(*child, name)) return found;
  }
  return nullptr;
}

TEST(ProjectFormsTest, TheMainWindowIsMadeAsDesigned) {
  TForm form;
  Ui::TForm1 ui;
  // Has to run before any ui member is read, since it is what creates the controls and fills those
  // pointers.
  ui.setupUi(&form);
  EXPECT_EQ(form.Name(), "TForm1");
  EXPECT_EQ(form.Caption(), "Zelbrin");
  // The rect starts at 0, 0 because the generator passes on only the width and height of the
  // form's own geometry, through SetClientSize.
  EXPECT_EQ(form.BoundsRect(), (TRect{0, 0, 407, 543}));
  EXPECT_EQ(form.BorderStyle(), TForm::bsSingle);
  EXPECT_EQ(form.Position(), TForm::poDesktopCenter);
  EXPECT_EQ(form.Color(), RGBColor(215, 228, 242));
  EXPECT_EQ(form.FontName(), "Segoe Print");
  EXPECT_EQ(ui.Label1->Caption(), "Twój wynik:");
  EXPECT_TRUE(ui.Label1->FontBold());
  EXPECT_EQ(ui.Label1->FontHeight(), -16);
  EXPECT_EQ(ui.Label7->Buddy(), ui.k5);
  EXPECT_FALSE(ui.Label10->AutoSize());
  EXPECT_TRUE(ui.Label5->AccessibleHidden());
  EXPECT_EQ(ui.Shape1->PenStyle(), TShape::psClear);
  EXPECT_EQ(ui.Panel2->BorderStyle(), TPanel::bsSingle);
  EXPECT_EQ(ui.Panel2->AccessibleName(), "Plansza");
  EXPECT_EQ(ui.Image1->PictureFile(), "pictures/logo.jpg");
  EXPECT_FALSE(ui.k4->Visible());
  // The instructions and their OK button are the board's, not the form's.
  EXPECT_EQ(ui.Memo1->Parent(), ui.Panel2);
  EXPECT_EQ(ui.OK->Parent(), ui.Panel2);
  EXPECT_FALSE(ui.Memo1->Enabled());
  // Searching backwards from position 0 can match only at 0, so this checks how the text begins.
  EXPECT_EQ(
      ui.Memo1->Text().rfind("Kliknij w grupę dwóch lub więcej kolorowych kulek, \naby je zaznaczyć. \n", 0),
      0u);
  EXPECT_TRUE(ui.Memo1->Text().ends_with("znajdziesz się na \nszczycie tabeli TOP 10!")) << ui.Memo1->Text();
  // Reaches Memo1 by descending through Panel2, which shows that the name and the nesting agree
  // with the pointer in ui.
  EXPECT_EQ(Find(form, "Memo1"), ui.Memo1);
}

TEST(ProjectFormsTest, TheDialogIsMadeAsDesigned) {
  TForm form;
  Ui::TForm2 ui;
  ui.setupUi(&form);
  EXPECT_EQ(form.Caption(), "Orbanel");
  EXPECT_EQ(form.BoundsRect(), (TRect{0, 0, 194, 152}));
  EXPECT_EQ(form.BorderStyle(), TForm::bsDialog);
  EXPECT_EQ(form.Position(), TForm::poMainFormCenter);
  EXPECT_EQ(ui.Label3->Caption(), "Podaj swoje Imię:");
  EXPECT_EQ(ui.Label3->Buddy(), ui.Edit1);
  // The numbers are left, top, width and height: 21 is less than the top, 84, so it cannot be a
  // bottom edge.
  EXPECT_EQ(ui.Edit1->BoundsRect(), (TRect{9, 84, 177, 21}));
  EXPECT_EQ(ui.Edit1->Parent(), &form);
  // Compares pointers in sequence, so the same controls in another order would fail.
  EXPECT_EQ(form.TabOrder(), (std::vector<TControl*>{ui.Edit1, ui.Button1, ui.Button2}));
}

// Reads in binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// string, which the caller's search for the label's place then rejects.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Shifts the label by 4 right and 4 up, 48, 104 to 52, 100, at the same size, and expects exactly
// one generated line to differ.
TEST(ProjectFormsTest, MovingALabelInTheFormMovesItInTheCode) {
  const std::string form = ReadFile(PROJECT_FORMS_DIR "/Unit1.ui");
  const std::string place = R"(<rect><x>48</x><y>104</y><width>98</width><height>28</height></rect>)";
  // Must stop the test here, because replace would throw if given npos as its position.
  ASSERT_NE(form.find(place), std::string::npos) << "Label1's place in Unit1.ui";
  std::string moved = form;
  moved.replace(moved.find(place), place.size(),
                "<rect><x>52</x><y>100</y><width>98</width><height>28</height></rect>");

  std::istringstream before(uigen::GenerateLayout(form, "Unit1.ui"));
  std::istringstream after(uigen::GenerateLayout(moved, "Unit1.ui"));
  std::vector<std::pair<std::string, std::string>> changed;
  // Pairs lines by position, so a line added in the middle would shift the rest and show up as
  // many changes.
  for (std::string a, b; std::getline(before, a) && std::getline(after, b);) {
    if (a != b) changed.emplace_back(a, b);
  }
  // Fatal because changed[0] is read next.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, "    Label1->SetBounds(48, 104, 98, 28);");
  EXPECT_EQ(changed[0].second, "    Label1->SetBounds(52, 100, 98, 28);");
}

}  // namespace
