// Compares the integer-text parser with a second, plainly written reading of the same grammar,
// and checks that written numbers read back.

#include "FuzzCheck.h"
#include "settings/IntText.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kDecimalDigits = "0123456789";
constexpr const char* kHexDigits = "0123456789abcdefABCDEF";

bool OnlyOf(const std::string& text, const char* allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

// "+12", "-0012": the C library does the arithmetic, the validation is ours (strtoll alone
// skips any white space, stops quietly at junk and reads a bare sign as zero).
std::optional<std::int32_t> ReadDecimal(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
    if (digits.empty() || !OnlyOf(digits, kDecimalDigits)) return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// "1f", "000ABC": at most eight digits once leading zeros are dropped, taken as a bit pattern.
std::optional<std::int32_t> ReadHexDigits(const std::string& digits) {
    if (digits.empty() || !OnlyOf(digits, kHexDigits)) return std::nullopt;
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > 8) return std::nullopt;
    const unsigned long long bits = std::strtoull(digits.c_str(), nullptr, 16);
    std::int32_t value;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &low, sizeof value);
    return value;
}

// Tries every reading in turn: at most one can succeed, as each prefix has a non-digit.
std::optional<std::int32_t> ReferenceParse(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.compare(0, prefix.size(), prefix) == 0)
            if (auto value = ReadHexDigits(text.substr(prefix.size()))) return value;
    }
    return ReadDecimal(text);
}

// Written form: "0", or an optional "-" and digits without leading zeros.
bool IsCanonicalDecimal(const std::string& text) {
    const std::string digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !OnlyOf(digits, kDecimalDigits)) return false;
    if (digits == "0") return text == "0";
    return digits[0] != '0';
}

void CheckRoundTrip(std::int32_t value, std::string_view input) {
    const std::string text = IntToText(value);
    Check(IsCanonicalDecimal(text), "IntToText writes plain decimal digits", input);
    Check(ParseIntText(text) == value, "ParseIntText(IntToText(v)) == v", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> parsed = ParseIntText(input);
    Check(parsed == ReferenceParse(input), "ParseIntText agrees with the reference reading", input);
    Check(!ParseIntText(input + " "), "trailing space never parses", input);
    if (parsed) CheckRoundTrip(*parsed, input);

    // Any 32-bit value, not only those the parser reaches, must survive the round trip.
    if (size >= sizeof(std::int32_t)) {
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        CheckRoundTrip(value, input);
    }
    return 0;
}
