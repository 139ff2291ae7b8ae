// The settings key is shared with the companion, with other programs and with regedit, so
// each value may hold anything. One row puts one hostile value where the flag, the count or
// an entry belongs; the real program then runs and is left with OK. Every value it could
// read must come back unchanged, and each one it could not read gets its message and its
// default.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/uMain.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/DialogVerbs.h"
#include "tests/support/SettingsKey.h"
#include "tests/support/SettingsBoxes.h"

using namespace std::string_literals;

namespace {

const std::string kMain = kSettingsKey + "\\" + kMainSection;
const std::string kEntries = kSettingsKey + "\\" + kWinCaptionSection;
constexpr size_t kMiB = 1 << 20;

// Names with double-byte characters whose second byte is a backslash, and half-width kana.
const std::string kNames[] = {"メモ帳 - 無題 ソ表", "Untitled - Notepad", "ｷｬﾝｾﾙ"};

enum class Target { Flag, Count, Entry };

struct Place {
    std::string path;
    std::string name;
};

// The flag, the count and the three entries, in that order; the middle entry is the target.
const Place kPlaces[] = {
    {kMain, kNotAskIdent}, {kMain, kCountIdent}, {kEntries, "0"}, {kEntries, "1"}, {kEntries, "2"}};

const Place& PlaceOf(Target target) {
    switch (target) {
        case Target::Flag:
            return kPlaces[0];
        case Target::Count:
            return kPlaces[1];
        case Target::Entry:
            break;
    }
    return kPlaces[3];
}

// What a row stores in its target's place: bytes through the ANSI calls (as this program and
// the companion write), UTF-16 through the wide calls (as a program under another code page
// ends up storing), or a subkey of that name and no value.
struct Put {
    enum class Through { Ansi, Wide, SubKey } through;
    RawValue value;
};

Put Ansi(DWORD type, std::string bytes) {
    return {Put::Through::Ansi, Raw(type, std::move(bytes))};
}
Put Wide(const std::wstring& text) { return {Put::Through::Wide, WideSz(text)}; }
Put SubKey() { return {Put::Through::SubKey, {}}; }

// Text of exactly `size` bytes made of whole repeats of `unit`, padded with dots.
std::string Repeated(const std::string& unit, size_t size) {
    std::string text;
    text.reserve(size);
    while (text.size() + unit.size() <= size) text += unit;
    return text.append(size - text.size(), '.');
}

struct Row {
    const char* name;
    Target target;
    Put put;
    // The box about a value that could not be read, or that Tessevo reads otherwise than
    // stored; none shown when null. Such a value stays as stored.
    const std::wstring* message;
    // The text saved in the target's place; when none, its text as read, kept byte for byte.
    // For a value that could not be read, the text it stands for in the dialog.
    std::optional<std::string> saved;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The box about each target that could not be read.
const std::wstring kFlagTypeError = UnreadBox(kUnreadFlagShown, kFlagTypeLine);
const std::wstring kCountTypeError = UnreadBox(UnreadCountShown(3), kCountTypeLine);

const std::wstring kOtherCodePageBox =
    ReadDifferentlyBox(ReadsAsLine(2, L"caf\u00e9 \u00fc \u20ac", L"cafe u ?"));
const std::wstring kUnicodeProgramBox =
    ReadDifferentlyBox(ReadsAsLine(2, L"Tessevo \U0001F642", L"Tessevo ??"));

// Environment references that would change the outcome if anything expanded them.
constexpr char kFlagVariable[] = "TESSEVO_TEST_FLAG";    // "0": the flag would be cleared
constexpr char kCountVariable[] = "TESSEVO_TEST_COUNT";  // "2": two entries would load
constexpr char kNameVariable[] = "TESSEVO_TEST_NAME";

// The fixture stores the flag cleared, so its default (set, saved as "1") shows; an
// unreadable flag shows neither ticked nor cleared. The count is "3"; an unreadable count is
// rebuilt from the run "0", "1", "2"; a count that reads as no number is 0 and leaves the stored
// entries alone.
const std::vector<Row> kRows = {
    {"FlagDword", Target::Flag, Ansi(REG_DWORD, "\0\0\0\0"s), &kFlagTypeError, "0"},
    {"FlagQword", Target::Flag, Ansi(REG_QWORD, std::string(8, '\0')), &kFlagTypeError, "0"},
    {"FlagEmptyBinary", Target::Flag, Ansi(REG_BINARY, ""), nullptr, "1"},
    {"FlagBinary", Target::Flag, Ansi(REG_BINARY, "0\0\0\0"s), &kFlagTypeError, "0"},
    {"FlagMultiSz", Target::Flag, Ansi(REG_MULTI_SZ, "0\0\0"s), &kFlagTypeError, "0"},
    {"FlagEmptyNone", Target::Flag, Ansi(REG_NONE, ""), nullptr, "1"},
    {"FlagNone", Target::Flag, Ansi(REG_NONE, "0\0"s), &kFlagTypeError, "0"},
    {"FlagExpandSz", Target::Flag, Ansi(REG_EXPAND_SZ, "%"s + kFlagVariable + "%\0"s), nullptr,
     "1"},
    {"FlagUnterminated", Target::Flag, Ansi(REG_SZ, "0"), nullptr, "0"},
    {"FlagMiB", Target::Flag, Ansi(REG_SZ, std::string(kMiB - 1, '0') + '\0'), nullptr, "0"},
    // Written under code page 1252; "0e" through code page 932, which is not a number.
    {"FlagOtherCodePage", Target::Flag, Wide(L"0\u00e9"), nullptr, "1"},
    // A key of that name is no value: the flag is missing and set; the key stays.
    {"FlagSubkey", Target::Flag, SubKey(), nullptr, "1"},

    {"CountDword", Target::Count, Ansi(REG_DWORD, "\3\0\0\0"s), &kCountTypeError, "3"},
    {"CountQword", Target::Count, Ansi(REG_QWORD, "\3\0\0\0\0\0\0\0"s), &kCountTypeError, "3"},
    {"CountEmptyBinary", Target::Count, Ansi(REG_BINARY, ""), nullptr, "0"},
    {"CountBinary", Target::Count, Ansi(REG_BINARY, "3\0\0\0"s), &kCountTypeError, "3"},
    {"CountMultiSz", Target::Count, Ansi(REG_MULTI_SZ, "3\0\0"s), &kCountTypeError, "3"},
    {"CountEmptyNone", Target::Count, Ansi(REG_NONE, ""), nullptr, "0"},
    {"CountNone", Target::Count, Ansi(REG_NONE, "3\0"s), &kCountTypeError, "3"},
    {"CountExpandSz", Target::Count, Ansi(REG_EXPAND_SZ, "%"s + kCountVariable + "%\0"s), nullptr,
     "0"},
    {"CountUnterminated", Target::Count, Ansi(REG_SZ, "3"), nullptr, "3"},
    {"CountMiB", Target::Count, Ansi(REG_SZ, std::string(kMiB - 2, '0') + "3\0"s), nullptr, "3"},
    {"CountOtherCodePage", Target::Count, Wide(L"3\u00e9"), nullptr, "0"},
    {"CountSubkey", Target::Count, SubKey(), nullptr, "0"},

    {"EntryDword", Target::Entry, Ansi(REG_DWORD, "\1\0\0\0"s), &kEntryTypeError, ""},
    {"EntryQword", Target::Entry, Ansi(REG_QWORD, std::string(8, '\1')), &kEntryTypeError, ""},
    {"EntryEmptyBinary", Target::Entry, Ansi(REG_BINARY, ""), nullptr, ""},
    {"EntryBinary", Target::Entry, Ansi(REG_BINARY, "abc\0"s), &kEntryTypeError, ""},
    {"EntryMultiSz", Target::Entry, Ansi(REG_MULTI_SZ, "a\0b\0\0"s), &kEntryTypeError, ""},
    {"EntryEmptyNone", Target::Entry, Ansi(REG_NONE, ""), nullptr, ""},
    {"EntryNone", Target::Entry, Ansi(REG_NONE, "abc\0"s), &kEntryTypeError, ""},
    {"EntryExpandSz", Target::Entry,
     Ansi(REG_EXPAND_SZ, "%"s + kNameVariable + "%\\メモ帳 %PATH%\0"s), nullptr, std::nullopt},
    {"EntryUnterminated", Target::Entry, Ansi(REG_SZ, "Untitled - メモ帳"), nullptr, std::nullopt},
    {"EntryMiB", Target::Entry, Ansi(REG_SZ, Repeated("ソ表示 window ", kMiB - 1) + '\0'), nullptr,
     std::nullopt},
    // Bytes that code page 932 leaves unassigned map to private-use characters and back.
    {"EntryUnassignedBytes", Target::Entry, Ansi(REG_SZ, "\x80\xa0\xfd\xfe\xff\0"s), nullptr,
     std::nullopt},
    // A name cut after a lead byte: the registry keeps U+30FB, which reads as "・".
    {"EntryCutAfterLeadByte", Target::Entry, Ansi(REG_SZ, "メモ帳\x92\0"s), nullptr, std::nullopt},
    // Written by a program under code page 1252, or by one that writes UTF-16: Tessevo reads
    // best-fit characters and "?", which the list shows; the start says so, and the name stays
    // as stored.
    {"EntryOtherCodePage", Target::Entry, Wide(L"caf\u00e9 \u00fc \u20ac"), &kOtherCodePageBox,
     std::nullopt},
    {"EntryUnicodeProgram", Target::Entry, Wide(L"Tessevo \U0001F642"), &kUnicodeProgramBox,
     std::nullopt},
    {"EntrySubkey", Target::Entry, SubKey(), nullptr, ""},
};

// A value as the ANSI calls and as the wide calls see it.
struct Seen {
    std::optional<RawValue> ansi;
    std::optional<RawValue> wide;
};

Seen Look(const Place& place) {
    return {GetRaw(place.path, place.name), GetRawWide(place.path, place.name)};
}

std::string AnsiText(const std::optional<RawValue>& value) {
    if (!value) return "(missing)";
    return value->bytes.substr(0, value->bytes.find('\0'));
}

std::wstring WideText(const std::optional<RawValue>& value) {
    if (!value) return L"(missing)";
    std::wstring text(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::copy_n(value->bytes.data(), text.size() * sizeof(wchar_t),
                reinterpret_cast<char*>(text.data()));
    return text.substr(0, text.find(L'\0'));
}

std::wstring Widen(const std::string& ansi) {
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(),
                                                        static_cast<int>(ansi.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    return wide;
}

// Short enough for a failure message even when the value is a mebibyte long.
std::string Describe(const std::optional<RawValue>& value) {
    if (!value) return "(missing)";
    std::string text = "type " + std::to_string(value->type) + ", " +
                       std::to_string(value->bytes.size()) + " bytes:";
    static constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < std::min<size_t>(value->bytes.size(), 24); ++i) {
        const auto byte = static_cast<unsigned char>(value->bytes[i]);
        text += ' ';
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return value->bytes.size() > 24 ? text + " ..." : text;
}

class HostileRegistryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The program inherits these: a reference that got expanded would show.
        SetEnvironmentVariableA(kFlagVariable, "0");
        SetEnvironmentVariableA(kCountVariable, "2");
        SetEnvironmentVariableA(kNameVariable, "expanded");
    }
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }

    // The flag cleared, the count and three entries; the target's place holds the put.
    static void Store(Target target, const Put& put) {
        const RawValue fixture[] = {Sz("0"), Sz("3"), Sz(kNames[0]), Sz(kNames[1]), Sz(kNames[2])};
        for (size_t i = 0; i < std::size(kPlaces); ++i) {
            const Place& place = kPlaces[i];
            if (&PlaceOf(target) != &place) {
                PutRaw(place.path, place.name, fixture[i]);
                continue;
            }
            switch (put.through) {
                case Put::Through::Ansi:
                    PutRaw(place.path, place.name, put.value);
                    break;
                case Put::Through::Wide:
                    PutRawWide(place.path, place.name, put.value);
                    break;
                case Put::Through::SubKey:
                    CreateKey(place.path + "\\" + place.name);
                    break;
            }
        }
    }

    // No value added or lost: the flag and the count, and the three entries.
    static void ExpectNoOtherValues() {
        EXPECT_EQ(ValueCount(kMain), 2u);
        EXPECT_EQ(ValueCount(kEntries), 3u) << "entries were added or lost";
    }
};

class HostileValueTest : public HostileRegistryTest, public ::testing::WithParamInterface<Row> {};

TEST_P(HostileValueTest, ReadableValuesComeBackUnchangedAndUnreadableOnesTakeTheirDefaults) {
    const Row& row = GetParam();
    const Place& target = PlaceOf(row.target);
    Store(row.target, row.put);
    std::vector<Seen> before;
    for (const Place& place : kPlaces) before.push_back(Look(place));
    const size_t targetIndex = static_cast<size_t>(&target - kPlaces);
    const std::string savedText = row.saved ? *row.saved : AnsiText(before[targetIndex].ansi);

    // What the dialog shows: an entry as the list box can show it, the check box from the
    // flag; a count that reads as no number loads nothing.
    std::vector<std::wstring> shown;
    for (const std::string& name : kNames) shown.push_back(Widen(name));
    if (row.target == Target::Entry) shown[1] = Widen(savedText);
    if (row.target == Target::Count) shown.resize(std::stoul(savedText));
    const LRESULT checked = row.target == Target::Flag && row.message        ? BST_INDETERMINATE
                            : row.target == Target::Flag && savedText == "1" ? BST_CHECKED
                                                                             : BST_UNCHECKED;

    Program program(false);
    const std::optional<MessageBoxSeen> box =
        row.message ? WaitForStartupBox(program) : StartupBoxOnceReady(program);
    if (row.message) {
        ASSERT_TRUE(box) << "no error box";
        EXPECT_EQ(box->caption, L"ミルトワ");
        EXPECT_EQ(box->text, *row.message);
        Dismiss(*box);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); })) << "the box stays";
    } else if (box) {
        FAIL() << "an error box where none is due: " << testing::PrintToString(box->text);
    }
    program.WaitForDialog();
    EXPECT_TRUE(ListItems(program.Item(TfrmMain::idListWinCaption)) == shown)
        << "the list shows other entries";
    EXPECT_EQ(SendMessageW(program.Item(TfrmMain::idChkAskClose), BM_GETCHECK, 0, 0), checked);

    Ok(program);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0))
        << "the program did not end; " << program.State();

    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& place = kPlaces[i];
        const Seen after = Look(place);
        if (i != targetIndex || row.message) {
            EXPECT_EQ(after.ansi, before[i].ansi) << place.name << ": " << Describe(after.ansi)
                                                  << " was " << Describe(before[i].ansi);
            EXPECT_EQ(after.wide, before[i].wide) << place.name << ": " << Describe(after.wide)
                                                  << " was " << Describe(before[i].wide);
            continue;
        }
        EXPECT_EQ(after.ansi, Sz(savedText))
            << place.name << ": " << Describe(after.ansi) << " was " << Describe(before[i].ansi);
        const std::wstring wideText = Widen(savedText);
        EXPECT_EQ(after.wide, WideSz(wideText)) << place.name << ": " << Describe(after.wide);
        if (!row.saved) {
            EXPECT_EQ(wideText, WideText(before[i].wide)) << place.name << ": UTF-16 text changed";
        }
        if (row.put.through == Put::Through::SubKey) {
            EXPECT_TRUE(KeyExists(place.path + "\\" + place.name)) << "the subkey went";
        }
    }
    ExpectNoOtherValues();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileValueTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

// Log-off or shutdown while the load's error box is still up over the dialog: the settings
// are saved as for the close box and the process ends normally. The system tells every
// top-level window; each of ours must be enough on its own.
enum class Told { EveryWindow, ApplicationWindow, Dialog };

std::string NameOf(Told told) {
    switch (told) {
        case Told::EveryWindow:
            return "EveryWindow";
        case Told::ApplicationWindow:
            return "ApplicationWindow";
        case Told::Dialog:
            break;
    }
    return "Dialog";
}

void PrintTo(Told told, std::ostream* out) { *out << NameOf(told); }

class EndOfSessionTest : public HostileRegistryTest, public ::testing::WithParamInterface<Told> {};

TEST_P(EndOfSessionTest, WhileAnErrorBoxIsOpenSavesAsTheCloseBox) {
    Store(Target::Flag, Ansi(REG_DWORD, "\0\0\0\0"s));
    std::vector<Seen> before;
    for (const Place& place : kPlaces) before.push_back(Look(place));

    Program program(false);
    const auto box = WaitForStartupBox(program);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, kFlagTypeError);
    const std::vector<HWND> windows = program.TopLevelWindows();
    const HWND application = program.ApplicationWindow();
    ASSERT_TRUE(application) << "no application window";
    const auto dialog = std::find_if(windows.begin(), windows.end(), [](HWND window) {
        return WindowText(window) == kDialogCaption;
    });
    ASSERT_NE(dialog, windows.end()) << "no settings dialog";

    std::vector<HWND> told = windows;  // in the system's order
    if (GetParam() == Told::ApplicationWindow) told = {application};
    if (GetParam() == Told::Dialog) told = {*dialog};
    for (HWND window : told) {
        DWORD_PTR agreed = 0;
        ASSERT_TRUE(
            SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &agreed))
            << "no answer";
        EXPECT_TRUE(agreed) << "a window refused to end the session";
    }
    for (HWND window : told) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0))
        << "the program did not end; " << program.State();

    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        EXPECT_EQ(Look(kPlaces[i]).ansi, before[i].ansi) << kPlaces[i].name;
        EXPECT_EQ(Look(kPlaces[i]).wide, before[i].wide) << kPlaces[i].name;
    }
    ExpectNoOtherValues();
}

INSTANTIATE_TEST_SUITE_P(Told, EndOfSessionTest,
                         ::testing::Values(Told::EveryWindow, Told::ApplicationWindow,
                                           Told::Dialog),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace

namespace {

// A count far beyond the stored entries, or a stray entry far beyond the others, as a hand
// edit or a faulty tool leaves them. The list ends at the last stored entry before more than
// 65,536 are missing, and the start says so; the entries beyond stay stored as they are, and
// so does the count while the list keeps the length it was loaded with.
struct Span {
    std::int32_t first, last;  // entries first..last, inclusive
};

enum class CountWayOut { Ok, Cancel, DeleteFirstThenOk };

struct CountRow {
    const char* name;
    const char* count;
    std::vector<Span> stored;
    std::size_t loaded;  // the list: the first this many indices, missing ones empty
    CountWayOut wayOut = CountWayOut::Ok;
};

void PrintTo(const CountRow& row, std::ostream* out) { *out << row.name; }

std::string EntryName(std::int64_t index) { return "ウィンドウ " + std::to_string(index); }

class CountBeyondTrustTest : public HostileRegistryTest,
                             public ::testing::WithParamInterface<CountRow> {};

TEST_P(CountBeyondTrustTest, LoadsOnlyWhatTheStoredEntriesVouchForAndLeavesTheRest) {
    const CountRow& row = GetParam();
    PutRaw(kMain, kNotAskIdent, Sz("0"));
    PutRaw(kMain, kCountIdent, Sz(row.count));
    std::vector<std::pair<std::string, RawValue>> entries;
    for (const Span& span : row.stored)
        for (std::int64_t i = span.first; i <= span.last; ++i)
            entries.emplace_back(std::to_string(i), Sz(EntryName(i)));
    PutRawMany(kEntries, entries);

    // Every index below the saved length is written, a missing one as an empty name; the
    // entries beyond are kept byte for byte.
    std::map<std::string, RawValue> expected = AllValues(kEntries);
    std::vector<std::wstring> shown(row.loaded);
    std::vector<std::string> saved;
    for (std::size_t i = 0; i < row.loaded; ++i) {
        const auto stored = expected.find(std::to_string(i));
        saved.push_back(stored == expected.end() ? "" : EntryName(i));
        shown[i] = Widen(saved.back());
    }
    if (row.wayOut == CountWayOut::DeleteFirstThenOk) saved.erase(saved.begin());
    if (row.wayOut != CountWayOut::Cancel)
        for (std::size_t i = 0; i < saved.size(); ++i) expected[std::to_string(i)] = Sz(saved[i]);
    const bool cut = std::to_string(row.loaded) != row.count;
    const RawValue countAfter = cut && row.wayOut != CountWayOut::DeleteFirstThenOk
                                    ? Sz(row.count)
                                    : Sz(std::to_string(saved.size()));

    Program program(false);
    ASSERT_TRUE(program.WaitForWindow(kDialogCaption, 60000)) << "no dialog; " << program.State();
    const std::optional<MessageBoxSeen> box =
        cut ? WaitForStartupBox(program) : StartupBoxOnceReady(program);
    if (cut) {
        ASSERT_TRUE(box) << "the list cut short without a word; " << program.State();
        // Of the names stored below the count: those listed, those past the list, the first.
        const long long count = std::stoll(row.count);
        std::size_t stored = 0, beyond = 0;
        long long first = count;
        for (const Span& span : row.stored)
            for (std::int64_t i = span.first; i <= span.last; ++i) {
                if (i < static_cast<std::int64_t>(row.loaded)) {
                    ++stored;
                } else if (i < count) {
                    ++beyond;
                    first = std::min<long long>(first, i);
                }
            }
        EXPECT_EQ(box->text, ListCutShown(count, stored, row.loaded, beyond, first))
            << "the stored count and the names found, in numbers";
        Dismiss(*box);
    } else {
        EXPECT_FALSE(box) << "an error box where none is due";
    }
    program.WaitForDialog();
    const HWND list = program.Item(TfrmMain::idListWinCaption);
    if (row.loaded <= 1000) {
        EXPECT_TRUE(ListItems(list) == shown) << "the list shows other entries";
    } else {  // read back a sample: each item is a round trip to the program
        ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(row.loaded));
        for (std::size_t i = 0; i < row.loaded; i += row.loaded / 97) {
            std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)),
                              L'\0');
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            EXPECT_EQ(text, shown[i]) << "entry " << i;
        }
    }

    if (row.wayOut == CountWayOut::DeleteFirstThenOk) {
        ClickListItem(list, 0);
        Click(program.Item(TfrmMain::idBtnDelete));
        ASSERT_TRUE(WaitUntil([&] {
            return SendMessageW(list, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(saved.size());
        }));
    }
    Click(program.Item(row.wayOut == CountWayOut::Cancel ? IDCANCEL : IDOK));
    EXPECT_EQ(program.WaitForExit(60000), std::optional<DWORD>(0))
        << "the program did not end; " << program.State();
    EXPECT_EQ(AllValues(kMain), (std::map<std::string, RawValue>{{kNotAskIdent, Sz("0")},
                                                                 {kCountIdent, countAfter}}));
    const std::map<std::string, RawValue> after = AllValues(kEntries);
    EXPECT_EQ(after.size(), expected.size()) << "values were added or lost";
    for (const auto& [name, value] : expected) {
        const auto found = after.find(name);
        ASSERT_NE(found, after.end()) << "entry " << name << " went";
        ASSERT_EQ(found->second, value) << "entry " << name << ": " << Describe(found->second);
    }
}

constexpr std::int32_t kLastIndex = 2147483646;

const CountRow kCountRows[] = {
    {"HugeCountFarLastEntry", "2147483647", {{0, 1}, {kLastIndex, kLastIndex}}, 2},
    {"HugeCountFarLastEntryCancel",
     "2147483647",
     {{0, 1}, {kLastIndex, kLastIndex}},
     2,
     CountWayOut::Cancel},
    {"HugeCountFarLastEntryOneDeleted",
     "2147483647",
     {{0, 1}, {kLastIndex, kLastIndex}},
     2,
     CountWayOut::DeleteFirstThenOk},
    {"StrayFarEntry", "200000", {{0, 2}, {150000, 150000}}, 3},
    {"LastEntryJustTooFar", "70000", {{0, 0}, {69999, 69999}}, 1},
    {"LastEntryJustTooFarCancel", "70000", {{0, 0}, {69999, 69999}}, 1, CountWayOut::Cancel},
    {"LastEntryJustTooFarOneDeleted",
     "70000",
     {{0, 0}, {69999, 69999}},
     1,
     CountWayOut::DeleteFirstThenOk},
    {"FewGapsFilled", "100000", {{0, 0}, {5, 5}}, 6},
    {"EveryEntryStored", "100000", {{0, 99999}}, 100000},
};

INSTANTIATE_TEST_SUITE_P(Counts, CountBeyondTrustTest, ::testing::ValuesIn(kCountRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
