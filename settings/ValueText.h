#pragma once
// How a stored value's bytes become setting text: no Win32 here, so it also builds natively.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::uint32_t kValueTypeSz = 1;        // REG_SZ
inline constexpr std::uint32_t kValueTypeExpandSz = 2;  // REG_EXPAND_SZ, never expanded

// An empty value is empty text whatever its type. Otherwise only the two string types are
// text, ending at the first zero byte or taken whole without one; any other type gives
// nothing, which the caller reports as a wrong data type.
std::optional<std::string> DecodeValueText(std::uint32_t type, std::string_view bytes);
