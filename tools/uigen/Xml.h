// A small XML reader, enough for Designer's .ui files: elements, attributes, text, the predefined and
// numeric entities, CDATA; comments, processing instructions and the document type are skipped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace uigen {

// A fault in an input file, with the line it is on (1-based).
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, int line, const std::string& message);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // all character data directly inside, in order
  std::vector<XmlElement> children;
  int line = 0;

  const std::string* Attribute(std::string_view key) const;
  const XmlElement* Child(std::string_view childName) const;
};

// The document's root element; throws InputError naming `file` and the line of the fault.
XmlElement ParseXml(std::string_view document, const std::string& file);

}  // namespace uigen
