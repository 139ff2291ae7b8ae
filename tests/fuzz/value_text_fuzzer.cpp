// Decoding of a stored value: the first four input bytes are its type, the rest its data.

#include "FuzzCheck.h"
#include "settings/ValueText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::uint32_t type =
        data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::optional<std::string> text = DecodeValueText(type, bytes);
    if (bytes.empty()) {
        Check(text && text->empty(), "an empty value is empty text whatever its type", input);
        return 0;
    }
    const bool isString = type == 1 || type == 2;  // REG_SZ, REG_EXPAND_SZ
    Check(text.has_value() == isString, "only the two string types decode", input);
    if (!text) return 0;

    // The data up to its first zero byte, or all of it: a prefix with no zero, cut at a zero.
    Check(text->size() <= bytes.size(), "never longer than the data", input);
    Check(bytes.starts_with(*text), "text is the start of the data", input);
    Check(text->find('\0') == std::string::npos, "text holds no zero byte", input);
    Check(text->size() == bytes.size() || bytes[text->size()] == '\0',
          "text ends at a zero byte or at the end of the data", input);
    return 0;
}
