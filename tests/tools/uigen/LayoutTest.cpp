// The generator's output for small forms, and the faults it reports with their file and line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Layout.h"
#include "Xml.h"

namespace {

using uigen::GenerateLayout;
using uigen::InputError;

// Nesting, texts to escape, an enum, colours, a font given in part and one left to the form, a buddy
// named before its control exists, and a tab order.
constexpr const char* kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- made by hand -->
<ui version="4.0">
 <class>TForm9</class>
 <widget class="TForm" name="TForm9">
  <property name="geometry"><rect><x>5</x><y>6</y><width>200</width><height>150</height></rect></property>
  <property name="windowTitle"><string notr="true">Zapis "gry" &amp; \</string></property>
  <property name="BorderStyle"><enum>TForm::bsDialog</enum></property>
  <property name="Color"><color alpha="255"><red>215</red><green>228</green><blue>242</blue></color></property>
  <property name="font"><font><family>Tahoma</family></font></property>
  <property name="FontHeight"><number>-11</number></property>
  <widget class="TLabel" name="Label1">
   <property name="buddy"><cstring>Edit1</cstring></property>
   <property name="geometry"><rect><x>8</x><y>34</y><width>68</width><height>19</height></rect></property>
   <property name="font"><font><bold>true</bold></font></property>
   <property name="Caption"><string>Imię1 &#x105;&#322;</string></property>
  </widget>
  <widget class="TPanel" name="Panel1">
   <property name="geometry"><rect><x>0</x><y>60</y><width>200</width><height>50</height></rect></property>
   <property name="BorderStyle"><enum>TPanel::bsSingle</enum></property>
   <widget class="TEdit" name="Edit1">
    <property name="geometry"><rect><x>9</x><y>4</y><width>177</width><height>21</height></rect></property>
   </widget>
   <widget class="TButton" name="Button1">
    <property name="geometry"><rect><x>8</x><y>25</y><width>75</width><height>25</height></rect></property>
    <property name="Caption"><string>Zapisz</string></property>
   </widget>
  </widget>
  <widget class="TButton" name="Button2">
   <property name="geometry"><rect><x>111</x><y>119</y><width>75</width><height>25</height></rect></property>
   <property name="visible"><bool>false</bool></property>
   <property name="Caption"><string>Anuluj</string></property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>TForm</class><extends>QWidget</extends><header>Form.h</header><container>1</container></customwidget>
  <customwidget><class>TLabel</class><extends>QLabel</extends><header>Label.h</header></customwidget>
  <customwidget><class>TPanel</class><extends>QFrame</extends><header>Shapes.h</header></customwidget>
  <customwidget><class>TEdit</class><extends>QLineEdit</extends><header>StdCtrls.h</header></customwidget>
  <customwidget><class>TButton</class><extends>QPushButton</extends><header>StdCtrls.h</header></customwidget>
 </customwidgets>
 <resources/>
 <tabstops><tabstop>Edit1</tabstop><tabstop>Button1</tabstop><tabstop>Button2</tabstop></tabstops>
</ui>
)";

TEST(LayoutTest, MakesEveryControlInItsParentWithItsProperties) {
  EXPECT_EQ(GenerateLayout(kForm, "forms/Unit9.ui"),
            R"(// Generated from Unit9.ui by zelbrin_uigen; do not edit.
#pragma once

#include "Form.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

class Ui_TForm9 {
 public:
  TLabel* Label1;
  TPanel* Panel1;
  TEdit* Edit1;
  TButton* Button1;
  TButton* Button2;

  void setupUi(TForm* TForm9) {
    TForm9->SetName("TForm9");
    TForm9->SetClientSize(200, 150);
    TForm9->SetCaption("Zapis \"gry\" & \\");
    TForm9->SetBorderStyle(TForm::bsDialog);
    TForm9->SetColor(RGBColor(215, 228, 242));
    TForm9->SetFontName("Tahoma");
    TForm9->SetFontHeight(-11);
    Label1 = new TLabel(TForm9);
    Label1->SetName("Label1");
    Label1->SetBounds(8, 34, 68, 19);
    Label1->SetFontBold(true);
    Label1->SetCaption("Imi\304\2311 \304\205\305\202");
    Panel1 = new TPanel(TForm9);
    Panel1->SetName("Panel1");
    Panel1->SetBounds(0, 60, 200, 50);
    Panel1->SetBorderStyle(TPanel::bsSingle);
    Edit1 = new TEdit(Panel1);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(9, 4, 177, 21);
    Button1 = new TButton(Panel1);
    Button1->SetName("Button1");
    Button1->SetBounds(8, 25, 75, 25);
    Button1->SetCaption("Zapisz");
    Button2 = new TButton(TForm9);
    Button2->SetName("Button2");
    Button2->SetBounds(111, 119, 75, 25);
    Button2->SetVisible(false);
    Button2->SetCaption("Anuluj");
    Label1->SetBuddy(Edit1);
    TForm9->SetTabOrder({Edit1, Button1, Button2});
  }
};

namespace Ui {
class TForm9 : public Ui_TForm9 {};
}  // namespace Ui
)");
}

TEST(LayoutTest, EscapesEveryByteThatIsNotPlainPrintableAscii) {
  const struct {
    const char* text;
    const char* literal;
  } cases[] = {
      {"Twój wynik:", R"("Tw\303\263j wynik:")"},
      {"ę1", R"("\304\2311")"},  // a digit after an escape stays a digit of its own
      {"a\"b\\c", R"("a\"b\\c")"},
      {"tab\there\x7f", R"("tab\011here\177")"},
      {"two\nlines\n", "\"two\\n\"\n        \"lines\\n\""},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(uigen::CppString(c.text), c.literal) << c.text;
}

TEST(LayoutTest, ReadsEntitiesCommentsAndLineEnds) {
  const uigen::XmlElement root = uigen::ParseXml(
      "<?xml version=\"1.0\"?>\r\n<!-- <not/> -->\r\n<a k='&lt;&quot;'>&amp;&lt;&gt;&quot;&apos;&#65;&#x142;"
      "<!-- skipped --><?pi skipped?>\r\n<![CDATA[<&>]]><b/></a>",
      "t.xml");
  EXPECT_EQ(root.name, "a");
  EXPECT_EQ(root.line, 3);
  EXPECT_EQ(*root.Attribute("k"), "<\"");
  EXPECT_EQ(root.text, "&<>\"'A\xc5\x82\n<&>");
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].line, 4);
}

// Each case replaces one line of kForm (the line holding `find`); the error must name that line.
struct FaultCase {
  const char* find;
  const char* replacement;
  const char* message;
};

std::string WithLineReplaced(const std::string& form, const std::string& find, const std::string& replacement,
                             int& line) {
  const std::size_t at = form.find(find);
  const std::size_t start = form.rfind('\n', at) + 1;
  const std::size_t end = form.find('\n', at);
  line = 1 + static_cast<int>(std::count(form.begin(), form.begin() + static_cast<long>(start), '\n'));
  return form.substr(0, start) + replacement + form.substr(end);
}

TEST(LayoutTest, RefusesWhatTheWin32BuildCannotHonourWithFileAndLine) {
  const FaultCase cases[] = {
      {"name=\"visible\"", R"(<property name="toolTipDuration"><number>3</number></property>)",
       "unknown property toolTipDuration of TButton Button2"},
      {"name=\"visible\"", R"(<property name="PictureFile"><string>pictures/k.bmp</string></property>)",
       "property PictureFile is not supported on TButton"},
      {"name=\"visible\"", R"(<property name="visible"><string>false</string></property>)",
       "property visible takes a <bool>"},
      {"<font><bold>", R"(<property name="font"><font><pointsize>9</pointsize></font></property>)",
       "font <pointsize> is not supported"},
      {"TForm::bsDialog", R"(<property name="BorderStyle"><enum>bsDialog); x(</enum></property>)",
       "bad enum value"},
      {"<cstring>Edit1", R"(<property name="buddy"><cstring>Edit7</cstring></property>)",
       "no control named 'Edit7'"},
      {"class=\"TEdit\"", R"(<widget class="QLineEdit" name="Edit1">)", "unknown widget class QLineEdit"},
      {"class=\"TButton\" name=\"Button1\"", R"(<widget class="TButton" name="Edit1">)",
       "the name 'Edit1' is given twice"},
      {"<resources/>", "<connections><connection/></connections>", "<connections> are not supported"},
      {"<red>215",
       R"(<property name="Color"><color><red>256</red><green>0</green><blue>0</blue></color></property>)",
       "red out of 0..255"},
      {"<width>200</width><height>150",
       R"(<property name="geometry"><rect><x>5</x><y>6</y></rect></property>)", "<width> expected in <rect>"},
      // Malformed XML.
      {"<class>TForm9", "<class>TForm9</klass>", "</klass> closes <class>"},
      {"<class>TForm9", "<class>TForm9 &nbsp;</class>", "unknown entity &nbsp;"},
      {"<class>TForm9", "<class a=b>TForm9</class>", "quoted value expected for attribute a"},
      {"<class>TForm9", "<class a='1' a='2'>TForm9</class>", "attribute a given twice"},
      {"<class>TForm9", "<class>TForm9</class><!-- never closed", "unterminated comment"},
  };
  for (const FaultCase& c : cases) {
    int line = 0;
    const std::string form = WithLineReplaced(kForm, c.find, c.replacement, line);
    try {
      GenerateLayout(form, "forms/Unit9.ui");
      ADD_FAILURE() << "accepted: " << c.replacement;
    } catch (const InputError& error) {
      EXPECT_EQ(error.Line(), line) << error.what();
      const std::string what = error.what();
      EXPECT_EQ(what.rfind("forms/Unit9.ui:" + std::to_string(line) + ": error: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST(LayoutTest, AnElementLeftOpenIsReportedAtItsStart) {
  const std::string form = kForm;
  const std::string cut = form.substr(0, form.find(" <customwidgets>"));  // <ui> stays open
  try {
    GenerateLayout(cut, "Unit9.ui");
    ADD_FAILURE() << "accepted a cut form";
  } catch (const InputError& error) {
    EXPECT_EQ(error.Line(), 3) << error.what();  // <ui>, the outermost open element
  }
}

TEST(LayoutTest, TheProgramFailsWithTheMessageAndWritesNoHeader) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "zelbrin-uigen-program";
  std::filesystem::create_directories(folder);
  int line = 0;
  std::ofstream(folder / "Bad.ui") << WithLineReplaced(
      kForm, "name=\"visible\"", R"(<property name="styleSheet"><string>x</string></property>)", line);
  std::ofstream(folder / "Good.ui") << kForm;
  std::filesystem::remove(folder / "ui_Bad.h");
  const std::string program = UIGEN_PROGRAM;
  const auto run = [&](const std::string& name) {
    return std::system((program + " " + (folder / (name + ".ui")).string() + " " +
                        (folder / ("ui_" + name + ".h")).string() + " 2>" + (folder / "errors").string())
                           .c_str());
  };
  EXPECT_NE(run("Bad"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "ui_Bad.h"));
  std::ifstream errors(folder / "errors");
  std::string message;
  std::getline(errors, message);
  EXPECT_EQ(message, (folder / "Bad.ui").string() + ":" + std::to_string(line) +
                         ": error: unknown property styleSheet of TButton Button2");
  EXPECT_EQ(run("Good"), 0);
  std::ifstream header(folder / "ui_Good.h");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(header), {}), GenerateLayout(kForm, "Good.ui"));
}

}  // namespace
