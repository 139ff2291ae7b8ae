#include "base/Text.h"

#include <windows.h>

namespace {

// Every byte makes at most one UTF-16 unit, so one call with that room always does.
std::wstring ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(codePage, 0, text.data(),
                                                        static_cast<int>(text.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    return wide;
}

}  // namespace

std::wstring AnsiToWide(std::string_view text) { return ToWide(CP_ACP, text); }

std::wstring Cp932ToWide(std::string_view text) { return ToWide(932, text); }

std::string WideToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    const auto convert = [&](std::string& ansi) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                   ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
    };
    // Room for a double-byte code page in one call; a wider one (UTF-8) is asked its size.
    std::string ansi(2 * text.size(), '\0');
    int length = convert(ansi);
    if (length == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        ansi.assign(static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(),
                                                            static_cast<int>(text.size()), nullptr,
                                                            0, nullptr, nullptr)),
                    '\0');
        length = convert(ansi);
    }
    ansi.resize(static_cast<size_t>(length));
    return ansi;
}
