#pragma once
// Integer text as stored in the settings: no Win32 here, so it also builds natively.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Leading spaces, then either an optional sign with decimal digits in the 32-bit range,
// or "$", "x", "X", "0x", "0X" with one to eight significant hex digits (the bit pattern).
// Anything else, trailing spaces included, does not parse.
std::optional<std::int32_t> ParseIntText(std::string_view text);

// Decimal digits, with "-" before a negative number.
std::string IntToText(std::int32_t value);
