/*
 * Runs RegIniFile against the live registry, below one scratch key in HKEY_CURRENT_USER. Raw
 * helpers plant values with an exact type and bytes and look at the result, so a mistake shared by
 * the class's reads and writes cannot hide itself. The fixture deletes the scratch tree before and
 * after a test, and because the tests share that key they must not run at the same time for one
 * user. Failures and races that cannot be staged for real come from RegistryApi subclasses handed
 * to the view, which override a few calls and forward the rest. Helper functions turn exceptions
 * into optional text, so one expectation covers both the message and its absence.
 */
#include "base/Text.h"
#include "settings/RegIniFile.h"
#include "settings/RegistryError.h"
#include "tests/support/RawRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace std::string_literals;

namespace {

// Setup and teardown delete this whole tree, so the path must not be one that anything else keeps
// data in.
const std::string kKey = "Software\\TessevoTests\\RegIniFile";
// A section is a subkey of the view's key: "Sec" passed to the view and kSection passed to the raw
// helpers are the same place.
const std::string kSection = kKey + "\\Sec";

class RegIniFileTest : public ::testing::Test {
  protected:
    // Clears what a run that stopped before its teardown may have left behind.
    void SetUp() override { DeleteKeyTree(kKey); }
    void TearDown() override {
        // Access comes back before the deletion, because a test that ended early may leave a key
        // that refuses to be deleted.
        SetTreeAccess(kKey, kWritable);
        DeleteKeyTree(kKey);
    }

    // The message of the error a read raises, or nothing when it reads.
    static std::optional<std::string> ReadError(RegIniFile& ini, const std::string& ident) {
        try {
            // The text read is dropped; what counts is whether the read raises. An exception of an
            // unrelated type is not caught here and fails the test.
            ini.ReadString("Sec", ident, "default");
            return std::nullopt;
        } catch (const ERegistryException& e) {
            // The text is copied into the result, since the exception object ends with this
            // handler.
            return e.what();
        }
    }
    static std::optional<std::string> ErrorOf(const std::function<void()>& action) {
        try {
            action();
            return std::nullopt;
        } catch (const ERegistryException& e) {
            return e.what();
        }
    }
    static std::optional<std::string> WriteError(RegIniFile& ini, const std::string& section,
                                                 const std::string& ident) {
        try {
            // KeyAccessTest later looks for this same "new" in the registry to tell a write that
            // happened from one that was refused.
            ini.WriteString(section, ident, "new");
            return std::nullopt;
        } catch (const ERegistryException& e) {
            return e.what();
        }
    }
};

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores.
struct ReadCase {
    const char* name;
    RawValue stored;
    std::string expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type. Without
// it a failure would print the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class RegIniFileReadTest : public RegIniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RegIniFileReadTest, ReadsStoredValueAsText) {
    PutRaw(kSection, "v", GetParam().stored);
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    // No case expects the text "default", so a stored value mistaken for a missing one fails.
    EXPECT_EQ(ini.ReadString("Sec", "v", "default"), GetParam().expected);
}

// The s suffix keeps embedded zeros: "ab\0cd\0"s is six bytes, of which the read returns the two
// before the first zero. A value of size zero reads as empty text whatever its type here, while a
// REG_DWORD or REG_BINARY that has data is an error, as a later test shows.
const ReadCase kReadCases[] = {
    ReadCase{"Sz", Raw(REG_SZ, "abc\0"s), "abc"},
    ReadCase{"SzWithoutTerminator", Raw(REG_SZ, "abc"s), "abc"},
    ReadCase{"SzEndsAtFirstZero", Raw(REG_SZ, "ab\0cd\0"s), "ab"},
    ReadCase{"SzEmpty", Raw(REG_SZ, "\0"s), ""},
    ReadCase{"ExpandSzNotExpanded", Raw(REG_EXPAND_SZ, "%WINDIR%\0"s), "%WINDIR%"},
    ReadCase{"ZeroSizeSz", Raw(REG_SZ, ""s), ""},
    ReadCase{"ZeroSizeBinary", Raw(REG_BINARY, ""s), ""},
    ReadCase{"ZeroSizeDword", Raw(REG_DWORD, ""s), ""},
    ReadCase{"ZeroSizeNone", Raw(REG_NONE, ""s), ""},
    ReadCase{"ShiftJis", Raw(REG_SZ, "\x83\x81\x83\x82\0"s), "\x83\x81\x83\x82"}};

INSTANTIATE_TEST_SUITE_P(Types, RegIniFileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(RegIniFileTest, MissingValueSectionOrKeyGivesDefaultAndCreatesNothing) {
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        EXPECT_EQ(ini.ReadString("Sec", "v", "dflt"), "dflt");
        EXPECT_EQ(ini.ReadInteger("Sec", "n", 42), 42);
        EXPECT_TRUE(ini.ReadBool("Sec", "b", true));
        EXPECT_TRUE(ini.ReadIdents("Sec").empty());
    }
    EXPECT_TRUE(KeyExists(kKey)) << "the view opens its key by creating it";
    EXPECT_FALSE(KeyExists(kSection)) << "a read never creates a section";

    // Now the section exists and lacks just the value, which is a different path from the missing
    // section above.
    PutRaw(kSection, "other", Sz("x"));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(ini.ReadString("Sec", "v", "dflt"), "dflt");
}

TEST_F(RegIniFileTest, IntegersAndBooleansParseStoredText) {
    // A leading space is accepted but a trailing one is not, so " -12" gives -12 while "12 " falls
    // back to the default 5. A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31.
    PutRaw(kSection, "dec", Sz(" -12"));
    PutRaw(kSection, "hex", Sz("$1F"));
    PutRaw(kSection, "bad", Sz("12 "));
    PutRaw(kSection, "zero", Sz("0"));
    PutRaw(kSection, "two", Sz("2"));
    PutRaw(kSection, "empty", Sz(""));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(ini.ReadInteger("Sec", "dec", 0), -12);
    EXPECT_EQ(ini.ReadInteger("Sec", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Sec", "bad", 5), 5);
    // Each default is the opposite of the expected result where the text is a number, so the
    // answer must come from the value. "2" shows that true is not limited to 1.
    EXPECT_FALSE(ini.ReadBool("Sec", "zero", true));
    EXPECT_TRUE(ini.ReadBool("Sec", "two", false));
    // Text that is no number gives the default back, so here the default and the result agree.
    EXPECT_TRUE(ini.ReadBool("Sec", "empty", true));
    EXPECT_FALSE(ini.ReadBool("Sec", "bad", false));
}

TEST_F(RegIniFileTest, ValuesOfOtherTypesAreErrorsNamingTheValue) {
    PutRaw(kSection, "btn_not_ask", Raw(REG_DWORD, "\1\0\0\0"s));
    PutRaw(kSection, "bin", Raw(REG_BINARY, "\1\2\3\4"s));
    PutRaw(kSection, "multi", Raw(REG_MULTI_SZ, "a\0b\0\0"s));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    // The message is code page 932 text, byte for byte.
    EXPECT_EQ(ReadError(ini, "btn_not_ask"),
              "'btn_not_ask' \x82\xcc\x83\x66\x81\x5b\x83\x5e\x8c\x5e\x82\xaa\x95\x73\x90\xb3"
              "\x82\xc5\x82\xb7"s);
    // These literals equal the message spelled in bytes above only when the compiler stores narrow
    // strings in code page 932.
    EXPECT_EQ(ReadError(ini, "bin"), "'bin' のデータ型が不正です");
    EXPECT_EQ(ReadError(ini, "multi"), "'multi' のデータ型が不正です");
    // A name that looks like a format directive is only data.
    PutRaw(kSection, "%s%n%d", Raw(REG_DWORD, "\1\0\0\0"s));
    // This value was added after the view was opened, so the error also shows that reads go to the
    // registry and not to a copy taken at opening.
    EXPECT_EQ(ReadError(ini, "%s%n%d"), "'%s%n%d' のデータ型が不正です");
}

TEST_F(RegIniFileTest, WritesTextWithTerminatorAndCreatesTheSection) {
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        ini.WriteString("Sec", "s", "abc");
        ini.WriteString("Sec", "empty", "");
        ini.WriteString("Sec", "sjis", "\x83\x81\x83\x82");
        ini.WriteInteger("Sec", "neg", -5);
        ini.WriteInteger("Sec", "big", 2147483647);
        ini.WriteBool("Sec", "yes", true);
        ini.WriteBool("Sec", "no", false);
    }
    // The raw comparison covers type and length too: "abc" must be stored as four bytes,
    // terminator included. Numbers and booleans are stored as text as well.
    EXPECT_EQ(GetRaw(kSection, "s"), Raw(REG_SZ, "abc\0"s));
    EXPECT_EQ(GetRaw(kSection, "empty"), Raw(REG_SZ, "\0"s));
    EXPECT_EQ(GetRaw(kSection, "sjis"), Raw(REG_SZ, "\x83\x81\x83\x82\0"s));
    EXPECT_EQ(GetRaw(kSection, "neg"), Raw(REG_SZ, "-5\0"s));
    EXPECT_EQ(GetRaw(kSection, "big"), Raw(REG_SZ, "2147483647\0"s));
    EXPECT_EQ(GetRaw(kSection, "yes"), Raw(REG_SZ, "1\0"s));
    EXPECT_EQ(GetRaw(kSection, "no"), Raw(REG_SZ, "0\0"s));
    // One value for each of the seven writes, so nothing extra was left in the section.
    EXPECT_EQ(ValueCount(kSection), 7u);
}

TEST_F(RegIniFileTest, ReadIdentsListsValueNames) {
    PutRaw(kSection, "0", Sz("a"));
    PutRaw(kSection, "12", Sz("b"));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    auto idents = ini.ReadIdents("Sec");
    // The registry promises no order of values, so the names are sorted before comparing.
    std::sort(idents.begin(), idents.end());
    EXPECT_EQ(idents, (std::vector<std::string>{"0", "12"}));
}

TEST_F(RegIniFileTest, ValuesOfAnyTypeCountAndOnlyMissingOnesReadAsNothing) {
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        EXPECT_EQ(ini.ValueCount("Sec"), 0u) << "no section";
        EXPECT_EQ(ini.TryReadString("Sec", "v"), std::nullopt) << "no section";
    }
    PutRaw(kSection, "dword", Raw(REG_DWORD, "\1\0\0\0"s));
    PutRaw(kSection, "empty", Raw(REG_BINARY, ""s));
    PutRaw(kSection, "text", Sz("abc"));
    // The subkey must neither be counted nor be found as a value under its own name.
    PutRaw(kSection + "\\sub", "x", Sz("x"));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(ini.ValueCount("Sec"), 3u) << "a subkey is no value";
    EXPECT_EQ(ini.TryReadString("Sec", "text"), "abc");
    EXPECT_EQ(ini.TryReadString("Sec", "empty"), "");
    // The count includes this value although it cannot be read as text: a wrong type raises, and
    // an empty result is kept for a value that is not there.
    EXPECT_EQ(ErrorOf([&] { ini.TryReadString("Sec", "dword"); }), "'dword' のデータ型が不正です");
    EXPECT_EQ(ini.TryReadString("Sec", "sub"), std::nullopt);
    EXPECT_EQ(ini.TryReadString("Sec", "missing"), std::nullopt);
}

TEST_F(RegIniFileTest, ReadIdentsTakesNamesLongerThanItsFirstBuffer) {
    // 10,000 double-byte characters: 20,000 bytes in code page 932.
    std::string longName;
    // A value name may have up to 16,383 characters. This one is within that limit, yet its 20,000
    // bytes overflow a buffer that allows one byte for each character.
    for (int i = 0; i < 10000; ++i) longName += "\x83\x81";
    PutRaw(kSection, "0", Sz("a"));
    PutRaw(kSection, longName, Sz("b"));
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    auto idents = ini.ReadIdents("Sec");
    std::sort(idents.begin(), idents.end());
    // std::string compares bytes as unsigned, so the lead byte 0x83 sorts after "0" (0x30).
    EXPECT_EQ(idents, (std::vector<std::string>{"0", longName}));
}

// A key the user may only read is read as stored, and nothing is written through it, not
// even into a section that would let itself be written. One the user may not read at all
// reads as missing. One the user may read and write, though not change its access, is
// written: no more is asked for than a save needs.
struct KeyAccessCase {
    const char* name;
    const char* access;
    bool readable;
    bool writable;
};

void PrintTo(const KeyAccessCase& c, std::ostream* out) { *out << c.name; }

class KeyAccessTest : public RegIniFileTest, public ::testing::WithParamInterface<KeyAccessCase> {};

TEST_P(KeyAccessTest, ReadsWhatTheUserMayReadAndWritesNothing) {
    // The value is planted before access is restricted, as the raw helper could be refused
    // afterwards.
    PutRaw(kSection, "v", Sz("stored"));
    SetKeyAccess(kKey, GetParam().access);
    const bool writable = GetParam().writable;
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        EXPECT_EQ(ini.KeyStatus(), writable ? ERROR_SUCCESS : ERROR_ACCESS_DENIED);
        EXPECT_EQ(ini.CanWrite(), writable);
        EXPECT_EQ(ini.CanRead(), GetParam().readable);
        EXPECT_EQ(ini.SectionWriteStatus("New"), ini.KeyStatus()) << "a section it would make";
        // An unreadable key gives the default here, whereas an unreadable section below a readable
        // key raises an error, as a later test shows.
        EXPECT_EQ(ini.ReadString("Sec", "v", "dflt"), GetParam().readable ? "stored" : "dflt");
        // Gives the expected outcome of a write: no error where the key is writable, otherwise the
        // given message.
        const auto error = [&](const char* message) {
            return writable ? std::nullopt : std::optional<std::string>(message);
        };
        EXPECT_EQ(WriteError(ini, "Sec", "v"), error("キー Sec の作成に失敗しました"));
        EXPECT_EQ(WriteError(ini, "New", "v"), error("キー New の作成に失敗しました"));
    }
    // Access is restored first, or the raw checks below could not look into the unreadable key.
    MakeKeyWritable(kKey);
    EXPECT_EQ(GetRaw(kSection, "v"), Sz(writable ? "new" : "stored"));
    EXPECT_EQ(KeyExists(kKey + "\\New"), writable);
}

// The last entry lets everyone read, write, delete and change the access list, but not take
// ownership. A view that asked for KEY_ALL_ACCESS would want more than this grants and so could
// not write.
const KeyAccessCase kKeyAccessCases[] = {
    {"ReadOnly", kReadOnly, true, false},
    {"Unreadable", kUnreadable, false, false},
    {"ReadWriteWithoutTakingOwnership", "D:(A;;KRKWWDSD;;;WD)", true, true}};

INSTANTIATE_TEST_SUITE_P(Keys, KeyAccessTest, ::testing::ValuesIn(kKeyAccessCases),
                         [](const auto& info) { return info.param.name; });

// Fails the registry calls that the real registry cannot be made to fail.
class FailingRegistry : public RegistryApi {
  public:
    // Both predicates refuse nothing until a test replaces them, so a fresh object behaves like
    // the real registry.
    std::function<bool(const char* name)> failCreate = [](const char*) { return false; };
    std::function<bool(const char* name)> failSet = [](const char*) { return false; };
    // Affects only queries that pass a buffer; asking for the size still works.
    bool failDataQuery = false;

    LSTATUS CreateKey(HKEY parent, const char* subKey, HKEY* result) override {
        // Refused before the real call, so a refused key is not created in the registry either.
        if (failCreate(subKey)) return ERROR_ACCESS_DENIED;
        return RegistryApi::CreateKey(parent, subKey, result);
    }
    LSTATUS SetValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                     DWORD size) override {
        if (failSet(name)) return ERROR_ACCESS_DENIED;
        return RegistryApi::SetValue(key, name, type, data, size);
    }
    // As when another program deletes the key meanwhile: every later call fails alike.
    bool keyDeleted = false;
    // As when another program makes the value longer between its size and its reading.
    int growBy = 0;
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        if (keyDeleted) return ERROR_KEY_DELETED;
        if (data && failDataQuery) return ERROR_INVALID_FUNCTION;
        // The exchange resets growBy, so the larger size is reported once and the next query
        // reaches the real value. A buffer of 512 bytes with growBy 300 would be answered with 812
        // and ERROR_MORE_DATA.
        if (data && growBy > 0) {
            *size += std::exchange(growBy, 0);
            return ERROR_MORE_DATA;
        }
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }

    int enumCalls = 0;
    LSTATUS EnumValueName(HKEY key, DWORD index, char* name, DWORD* nameLength) override {
        // Counted before the failure check, so that failed calls count too.
        ++enumCalls;
        if (keyDeleted) return ERROR_KEY_DELETED;
        return RegistryApi::EnumValueName(key, index, name, nameLength);
    }
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        if (keyDeleted) return ERROR_KEY_DELETED;
        return RegistryApi::QueryValueCount(key, values);
    }
};

TEST_F(RegIniFileTest, SeamFailuresRaiseTheirMessages) {
    PutRaw(kSection, "v", Sz("stored"));
    // Declared before the view, so it is destroyed after it; the view goes on calling it for as
    // long as it lives.
    FailingRegistry registry;
    // The name is wrapped in std::string because comparing two char pointers would compare
    // addresses.
    registry.failCreate = [](const char* name) { return std::string(name) == "New"; };
    registry.failSet = [](const char* name) { return std::string(name) == "%s"; };
    registry.failDataQuery = true;
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);

    // The size query succeeds and proves that the value exists, so the failed data query must
    // raise an error and not yield the default.
    EXPECT_EQ(ReadError(ini, "v"), "'v' の取得に失敗しました");
    // Where only reading the data fails, its size still tells an empty value from a missing one.
    PutRaw(kSection, "empty", Raw(REG_BINARY, ""s));
    EXPECT_EQ(ini.ReadString("Sec", "empty", "default"), "");
    EXPECT_EQ(ini.ReadString("Sec", "absent", "default"), "default");
    EXPECT_EQ(WriteError(ini, "New", "v"), "キー New の作成に失敗しました");
    EXPECT_EQ(WriteError(ini, "Sec", "%s"), "'%s' の設定に失敗しました");
    EXPECT_FALSE(KeyExists(kKey + "\\New"));
    EXPECT_EQ(GetRaw(kSection, "%s"), std::nullopt);
}

// Whether the section's values cannot be known, which a load cannot go past.
std::optional<std::string> SectionError(const std::function<void()>& action) {
    // Only ESectionReadFailed counts. Another exception type escapes and fails the test, which
    // keeps a section that cannot be read apart from an error about one value.
    try {
        action();
        return std::nullopt;
    } catch (const ESectionReadFailed& e) {
        return e.what();
    }
}

TEST_F(RegIniFileTest, DeletedKeyFailsListingCountingAndReadingAtOnce) {
    PutRaw(kSection, "0", Sz("a"));
    PutRaw(kSection, "1", Sz("b"));
    FailingRegistry registry;
    // Creating keys is not affected by this flag, so the view opens normally and first meets the
    // deletion when it asks for values.
    registry.keyDeleted = true;
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    EXPECT_EQ(SectionError([&] { ini.ReadIdents("Sec"); }), "'Sec' の取得に失敗しました");
    EXPECT_EQ(registry.enumCalls, 1) << "the listing goes on past an error that lasts";
    EXPECT_EQ(SectionError([&] { ini.ValueCount("Sec"); }), "'Sec' の取得に失敗しました");
    EXPECT_EQ(SectionError([&] { ini.TryReadString("Sec", "0"); }), "'Sec' の取得に失敗しました")
        << "a read in a deleted section is no missing value";
}

// A section is opened only to read: one the user may only read reads as stored. One the user
// may not read at all has values all the same, which cannot be known: no read of it gives a
// default.
TEST_F(RegIniFileTest, SectionsAreOpenedToReadAndAnUnreadableOneIsNoMissingOne) {
    PutRaw(kSection, "0", Sz("a"));
    // Only the section is restricted and its parent stays writable, so opening the section with
    // write access just to read it would be refused.
    MakeKeyReadOnly(kSection);
    {
        RegIniFile ini(HKEY_CURRENT_USER, kKey);
        EXPECT_EQ(ini.ReadString("Sec", "0", "dflt"), "a");
        EXPECT_EQ(ini.ValueCount("Sec"), 1u);
    }
    MakeKeyUnreadable(kSection);
    RegIniFile ini(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(SectionError([&] { ini.ReadString("Sec", "0", "dflt"); }),
              "'Sec' の取得に失敗しました");
    EXPECT_EQ(SectionError([&] { ini.ValueCount("Sec"); }), "'Sec' の取得に失敗しました");
    EXPECT_EQ(SectionError([&] { ini.ReadIdents("Sec"); }), "'Sec' の取得に失敗しました");
    MakeKeyWritable(kSection);
}

TEST_F(RegIniFileTest, ValueGrownSinceItsSizeIsReadWhole) {
    PutRaw(kSection, "v", Sz("stored"));
    FailingRegistry registry;
    // Only the reported size grows; the stored text stays the same. The read must retry with more
    // room and still return just the text, without the unused rest of the buffer.
    registry.growBy = 300;
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    // The inner expectation checks the text and the outer one that nothing was raised, so an error
    // is reported with its message.
    EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(ini.ReadString("Sec", "v", "dflt"), "stored"); }),
              std::nullopt);
}

// Another program rewrites the value, longer, just as it is read: at the first query with
// room for the whole value as it was.
class RewrittenWhileRead : public RegistryApi {
  public:
    // sizeBefore is the old value's size in ANSI bytes with its terminator, the unit the query
    // hook compares with.
    RewrittenWhileRead(DWORD sizeBefore, std::string textAfter)
        : sizeBefore_(sizeBefore), textAfter_(std::move(textAfter)) {}
    bool rewritten = false;
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        // The size in ANSI bytes: the wide reads ask for twice as many.
        if (data && !rewritten && *size / 2 >= sizeBefore_) {
            // For a value of 100 ANSI bytes this first happens when a buffer of at least 200 bytes
            // is offered; smaller ones pass untouched. The flag limits the rewrite to one, so a
            // retry meets a stable value.
            rewritten = true;
            PutRaw(kSection, WideToAnsi(name), Sz(textAfter_));
        }
        // Forwarded after the rewrite, so the caller's buffer, chosen for the old size, meets the
        // longer text.
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }

  private:
    DWORD sizeBefore_;
    std::string textAfter_;
};

// Text of this many bytes in which a cut or a gap shows.
std::string Letters(size_t length, char first) {
    std::string text;
    // The alphabet repeats every 26 bytes, so a lost or doubled piece shifts the letters after it,
    // unless its length is a multiple of 26; that changes the total length instead.
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

TEST_F(RegIniFileTest, ValueRewrittenLongerWhileReadIsReadWhole) {
    // Sizes with the terminator: one that fits a small buffer and one that does not.
    for (const auto& [before, after] : {std::pair<DWORD, DWORD>{100, 600}, {300, 5000}}) {
        SCOPED_TRACE(std::to_string(before) + " to " + std::to_string(after) + " bytes");
        // One letter fewer than the size, which leaves room for the terminator: 99 letters make
        // 100 bytes. The old text is lower case and the new one upper case, so a mix of both would
        // show.
        PutRaw(kSection, "v", Sz(Letters(before - 1, 'a')));
        RewrittenWhileRead registry(before, Letters(after - 1, 'A'));
        RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
        const std::optional<StoredBytes> stored = ini.ReadValue("Sec", "v");
        // Without this check the test could pass with no rewrite having taken place.
        EXPECT_TRUE(registry.rewritten);
        // An assertion and not an expectation, because the lines below dereference the result.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->bytes, GetRawWide(kSection, "v")->bytes) << "the bytes as stored, whole";
        EXPECT_EQ(TextOf(*stored), Letters(after - 1, 'A'));
    }
}

// Where the key cannot be created (a policy, a broken hive), it is still read when it opens
// to read.
TEST_F(RegIniFileTest, KeyThatCannotBeCreatedIsReadButNotWritten) {
    PutRaw(kSection, "v", Sz("stored"));
    FailingRegistry registry;
    // Creation fails for the view's own key as well as for sections, so reading depends on the
    // view opening the existing key another way.
    registry.failCreate = [](const char*) { return true; };
    RegIniFile ini(HKEY_CURRENT_USER, kKey, registry);
    EXPECT_TRUE(ini.CanRead());
    EXPECT_EQ(ini.ReadString("Sec", "v", "dflt"), "stored");
    EXPECT_EQ(WriteError(ini, "Main", "btn_not_ask"), "キー Main の作成に失敗しました");
}

}  // namespace
