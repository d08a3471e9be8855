#pragma once
// Small runtime helpers used by the game code.

#include <cstdint>
#include <string>

// The plain decimal of a signed 32-bit integer, without separators.
inline std::string IntToStr(std::int32_t value) { return std::to_string(value); }
