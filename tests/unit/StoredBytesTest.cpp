// What Tessevo reads of a value stored through the wide calls: the program converts the bytes
// it reads once, as stored, and must come to what RegQueryValueExA gives, which is what the
// companion reads.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "settings/RegIniFile.h"
#include "settings/StoredBytes.h"
#include "tests/support/RawRegistry.h"

using namespace std::string_literals;

namespace {

const std::string kKey = "Software\\TessevoTests\\StoredBytes";
const std::string kSection = kKey + "\\Sec";

class StoredBytesTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kKey); }
    void TearDown() override { DeleteKeyTree(kKey); }

    // The value as the program reads it, once, through the wide call.
    static StoredBytes ReadBack() {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        const std::optional<StoredBytes> stored = ini.ReadValue("Sec", "v");
        EXPECT_TRUE(stored);
        return stored.value_or(StoredBytes{});
    }
};

struct ConversionCase {
    const char* name;
    std::wstring stored;  // as REG_SZ, with its terminator
    std::string reads;    // code page 932, as observed through RegQueryValueExA under Wine 8
    bool readsAsStored;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ConversionTest : public StoredBytesTest,
                       public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, EqualsWhatTheAnsiCallGives) {
    const ConversionCase& row = GetParam();
    PutRawWide(kSection, "v", WideSz(row.stored));
    const StoredBytes stored = ReadBack();
    EXPECT_EQ(stored, (StoredBytes{REG_SZ, WideSz(row.stored).bytes})) << "read as stored";
    const std::optional<RawValue> ansi = GetRaw(kSection, "v");
    ASSERT_TRUE(ansi);
    EXPECT_EQ(AnsiForm(stored), ansi->bytes) << "RegQueryValueExA gives other bytes";
    EXPECT_EQ(TextOf(stored), row.reads);
    EXPECT_EQ(ReadsAsStored(stored, row.reads), row.readsAsStored);
}

const ConversionCase kConversions[] = {
    {"Japanese", L"メモ帳 - 無題", "メモ帳 - 無題", true},
    {"HalfWidthKana", L"ｷｬﾝｾﾙ", "ｷｬﾝｾﾙ", true},
    {"FullWidthTilde", L"\uff5e", "\x81\x60", true},
    {"ParallelToAndFullWidthMinus", L"\u2225\uff0d", "\x81\x61\x81\x7c", true},
    {"AccentBestFit", L"caf\u00e9", "cafe", false},
    {"YenBestFit", L"\u00a5100", "\\100", false},
    {"SuperscriptBestFit", L"x\u00b9", "x1", false},
    {"WaveDash", L"\u301c", "?", false},
    {"DoubleVerticalLineMinusOverline", L"\u2016\u2212\u203e", "???", false},
    {"Korean", L"\ud55c\uae00", "??", false},
    {"Emoji", L"\U0001F642", "??", false},
    {"LoneSurrogate", L"\xd800"s + L"a", "?a", false},
    {"NoBreakSpace", L"a\u00a0b", "a?b", false},
    // Code page 932 bytes that no character is assigned to come and go as private-use ones.
    {"UnassignedBytes", L"\u0080\uf8f0\uf8f1\uf8f2\uf8f3", "\x80\xa0\xfd\xfe\xff", true},
};

INSTANTIATE_TEST_SUITE_P(Classes, ConversionTest, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return info.param.name; });

// A mebibyte of text, with characters of each kind, takes the same way.
TEST_F(StoredBytesTest, MebibyteNameConvertsAsTheAnsiCallDoes) {
    std::wstring name;
    while (name.size() < (1 << 20) / sizeof(wchar_t)) name += L"メモ帳 caf\u00e9 \ud55c ｷｬﾝ ";
    PutRawWide(kSection, "v", WideSz(name));
    const StoredBytes stored = ReadBack();
    EXPECT_EQ(AnsiForm(stored), GetRaw(kSection, "v")->bytes);
    EXPECT_FALSE(ReadsAsStored(stored, *TextOf(stored)));
}

// Any code units at all, of any text type, with or without a terminator, and an odd last byte:
// the conversion never parts from the ANSI call.
TEST_F(StoredBytesTest, RandomTextConvertsAsTheAnsiCallDoes) {
    std::mt19937 random(932);
    const auto pick = [&](unsigned below) {
        return std::uniform_int_distribution<unsigned>(0, below - 1)(random);
    };
    // Ranges that code page 932 treats differently, and the surrogates.
    const std::pair<unsigned, unsigned> kRanges[] = {
        {0x00, 0x7F},     {0x80, 0xFF},     {0x2000, 0x27FF}, {0x3000, 0x30FF}, {0x4E00, 0x9FFF},
        {0xAC00, 0xD7A3}, {0xD800, 0xDFFF}, {0xE000, 0xF8FF}, {0xFF00, 0xFFFF}};
    const DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ};
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        for (unsigned units = pick(12); units > 0; --units) {
            const auto [low, high] = kRanges[pick(std::size(kRanges))];
            const auto unit = static_cast<wchar_t>(low + pick(high - low + 1));
            bytes.append(reinterpret_cast<const char*>(&unit), sizeof unit);
        }
        if (pick(2)) bytes.append(2, '\0');
        if (pick(4) == 0) bytes += static_cast<char>(pick(256));
        const RawValue value = Raw(kTypes[pick(std::size(kTypes))], bytes);
        PutRawWide(kSection, "v", value);
        const StoredBytes stored = ReadBack();
        ASSERT_EQ(stored, (StoredBytes{value.type, bytes})) << "round " << round;
        ASSERT_EQ(AnsiForm(stored), GetRaw(kSection, "v")->bytes) << "round " << round;
    }
}

}  // namespace
