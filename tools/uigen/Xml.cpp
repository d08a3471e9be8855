/*
 * Builds a tree of elements from XML text by recursive descent, working directly on the bytes with
 * no separate token stage. ParseXml makes a Parser, which skips whatever precedes the root, reads
 * the root through Element, and accepts only skippable matter after it. Element calls itself for
 * nested tags and uses Attributes and CharacterData for the rest. The methods share one position
 * and one line count, both moved by Advance, so consuming input any other way would make error
 * lines wrong. The first fault throws InputError, so no partial tree is returned.
 */
#include "Xml.h"

#include <cstdint>

namespace uigen {

// The message reads like a compiler diagnostic, for example "form.ui:12: error: no root element".
// The base class is initialised before the members, so `file` is still intact when the message is
// built and is moved from only afterwards.
InputError::InputError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message),
      file_(std::move(file)),
      line_(line) {}

// Null means the attribute is absent, while an empty value gives a pointer to an empty string. The
// pointer leads into `attributes` and is invalid once that vector grows.
const std::string* XmlElement::Attribute(std::string_view key) const {
  for (const auto& [attributeName, value] : attributes) {
    if (attributeName == key) return &value;
  }
  return nullptr;
}

// Looks at direct children only and returns the first match in document order; later ones of the
// same name have to be found by walking `children`.
const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

namespace {

// Expects a code already checked by Reference: at most 0x10FFFF and no surrogate. For example,
// 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Bytes from 0x80 up are accepted undecoded, so UTF-8 names outside ASCII pass. The cast matters
// where char is signed, as such bytes would compare as negative.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Parser {
 public:
  Parser(std::string_view document, const std::string& file) : text_(document), file_(file) {}

  XmlElement Document() {
    SkipMisc();
    if (AtEnd() || Peek() != '<') Fail("no root element");
    XmlElement root = Element();
    SkipMisc();
    if (!AtEnd()) Fail("content after the root element");
    return root;
  }

 private:
  // Reports the line of the current position, so callers that fail before advancing name the line
  // where the faulty construct starts.
  [[noreturn]] void Fail(const std::string& message) const { throw InputError(file_, line_, message); }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Needs AtEnd() to be false.
  char Peek() const { return text_[pos_]; }
  // At the end of input this compares with an empty view and gives false. substr would throw for a
  // position past the end, which Advance prevents by stopping at the size.
  bool StartsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }

  void Advance(std::size_t count = 1) {
    for (std::size_t i = 0; i < count && pos_ < text_.size(); ++i) {
      if (text_[pos_++] == '\n') ++line_;
    }
  }

  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }

  void SkipPast(std::string_view end, const char* what) {
    const std::size_t found = text_.find(end, pos_);
    if (found == std::string_view::npos) Fail(std::string("unterminated ") + what);
    Advance(found + end.size() - pos_);
  }

  // Comments, processing instructions and a document type declaration, with the space around them.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (StartsWith("<!--")) {
        SkipPast("-->", "comment");
      } else if (StartsWith("<?")) {
        SkipPast("?>", "processing instruction");
      } else if (StartsWith("<!DOCTYPE")) {
        // find gives npos, the largest value, when nothing is found, so a document without '['
        // passes. A '[' after the closing '>' belongs to later content and passes too.
        if (text_.find('[', pos_) < text_.find('>', pos_))
          Fail("internal document type subsets are not supported");
        SkipPast(">", "document type declaration");
      } else {
        return;
      }
    }
  }

  std::string Name() {
    if (AtEnd() || !IsNameStart(Peek())) Fail("a name expected");
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    return std::string(text_.substr(start, pos_ - start));
  }

  // Character data up to `stop`, with entities and character references replaced.
  std::string CharacterData(char stop) {
    std::string out;
    while (!AtEnd() && Peek() != stop && Peek() != '<') {
      if (Peek() == '&') {
        // The replaced character goes straight to the output and is not scanned again, so &lt;
        // yields a literal '<' and starts no tag.
        Reference(out);
      } else if (Peek() == '\r') {
        // Line ends are normalised to a single line feed, as every XML reader does.
        Advance();
        // In a CR LF pair the CR is dropped here and the LF is appended on the next turn; a lone
        // CR becomes an LF.
        if (AtEnd() || Peek() != '\n') out += '\n';
      } else {
        out += Peek();
        Advance();
      }
    }
    return out;
  }

  void Reference(std::string& out) {
    const std::size_t end = text_.find(';', pos_);
    // The search for ';' runs through the whole remaining document, so the limit keeps a stray '&'
    // from pairing with a distant one. At most 11 characters may stand between '&' and ';'.
    if (end == std::string_view::npos || end - pos_ > 12) Fail("unterminated entity reference");
    const std::string_view entity = text_.substr(pos_ + 1, end - pos_ - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, character] : kNamed) {
      if (entity == name) {
        out += character;
        Advance(end + 1 - pos_);
        return;
      }
    }
    if (entity.size() < 2 || entity[0] != '#') Fail("unknown entity &" + std::string(entity) + ";");
    const bool hex = entity[1] == 'x';
    const std::string_view digits = entity.substr(hex ? 2 : 1);
    if (digits.empty()) Fail("empty character reference");
    std::uint32_t code = 0;
    for (char c : digits) {
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (hex && c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (hex && c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        Fail("bad character reference &" + std::string(entity) + ";");
      }
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      // Checked after each digit, so `code` is at most 0x10FFFF before the next multiplication and
      // cannot overflow 32 bits, however many digits follow.
      if (code > 0x10FFFF) Fail("character reference out of range &" + std::string(entity) + ";");
    }
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
      Fail("character reference to no character &" + std::string(entity) + ";");
    }
    AppendUtf8(out, code);
    Advance(end + 1 - pos_);
  }

  // Returns only with the position on '>' or '/', which lets Element peek without testing for the
  // end.
  void Attributes(XmlElement& element) {
    for (;;) {
      // Noted before the space is skipped, so that a="1"b="2" is refused while a="1" > is
      // accepted.
      const bool spaced = !AtEnd() && IsSpace(Peek());
      SkipSpace();
      if (AtEnd()) Fail("unterminated start tag <" + element.name + ">");
      if (Peek() == '>' || Peek() == '/') return;
      if (!spaced) Fail("space expected between attributes of <" + element.name + ">");
      std::string key = Name();
      SkipSpace();
      if (AtEnd() || Peek() != '=') Fail("'=' expected after attribute " + key);
      Advance();
      SkipSpace();
      if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("quoted value expected for attribute " + key);
      const char quote = Peek();
      Advance();
      std::string value = CharacterData(quote);
      if (AtEnd() || Peek() != quote) Fail("unterminated value of attribute " + key);
      Advance();
      if (element.Attribute(key) != nullptr) Fail("attribute " + key + " given twice");
      element.attributes.emplace_back(std::move(key), std::move(value));
    }
  }

  XmlElement Element() {
    XmlElement element;
    element.line = line_;
    Advance();  // '<'
    element.name = Name();
    Attributes(element);
    if (Peek() == '/') {
      Advance();
      if (AtEnd() || Peek() != '>') Fail("'>' expected after '/' in <" + element.name + ">");
      Advance();
      return element;
    }
    Advance();  // '>'
    for (;;) {
      if (AtEnd()) {
        // The input has run out here, so the line is set back to the start tag, which is more use
        // in the error than the last line of the file.
        line_ = element.line;
        Fail("element <" + element.name + "> is not closed");
      }
      if (StartsWith("</")) {
        Advance(2);
        const std::string closing = Name();
        SkipSpace();
        if (AtEnd() || Peek() != '>') Fail("'>' expected in </" + closing + ">");
        if (closing != element.name) {
          Fail("</" + closing + "> closes <" + element.name + "> of line " + std::to_string(element.line));
        }
        Advance();
        return element;
      }
      if (StartsWith("<!--")) {
        SkipPast("-->", "comment");
      } else if (StartsWith("<![CDATA[")) {
        // Nine is the length of "<![CDATA[". The content is appended as it stands, so an '&'
        // inside it is not replaced.
        Advance(9);
        const std::size_t end = text_.find("]]>", pos_);
        if (end == std::string_view::npos) Fail("unterminated CDATA section");
        element.text += text_.substr(pos_, end - pos_);
        Advance(end + 3 - pos_);
      } else if (StartsWith("<?")) {
        SkipPast("?>", "processing instruction");
      } else if (Peek() == '<') {
        // Comes after the tests for the other '<' forms, which Element would reject for lack of a
        // name. Text on both sides of a child joins up: <a>x<b/>y</a> gives "xy" for a.
        element.children.push_back(Element());
      } else {
        element.text += CharacterData('<');
      }
    }
  }

  std::string_view text_;
  const std::string& file_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

// The tree owns copies of its strings, so `document` and `file` need to live only until this
// returns.
XmlElement ParseXml(std::string_view document, const std::string& file) {
  return Parser(document, file).Document();
}

}  // namespace uigen
