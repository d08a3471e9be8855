// The web front end's message box, a box of the page that leaves the windows usable (so it returns at
// once: the game uses no answer of it), and the opening of an address in a new tab.

#include "Dialogs.h"
#include "AnsiText.h"
#include "Page.h"

TBoxResult ShowMessageBox(const std::string& text, const std::string& caption) {
  zw_box(ToUtf8(FromAnsi(text)).c_str(), ToUtf8(FromAnsi(caption)).c_str());
  return TBoxResult::Ok;
}

bool OpenAddress(const std::string& address) { return zw_open(address.c_str()) != 0; }
