// The names the program reads and writes are code page 932 bytes, and so are its own texts:
// the Wine the tests run under must give the programs it starts that code page.

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(CodePageTest, ProgramsSeeTheJapaneseAnsiCodePage) {
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())), LANG_JAPANESE);
    // A name of the data path: "メモ" in code page 932.
    wchar_t wide[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x83\x81\x83\x82", 4, wide, 8), 2);
    EXPECT_STREQ(wide, L"メモ");
}

}  // namespace
