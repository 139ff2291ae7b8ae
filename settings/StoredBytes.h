#pragma once
// A value as the registry keeps it, and what Tessevo, which reads through the ANSI calls, makes
// of it.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// A value's type and bytes exactly as the registry keeps them: text types in UTF-16.
struct StoredBytes {
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const StoredBytes&) const = default;
};

// The bytes RegQueryValueExA gives for the value: text types converted to the ANSI code page,
// best fit included (an odd last byte is no character and is dropped), every other type as
// stored.
std::string AnsiForm(const StoredBytes& stored);

// The text Tessevo reads from the value: see DecodeValueText. None for a value that is not text.
std::optional<std::string> TextOf(const StoredBytes& stored);

// The text of a text type as stored, up to its first zero.
std::wstring StoredText(const StoredBytes& stored);

// Whether that text, converted back, is the text stored: a name with characters that the ANSI
// code page has no place for is not.
bool ReadsAsStored(const StoredBytes& stored, std::string_view text);
