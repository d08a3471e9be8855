#include "Environment.h"

#ifdef _WIN32
#include <windows.h>

#include "AnsiText.h"
#else
#include <cstdlib>
#endif

std::string EnvironmentVariable(const char* name) {
#ifdef _WIN32
  const std::u16string wideName = FromUtf8(name);
  const auto* key = reinterpret_cast<const wchar_t*>(wideName.c_str());
  // A value that does not fit gives the size it needs, terminator included; it may grow in between.
  std::u16string value(64, u'\0');
  for (;;) {
    const DWORD length = GetEnvironmentVariableW(key, reinterpret_cast<wchar_t*>(value.data()),
                                                 static_cast<DWORD>(value.size()));
    if (length == 0) return "";
    const bool fits = length < value.size();
    value.resize(length);
    if (fits) return ToUtf8(value);
  }
#else
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
#endif
}
