// zelbrin_uigen <form.ui> <ui_form.h>: the layouts of every front end (see Layout.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Layout.h"
#include "Xml.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: zelbrin_uigen <form.ui> <ui_form.h>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream document;
  document << in.rdbuf();
  if (!in) {
    std::cerr << argv[1] << ": error: cannot read the file\n";
    return 1;
  }
  try {
    const std::string header = uigen::GenerateLayout(document.str(), argv[1]);
    // Written beside and renamed, so that a failed run never leaves half a header behind.
    const std::filesystem::path out(argv[2]);
    std::filesystem::path temporary = out;
    temporary += ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << header;
    file.close();
    if (!file) {
      std::cerr << argv[2] << ": error: cannot write the file\n";
      return 1;
    }
    std::filesystem::rename(temporary, out);
  } catch (const uigen::InputError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "zelbrin_uigen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
