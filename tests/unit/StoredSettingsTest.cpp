// The rules of a load and a save, through the INI-style view over a key of the tests' own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Exception.h"
#include "base/Text.h"
#include "settings/RegIniFile.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"
#include "settings/StoredSettings.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/SettingsBoxes.h"
#include "tests/support/ShownNames.h"

using namespace std::string_literals;

namespace {

const std::string kKey = "Software\\TessevoTests\\StoredSettings";
const std::string kMain = kKey + "\\" + kMainSection;
const std::string kEntries = kKey + "\\" + kWinCaptionSection;

using Names = std::vector<std::string>;

struct Loaded {
    LoadResult result;
    Names names;  // as the list shows them
};

// A name the user added.
ListRow Added(std::string name) { return {.loadedAt = std::nullopt, .added = std::move(name)}; }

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
    static Loaded Load(RegistryApi& registry = RegistryApi::System()) {
        RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
        Loaded loaded{.result = ReadSettings(ini), .names = {}};
        EXPECT_FALSE(loaded.result.stoppedBy) << "the load stopped";
        loaded.names = Texts(loaded.result.settings.names);
        return loaded;
    }
    // The lines of the values the load could not read, below what that means, or nothing.
    static std::optional<std::string> ErrorsOf(const Loaded& loaded) {
        const std::optional<LoadReport>& report = loaded.result.report;
        if (!report || report->text.lines.empty()) return std::nullopt;
        EXPECT_EQ(report->text.lead, kUnreadIntro);
        std::wstring lines;
        for (const std::wstring& line : report->text.lines)
            lines += (lines.empty() ? L"" : L"\r\n") + line;
        return WideToAnsi(lines);
    }
    static void Save(const EditedSettings& edited, const SettingsAsLoaded& asLoaded) {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        WriteSettings(ini, edited, asLoaded);
    }
    // Saved unchanged.
    static void Save(const SettingsAsLoaded& asLoaded) { Save(Unedited(asLoaded), asLoaded); }
};

struct CountCase {
    const char* name;
    std::optional<RawValue> count;
    std::vector<Span> stored;
    std::size_t loaded;  // the list is the first this many indices, missing ones empty
    std::optional<std::string> errors = std::nullopt;
    std::vector<std::int32_t> unreadable = {};  // stored, but as binary data: empty names
    // The load did not take the count at its word: it stays as stored while the list's
    // length does. Beyond trust and cut short, the start-up box says so.
    bool countKept = false;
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

    const Loaded loaded = Load();
    const Names& names = loaded.names;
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
    if (row.countKept && !row.errors) {
        // Of the names stored below the count: those listed, those past the list, the first.
        const long long count = std::stoll(row.count->bytes);
        std::size_t stored = 0, beyond = 0;
        long long first = count;
        for (const Span& span : row.stored)
            for (std::int64_t i = span.first; i <= span.last; ++i) {
                if (i < std::int64_t(row.loaded)) {
                    ++stored;
                } else if (i < count) {
                    ++beyond;
                    first = std::min<long long>(first, i);
                }
            }
        ASSERT_TRUE(loaded.result.report) << "the list was cut short without a word";
        EXPECT_EQ(loaded.result.report->text.lead,
                  ListCutShown(count, stored, row.loaded, beyond, first));
        EXPECT_TRUE(loaded.result.report->text.explanations.empty());
    } else if (!row.errors) {
        EXPECT_EQ(loaded.result.report, std::nullopt) << "a box where none is due";
    }
    // Saved as loaded into a key another program emptied meanwhile: the unreadable entries
    // come back with their bytes, and so does a count not taken at its word. (Not the long
    // lists: a save of a hundred thousand entries takes seconds, and adds nothing here.)
    if (row.loaded > 1000) return;
    const std::optional<RawValue> count = GetRawWide(kMain, kCountIdent);
    DeleteKeyTree(kKey);
    Save(loaded.result.settings);
    for (std::int32_t index : row.unreadable)
        EXPECT_EQ(GetRaw(kEntries, std::to_string(index)), Raw(REG_BINARY, "\1\2\3\4"s))
            << "entry " << index;
    if (row.countKept) {
        EXPECT_EQ(GetRawWide(kMain, kCountIdent), count) << "the stored count, as it was";
    } else {
        EXPECT_EQ(GetRaw(kMain, kCountIdent), Sz(std::to_string(row.loaded)));
    }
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
    {"HugeCountFarLastEntry",
     Sz("2147483647"),
     {{0, 1}, {kMax - 1, kMax - 1}},
     2,
     std::nullopt,
     {},
     true},
    {"StrayFarEntry", Sz("200000"), {{0, 2}, {150000, 150000}}, 3, std::nullopt, {}, true},
    {"LastEntryJustTooFar", Sz("70000"), {{0, 0}, {69999, 69999}}, 1, std::nullopt, {}, true},
    {"FewGapsFilled", Sz("100000"), {{0, 0}, {5, 5}}, 6, std::nullopt, {}, true},
    {"HugeCountShortList", Sz("2147483647"), {{0, 2}}, 3, std::nullopt, {}, true},
    {"JustBeyondTrust", Sz("65537"), {{0, 2}}, 3, std::nullopt, {}, true},
    {"LastEntryJustNearEnough",
     Sz("70000"),
     {{0, 0}, {65537, 65537}},
     65538,
     std::nullopt,
     {},
     true},
    // Entries asked for in turn from the first, then the rest listed: the same rule.
    {"AskedInTurnGapFilled", Sz("65540"), {{0, 99}, {101, 65539}}, 65540},
    {"AskedInTurnTooManyMissing",
     Sz("200000"),
     {{0, 0}, {65538, 131074}},
     1,
     std::nullopt,
     {},
     true},
    {"AskedInTurnJustEnoughMissing",
     Sz("200000"),
     {{0, 0}, {65537, 131073}},
     131074,
     std::nullopt,
     {},
     true},
    // An unreadable count: the run "0", "1", ... that is stored.
    {"UnreadableCount",
     Raw(REG_DWORD, "\5\0\0\0"s),
     {{0, 2}, {4, 4}},
     3,
     "リストの名前の数:\r\n　'num_of_noeffect' のデータ型が不正です",
     {},
     true},
    // An unreadable entry loads empty, and the load goes on.
    {"UnreadableEntryInTheMiddle",
     Sz("3"),
     {{0, 2}},
     3,
     "2 番目の名前: '1' のデータ型が不正です",
     {1}},
    {"UnreadableCountNoFirstEntry",
     Raw(REG_DWORD, "\5\0\0\0"s),
     {{1, 2}},
     0,
     "リストの名前の数:\r\n　'num_of_noeffect' のデータ型が不正です",
     {},
     true},
};

INSTANTIATE_TEST_SUITE_P(Counts, CountRuleTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return info.param.name; });

// Each value shown otherwise gets a line of its own, up to more lines than a box could ever
// show; the rest are counted. A line names its setting before the registry's message, the
// message on a line of its own where the two would not fit on one (44 bytes): the name at 1001
// fits just, the one at 10000 does not.
TEST_F(StoredSettingsTest, ErrorsNameEachValueThenCountTheRest) {
    PutRaw(kMain, kNotAskIdent, Raw(REG_DWORD, "\1\0\0\0"s));
    PutRaw(kMain, kCountIdent, Sz("10000"));
    std::vector<std::pair<std::string, RawValue>> values;
    for (int i : {1000, 9999}) values.emplace_back(std::to_string(i), Raw(REG_DWORD, "\1\0\0\0"s));
    for (int i = 0; i < 300; ++i)
        values.emplace_back(std::to_string(2000 + i), Raw(REG_BINARY, "\1"s));
    PutRawMany(kEntries, values);
    const Loaded loaded = Load();
    EXPECT_EQ(loaded.result.settings.notAsk.value, std::nullopt)
        << "an unreadable flag is shown as unknown";
    EXPECT_EQ(loaded.result.settings.count.value, 10000);
    EXPECT_EQ(loaded.names, Names(10000, ""));
    ASSERT_TRUE(loaded.result.report);
    const LoadReport& report = *loaded.result.report;
    ASSERT_EQ(report.text.lines.size(), 200u);
    EXPECT_EQ(report.text.lines[0], L"1001 番目の名前: '1000' のデータ型が不正です");
    EXPECT_EQ(report.text.lines[1], L"2001 番目の名前: '2000' のデータ型が不正です");
    EXPECT_EQ(report.text.lines[198], L"2198 番目の名前: '2197' のデータ型が不正です");
    EXPECT_EQ(report.text.lines[199], L"「確認無しで閉じる」:\r\n　'btn_not_ask' のデータ型が不正です")
        << "the check box's line after the list's, as the dialog has them";
    EXPECT_EQ(report.text.linesLeftOut, 103u) << "the 102 entries after and the one at 9999";
    EXPECT_EQ(report.text.lead, kUnreadIntro);
    EXPECT_EQ(report.text.explanations,
              (std::vector<std::wstring>{EmptyNamesShown(), kUnreadFlagShown}));
}

TEST(DetailLineTest, MessageGoesOnALineOfItsOwnWhereTheLineWouldWrap) {
    EXPECT_EQ(DetailLine("ab", std::string(40, 'x')), "ab: " + std::string(40, 'x'))
        << "44 bytes fit";
    EXPECT_EQ(DetailLine("ab", std::string(41, 'x')), "ab:\r\n　" + std::string(41, 'x'))
        << "45 bytes wrap";
}

TEST_F(StoredSettingsTest, NameAtTenThousandWrapsItsLine) {
    PutRaw(kMain, kCountIdent, Sz("10000"));
    PutRaw(kEntries, "9999", Raw(REG_DWORD, "\1\0\0\0"s));
    const Loaded loaded = Load();
    ASSERT_TRUE(loaded.result.report);
    EXPECT_EQ(loaded.result.report->text.lines,
              std::vector<std::wstring>{L"10000 番目の名前:\r\n　'9999' のデータ型が不正です"});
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
    const Loaded loaded = Load();
    ASSERT_EQ(loaded.names.size(), 124u) << "65539 lies beyond 65,536 missing entries";
    EXPECT_EQ(loaded.names.back(), NameAt(123));
}

// A registry that tells the size of entry "1" but never gives its bytes: neither its value nor
// its bytes are known.
class NoBytesRead : public RegistryApi {
  public:
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        if (data && std::wstring(name) == L"1") return ERROR_INVALID_FUNCTION;
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }
};

// An unreadable entry whose bytes are not known stays as it is in its own place; moved, it is
// the empty name it is shown as.
TEST_F(StoredSettingsTest, EntryWithoutKnownBytesStaysInItsPlaceAndIsEmptyElsewhere) {
    const RawValue binary = Raw(REG_BINARY, "\1\2\3\4"s);
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the name above it deleted" : "left in its place");
        DeleteKeyTree(kKey);
        PutRaw(kMain, kCountIdent, Sz("3"));
        StoreSpans({{0, 2}});
        PutRaw(kEntries, "1", binary);
        NoBytesRead registry;
        const SettingsAsLoaded asLoaded = Load(registry).result.settings;
        ASSERT_EQ(Texts(asLoaded.names), (Names{NameAt(0), "", NameAt(2)}));
        ASSERT_EQ(asLoaded.names[1].asStored, std::nullopt);
        EditedSettings edited = Unedited(asLoaded);
        if (moved) edited.rows.erase(edited.rows.begin());
        Save(edited, asLoaded);
        EXPECT_EQ(AllValues(kEntries),
                  moved
                      ? (std::map<std::string, RawValue>{
                            {"0", Raw(REG_SZ, "\0"s)}, {"1", Sz(NameAt(2))}, {"2", Sz(NameAt(2))}})
                      : (std::map<std::string, RawValue>{
                            {"0", Sz(NameAt(0))}, {"1", binary}, {"2", Sz(NameAt(2))}}));
        EXPECT_EQ(GetRaw(kMain, kCountIdent), Sz(moved ? "2" : "3"));
    }
}

// A count the load did not take at its word stays as stored only while the list is the one
// loaded: once a name is deleted and another added, the new number is written.
TEST_F(StoredSettingsTest, CountKeptOnlyWhileTheListIsAsLoaded) {
    PutRaw(kMain, kCountIdent, Sz("70000"));
    StoreSpans({{0, 0}, {69999, 69999}});
    const SettingsAsLoaded asLoaded = Load().result.settings;
    ASSERT_EQ(Texts(asLoaded.names), Names{NameAt(0)});
    Save({.notAsk = true, .rows = {Added("x")}}, asLoaded);
    EXPECT_EQ(GetRaw(kMain, kCountIdent), Sz("1"));
    EXPECT_EQ(GetRaw(kEntries, "0"), Sz("x"));
}

// Another program deletes the entries' key after a few values are read: from then on every
// query fails, with a buffer or without.
class DeletedMeanwhile : public RegistryApi {
  public:
    explicit DeletedMeanwhile(std::size_t reads) : reads_(reads) {}
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        if (read_.size() >= reads_ && !read_.contains(name)) deleted_ = true;
        if (deleted_) return ERROR_KEY_DELETED;
        read_.insert(name);
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        if (deleted_) return ERROR_KEY_DELETED;
        return RegistryApi::QueryValueCount(key, values);
    }

  private:
    std::size_t reads_;
    std::set<std::wstring> read_;
    bool deleted_ = false;
};

TEST_F(StoredSettingsTest, KeyDeletedDuringTheLoadEndsIt) {
    PutRaw(kMain, kCountIdent, Sz("5"));
    StoreSpans({{0, 4}});
    DeletedMeanwhile registry(3);  // the flag, the count and entry "0"
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    const LoadResult result = ReadSettings(ini);
    ASSERT_TRUE(result.stoppedBy) << "the load went on as if the entries were missing";
    try {
        std::rethrow_exception(result.stoppedBy);
    } catch (const Exception& reason) {
        EXPECT_EQ(reason.what(), "次のキーを読み込めませんでした。\r\nHKCU\\" + kEntries);
        EXPECT_EQ(reason.SystemCode(), ERROR_KEY_DELETED);
    }
    ASSERT_TRUE(result.nothingSaved);
    EXPECT_EQ(result.nothingSaved->reason, NotSavedBecause::LoadStopped);
    ASSERT_TRUE(result.report);
    EXPECT_TRUE(result.report->failure);
    ASSERT_EQ(result.report->text.rest.size(), 3u);
    EXPECT_EQ(result.report->text.rest[0], NamesShownAtStop(1)) << "what the dialog shows";
    EXPECT_EQ(result.report->text.rest[1], kFirstCloseOthers + kThenStartAgain)
        << "another program deleted the key: close it";
    EXPECT_EQ(Texts(result.settings.names), Names{NameAt(0)}) << "what was read before is kept";
}

// Counts the registry calls of a load: the opens of each key below the settings key, the
// queries of each value by name, and the countings and listings of a section's values.
class CountingRegistry : public RegistryApi {
  public:
    std::map<std::string, int> opens;
    std::map<std::string, int> queries;
    int valueCounts = 0;
    int listings = 0;
    LSTATUS OpenKeyForReading(HKEY parent, const char* subKey, HKEY* result) override {
        ++opens[subKey];
        return RegistryApi::OpenKeyForReading(parent, subKey, result);
    }
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        ++queries[WideToAnsi(name)];
        return RegistryApi::QueryRawValue(key, name, type, data, size);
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
        const Loaded loaded = Load(registry);
        EXPECT_EQ(loaded.result.settings.notAsk.value, false);
        Names expectedNames;
        for (std::int32_t i = 0; i < 300; ++i) expectedNames.push_back(NameAt(i));
        expectedNames[7] = longestCaption;
        expectedNames[8] = longName;
        EXPECT_EQ(loaded.names, expectedNames);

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
    EXPECT_EQ(Load(registry).names, Names(5, ""));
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
    Names expected;
    for (std::int32_t i = 0; i < 6; ++i) expected.push_back(NameAt(i));
    EXPECT_EQ(Load(registry).names, expected) << "an entry was taken as missing";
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
    const Loaded loaded = Load();
    EXPECT_EQ(loaded.result.settings.notAsk.value, GetParam().loaded);
    Save(loaded.result.settings);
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
    Save({.notAsk = false}, {});
    EXPECT_EQ(AllValues(kMain),
              (std::map<std::string, RawValue>{{kNotAskIdent, Sz("0")}, {kCountIdent, Sz("0")}}));
    EXPECT_FALSE(KeyExists(kEntries)) << "an empty list writes nothing under WinCaption";

    Save({.notAsk = true, .rows = {Added("b"), Added(""), Added("a")}}, {});
    EXPECT_EQ(AllValues(kMain),
              (std::map<std::string, RawValue>{{kNotAskIdent, Sz("1")}, {kCountIdent, Sz("3")}}));
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{{"0", Sz("b")}, {"1", Sz("")}, {"2", Sz("a")}}));
}

// One rule over many stored states and edits, as the settings dialog makes them: whatever the
// store held (names, entries of other types, names that code page 932 cannot hold, an
// unreadable flag or count) and whatever the user did (deletions anywhere, names added, the
// check box set or left, any way out), every row the user did not delete is stored as it was at
// its new index, an unreadable entry or a name read otherwise with its own type and bytes; the
// flag is written only when the user's way out sets it, the count only
// when it was readable or the list is not the one loaded; nothing past the list is touched.
class EditRuleTest : public StoredSettingsTest {
  protected:
    // What the store holds at an index or a value, kept for the rule.
    enum class Kind { Missing, Name, Unreadable, ReadDifferently };
    struct Entry {
        Kind kind = Kind::Missing;
        std::string name;  // a name's text
    };

    std::mt19937 random_;
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // A value no text read takes: bytes of another type, or text the registry keeps in UTF-16
    // that code page 932 cannot say, as a list of strings with or without its last terminator.
    void PutUnreadable(const std::string& path, const std::string& name) {
        switch (Pick(5)) {
            case 0: {
                std::string bytes(static_cast<std::size_t>(1 + Pick(9)), '\0');
                for (char& byte : bytes) byte = static_cast<char>(Pick(256));
                return PutRaw(path, name, Raw(REG_BINARY, bytes));
            }
            case 1:
                return PutRaw(path, name, Raw(REG_DWORD, "\1\0\0\0"s));
            case 2:
                return PutRaw(path, name, Raw(REG_NONE, "abc\0"s));
            case 3:
                return PutRawWide(path, name, WideSz(L"caf\u00e9\0b\0"s, REG_MULTI_SZ));
        }
        PutRawWide(path, name, Raw(REG_MULTI_SZ, "x\0\0\0y\0"s));  // "x", "y" unterminated
    }
};

TEST_F(EditRuleTest, EveryValueTheUserDidNotChangeStaysAsStored) {
    const char* const kNames[] = {"a", "メモ帳 - 無題", "", "Untitled - Notepad", "ｷｬﾝｾﾙ", "ソ表"};
    constexpr unsigned kFirstSeed = 2026;
    constexpr int kRounds = 2000;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kRounds; ++seed) {
        random_.seed(seed);
        DeleteKeyTree(kKey);

        // The store: the flag, the count and the entries; a few beyond the count.
        const bool flagUnreadable = Pick(3) == 0;
        if (flagUnreadable) {
            PutUnreadable(kMain, kNotAskIdent);
        } else if (Pick(4) > 0) {
            PutRaw(kMain, kNotAskIdent, Sz(std::to_string(Pick(3))));
        }
        const int stored = Pick(7);
        std::vector<Entry> entries(static_cast<std::size_t>(stored + Pick(3)));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int kind = Pick(7);
            if (kind == 0) continue;  // missing
            if (kind == 1) {
                entries[i].kind = Kind::Unreadable;
                PutUnreadable(kEntries, std::to_string(i));
            } else if (kind == 2) {
                // Stored through the wide calls by a program under another code page.
                const wchar_t* const kOthers[] = {L"caf\u00e9", L"\u00a5100",
                                                  L"\ud55c\uae00 \u30e1\u30e2"};
                entries[i].kind = Kind::ReadDifferently;
                PutRawWide(kEntries, std::to_string(i), WideSz(kOthers[Pick(3)]));
            } else {
                entries[i] = {Kind::Name, kNames[Pick(std::size(kNames))]};
                PutRaw(kEntries, std::to_string(i), Sz(entries[i].name));
            }
        }
        const bool countUnreadable = Pick(4) == 0;
        std::size_t loadedLength = static_cast<std::size_t>(stored);
        if (countUnreadable) {
            PutRaw(kMain, kCountIdent, Raw(REG_DWORD, "\1\0\0\0"s));
            loadedLength = 0;  // the run of stored entries from the first
            while (loadedLength < entries.size() && entries[loadedLength].kind != Kind::Missing)
                ++loadedLength;
        } else {
            PutRaw(kMain, kCountIdent, Sz(std::to_string(stored)));
        }
        std::map<std::string, std::optional<RawValue>> before;
        for (const char* name : {kNotAskIdent.c_str(), kCountIdent.c_str()})
            before[name] = GetRawWide(kMain, name);
        for (std::size_t i = 0; i < entries.size() + 4; ++i)
            before[std::to_string(i)] = GetRawWide(kEntries, std::to_string(i));

        const Loaded loaded = Load();
        ASSERT_EQ(loaded.names.size(), loadedLength) << "seed " << seed;
        const SettingsAsLoaded& asLoaded = loaded.result.settings;

        // The user's edits, as the dialog makes them: deletions anywhere, names added at the
        // end, the check box clicked, and a way out.
        EditedSettings edited = Unedited(asLoaded);
        std::vector<ListRow>& rows = edited.rows;
        for (int edits = Pick(5); edits > 0; --edits) {
            if (Pick(3) > 0 && !rows.empty()) {
                rows.erase(rows.begin() + Pick(static_cast<int>(rows.size())));
            } else {
                rows.push_back(Added(kNames[Pick(std::size(kNames))]));
            }
        }
        std::optional<bool> box = asLoaded.notAsk.value;
        for (int clicks = Pick(4); clicks > 0; --clicks) box = box ? !*box : false;
        enum { Ok, Cancel, CloseBox } wayOut = static_cast<decltype(wayOut)>(Pick(3));
        if (wayOut == Cancel) rows = Unedited(asLoaded).rows;
        if (wayOut == Ok) edited.notAsk = box;
        const std::optional<bool> notAsk = edited.notAsk;
        Save(edited, asLoaded);
        Names names;
        for (const ListRow& row : rows)
            names.push_back(row.loadedAt ? ShownText(asLoaded.names[*row.loadedAt]) : row.added);

        // The rule, value by value.
        const auto expectKept = [&](const std::string& path, const std::string& name) {
            EXPECT_EQ(GetRawWide(path, name), before[name]) << name << " changed; seed " << seed;
        };
        const auto expectText = [&](const std::string& path, const std::string& name,
                                    const std::string& text) {
            EXPECT_EQ(GetRaw(path, name), Sz(text)) << name << "; seed " << seed;
        };
        if (notAsk) {
            expectText(kMain, kNotAskIdent, *notAsk ? "1" : "0");
        } else {
            expectKept(kMain, kNotAskIdent);
        }
        bool listAsLoaded = names.size() == loadedLength;
        for (std::size_t row = 0; row < rows.size(); ++row)
            listAsLoaded = listAsLoaded && rows[row].loadedAt == row;
        if (!countUnreadable || !listAsLoaded) {
            expectText(kMain, kCountIdent, std::to_string(names.size()));
        } else {
            expectKept(kMain, kCountIdent);
        }
        for (std::size_t row = 0; row < names.size(); ++row) {
            const std::size_t from = rows[row].loadedAt.value_or(SIZE_MAX);
            const std::string ident = std::to_string(row);
            if (from != SIZE_MAX && (entries[from].kind == Kind::Unreadable ||
                                     entries[from].kind == Kind::ReadDifferently)) {
                EXPECT_EQ(GetRawWide(kEntries, ident), before[std::to_string(from)])
                    << "entry " << from << " moved to " << row << "; seed " << seed;
            } else {
                expectText(kEntries, ident, names[row]);
            }
        }
        for (std::size_t i = names.size(); i < entries.size() + 4; ++i)
            expectKept(kEntries, std::to_string(i));
        EXPECT_EQ(ValueCount(kMain), before[kNotAskIdent] || notAsk ? 2u : 1u) << "seed " << seed;
        if (HasFailure()) return;  // one seed to replay is enough
    }
}

}  // namespace
