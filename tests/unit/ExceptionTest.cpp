// What an error box says for each kind of error.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/Exception.h"

namespace {

struct ErrorCase {
    const char* name;
    std::function<void()> raise;
    std::wstring text;
    const wchar_t* consequence = nullptr;  // said first, the error below it as the details
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class ErrorTextTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTextTest, SaysEachErrorInJapanese) {
    std::exception_ptr error;
    try {
        GetParam().raise();
    } catch (...) {
        error = std::current_exception();
    }
    ASSERT_TRUE(error);
    const wchar_t* consequence = GetParam().consequence;
    EXPECT_EQ(consequence ? ErrorText(consequence, error) : ErrorText(error), GetParam().text);
}

const ErrorCase kErrorCases[] = {
    // Code page 932 bytes, as the program's own messages are compiled.
    {"Ours", [] { throw Exception("キー Main の作成に失敗しました"); },
     L"キー Main の作成に失敗しました"},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, L"メモリが不足しています。"},
    // The system's own description of the code, as Japanese Windows words it, without the
    // line end it comes with; the code on a line of its own, which a box never breaks.
    {"SystemWithDescription",
     [] { throw std::system_error(5, std::system_category(), "CreateWindowExW"); },
     L"操作を完了できませんでした。\r\n\r\nアクセスが拒否されました。\r\nエラー コード: 5"},
    // A code of the range left to applications: the system has no words for it.
    {"SystemWithoutDescription",
     [] { throw std::system_error(0x20000001, std::system_category(), "CreateWindowExW"); },
     L"操作を完了できませんでした。\r\n\r\nエラー コード: 536870913"},
    // A description written for its inserts ("%1 の EXE フォーマットが不正です。") would show
    // them raw: the code alone says more.
    {"SystemDescriptionWithInserts",
     [] { throw std::system_error(193, std::system_category(), "CreateWindowExW"); },
     L"操作を完了できませんでした。\r\n\r\nエラー コード: 193"},
    // A call that fails without setting the last error: "処理は成功しました。" after a failure
    // contradicts it, and a code of 0 says nothing.
    {"SystemFailureWithoutCode",
     [] { throw std::system_error(0, std::system_category(), "CreateWindowExW"); },
     L"予期しないエラーが発生しました。"},
    // Our line, then the system's words for the code the registry gave.
    {"OursWithSystemCode", [] { throw Exception("'0' の設定に失敗しました", 5); },
     L"'0' の設定に失敗しました\r\nアクセスが拒否されました。\r\nエラー コード: 5"},
    {"OursWithoutSystemCode", [] { throw Exception("'0' の設定に失敗しました", 0); },
     L"'0' の設定に失敗しました"},
    // A failure at the start: the program could not start, then why, without a second
    // first line.
    {"StartUpSystemFailure",
     [] { throw std::system_error(5, std::system_category(), "CreateWindowExW"); },
     L"ミルトワを起動できませんでした。\r\n\r\nアクセスが拒否されました。\r\nエラー コード: 5",
     L"ミルトワを起動できませんでした。"},
    {"StartUpFailureWithoutCode",
     [] { throw std::system_error(0, std::system_category(), "RegisterClassExW"); },
     L"ミルトワを起動できませんでした。\r\n\r\n予期しないエラーが発生しました。",
     L"ミルトワを起動できませんでした。"},
    {"StartUpOutOfMemory", [] { throw std::bad_alloc(); },
     L"ミルトワを起動できませんでした。\r\n\r\nメモリが不足しています。",
     L"ミルトワを起動できませんでした。"},
    // A C library code is no Windows code: 13 is EACCES here, ERROR_INVALID_DATA to Windows.
    {"GenericCategoryIsNoWindowsCode",
     [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
     L"予期しないエラーが発生しました。"},
    {"AnyOther", [] { throw std::logic_error("vector::_M_range_check"); },
     L"予期しないエラーが発生しました。"},
    {"NotAnException", [] { throw 42; }, L"予期しないエラーが発生しました。"},
    {"NestedConsequenceFirst",
     [] {
         try {
             throw std::bad_alloc();
         } catch (...) {
             std::throw_with_nested(Exception("保存しません。"));
         }
     },
     L"保存しません。\r\n\r\nメモリが不足しています。"},
    // The settings dialog's box when a load ends part-way, here at a section it cannot read.
    {"FailedLoad",
     [] {
         try {
             throw Exception("'WinCaption' の取得に失敗しました");
         } catch (...) {
             std::throw_with_nested(
                 Exception("設定を読み込めなかったため、終了時に保存しません。"));
         }
     },
     L"設定を読み込めなかったため、終了時に保存しません。\r\n\r\n"
     L"'WinCaption' の取得に失敗しました"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorTextTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
