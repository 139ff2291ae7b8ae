/*
 * Turns settings text into 32-bit integers and back. The prefix picks the hex or the decimal
 * parser, and either one rejects the whole text at the first bad character rather than return a
 * partial value.
 */
#include "IntText.h"

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        if (value == 0 && digit == 0) continue;  // leading zeros are not significant
        // Eight digits fill the 32 bits; a ninth would shift the top one out. $0000000012 counts
        // as two.
        if (++significant > 8) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // The bits are kept as they are: $FFFFFFFF gives -1.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The negative side reaches one further, so -2147483648 parses.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDecimalDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseIntText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // A sign before a hex prefix goes to ParseDecimal, which rejects it.
    if (text.starts_with("0x") || text.starts_with("0X")) return ParseHex(text.substr(2));
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return ParseHex(text.substr(1));
    return ParseDecimal(text);
}

std::string IntToText(std::int32_t value) { return std::to_string(value); }
