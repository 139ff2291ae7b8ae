/*
 * Pins down how the text of a setting becomes a number and back, and how the raw bytes of a
 * registry value become text. ParseIntText runs over a table in which std::nullopt stands for a
 * text it must reject; IntToText and DecodeValueText are checked with a few direct calls.
 */
#include "settings/IntText.h"
#include "settings/ValueText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

struct IntCase {
    const char* text;
    std::optional<std::int32_t> expected;
};

// Spells unprintable characters as hex, so that a failure report shows them: a tab before 1
// appears as "\x091".
void PrintTo(const IntCase& c, std::ostream* out) {
    *out << '"';
    for (const char* p = c.text; *p; ++p) {
        if (*p >= ' ' && *p <= '~') {
            *out << *p;
        } else {
            // A char may be negative; masking with 15 after the shift keeps both indexes between 0
            // and 15.
            const char* hex = "0123456789ABCDEF";
            *out << "\\x" << hex[(*p >> 4) & 15] << hex[*p & 15];
        }
    }
    *out << '"';
}

class ParseIntTextTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTextTest, ParsesOrRejects) {
    const IntCase& c = GetParam();
    // Comparing optionals covers both outcomes: a rejected text must give no value at all, not 0.
    EXPECT_EQ(ParseIntText(c.text), c.expected) << "text: \"" << c.text << "\"";
}

// The limit is on the value, not on the number of digits: $000000000FFFFFFFF still fits 32 bits
// and gives -1, while the shorter $100000000 does not fit. The lowest number is written as
// -2147483647 - 1 because 2147483648 is too large for an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntTextTest,
    ::testing::Values(
        // Decimal, with leading spaces and signs.
        IntCase{"0", 0}, IntCase{" 0", 0}, IntCase{"-0", 0}, IntCase{"+7", 7}, IntCase{"   3", 3},
        IntCase{"007", 7}, IntCase{"-2", -2}, IntCase{"2147483647", 2147483647},
        IntCase{"-2147483648", -2147483647 - 1}, IntCase{"00000000002147483647", 2147483647},
        // Hexadecimal with each prefix, bit pattern taken as signed.
        IntCase{"$0", 0}, IntCase{"$3", 3}, IntCase{" $3", 3}, IntCase{"x1f", 31},
        IntCase{"X1F", 31}, IntCase{"0x10", 16}, IntCase{"0Xff", 255}, IntCase{"$FFFFFFFF", -1},
        IntCase{"$80000000", -2147483647 - 1}, IntCase{"0x0000000001", 1},
        IntCase{"$000000000FFFFFFFF", -1},
        // Not integers: the caller's default applies.
        IntCase{"", std::nullopt}, IntCase{" ", std::nullopt}, IntCase{"abc", std::nullopt},
        IntCase{"2 ", std::nullopt}, IntCase{"0 ", std::nullopt}, IntCase{"1.5", std::nullopt},
        IntCase{"false", std::nullopt}, IntCase{"\t1", std::nullopt},
        IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
        IntCase{"99999999999999999999", std::nullopt}, IntCase{"$100000000", std::nullopt},
        IntCase{"+", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"$", std::nullopt},
        IntCase{"x", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"-$1", std::nullopt},
        IntCase{"+0x1", std::nullopt}, IntCase{"$G", std::nullopt}, IntCase{"--1", std::nullopt},
        IntCase{"00x1", std::nullopt}, IntCase{"1x", std::nullopt}),
    [](const ::testing::TestParamInfo<IntCase>& info) {
        // The text itself, spelled with letters and digits only, keeps the names readable.
        std::string name = std::to_string(info.index) + "_";
        // The index in front keeps names unique, as googletest requires, and gives the empty text
        // a name too; "-0", third in the table, becomes 2_minus0. The cast is needed because
        // isalnum is undefined for negative values other than EOF.
        for (const char* p = info.param.text; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? std::string(1, *p)
                    : *p == ' '                                  ? std::string("sp")
                    : *p == '-'                                  ? std::string("minus")
                    : *p == '+'                                  ? std::string("plus")
                    : *p == '$'                                  ? std::string("dollar")
                                                                 : std::string("_");
        return name;
    });

TEST(IntToTextTest, WritesPlainDecimal) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(42), "42");
    EXPECT_EQ(IntToText(-7), "-7");
    // The lowest number has no positive counterpart in 32 bits, so negating it before writing its
    // digits would overflow.
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
}

TEST(DecodeValueTextTest, StringTypesEndAtFirstZeroOthersAreRejected) {
    using namespace std::string_literals;
    // The s suffix keeps the zero as part of the data, four bytes here; a plain literal would be
    // cut at it.
    EXPECT_EQ(DecodeValueText(kValueTypeSz, "abc\0"s), "abc");
    // Registry strings may be stored without their closing zero.
    EXPECT_EQ(DecodeValueText(kValueTypeSz, "abc"s), "abc");
    EXPECT_EQ(DecodeValueText(kValueTypeSz, "a\0bc\0"s), "a");
    // Variables stay as written; nothing is expanded.
    EXPECT_EQ(DecodeValueText(kValueTypeExpandSz, "%PATH%\0"s), "%PATH%");
    // The type does not matter here: a REG_DWORD without data gives empty text, while the one
    // below, with four bytes, is rejected.
    EXPECT_EQ(DecodeValueText(4 /* REG_DWORD */, ""s), "");
    EXPECT_EQ(DecodeValueText(4 /* REG_DWORD */, "\1\0\0\0"s), std::nullopt);
    EXPECT_EQ(DecodeValueText(7 /* REG_MULTI_SZ */, "a\0\0"s), std::nullopt);
}

}  // namespace
