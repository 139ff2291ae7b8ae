// The rules of a load and a save, through the INI-style view over a key of the tests' own.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "settings/RegIniFile.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"
#include "settings/StoredSettings.h"
#include "tests/support/RawRegistry.h"

using namespace std::string_literals;

namespace {

const std::string kKey = "Software\\TessevoTests\\StoredSettings";
const std::string kMain = kKey + "\\" + kMainSection;
const std::string kEntries = kKey + "\\" + kWinCaptionSection;

using Names = std::vector<std::string>;

// The name stored at an index: each distinct, so that a misplaced one shows.
std::string NameAt(std::int32_t index) { return "window " + std::to_string(index); }

// Entries first..last, inclusive, each holding NameAt of its index.
struct Span {
    std::int32_t first, last;
};

class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kKey); }
    void TearDown() override { DeleteKeyTree(kKey); }

    static void StoreSpans(const std::vector<Span>& spans) {
        std::vector<std::pair<std::string, RawValue>> values;
        for (const Span& span : spans)
            for (std::int64_t i = span.first; i <= span.last; ++i)
                values.emplace_back(std::to_string(i), Sz(NameAt(static_cast<std::int32_t>(i))));
        PutRawMany(kEntries, values);
    }
    static LoadedSettings Load() {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        return ReadSettings(ini);
    }
    // The lines of the error the load's read errors make, below what it means, or nothing.
    static std::optional<std::string> ErrorsOf(const LoadedSettings& loaded) {
        try {
            loaded.errors.ThrowIfAny();
            return std::nullopt;
        } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), kUnreadValuesKept);
            try {
                std::rethrow_if_nested(e);
            } catch (const ERegistryException& lines) {
                return lines.what();
            }
            ADD_FAILURE() << "no lines below the consequence";
            return e.what();
        }
    }
};

struct CountCase {
    const char* name;
    std::optional<RawValue> count;
    std::vector<Span> stored;
    std::size_t loaded;  // the list is the first this many indices, missing ones empty
    std::optional<std::string> errors = std::nullopt;
    std::vector<std::int32_t> unreadable = {};  // stored, but as binary data: empty names
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CountRuleTest : public StoredSettingsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountRuleTest, LoadsTheEntriesTheCountVouchesFor) {
    const CountCase& row = GetParam();
    if (row.count) PutRaw(kMain, kCountIdent, *row.count);
    StoreSpans(row.stored);
    for (std::int32_t index : row.unreadable)
        PutRaw(kEntries, std::to_string(index), Raw(REG_BINARY, "\1\2\3\4"s));
    // Names that are no index of an entry never count as one.
    PutRaw(kEntries, "070000", Sz("leading zero"));
    PutRaw(kEntries, "x", Sz("no number"));

    const LoadedSettings loaded = Load();
    const Names& names = loaded.settings.names;
    ASSERT_EQ(names.size(), row.loaded);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        bool readable = false;
        for (const Span& span : row.stored)
            readable = readable || (index >= span.first && index <= span.last);
        for (std::int32_t unreadable : row.unreadable) readable = readable && index != unreadable;
        ASSERT_EQ(names[i], readable ? NameAt(static_cast<std::int32_t>(i)) : "") << "entry " << i;
    }
    EXPECT_EQ(ErrorsOf(loaded), row.errors);
    // Kept for the save, which leaves them as stored.
    const std::vector<std::size_t> unread(row.unreadable.begin(), row.unreadable.end());
    EXPECT_EQ(loaded.unread.entries, unread);
    EXPECT_EQ(loaded.unread.count, row.count && row.count->type == REG_DWORD);
    EXPECT_EQ(loaded.unread.loadedCount, row.loaded);
}

constexpr std::int32_t kMax = 2147483647;

const CountCase kCountCases[] = {
    {"NoCount", std::nullopt, {{0, 4}}, 0},
    {"MissingEntriesLoadEmpty", Sz("3"), {{0, 1}}, 3},
    {"HigherIndexesIgnored", Sz("1"), {{0, 4}}, 1},
    {"NotANumber", Sz("abc"), {{0, 4}}, 0},
    {"Empty", Sz(""), {{0, 4}}, 0},
    {"TrailingSpace", Sz("2 "), {{0, 4}}, 0},
    {"Negative", Sz("-2"), {{0, 4}}, 0},
    {"Hexadecimal", Sz("$3"), {{0, 4}}, 3},
    {"LeadingSpace", Sz(" 3"), {{0, 4}}, 3},
    {"ZeroSizeBinary", Raw(REG_BINARY, ""), {{0, 4}}, 0},
    {"NoEntries", Sz("4"), {}, 4},
    {"TrustedCountWithOnlyItsLastEntry", Sz("65536"), {{65535, 65535}}, 65536},
    {"TrustedCountWithOnlyItsFirstEntry", Sz("65536"), {{0, 0}}, 65536},
    // Beyond 65,536 the list ends at the last stored entry before more than 65,536 are
    // missing: a stray count or a stray far entry cannot flood the registry.
    {"HugeCountFarLastEntry", Sz("2147483647"), {{0, 1}, {kMax - 1, kMax - 1}}, 2},
    {"StrayFarEntry", Sz("200000"), {{0, 2}, {150000, 150000}}, 3},
    {"LastEntryJustTooFar", Sz("70000"), {{0, 0}, {69999, 69999}}, 1},
    {"FewGapsFilled", Sz("100000"), {{0, 0}, {5, 5}}, 6},
    {"HugeCountShortList", Sz("2147483647"), {{0, 2}}, 3},
    {"JustBeyondTrust", Sz("65537"), {{0, 2}}, 3},
    {"LastEntryJustNearEnough", Sz("70000"), {{0, 0}, {65537, 65537}}, 65538},
    // So many entries stored that each index is asked for in turn, not listed: the same rule.
    {"AskedInTurnGapFilled", Sz("65540"), {{0, 99}, {101, 65539}}, 65540},
    {"AskedInTurnTooManyMissing", Sz("200000"), {{0, 0}, {65538, 131074}}, 1},
    {"AskedInTurnJustEnoughMissing", Sz("200000"), {{0, 0}, {65537, 131073}}, 131074},
    // An unreadable count: the run "0", "1", ... that is stored.
    {"UnreadableCount",
     Raw(REG_DWORD, "\5\0\0\0"s),
     {{0, 2}, {4, 4}},
     3,
     "'num_of_noeffect' のデータ型が不正です"},
    // An unreadable entry loads empty, and the load goes on.
    {"UnreadableEntryInTheMiddle", Sz("3"), {{0, 2}}, 3, "'1' のデータ型が不正です", {1}},
    {"UnreadableCountNoFirstEntry",
     Raw(REG_DWORD, "\5\0\0\0"s),
     {{1, 2}},
     0,
     "'num_of_noeffect' のデータ型が不正です"},
};

INSTANTIATE_TEST_SUITE_P(Counts, CountRuleTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoredSettingsTest, ErrorsNameTenValuesThenHowManyMore) {
    PutRaw(kMain, kNotAskIdent, Raw(REG_DWORD, "\1\0\0\0"s));
    PutRaw(kMain, kCountIdent, Sz("12"));
    for (int i = 0; i < 12; ++i) PutRaw(kEntries, std::to_string(i), Raw(REG_DWORD, "\1\0\0\0"s));
    const LoadedSettings loaded = Load();
    EXPECT_FALSE(loaded.settings.notAsk) << "an unreadable flag shows cleared: the companion asks";
    EXPECT_TRUE(loaded.unread.notAsk);
    EXPECT_FALSE(loaded.unread.count);
    EXPECT_EQ(loaded.settings.names, Names(12, ""));
    EXPECT_EQ(loaded.unread.entries,
              (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::string expected = "'btn_not_ask' のデータ型が不正です";
    for (int i = 0; i < 9; ++i) expected += "\r\n'" + std::to_string(i) + "' のデータ型が不正です";
    EXPECT_EQ(ErrorsOf(loaded), expected + "\r\nほか 3 件");
}

// Names that read alike through code page 932 ("¹²3" lists as "123") name one entry: they
// neither fill gaps nor stretch the bound.
TEST_F(StoredSettingsTest, NamesThatListAlikeCountAsOneEntry) {
    PutRaw(kMain, kCountIdent, Sz("200000"));
    StoreSpans({{0, 0}, {123, 123}, {65539, 65539}});  // 65,537 missing below the last
    for (const char* alias : {"\xB9"
                              "23",
                              "1\xB2"
                              "3",
                              "12\xB3", "\xB9\xB2\xB3"})
        PutRawWide(kEntries, alias, WideSz(L"alias"));
    const LoadedSettings loaded = Load();
    ASSERT_EQ(loaded.settings.names.size(), 124u) << "65539 lies beyond 65,536 missing entries";
    EXPECT_EQ(loaded.settings.names.back(), NameAt(123));
}

// Another program deletes the entries' key after a few values are read: from then on every
// query fails, with a buffer or without.
class DeletedMeanwhile : public RegistryApi {
  public:
    explicit DeletedMeanwhile(std::size_t reads) : reads_(reads) {}
    LSTATUS QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override {
        if (read_.size() >= reads_ && !read_.contains(name)) deleted_ = true;
        if (deleted_) return ERROR_KEY_DELETED;
        read_.insert(name);
        return RegistryApi::QueryValue(key, name, type, data, size);
    }
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        if (deleted_) return ERROR_KEY_DELETED;
        return RegistryApi::QueryValueCount(key, values);
    }

  private:
    std::size_t reads_;
    std::set<std::string> read_;
    bool deleted_ = false;
};

TEST_F(StoredSettingsTest, KeyDeletedDuringTheLoadEndsIt) {
    PutRaw(kMain, kCountIdent, Sz("5"));
    StoreSpans({{0, 4}});
    DeletedMeanwhile registry(3);  // the flag, the count and entry "0"
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    try {
        ReadSettings(ini);
        FAIL() << "the load went on as if the entries were missing";
    } catch (const ESectionReadFailed& e) {
        EXPECT_STREQ(e.what(), "'WinCaption' の取得に失敗しました");
    }
}

// Counts the registry calls of a load: the opens of each key below the settings key, the
// queries of each value by name, and the countings and listings of a section's values.
class CountingRegistry : public RegistryApi {
  public:
    std::map<std::string, int> opens;
    std::map<std::string, int> queries;
    int valueCounts = 0;
    int listings = 0;
    LSTATUS OpenKey(HKEY parent, const char* subKey, HKEY* result) override {
        ++opens[subKey];
        return RegistryApi::OpenKey(parent, subKey, result);
    }
    LSTATUS QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) override {
        ++queries[name];
        return RegistryApi::QueryValue(key, name, type, data, size);
    }
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        ++valueCounts;
        return RegistryApi::QueryValueCount(key, values);
    }
    LSTATUS EnumValueName(HKEY key, DWORD index, char* name, DWORD* nameLength) override {
        ++listings;
        return RegistryApi::EnumValueName(key, index, name, nameLength);
    }
};

// Each registry call is a round trip to the system: a load asks each value once, and a
// second time only when it is too long for the first answer. A count beyond trust adds one
// question about the section: how many values it holds.
TEST_F(StoredSettingsTest, EachValueIsAskedOnceUnlessItIsLong) {
    const std::string longestCaption(254, 'c');  // the most a window gives
    const std::string longName(4999, 'n');       // 5,000 bytes with the terminator
    for (const auto& [count, sectionQueries] : {std::pair{"300", 0}, {"70000", 1}}) {
        SCOPED_TRACE(std::string("count ") + count);
        DeleteKeyTree(kKey);
        PutRaw(kMain, kNotAskIdent, Sz("0"));
        PutRaw(kMain, kCountIdent, Sz(count));
        StoreSpans({{0, 299}});
        PutRaw(kEntries, "7", Sz(longestCaption));
        PutRaw(kEntries, "8", Sz(longName));

        CountingRegistry registry;
        RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
        const LoadedSettings loaded = ReadSettings(ini);
        EXPECT_FALSE(loaded.settings.notAsk);
        Names expectedNames;
        for (std::int32_t i = 0; i < 300; ++i) expectedNames.push_back(NameAt(i));
        expectedNames[7] = longestCaption;
        expectedNames[8] = longName;
        EXPECT_EQ(loaded.settings.names, expectedNames);

        std::map<std::string, int> expectedQueries = {{kNotAskIdent, 1}, {kCountIdent, 1}};
        for (std::int32_t i = 0; i < 300; ++i) expectedQueries[std::to_string(i)] = i == 8 ? 2 : 1;
        EXPECT_EQ(registry.queries, expectedQueries);
        EXPECT_EQ(registry.valueCounts, sectionQueries);
        EXPECT_EQ(registry.listings, 0);
        EXPECT_EQ(registry.opens,
                  (std::map<std::string, int>{{kMainSection, 1}, {kWinCaptionSection, 1}}));
    }
}

// A section that is not there is looked for once per load, not once per entry: a count of
// 65,536 with no entries stored would otherwise take seconds.
TEST_F(StoredSettingsTest, MissingEntriesKeyIsOpenedOnce) {
    PutRaw(kMain, kCountIdent, Sz("5"));
    CountingRegistry registry;
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    EXPECT_EQ(ReadSettings(ini).settings.names, Names(5, ""));
    EXPECT_EQ(registry.opens,
              (std::map<std::string, int>{{kMainSection, 1}, {kWinCaptionSection, 1}}));
}

// Entries another program adds while the load runs, after the section's values were counted.
class AddedAfterCounting : public RegistryApi {
  public:
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        const LSTATUS status = RegistryApi::QueryValueCount(key, values);
        *values /= 2;
        return status;
    }
};

TEST_F(StoredSettingsTest, EntriesThereWhenTheirTurnComesAreLoaded) {
    PutRaw(kMain, kCountIdent, Sz("6"));
    StoreSpans({{0, 5}});
    AddedAfterCounting registry;
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    Names expected;
    for (std::int32_t i = 0; i < 6; ++i) expected.push_back(NameAt(i));
    EXPECT_EQ(ReadSettings(ini).settings.names, expected) << "an entry was taken as missing";
}

struct FlagCase {
    const char* name;
    std::optional<RawValue> stored;
    bool loaded;
    const char* saved;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class FlagRuleTest : public StoredSettingsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagRuleTest, FlagIsSetUnlessStoredAsZeroAndSavedAsOneOrZero) {
    if (GetParam().stored) PutRaw(kMain, kNotAskIdent, *GetParam().stored);
    const LoadedSettings loaded = Load();
    EXPECT_EQ(loaded.settings.notAsk, GetParam().loaded);
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    WriteSettings(ini, {.notAsk = loaded.settings.notAsk, .names = {}}, loaded.unread);
    EXPECT_EQ(GetRaw(kMain, kNotAskIdent), Sz(GetParam().saved));
}

const FlagCase kFlagCases[] = {{"Missing", std::nullopt, true, "1"},
                               {"Zero", Sz("0"), false, "0"},
                               {"SpaceZero", Sz(" 0"), false, "0"},
                               {"MinusZero", Sz("-0"), false, "0"},
                               {"HexZero", Sz("$0"), false, "0"},
                               {"Two", Sz("2"), true, "1"},
                               {"ZeroSpace", Sz("0 "), true, "1"},
                               {"False", Sz("false"), true, "1"},
                               {"ZeroSizeBinary", Raw(REG_BINARY, ""), true, "1"}};

INSTANTIATE_TEST_SUITE_P(Flags, FlagRuleTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoredSettingsTest, WritesFlagEntriesAndCountAndNothingForAnEmptyList) {
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        WriteSettings(ini, {.notAsk = false, .names = {}});
    }
    EXPECT_EQ(AllValues(kMain),
              (std::map<std::string, RawValue>{{kNotAskIdent, Sz("0")}, {kCountIdent, Sz("0")}}));
    EXPECT_FALSE(KeyExists(kEntries)) << "an empty list writes nothing under WinCaption";

    const Names names = {"b", "", "a"};
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        WriteSettings(ini, {.notAsk = true, .names = names});
    }
    EXPECT_EQ(AllValues(kMain),
              (std::map<std::string, RawValue>{{kNotAskIdent, Sz("1")}, {kCountIdent, Sz("3")}}));
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{{"0", Sz("b")}, {"1", Sz("")}, {"2", Sz("a")}}));
}

}  // namespace
