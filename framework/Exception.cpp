/*
 * Turns a caught exception into text to show: TextOf words a single error by its dynamic type, and
 * ErrorText calls itself for the errors nested inside.
 */
#include "framework/Exception.h"

#include <new>
#include <system_error>

#include "framework/Text.h"

namespace {

std::wstring TextOf(const std::exception& error) {
    if (dynamic_cast<const Exception*>(&error)) return Cp932ToWide(error.what());
    if (dynamic_cast<const std::bad_alloc*>(&error)) return L"メモリが不足しています。";
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return L"Windows の処理に失敗しました（エラー " + std::to_wstring(system->code().value()) +
               L"）。";
    return L"予期しないエラーが発生しました。";
}

}  // namespace

std::wstring ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::wstring text = TextOf(e);
        try {
            // Returns quietly when nothing is nested, and the text stands alone; otherwise the
            // cause is thrown and caught just below.
            std::rethrow_if_nested(e);
        } catch (...) {
            text = ErrorText(std::current_exception()) + L"\r\n" + text;
        }
        return text;
    } catch (...) {
        return L"予期しないエラーが発生しました。";
    }
}
