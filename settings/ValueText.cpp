/*
 * Cuts a registry value's raw bytes down to its text.
 */
#include "ValueText.h"

std::optional<std::string> DecodeValueText(std::uint32_t type, std::string_view bytes) {
    if (bytes.empty()) return std::string();
    if (type != kValueTypeSz && type != kValueTypeExpandSz) return std::nullopt;
    // Without a zero byte, find gives npos and substr keeps everything.
    return std::string(bytes.substr(0, bytes.find('\0')));
}
