// Turns a Designer .ui file into the C++ that makes its controls through the windowing layer's own API,
// the same for every front end.
#pragma once

#include <string>
#include <string_view>

namespace uigen {

// The header for one form; throws InputError (file, line, what) for anything the layer cannot honour.
std::string GenerateLayout(std::string_view uiDocument, const std::string& file);

// A C++ string literal of the bytes of `text`.
std::string CppString(std::string_view text);

}  // namespace uigen
