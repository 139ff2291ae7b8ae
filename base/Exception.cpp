#include "base/Exception.h"

#include <windows.h>

#include <new>
#include <system_error>

#include "base/Text.h"

namespace {

// Between what happened and why, as Windows' own boxes set them apart.
constexpr wchar_t kBeforeDetails[] = L"\r\n\r\n";
constexpr wchar_t kUnexpected[] = L"予期しないエラーが発生しました。";

// The system's own words for an error code, in the user's language; empty when it has none.
std::wstring SystemDescription(long code) {
    // FormatMessage writes at most 64 KB, so this always fits.
    std::wstring text(32 * 1024, L'\0');
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       text.data(), static_cast<DWORD>(text.size()), nullptr);
    text.resize(length);
    // The text ends with a line end, which would leave a gap before the code.
    text.erase(text.find_last_not_of(L" \r\n") + 1);
    // Written for inserts that nobody fills ("%1 の EXE フォーマットが不正です。"): the code
    // alone says more.
    if (text.find(L'%') != std::wstring::npos) return {};
    return text;
}

// How an error reads: as the box's first line, or as details below a consequence already
// said. Only a failure of the system reads differently: alone, it needs a first line.
std::wstring TextOf(const std::exception& error, bool asDetails) {
    if (const auto* ours = dynamic_cast<const Exception*>(&error)) {
        std::wstring text = Cp932ToWide(error.what());
        if (ours->SystemCode()) text += L"\r\n" + SystemCodeText(ours->SystemCode());
        return text;
    }
    if (dynamic_cast<const std::bad_alloc*>(&error)) return L"メモリが不足しています。";
    // Only Windows' own codes: another category's numbers mean other things.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error);
        system && system->code().category() == std::system_category() && system->code()) {
        const std::wstring details = SystemCodeText(system->code().value());
        return asDetails ? details : L"操作を完了できませんでした。" + (kBeforeDetails + details);
    }
    return kUnexpected;
}

std::wstring Text(std::exception_ptr error, bool asDetails) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::wstring text = TextOf(e, asDetails);
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            text += kBeforeDetails + Text(std::current_exception(), true);
        }
        return text;
    } catch (...) {
        return kUnexpected;
    }
}

}  // namespace

bool IsNotice(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Notice&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ThrowLastError(const char* call) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), call);
}

std::wstring SystemCodeText(long code) {
    // 0 is a call that failed without saying why: its description, "処理は成功しました。",
    // would contradict the failure, and the number says nothing either.
    if (!code) return kUnexpected;
    // The code on a line of its own, so that a box never breaks it.
    const std::wstring description = SystemDescription(code);
    return (description.empty() ? L"" : description + L"\r\n") + L"エラー コード: " +
           std::to_wstring(code);
}

std::wstring ErrorText(std::exception_ptr error) { return Text(error, false); }

std::wstring ErrorText(std::wstring_view consequence, std::exception_ptr error) {
    return std::wstring(consequence) + kBeforeDetails + Text(error, true);
}
