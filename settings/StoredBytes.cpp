#include "settings/StoredBytes.h"

#include <algorithm>
#include <cstring>

#include "base/Text.h"
#include "settings/ValueText.h"

namespace {

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The stored UTF-16 of a text type, whole characters only.
std::wstring WideText(const StoredBytes& stored) {
    std::wstring wide(stored.bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), stored.bytes.data(), wide.size() * sizeof(wchar_t));
    return wide;
}

}  // namespace

std::string AnsiForm(const StoredBytes& stored) {
    return IsText(stored.type) ? WideToAnsi(WideText(stored)) : stored.bytes;
}

std::optional<std::string> TextOf(const StoredBytes& stored) {
    return DecodeValueText(stored.type, AnsiForm(stored));
}

std::wstring StoredText(const StoredBytes& stored) {
    std::wstring wide = WideText(stored);
    wide.resize(std::min(wide.size(), wide.find(L'\0')));
    return wide;
}

bool ReadsAsStored(const StoredBytes& stored, std::string_view text) {
    if (!IsText(stored.type)) return text.empty() && stored.bytes.empty();
    return AnsiToWide(text) == StoredText(stored);
}
