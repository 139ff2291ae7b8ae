// Loading and saving the settings through the settings dialog, against the registry.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/Text.h"
#include "forms/uMain.h"
#include "framework/Application.h"
#include "settings/RegistryApi.h"
#include "settings/SettingsLayout.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/SettingsBoxes.h"
#include "tests/support/SettingsKey.h"
#include "tests/support/ShownNames.h"

using namespace std::string_literals;

namespace {

using Names = std::vector<std::string>;

// The settings dialog in this process, its error boxes caught.
class Dialog {
  public:
    explicit Dialog(RegistryApi& registry = RegistryApi::System()) {
        application_.SetTitle(L"ミルトワ");
        application_.CreateForm(form_, registry);
        handle_ = form_->Handle();
        // What the start has to say comes once the dialog is on screen, from the loop.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            application_.ProcessMessage(message);
    }
    TfrmMain& Form() { return *form_; }
    Names Items() { return ListTexts(GetDlgItem(form_->Handle(), TfrmMain::idListWinCaption)); }
    void Add(const std::string& name) { form_->listWinCaption.Add(name); }
    // Ticked, cleared, or neither (none).
    std::optional<bool> State() { return form_->chkAskClose.State(); }
    // Destroying the dialog saves the settings.
    void Close() { application_.DestroyForms(); }
    // The check box clicked, then OK, as the buttons report their clicks.
    void TickAndOk() {
        const HWND dialog = form_->Handle();
        SendMessageW(GetDlgItem(dialog, TfrmMain::idChkAskClose), BM_CLICK, 0, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        MSG message;  // the end of the loop that OK asks for, among the rest
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Every box the dialog shows has the dialog as its owner and the title as its caption.
    std::vector<std::wstring> Errors() {
        std::vector<std::wstring> texts;
        for (const CaughtBox& box : boxes_.Boxes()) {
            EXPECT_EQ(box.caption, L"ミルトワ");
            EXPECT_EQ(box.owner, handle_) << "a box not the dialog's";
            texts.push_back(box.text);
        }
        return texts;
    }
    // The icon of each box: the warning's for a notice, the error's for a failure.
    std::vector<HICON> Icons() {
        std::vector<HICON> icons;
        for (const CaughtBox& box : boxes_.Boxes()) icons.push_back(box.icon);
        return icons;
    }

  private:
    MessageBoxCatcher boxes_;
    Application application_;
    TfrmMain* form_ = nullptr;
    HWND handle_ = nullptr;
};

const HICON kErrorIcon = LoadIconW(nullptr, IDI_ERROR);
const HICON kWarningIcon = LoadIconW(nullptr, IDI_WARNING);

void StoreEntries(const Names& names) {
    for (size_t i = 0; i < names.size(); ++i) PutRaw(kEntries, std::to_string(i), Sz(names[i]));
}

class LoadSaveTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override {
        SetTreeAccess(kSettingsKey, kWritable);
        DeleteKeyTree(kSettingsKey);
    }
};

TEST_F(LoadSaveTest, FirstRunLoadsDefaultsAndSavesFlagAndCountOnly) {
    Dialog dialog;
    EXPECT_TRUE(dialog.Items().empty());
    EXPECT_EQ(dialog.State(), true);
    EXPECT_TRUE(KeyExists(kSettingsKey)) << "the load creates the settings key";
    EXPECT_FALSE(KeyExists(kMain)) << "a load never creates Main";
    EXPECT_FALSE(KeyExists(kEntries)) << "a load never creates WinCaption";

    dialog.Close();
    EXPECT_EQ(GetRaw(kMain, "btn_not_ask"), Sz("1"));
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("0"));
    EXPECT_EQ(ValueCount(kMain), 2u);
    EXPECT_FALSE(KeyExists(kEntries)) << "an empty list writes nothing under WinCaption";
    EXPECT_TRUE(dialog.Errors().empty());
}

TEST_F(LoadSaveTest, SavesEntriesInOrderByteForByteAndLeavesHigherIndexes) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("3"));
    // Duplicates, an empty name, bytes that are not valid code page 932 (the registry keeps
    // text as UTF-16, so they read back as it converted them), and a name longer than the
    // list box can give back whole.
    StoreEntries({"Memo", "", "\x81\x20\xff\x80", "stale 3", "stale 4"});
    const std::string invalidAsRead = GetRaw(kEntries, "2")->bytes.c_str();
    const std::string longName(5000, 'n');
    {
        Dialog dialog;
        EXPECT_EQ(dialog.Items(), (Names{"Memo", "", invalidAsRead}));
        EXPECT_EQ(dialog.State(), false);
        dialog.Add("Memo");
        dialog.Add(longName);
        dialog.Close();
    }
    EXPECT_EQ(GetRaw(kMain, "btn_not_ask"), Sz("0"));
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("5"));
    EXPECT_EQ(GetRaw(kEntries, "0"), Sz("Memo"));
    EXPECT_EQ(GetRaw(kEntries, "1"), Raw(REG_SZ, "\0"s));
    EXPECT_EQ(GetRaw(kEntries, "2"), Sz(invalidAsRead));
    EXPECT_EQ(GetRaw(kEntries, "3"), Sz("Memo"));
    EXPECT_EQ(GetRaw(kEntries, "4"), Sz(longName)) << "a long name is kept whole";

    Dialog again;
    EXPECT_EQ(again.Items().size(), 5u);
    EXPECT_EQ(again.Items().back(), longName);
}

TEST_F(LoadSaveTest, UnreadableValuesShowStandInsAndStayAsStored) {
    PutRaw(kMain, "btn_not_ask", Raw(REG_DWORD, "\0\0\0\0"s));
    PutRaw(kMain, "num_of_noeffect", Sz("3"));
    StoreEntries({"a", "b", "c"});
    PutRaw(kEntries, "1", Raw(REG_BINARY, "\1\2\3\4"s));
    Dialog dialog;
    EXPECT_EQ(dialog.Errors(),
              (std::vector<std::wstring>{kUnreadIntro + kBlankLine + EmptyNamesShown() +
                                         kBlankLine + kUnreadFlagShown + kBlankLine +
                                         kEntryTypeLine + L"\r\n" + kFlagTypeLine}))
        << "one box after the load: what happens to the settings, a paragraph for each kind of "
           "value, then a line for each value";
    EXPECT_EQ(dialog.Icons(), std::vector<HICON>{kWarningIcon}) << "nothing failed";
    EXPECT_EQ(dialog.Items(), (Names{"a", "", "c"}));
    EXPECT_EQ(dialog.State(), std::nullopt) << "an unreadable flag is shown as not known";
    dialog.Close();
    EXPECT_EQ(GetRaw(kMain, "btn_not_ask"), Raw(REG_DWORD, "\0\0\0\0"s));
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("3"));
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{
                  {"0", Sz("a")}, {"1", Raw(REG_BINARY, "\1\2\3\4"s)}, {"2", Sz("c")}}));
}

// The count is rebuilt from the stored run of entries, and written only when the list's
// length changes.
TEST_F(LoadSaveTest, UnreadableCountIsRebuiltAndWrittenOnlyForAnotherLength) {
    for (const bool add : {false, true}) {
        SCOPED_TRACE(add ? "a name added" : "the list as loaded");
        DeleteKeyTree(kSettingsKey);
        PutRaw(kMain, "num_of_noeffect", Raw(REG_DWORD, "\2\0\0\0"s));
        StoreEntries({"a", "b", "c"});
        PutRaw(kEntries, "4", Sz("after a gap"));
        Dialog dialog;
        EXPECT_EQ(dialog.Errors(),
                  (std::vector<std::wstring>{UnreadBox(UnreadCountShown(3), kCountTypeLine)}));
        EXPECT_EQ(dialog.Items(), (Names{"a", "b", "c"}));
        if (add) dialog.Add("d");
        dialog.Close();
        EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), add ? Sz("4") : Raw(REG_DWORD, "\2\0\0\0"s));
        EXPECT_EQ(GetRaw(kEntries, "3"), add ? std::optional<RawValue>(Sz("d")) : std::nullopt);
    }
}

// Refuses to create the settings key, as a policy or a broken hive would.
class KeyNotCreated : public RegistryApi {
  public:
    explicit KeyNotCreated(LSTATUS status = ERROR_ACCESS_DENIED) : status_(status) {}
    LSTATUS CreateKey(HKEY parent, const char* subKey, HKEY* result) override {
        if (parent == HKEY_CURRENT_USER) return status_;
        return RegistryApi::CreateKey(parent, subKey, result);
    }

  private:
    LSTATUS status_;
};

// A key that cannot be made for another reason than access (a volatile key above it, say): the
// administrator cannot help, so the box does not send the user to one.
TEST_F(LoadSaveTest, KeyNotCreatedForAnotherReasonAsksToSeeTheReason) {
    KeyNotCreated registry(ERROR_CHILD_MUST_BE_VOLATILE);
    Dialog dialog(registry);
    dialog.Add("x");
    dialog.Close();
    const std::vector<std::wstring> boxes = dialog.Errors();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].find(L"まず、ミルトワを閉じて、下の理由を確かめてください。" +
                              kThenStartAgain) != std::wstring::npos)
        << testing::PrintToString(boxes[0]);
    EXPECT_TRUE(boxes[1].find(kFirstSeeBelow + kThenChangeAgain) != std::wstring::npos)
        << testing::PrintToString(boxes[1]);
    EXPECT_EQ(boxes[0].find(L"管理者"), std::wstring::npos) << "sends the user to an administrator";
}

// A settings key that cannot be written: said at the start, with what the dialog shows. A key
// the user may read is shown as stored, one the user may not read shows the defaults. At the
// exit nothing is written, and a change the user made is said to be lost.
struct UnwritableKeyCase {
    const char* name;
    const char* access;  // given to the stored key and every key below it; null: none stored
    std::wstring box;
    Names shown;
    std::optional<bool> checked;
    bool onlyMain = false;          // the access given to the section Main alone
    bool entryUnreadable = false;   // the entry stored as binary data
    std::wstring valueLines = L"";  // below the system's reason
};

void PrintTo(const UnwritableKeyCase& c, std::ostream* out) { *out << c.name; }

class UnwritableKeyTest : public LoadSaveTest,
                          public ::testing::WithParamInterface<UnwritableKeyCase> {};

TEST_P(UnwritableKeyTest, SaysSoAtTheStartAndWritesNothing) {
    const UnwritableKeyCase& row = GetParam();
    const RawValue entry = row.entryUnreadable ? Raw(REG_BINARY, "\1\2\3\4"s) : Sz("a");
    enum class Edit { None, AddOne, DeleteOneAddOne };
    for (const Edit edit : {Edit::None, Edit::AddOne, Edit::DeleteOneAddOne}) {
        SCOPED_TRACE(edit == Edit::None     ? "nothing changed"
                     : edit == Edit::AddOne ? "a name added"
                                            : "a name deleted and one added: the same length");
        SetTreeAccess(kSettingsKey, kWritable);
        DeleteKeyTree(kSettingsKey);
        if (row.access) {
            PutRaw(kMain, "btn_not_ask", Sz("0"));
            PutRaw(kMain, "num_of_noeffect", Sz("1"));
            PutRaw(kEntries, "0", entry);
            SetTreeAccess(row.onlyMain ? kMain : kSettingsKey, row.access);
        }
        KeyNotCreated notCreated;
        Dialog dialog(row.access ? RegistryApi::System() : notCreated);
        EXPECT_EQ(dialog.Errors(),
                  (std::vector<std::wstring>{row.box + SystemCodeText(ERROR_ACCESS_DENIED) +
                                             row.valueLines}));
        EXPECT_EQ(dialog.Items(), row.shown);
        EXPECT_EQ(dialog.State(), row.checked);
        if (edit == Edit::DeleteOneAddOne && !row.shown.empty())
            dialog.Form().listWinCaption.Delete(0);
        if (edit != Edit::None) dialog.Add(row.shown.empty() ? "added" : row.shown.front());
        dialog.Close();
        const std::vector<std::wstring> boxes = dialog.Errors();
        EXPECT_EQ(std::vector<std::wstring>(boxes.begin() + 1, boxes.end()),
                  edit != Edit::None
                      ? std::vector<std::wstring>{row.access == kReadOnly
                                                      ? NotWritableAtExitBox(
                                                            row.onlyMain ? L"\\Main" : L"")
                                                      : kUnreachableAtExitBox}
                      : std::vector<std::wstring>{});
        SetTreeAccess(kSettingsKey, kWritable);
        if (!row.access) {
            EXPECT_FALSE(KeyExists(kSettingsKey)) << "the exit created the key";
            continue;
        }
        EXPECT_EQ(AllValues(kMain), (std::map<std::string, RawValue>{
                                        {"btn_not_ask", Sz("0")}, {"num_of_noeffect", Sz("1")}}));
        EXPECT_EQ(AllValues(kEntries), (std::map<std::string, RawValue>{{"0", entry}}));
    }
}

const UnwritableKeyCase kUnwritableKeys[] = {
    {"ReadOnly", kReadOnly, ReadOnlyKeyBox(), {"a"}, false},
    // A save writes the count into Main: with Main read-only there is nothing it could save.
    {"MainReadOnly", kReadOnly, ReadOnlyKeyBox(L"\\Main"), {"a"}, false, true},
    // The box says how the value it could not read is shown, but not that it is kept.
    {"ReadOnlyWithAnUnreadableEntry",
     kReadOnly,
     L"設定のキーに書き込めないため、ここで設定を変えても保存されません。画面には保存されている設"
     L"定を表示していますが、一部は保存されているとおりではありません。" +
         kBlankLine + EmptyNamesShown(false) + kBlankLine + L"設定を変えたいときは、" +
         kFirstAskToWrite + kThenStartAgain + kBlankLine + L"次のキーに書き込めません。\r\n" +
         kKeyPath + L"\r\n",
     {""},
     false,
     false,
     true,
     L"\r\n\r\n1 番目の名前: '0' のデータ型が不正です"},
    {"Unreadable", kUnreadable, kUnreachableKeyBox, {}, true},
    {"NotCreated", nullptr, kUnreachableKeyBox, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, UnwritableKeyTest, ::testing::ValuesIn(kUnwritableKeys),
                         [](const auto& info) { return info.param.name; });

// Another program deletes the settings while the dialog is open: the save writes them again,
// an unreadable entry with the bytes the load kept of it.
TEST_F(LoadSaveTest, SettingsDeletedMeanwhileAreWrittenAgainWhole) {
    const RawValue flag = Raw(REG_DWORD, "\0\0\0\0"s);
    const RawValue count = Raw(REG_DWORD, "\3\0\0\0"s);
    PutRaw(kMain, "btn_not_ask", flag);
    PutRaw(kMain, "num_of_noeffect", count);
    StoreEntries({"a", "b", "c"});
    PutRaw(kEntries, "1", Raw(REG_BINARY, "\1\2\3\4"s));
    Dialog dialog;
    DeleteKeyTree(kSettingsKey);
    dialog.Close();
    EXPECT_EQ(AllValues(kMain),
              (std::map<std::string, RawValue>{{"btn_not_ask", flag}, {"num_of_noeffect", count}}));
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{
                  {"0", Sz("a")}, {"1", Raw(REG_BINARY, "\1\2\3\4"s)}, {"2", Sz("c")}}));
}

// Item data is anybody's to set (another program may send LB_SETITEMDATA): an item pointed at
// what is kept of another item with the same text is read as the text it shows, and the
// unreadable entry's bytes go to its own row only.
TEST_F(LoadSaveTest, ItemDataPointedAtAnotherRowOfTheSameTextIsReadAsItsText) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("2"));
    PutRaw(kEntries, "0", Raw(REG_BINARY, "\1\2\3\4"s));
    PutRaw(kEntries, "1", Sz(""));
    Dialog dialog;
    ASSERT_EQ(dialog.Items(), (Names{"", ""}));
    const HWND list = GetDlgItem(dialog.Form().Handle(), TfrmMain::idListWinCaption);
    SendMessageW(list, LB_SETITEMDATA, 1, SendMessageW(list, LB_GETITEMDATA, 0, 0));
    dialog.Close();
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{{"0", Raw(REG_BINARY, "\1\2\3\4"s)},
                                               {"1", Raw(REG_SZ, "\0"s)}}));
}

// The user deletes the empty line of an unreadable entry; another program then points another
// empty item at what was kept of it: the deleted value is not written again.
TEST_F(LoadSaveTest, DeletedRowIsNotBroughtBackThroughItemData) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("4"));
    PutRaw(kEntries, "0", Sz("a"));
    PutRaw(kEntries, "1", Raw(REG_BINARY, "\1\2\3\4"s));
    PutRaw(kEntries, "2", Sz("c"));
    Dialog dialog;
    ASSERT_EQ(dialog.Items(), (Names{"a", "", "c", ""}));
    const HWND list = GetDlgItem(dialog.Form().Handle(), TfrmMain::idListWinCaption);
    const LRESULT deletedData = SendMessageW(list, LB_GETITEMDATA, 1, 0);
    dialog.Form().listWinCaption.Delete(1);
    SendMessageW(list, LB_SETITEMDATA, 2, deletedData);
    dialog.Close();
    EXPECT_EQ(AllValues(kEntries), (std::map<std::string, RawValue>{
                                       {"0", Sz("a")}, {"1", Sz("c")}, {"2", Raw(REG_SZ, "\0"s)}}));
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("3"));
}

// Another program points a second item at what the first stands for (both show the same text);
// the user deletes the second: the first keeps what it stands for, the name kept as stored.
TEST_F(LoadSaveTest, DeletingACopyAnotherProgramMadeKeepsTheNameItCopied) {
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "an unreadable entry" : "a name Tessevo reads otherwise");
        DeleteKeyTree(kSettingsKey);
        PutRaw(kMain, "btn_not_ask", Sz("0"));
        PutRaw(kMain, "num_of_noeffect", Sz("2"));
        if (unreadable) {
            PutRaw(kEntries, "0", Raw(REG_DWORD, "\1\0\0\0"s));
            PutRaw(kEntries, "1", Sz(""));
        } else {
            PutRawWide(kEntries, "0", WideSz(L"caf\u00e9"));
            PutRaw(kEntries, "1", Sz("cafe"));
        }
        const std::optional<RawValue> first = GetRawWide(kEntries, "0");
        Dialog dialog;
        const HWND list = GetDlgItem(dialog.Form().Handle(), TfrmMain::idListWinCaption);
        SendMessageW(list, LB_SETITEMDATA, 1, SendMessageW(list, LB_GETITEMDATA, 0, 0));
        dialog.Form().listWinCaption.Delete(1);
        dialog.Close();
        EXPECT_EQ(GetRawWide(kEntries, "0"), first) << "the first lost what it stood for";
        EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("1"));
    }
}

// Another program deletes a key of the settings while they are written: the box does not say
// what stands, which nobody knows.
class DeletedAtTheCountWrite : public RegistryApi {
  public:
    LSTATUS SetValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                     DWORD size) override {
        if (std::string(name) == "num_of_noeffect") return ERROR_KEY_DELETED;
        return RegistryApi::SetValue(key, name, type, data, size);
    }
};

TEST_F(LoadSaveTest, KeyDeletedWhileSavingIsSaidSo) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("1"));
    StoreEntries({"a"});
    DeletedAtTheCountWrite registry;
    Dialog dialog(registry);
    dialog.Add("b");
    dialog.Close();
    const std::vector<std::wstring> boxes = dialog.Errors();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes.front(),
        L"設定を保存している途中で、ほかのプログラムが設定のキーかその下のキーを削除しました。保"
        L"存されている設定は不完全な可能性があり、Tessevo がどの名前を読み込むかはわかりません。" +
            kBlankLine + kFirstCloseOthers + kThenCheckTheList + kBlankLine +
            L"リストの名前の数:\r\n　'num_of_noeffect' の設定に失敗しました\r\n" +
            SystemCodeText(ERROR_KEY_DELETED));
}

// The list box runs out of room after its first item: the dialog shows the list in part,
// and saving that would shrink what is stored, so nothing is saved.
LRESULT CALLBACK RoomForOneItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    if ((message == LB_INSERTSTRING || message == LB_ADDSTRING) &&
        SendMessageW(window, LB_GETCOUNT, 0, 0) >= 1)
        return LB_ERRSPACE;
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(LoadSaveTest, FillingTheListFailingSavesNothing) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("3"));
    StoreEntries({"a", "b", "c"});
    const auto mainBefore = AllValues(kMain);
    const auto entriesBefore = AllValues(kEntries);
    Dialog dialog;
    const HWND list = GetDlgItem(dialog.Form().Handle(), TfrmMain::idListWinCaption);
    ASSERT_TRUE(SetWindowSubclass(list, RoomForOneItem, 1, 0));
    const std::optional<LoadReport> report = dialog.Form().LoadSettings();
    ASSERT_TRUE(report) << "the list was filled";
    EXPECT_EQ(report->text.lead, kLoadStopped);
    EXPECT_EQ(report->text.rest, (std::vector<std::wstring>{kFlagNeitherAtStop + NamesShownAtStop(1),
                                                       kFirstFreeMemory + kThenStartAgain,
                                                       L"メモリが不足しています。"}));
    EXPECT_EQ(dialog.Items(), (Names{"a"}));
    EXPECT_EQ(dialog.State(), std::nullopt) << "the flag is not shown as known";
    dialog.Close();
    RemoveWindowSubclass(list, RoomForOneItem, 1);
    EXPECT_TRUE(dialog.Errors().empty()) << "nothing changed, nothing said";
    EXPECT_EQ(AllValues(kMain), mainBefore) << "the exit wrote to Main";
    EXPECT_EQ(AllValues(kEntries), entriesBefore) << "the exit wrote entries";
}

// Runs out of memory where an entry's text is read, as a value too large to hold would.
class OutOfMemoryReading : public RegistryApi {
  public:
    explicit OutOfMemoryReading(std::wstring name) : name_(std::move(name)) {}
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        if (data && name == name_) throw std::bad_alloc();
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }

  private:
    std::wstring name_;
};

// Another program deletes a key just as the load fetches one value's data: every later
// query in that key fails too.
class DeletedAtReading : public RegistryApi {
  public:
    explicit DeletedAtReading(std::wstring name) : name_(std::move(name)) {}
    LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                          DWORD* size) override {
        if (data && name == name_) deleted_ = key;
        if (key == deleted_) return ERROR_KEY_DELETED;
        return RegistryApi::QueryRawValue(key, name, type, data, size);
    }
    LSTATUS QueryValueCount(HKEY key, DWORD* values) override {
        if (key == deleted_) return ERROR_KEY_DELETED;
        return RegistryApi::QueryValueCount(key, values);
    }

  private:
    std::wstring name_;
    HKEY deleted_ = nullptr;
};

// A load that fails part way: the dialog says why and that nothing will be saved, and its
// exit then writes nothing, even after an edit that a save would store.
struct FailedLoadCase {
    const char* name;
    std::function<std::unique_ptr<RegistryApi>()> registry;
    std::wstring first;  // what to set right first
    std::wstring reason;
    Names shown;  // the entries read before the load stopped
};

void PrintTo(const FailedLoadCase& c, std::ostream* out) { *out << c.name; }

class FailedLoadTest : public LoadSaveTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, SaysWhyAndTheExitSavesNothing) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("3"));
    StoreEntries({"a", "b", "c"});
    const auto mainBefore = AllValues(kMain);
    const auto entriesBefore = AllValues(kEntries);

    const std::unique_ptr<RegistryApi> registry = GetParam().registry();
    Dialog dialog(*registry);
    const FailedLoadCase& row = GetParam();
    const std::wstring atStart =
        LoadStoppedBox(NamesShownAtStop(row.shown.size()), row.first, row.reason);
    EXPECT_EQ(dialog.Errors(), (std::vector<std::wstring>{atStart}));
    EXPECT_EQ(dialog.Items(), row.shown) << "what was read is shown";
    EXPECT_EQ(dialog.State(), false) << "the flag as read";
    dialog.Add("added");
    dialog.Close();
    EXPECT_EQ(dialog.Errors(),
              (std::vector<std::wstring>{atStart, LoadStoppedAtExitBox(row.first, row.reason)}))
        << "the exit says that the name added is lost, why, and what to set right first";
    EXPECT_EQ(dialog.Icons(), (std::vector<HICON>{kErrorIcon, kErrorIcon}));
    EXPECT_EQ(AllValues(kMain), mainBefore) << "the exit wrote to Main";
    EXPECT_EQ(AllValues(kEntries), entriesBefore) << "the exit wrote entries";
}

const FailedLoadCase kFailedLoads[] = {
    {"OutOfMemory",
     [] { return std::make_unique<OutOfMemoryReading>(L"1"); },
     kFirstFreeMemory,
     L"メモリが不足しています。",
     {"a"}},
    // The last entry, so that no later query finds the key gone instead; a deleted key is no
    // unreadable entry.
    {"EntriesKeyDeletedAtTheLastRead",
     [] { return std::make_unique<DeletedAtReading>(L"2"); },
     kFirstCloseOthers,
     KeyUnreadReason(L"WinCaption") + L"\r\n" + SystemCodeText(ERROR_KEY_DELETED),
     {"a", "b"}},
};

INSTANTIATE_TEST_SUITE_P(Loads, FailedLoadTest, ::testing::ValuesIn(kFailedLoads),
                         [](const auto& info) { return info.param.name; });

// Main can be read by nobody: the load stops before anything is read, and the dialog shows
// the flag as not known, not as its default.
TEST_F(LoadSaveTest, UnreadableMainStopsTheLoadBeforeTheFlag) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("2"));
    StoreEntries({"a", "b"});
    MakeKeyUnreadable(kMain);
    Dialog dialog;
    EXPECT_EQ(dialog.Errors(), (std::vector<std::wstring>{LoadStoppedBox(
                                   kFlagNeitherAtStop + kNamesUnreadAtStop, kFirstAskToRead,
                                   KeyUnreadReason(L"Main") + L"\r\n" + kAccessDenied)}))
        << "neither the flag nor the names were read; ask for the right to read the key";
    EXPECT_EQ(dialog.State(), std::nullopt) << "the flag was not read";
    EXPECT_TRUE(dialog.Items().empty());
    dialog.Close();
    EXPECT_EQ(dialog.Errors().size(), 1u) << "nothing changed, nothing more said";
    MakeKeyWritable(kMain);
    EXPECT_EQ(AllValues(kMain), (std::map<std::string, RawValue>{{"btn_not_ask", Sz("0")},
                                                                 {"num_of_noeffect", Sz("2")}}));
}

// Entries that can be read by nobody: how many there are cannot be known, so a count far
// beyond them must not shrink to the none that could be read.
TEST_F(LoadSaveTest, UnreadableEntriesKeyStopsTheLoadAndSavesNothing) {
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", Sz("70000"));
    StoreEntries({"a", "b"});
    MakeKeyUnreadable(kEntries);
    const auto mainBefore = AllValues(kMain);
    {
        Dialog dialog;
        EXPECT_EQ(dialog.Errors(), (std::vector<std::wstring>{LoadStoppedBox(
                                       kNamesUnreadAtStop, kFirstAskToRead,
                                       KeyUnreadReason(L"WinCaption") + L"\r\n" + kAccessDenied)}))
            << "the list is empty because no name was read, not because none is stored";
        EXPECT_EQ(dialog.State(), false) << "the flag as read";
        EXPECT_TRUE(dialog.Items().empty());
        dialog.Close();
        EXPECT_EQ(dialog.Errors().size(), 1u) << "nothing changed, nothing more said";
    }
    EXPECT_EQ(AllValues(kMain), mainBefore) << "the exit wrote to Main";
    MakeKeyWritable(kEntries);
    EXPECT_EQ(AllValues(kEntries),
              (std::map<std::string, RawValue>{{"0", Sz("a")}, {"1", Sz("b")}}));
}

// Makes the k-th value write of a save fail; every other call goes to the real registry.
class FailingWrites : public RegistryApi {
  public:
    explicit FailingWrites(int failAt) : failAt_(failAt) {}
    LSTATUS SetValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                     DWORD size) override {
        if (++writes_ == failAt_) return ERROR_WRITE_FAULT;
        return RegistryApi::SetValue(key, name, type, data, size);
    }

  private:
    int failAt_;
    int writes_ = 0;
};

// The sentences of a failed save: what stands in the registry, what of the user's changes was
// lost, what Tessevo reads from it now, and what to do, a paragraph each.
const std::wstring kNothingSaved =
    L"設定を保存できませんでした。保存されている設定は変わっていません。";
const std::wstring kOnlyFlagSaved =
    L"設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」の変更だけで、リストは"
    L"以前のままです。";
const std::wstring kFirstNameSaved =
    L"設定を一部しか保存できませんでした。保存できたのはリストの 1 番目の名前です。2 番目からあと"
    L"の名前と名前の数は保存できませんでした。";
const std::wstring kFlagAndFirstNameSaved =
    L"設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」の変更と、リストの 1 "
    L"番目の名前です。2 番目からあとの名前と名前の数は保存できませんでした。";
const std::wstring kFlagAndTwoNamesSaved =
    L"設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」の変更と、リストの 1 "
    L"番目から 2 番目までの名前です。3 番目からあとの名前と名前の数は保存できませんでした。";
const std::wstring kTwoNamesSaved =
    L"設定を一部しか保存できませんでした。保存できたのはリストの 1 番目から 2 番目までの名前です。"
    L"3 番目からあとの名前と名前の数は保存できませんでした。";
const std::wstring kFlagAndAllNamesSaved =
    L"設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」の変更と、リストのす"
    L"べての名前で、名前の数は保存できませんでした。";
const std::wstring kAllNamesSaved =
    L"設定を一部しか保存できませんでした。保存できたのはリストのすべての名前で、名前の数は保存でき"
    L"ませんでした。";
// The write failed for a reason of its own, which the box gives below.
const std::wstring kSeeBelowThenCheck = kFirstSeeBelow + kThenCheckTheList;

std::wstring Paragraphs(std::initializer_list<std::wstring> sentences) {
    std::wstring text;
    for (const std::wstring& sentence : sentences)
        text += (text.empty() ? L"" : kBlankLine) + sentence;
    return text;
}

// Tessevo reads the first of the new names when one was stored before.
const std::wstring kReadsFirstNewOnly =
    L"名前の数が以前のまま 1 なので、Tessevo が読み込むのは新しいリストの先頭の 1 件だけです。残"
    L"りの名前は読み込まれません。";

// What the box says stands in the registry after each failing write: the writes before it.
// Stored before: the flag cleared and one name; the user ticks the box and adds two names.
const std::wstring kSaid[] = {
    Paragraphs({kNothingSaved, L"今回の変更は、どれも保存されていません。",
                kFirstSeeBelow + kThenChangeAgain}),
    Paragraphs({kOnlyFlagSaved, L"今回の変更のうち、追加した名前「x」「y」は保存されていません。",
                kSeeBelowThenCheck}),
    Paragraphs({kFlagAndFirstNameSaved,
                L"今回の変更のうち、追加した名前「x」「y」は保存されていません。",
                kReadsFirstNewOnly, kSeeBelowThenCheck}),
    Paragraphs({kFlagAndTwoNamesSaved, L"今回の変更のうち、追加した名前「y」は保存されていません。",
                kReadsFirstNewOnly, kSeeBelowThenCheck}),
    Paragraphs({kFlagAndAllNamesSaved, kReadsFirstNewOnly, kSeeBelowThenCheck}),
};

TEST_F(LoadSaveTest, SaveFailingAtEachWriteSkipsTheRestAndSaysHowFarItGot) {
    // The writes of a three-entry save: flag, entries 0..2, count.
    const std::vector<std::pair<std::string, std::string>> writes = {{kMain, "btn_not_ask"},
                                                                     {kEntries, "0"},
                                                                     {kEntries, "1"},
                                                                     {kEntries, "2"},
                                                                     {kMain, "num_of_noeffect"}};
    // The detail line of each, naming the setting as the dialog does.
    const std::wstring details[] = {
        L"「確認無しで閉じる」:\r\n　'btn_not_ask' の設定に失敗しました",
        L"1 番目の名前: '0' の設定に失敗しました",
        L"2 番目の名前: '1' の設定に失敗しました",
        L"3 番目の名前: '2' の設定に失敗しました",
        L"リストの名前の数:\r\n　'num_of_noeffect' の設定に失敗しました",
    };
    for (int k = 1; k <= static_cast<int>(writes.size()); ++k) {
        SCOPED_TRACE("failing write " + std::to_string(k));
        DeleteKeyTree(kSettingsKey);
        PutRaw(kMain, "btn_not_ask", Sz("0"));
        PutRaw(kMain, "num_of_noeffect", Sz("1"));
        StoreEntries({"old"});
        FailingWrites registry(k);
        Dialog dialog(registry);
        dialog.Add("x");
        dialog.Add("y");
        dialog.TickAndOk();
        dialog.Close();
        EXPECT_EQ(dialog.Errors(),
                  (std::vector<std::wstring>{kSaid[k - 1] + L"\r\n\r\n" + details[k - 1] + L"\r\n" +
                                             SystemCodeText(ERROR_WRITE_FAULT)}));
        const std::vector<RawValue> after = {Sz("1"), Sz("old"), Sz("x"), Sz("y"), Sz("3")};
        const std::vector<std::optional<RawValue>> before = {Sz("0"), Sz("old"), std::nullopt,
                                                             std::nullopt, Sz("1")};
        for (size_t i = 0; i < writes.size(); ++i)
            EXPECT_EQ(GetRaw(writes[i].first, writes[i].second),
                      static_cast<int>(i) < k - 1 ? std::optional<RawValue>(after[i]) : before[i])
                << writes[i].first << "\\" << writes[i].second;
    }
}

// Another program (or an administrator) makes the key read-only while the dialog is open, and
// the user changes nothing: the box does not ask to change anything again, and it names the
// key that refused with the reason, not one setting.
TEST_F(LoadSaveTest, UnchangedSaveOnAKeyMadeReadOnlyMeanwhileLosesNothing) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "the close box");
        SetTreeAccess(kSettingsKey, kWritable);
        DeleteKeyTree(kSettingsKey);
        PutRaw(kMain, "btn_not_ask", Sz("0"));
        PutRaw(kMain, "num_of_noeffect", Sz("1"));
        StoreEntries({"a"});
        Dialog dialog;
        SetTreeAccess(kSettingsKey, kReadOnly);
        if (cancel) {
            SendMessageW(dialog.Form().Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        } else {
            SendMessageW(dialog.Form().Handle(), WM_CLOSE, 0, 0);
        }
        dialog.Close();
        EXPECT_EQ(dialog.Errors(),
                  (std::vector<std::wstring>{Paragraphs(
                      {kNothingChanged, kNextTimeAskToWrite,
                       L"次のキーに書き込めませんでした。\r\n" + kKeyPath +
                           L"\r\nキー Main の作成に失敗しました\r\n" + kAccessDenied})}));
        EXPECT_EQ(dialog.Icons(), std::vector<HICON>{kWarningIcon}) << "nothing was lost";
        SetTreeAccess(kSettingsKey, kWritable);
        EXPECT_EQ(AllValues(kMain), (std::map<std::string, RawValue>{
                                        {"btn_not_ask", Sz("0")}, {"num_of_noeffect", Sz("1")}}));
    }
}

// A save failing part-way, beside the number of names stored before: the box says what
// Tessevo reads now, the new names up to the old number and then the old ones.
struct PartialSaveCase {
    const char* name;
    RawValue storedCount;
    Names stored;
    int deleted;  // from the top of the list
    Names added;
    int failAt;  // the write that fails, counted from the flag's
    std::wstring said;
    bool tick = false;  // the check box ticked and OK, else the close box
};

void PrintTo(const PartialSaveCase& c, std::ostream* out) { *out << c.name; }

class PartialSaveTest : public LoadSaveTest,
                        public ::testing::WithParamInterface<PartialSaveCase> {};

TEST_P(PartialSaveTest, SaysWhatTessevoReadsNow) {
    const PartialSaveCase& row = GetParam();
    PutRaw(kMain, "btn_not_ask", Sz("0"));
    PutRaw(kMain, "num_of_noeffect", row.storedCount);
    StoreEntries(row.stored);
    FailingWrites registry(row.failAt);
    Dialog dialog(registry);
    const std::size_t boxesAtStart = dialog.Errors().size();
    for (int i = 0; i < row.deleted; ++i) dialog.Form().listWinCaption.Delete(0);
    for (const std::string& name : row.added) dialog.Add(name);
    if (row.tick) dialog.TickAndOk();
    dialog.Close();
    const std::vector<std::wstring> boxes = dialog.Errors();
    ASSERT_EQ(boxes.size(), boxesAtStart + 1);
    // What it means for the settings, before the paragraph of the failed write.
    EXPECT_EQ(boxes.back().substr(0, boxes.back().rfind(kBlankLine)), row.said);
}

const std::wstring kXLost = L"今回の変更のうち、追加した名前「x」は保存されていません。";
const std::wstring kDeletionLost = L"今回の変更のうち、名前の削除は保存されていません。";
const std::wstring kXAndDeletionLost =
    L"今回の変更のうち、追加した名前「x」、名前の削除は保存されていません。";

const PartialSaveCase kPartialSaves[] = {
    {"OldNumberZero",
     Sz("0"),
     {},
     0,
     {"x", "y"},
     3,
     Paragraphs({kFirstNameSaved, L"今回の変更のうち、追加した名前「y」は保存されていません。",
                 L"名前の数が以前のまま 0 なので、Tessevo はリストの名前を 1 件も読み込みません。",
                 kSeeBelowThenCheck})},
    {"OldNumberLargerThanTheNamesWritten",
     Sz("3"),
     {"a", "b", "c"},
     1,
     {"x"},
     3,
     Paragraphs(
         {kFirstNameSaved, kXAndDeletionLost,
          L"名前の数が以前のまま 3 なので、Tessevo は 3 件の名前を読み込みます。そのうち先頭の"
          L" 1 件は新しいリストの名前、残りの 2 件は以前のリストの名前です。",
          kSeeBelowThenCheck})},
    {"OldNumberEqualToTheNamesWritten",
     Sz("2"),
     {"a", "b"},
     1,
     {"x", "y"},
     4,
     Paragraphs({kTwoNamesSaved,
                 L"今回の変更のうち、追加した名前「y」、名前の削除は保存されていません。",
                 L"名前の数が以前のまま 2 なので、Tessevo が読み込むのは新しいリストの先頭の 2 件だ"
                 L"けです。残りの名前は読み込まれません。",
                 kSeeBelowThenCheck})},
    {"AllWrittenOldNumberTheSame",
     Sz("2"),
     {"a", "b"},
     1,
     {"x"},
     4,
     Paragraphs(
         {kAllNamesSaved, kDeletionLost,
          L"名前の数は以前と同じ 2 なので、Tessevo は新しいリストの名前をすべて読み込みます。",
          kSeeBelowThenCheck})},
    {"AllWrittenOldNumberLarger",
     Sz("3"),
     {"a", "b", "c"},
     2,
     {},
     3,
     Paragraphs(
         {kAllNamesSaved, kDeletionLost,
          L"名前の数が以前のまま 3 なので、Tessevo は 3 件の名前を読み込みます。そのうち先頭の"
          L" 1 件は新しいリストの名前、残りの 2 件は以前のリストの名前です。",
          kSeeBelowThenCheck})},
    {"OldNumberUnreadable",
     Raw(REG_DWORD, "\1\0\0\0"s),
     {"a"},
     0,
     {"x"},
     4,
     Paragraphs(
         {kAllNamesSaved,
          L"名前の数は読み込めない形式のまま残っているため、Tessevo が読み込む名前の数は以前と"
          L"変わりません。",
          kSeeBelowThenCheck})},
    // Far more than were stored: what Tessevo reads past the stored names is empty.
    {"OldNumberBeyondTheNamesStored",
     Sz("70000"),
     {"a"},
     0,
     {"x"},
     3,
     Paragraphs(
         {kFlagAndFirstNameSaved, kXLost,
          L"名前の数が以前のまま 70000 なので、Tessevo は 70000 件を読み込みます。そのうち名前"
          L"が保存されていないものは、空の名前として読み込まれます。",
          kSeeBelowThenCheck}),
     true},
    // A count of five over three names stored: two of the old names Tessevo reads are empty.
    {"OldNumberAboveTheNamesStored",
     Sz("5"),
     {"a", "b", "c"},
     1,
     {},
     3,
     Paragraphs({kFirstNameSaved, kDeletionLost,
                 L"名前の数が以前のまま 5 なので、Tessevo は 5 件の名前を読み込みます。そのうち先頭"
                 L"の 1 件は新しいリストの名前、残りの 4 件は以前のリストの名前です。以前のリストの"
                 L"名前のうち 2 件は、保存されていないため、空の名前として読み込まれます。",
                 kSeeBelowThenCheck})},
    // Only the check box was written: the list and what Tessevo reads of it are as before.
    {"OnlyTheFlagWritten",
     Sz("5"),
     {"a", "b", "c"},
     0,
     {"x"},
     2,
     Paragraphs({kOnlyFlagSaved, kXLost, kSeeBelowThenCheck}),
     true},
    // Every change got into the registry (the flag); what failed only wrote again what was
    // stored: nothing lost, a warning for the next change.
    {"EveryChangeWritten",
     Sz("2"),
     {"a", "b"},
     0,
     {},
     2,
     Paragraphs({L"今回の変更は保存できました。保存し直せなかったのは、変更していない値だけです。",
                 L"ただし、このままでは次に設定を変えても保存できません。変える前に、下の理由を確か"
                 L"めてください。"}),
     true},
    // An added name in the box is cut and shows no line ends of its own.
    {"AddedNameShownCut",
     Sz("0"),
     {},
     0,
     {"ab\r\ncd" + std::string(30, 'x')},
     2,
     Paragraphs({kOnlyFlagSaved,
                 L"今回の変更のうち、追加した名前「ab  cd" + std::wstring(18, L'x') +
                     L"…」は保存されていません。",
                 kSeeBelowThenCheck}),
     true},
    // What is written as it was stored is no change saved: the box says nothing was.
    {"OnlyWhatWasStoredWritten",
     Sz("2"),
     {"a", "b"},
     0,
     {"x"},
     3,
     Paragraphs({kNothingSaved, L"今回の変更は、どれも保存されていません。",
                 kFirstSeeBelow + kThenChangeAgain})},
};

INSTANTIATE_TEST_SUITE_P(Saves, PartialSaveTest, ::testing::ValuesIn(kPartialSaves),
                         [](const auto& info) { return info.param.name; });

}  // namespace
