#include "Layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <vector>

#include "Xml.h"

namespace uigen {

namespace {

constexpr std::string_view kForm = "TForm";
// The layer's classes, and the ones that hold other controls.
constexpr std::array<std::string_view, 8> kClasses = {"TForm",  "TImage", "TLabel",  "TShape",
                                                      "TPanel", "TMemo",  "TButton", "TEdit"};
constexpr std::array<std::string_view, 2> kContainers = {"TForm", "TPanel"};

// Properties that do not concern this build: only Qt's layout managers read a size policy, and these
// forms place every control by its geometry.
constexpr std::array<std::string_view, 1> kIgnoredProperties = {"sizePolicy"};

enum class Kind { kString, kEnum, kColor, kFont, kNumber, kBool, kBuddy };

struct PropertyRule {
  std::string_view name;
  Kind kind;
  std::string_view setter;
  std::string_view classes;  // space-separated; "*" every control but the form
};

constexpr PropertyRule kProperties[] = {
    {"windowTitle", Kind::kString, "SetCaption", "TForm"},
    {"Caption", Kind::kString, "SetCaption", "TLabel TButton"},
    {"BorderStyle", Kind::kEnum, "SetBorderStyle", "TForm TPanel"},
    {"Position", Kind::kEnum, "SetPosition", "TForm"},
    {"PenStyle", Kind::kEnum, "SetPenStyle", "TShape"},
    {"Color", Kind::kColor, "SetColor", "TForm TPanel"},
    {"BrushColor", Kind::kColor, "SetBrushColor", "TShape"},
    {"FontColor", Kind::kColor, "SetFontColor", "TLabel"},
    {"font", Kind::kFont, "", "TForm TLabel"},
    {"FontHeight", Kind::kNumber, "SetFontHeight", "TForm TLabel"},
    {"PictureFile", Kind::kString, "SetPictureFile", "TImage"},
    {"AutoSize", Kind::kBool, "SetAutoSize", "TLabel"},
    {"enabled", Kind::kBool, "SetEnabled", "*"},
    {"visible", Kind::kBool, "SetVisible", "*"},
    {"AccessibleHidden", Kind::kBool, "SetAccessibleHidden", "*"},
    {"accessibleName", Kind::kString, "SetAccessibleName", "*"},
    {"plainText", Kind::kString, "SetText", "TMemo"},
    {"buddy", Kind::kBuddy, "SetBuddy", "TLabel"},
};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool AppliesTo(const PropertyRule& rule, std::string_view widgetClass) {
  if (rule.classes == "*") return widgetClass != kForm;
  std::string_view rest = rule.classes;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    if (rest.substr(0, space) == widgetClass) return true;
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  }
  return false;
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// `TForm::bsDialog` or `bsDialog`: passed on as it is, so nothing else may get into the code.
bool IsQualifiedName(std::string_view text) {
  for (;;) {
    const std::size_t colons = text.find("::");
    if (!IsIdentifier(text.substr(0, colons))) return false;
    if (colons == std::string_view::npos) return true;
    text = text.substr(colons + 2);
  }
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

struct Widget {
  std::string className;
  std::string name;
};

struct Buddy {
  const XmlElement* property;
  std::string target;
  std::string call;
};

class Generator {
 public:
  explicit Generator(const std::string& file) : file_(file) {}

  std::string Run(const XmlElement& ui) {
    if (ui.name != "ui") Fail(ui, "the root element is <" + ui.name + ">, not <ui>");
    const XmlElement* className = nullptr;
    const XmlElement* form = nullptr;
    const XmlElement* tabstops = nullptr;
    for (const XmlElement& child : ui.children) {
      if (child.name == "class") {
        className = &child;
      } else if (child.name == "widget" && form == nullptr) {
        form = &child;
      } else if (child.name == "customwidgets") {
        CustomWidgets(child);
      } else if (child.name == "tabstops") {
        tabstops = &child;
      } else if (child.name == "connections") {
        // Events are bound in the code through OnClick for both front ends; a connection made in
        // Designer would work in the Qt build only.
        Fail(child, "<connections> are not supported: bind the handler in the code (OnClick = Handler(...))");
      } else if (child.name != "resources") {  // the Win32 build has its own resource script
        Fail(child, "unsupported element <" + child.name + ">");
      }
    }
    if (className == nullptr || !IsIdentifier(Trimmed(className->text))) {
      Fail(className ? *className : ui, "<class> with the form's class name expected");
    }
    if (form == nullptr) Fail(ui, "no <widget> for the form");
    const std::string formClass = Attr(*form, "class");
    if (formClass != kForm) Fail(*form, "the top widget is a " + formClass + ", not a TForm");
    formName_ = Attr(*form, "name");
    CheckName(*form, formName_);

    body_ += "    " + formName_ + "->SetName(" + CppString(formName_) + ");\n";
    WidgetBody(*form, formName_, formClass, true);
    for (const Buddy& buddy : buddies_) {
      CheckWidget(*buddy.property, buddy.target);
      body_ += buddy.call;
    }
    if (tabstops != nullptr) TabOrder(*tabstops);

    std::string out =
        "// Generated from " + BaseName(file_) + " by zelbrin_uigen; do not edit.\n#pragma once\n\n";
    for (const std::string& header : headers_) out += "#include \"" + header + "\"\n";
    // As uic does: the form's parameter may be named like the class, which would hide it inside.
    const std::string name(Trimmed(className->text));
    out += "\nclass Ui_" + name + " {\n public:\n";
    for (const Widget& widget : widgets_) out += "  " + widget.className + "* " + widget.name + ";\n";
    out += "\n  void setupUi(" + formClass + "* " + formName_ + ") {\n" + body_ + "  }\n};\n\n";
    out += "namespace Ui {\nclass " + name + " : public Ui_" + name + " {};\n}  // namespace Ui\n";
    return out;
  }

 private:
  [[noreturn]] void Fail(const XmlElement& where, const std::string& message) const {
    throw InputError(file_, where.line, message);
  }

  static std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  std::string Attr(const XmlElement& element, std::string_view key) const {
    const std::string* value = element.Attribute(key);
    if (value == nullptr) Fail(element, "<" + element.name + "> without " + std::string(key) + "=");
    return *value;
  }

  const XmlElement& Only(const XmlElement& element, std::string_view childName) const {
    const XmlElement* child = element.Child(childName);
    // Not "<" + std::string(...): GCC 12 at -O3 (the host build's Release) wrongly warns of an overlap there.
    if (child == nullptr)
      Fail(element, std::string(1, '<').append(childName) + "> expected in <" + element.name + ">");
    return *child;
  }

  void CheckName(const XmlElement& element, const std::string& name) {
    if (!IsIdentifier(name)) Fail(element, "the name '" + name + "' is no C++ identifier");
    if (!names_.insert(name).second) Fail(element, "the name '" + name + "' is given twice");
  }

  void CustomWidgets(const XmlElement& list) {
    for (const XmlElement& custom : list.children) {
      if (custom.name != "customwidget") Fail(custom, "unsupported element <" + custom.name + ">");
      const std::string className(Trimmed(Only(custom, "class").text));
      if (!Contains(kClasses, className)) Fail(custom, "unknown widget class " + className);
      const std::string header(Trimmed(Only(custom, "header").text));
      if (header.empty() || header.find_first_of("\"\n\\") != std::string::npos) {
        Fail(custom, "bad header name '" + header + "'");
      }
      declared_.insert(className);
      if (std::find(headers_.begin(), headers_.end(), header) == headers_.end()) headers_.push_back(header);
    }
  }

  void WidgetBody(const XmlElement& element, const std::string& name, const std::string& className,
                  bool isForm) {
    for (const XmlElement& child : element.children) {
      if (child.name == "property") Property(child, name, className, isForm);
    }
    for (const XmlElement& child : element.children) {
      if (child.name == "property") continue;
      if (child.name != "widget") Fail(child, "unsupported element <" + child.name + "> in a widget");
      // A failure's message, made once on the way out.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      if (!Contains(kContainers, className)) Fail(child, className + " " + name + " cannot hold controls");
      ChildWidget(child, name);
    }
  }

  void ChildWidget(const XmlElement& element, const std::string& parent) {
    const std::string className = Attr(element, "class");
    const std::string name = Attr(element, "name");
    if (!Contains(kClasses, className)) Fail(element, "unknown widget class " + className);
    if (className == kForm) Fail(element, "a TForm inside a form");
    if (!declared_.contains(className)) {
      Fail(element, "class " + className + " has no <customwidget> with its header");
    }
    CheckName(element, name);
    widgets_.push_back({className, name});
    body_ += "    " + name + " = new " + className + "(" + parent + ");\n";
    body_ += "    " + name + "->SetName(" + CppString(name) + ");\n";
    WidgetBody(element, name, className, false);
  }

  std::string Text(const XmlElement& property, std::string_view valueName) const {
    const XmlElement& value = ValueOf(property, valueName);
    if (!value.children.empty())
      Fail(value.children.front(), "unexpected <" + value.children.front().name + ">");
    return value.text;
  }

  const XmlElement& ValueOf(const XmlElement& property, std::string_view valueName) const {
    if (property.children.size() != 1 || property.children.front().name != valueName) {
      Fail(property, "property " + Attr(property, "name") + " takes a <" + std::string(valueName) + ">");
    }
    return property.children.front();
  }

  int Number(const XmlElement& element, std::string_view text) const {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail(element, "a whole number expected in <" + element.name + ">, not '" + std::string(text) + "'");
    }
    return value;
  }

  std::string Bool(const XmlElement& element, std::string_view text) const {
    text = Trimmed(text);
    if (text != "true" && text != "false") Fail(element, "true or false expected in <" + element.name + ">");
    return std::string(text);
  }

  void Property(const XmlElement& property, const std::string& name, const std::string& className,
                bool isForm) {
    const std::string key = Attr(property, "name");
    const std::string call = "    " + name + "->";
    if (Contains(kIgnoredProperties, key)) return;
    if (key == "geometry") {
      const XmlElement& rect = ValueOf(property, "rect");
      int values[4];
      const char* parts[4] = {"x", "y", "width", "height"};
      for (int i = 0; i < 4; ++i) values[i] = Number(rect, Only(rect, parts[i]).text);
      // A form's place is its Position; Designer's x and y are where it sat in the editor.
      body_ += isForm ? call + "SetClientSize(" + std::to_string(values[2]) + ", " +
                            std::to_string(values[3]) + ");\n"
                      : call + "SetBounds(" + std::to_string(values[0]) + ", " + std::to_string(values[1]) +
                            ", " + std::to_string(values[2]) + ", " + std::to_string(values[3]) + ");\n";
      return;
    }
    const auto rule = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const PropertyRule& s) { return s.name == key; });
    if (rule == std::end(kProperties))
      Fail(property, "unknown property " + key + " of " + className + " " + name);
    if (!AppliesTo(*rule, className)) Fail(property, "property " + key + " is not supported on " + className);
    const std::string setter(rule->setter);
    switch (rule->kind) {
      case Kind::kString:
        body_ += call + setter + "(" + CppString(Text(property, "string")) + ");\n";
        break;
      case Kind::kEnum: {
        const std::string value(Trimmed(Text(property, "enum")));
        if (!IsQualifiedName(value)) Fail(property, "bad enum value '" + value + "'");
        body_ += call + setter + "(" + value + ");\n";
        break;
      }
      case Kind::kColor: {
        const XmlElement& color = ValueOf(property, "color");
        const std::string* alpha = color.Attribute("alpha");
        if (alpha != nullptr && Number(color, *alpha) != 255)
          Fail(color, "transparent colours are not supported");
        std::string rgb;
        for (const char* part : {"red", "green", "blue"}) {
          const int value = Number(color, Only(color, part).text);
          if (value < 0 || value > 255) Fail(color, std::string(part) + " out of 0..255");
          rgb += (rgb.empty() ? "" : ", ") + std::to_string(value);
        }
        body_ += call + setter + "(RGBColor(" + rgb + "));\n";
        break;
      }
      case Kind::kFont:
        for (const XmlElement& part : ValueOf(property, "font").children) {
          if (part.name == "family") {
            body_ += call + "SetFontName(" + CppString(part.text) + ");\n";
          } else if (part.name == "bold") {
            body_ += call + "SetFontBold(" + Bool(part, part.text) + ");\n";
          } else {
            Fail(part, "font <" + part.name + "> is not supported (the height is FontHeight)");
          }
        }
        break;
      case Kind::kNumber:
        body_ += call + setter + "(" + std::to_string(Number(property, Text(property, "number"))) + ");\n";
        break;
      case Kind::kBool:
        body_ += call + setter + "(" + Bool(property, Text(property, "bool")) + ");\n";
        break;
      case Kind::kBuddy: {
        const std::string target(Trimmed(Text(property, "cstring")));
        buddies_.push_back({&property, target, call + setter + "(" + target + ");\n"});
        break;
      }
    }
  }

  void TabOrder(const XmlElement& tabstops) {
    std::string list;
    for (const XmlElement& stop : tabstops.children) {
      if (stop.name != "tabstop") Fail(stop, "unsupported element <" + stop.name + "> in <tabstops>");
      const std::string name(Trimmed(stop.text));
      CheckWidget(stop, name);
      list += (list.empty() ? "" : ", ") + name;
    }
    body_ += "    " + formName_ + "->SetTabOrder({" + list + "});\n";
  }

  void CheckWidget(const XmlElement& where, const std::string& name) const {
    if (std::none_of(widgets_.begin(), widgets_.end(), [&](const Widget& w) { return w.name == name; })) {
      Fail(where, "no control named '" + name + "'");
    }
  }

  const std::string& file_;
  std::string formName_;
  std::vector<std::string> headers_;
  std::set<std::string> declared_;
  std::set<std::string> names_;
  std::vector<Widget> widgets_;
  std::string body_;
  std::vector<Buddy> buddies_;  // made once every control exists
};

}  // namespace

std::string CppString(std::string_view text) {
  static constexpr char kOctal[] = "01234567";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte == '\n') {
      // One source line per text line, for a readable memo text.
      out += i + 1 < text.size() ? "\\n\"\n        \"" : "\\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += '\\';
      out += kOctal[byte >> 6];
      out += kOctal[(byte >> 3) & 7];
      out += kOctal[byte & 7];
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out + "\"";
}

std::string GenerateLayout(std::string_view uiDocument, const std::string& file) {
  const XmlElement ui = ParseXml(uiDocument, file);
  return Generator(file).Run(ui);
}

}  // namespace uigen
