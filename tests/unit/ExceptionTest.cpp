// What an error box says for each kind of error.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "framework/Exception.h"

namespace {

struct ErrorCase {
    const char* name;
    std::function<void()> raise;
    std::wstring text;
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
    EXPECT_EQ(ErrorText(error), GetParam().text);
}

const ErrorCase kErrorCases[] = {
    // Code page 932 bytes, as the program's own messages are compiled.
    {"Ours", [] { throw Exception("キー Main の作成に失敗しました"); },
     L"キー Main の作成に失敗しました"},
    {"OutOfMemory", [] { throw std::bad_alloc(); }, L"メモリが不足しています。"},
    {"System", [] { throw std::system_error(5, std::system_category(), "CreateWindowExW"); },
     L"Windows の処理に失敗しました（エラー 5）。"},
    {"AnyOther", [] { throw std::logic_error("vector::_M_range_check"); },
     L"予期しないエラーが発生しました。"},
    {"NotAnException", [] { throw 42; }, L"予期しないエラーが発生しました。"},
    {"NestedCauseFirst",
     [] {
         try {
             throw std::bad_alloc();
         } catch (...) {
             std::throw_with_nested(Exception("保存しません。"));
         }
     },
     L"メモリが不足しています。\r\n保存しません。"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorTextTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
