// The settings dialog driven like a user drives it, then the registry read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/DialogVerbs.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/SettingsBoxes.h"
#include "tests/support/SettingsKey.h"

using namespace std::string_literals;

namespace {

using Names = std::vector<std::string>;

void StoreSettings(const char* flag, const Names& names) {
    PutRaw(kMain, "btn_not_ask", Sz(flag));
    PutRaw(kMain, "num_of_noeffect", Sz(std::to_string(names.size())));
    for (size_t i = 0; i < names.size(); ++i) PutRaw(kEntries, std::to_string(i), Sz(names[i]));
}

// What is stored: the flag, then the entries the count covers.
struct Stored {
    std::string flag;
    Names names;
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& stored) {
    out << "flag " << stored.flag << ", entries {";
    for (const std::string& name : stored.names) out << " \"" << name << "\"";
    return out << " }";
}

std::string TextOf(const std::optional<RawValue>& value) {
    if (!value) return "(missing)";
    if (value->type != REG_SZ || value->bytes.empty() || value->bytes.back() != '\0')
        return "(not REG_SZ text)";
    return value->bytes.substr(0, value->bytes.size() - 1);
}

Stored ReadStored() {
    Stored stored{TextOf(GetRaw(kMain, "btn_not_ask")), {}};
    const int count = std::stoi(TextOf(GetRaw(kMain, "num_of_noeffect")));
    for (int i = 0; i < count; ++i)
        stored.names.push_back(TextOf(GetRaw(kEntries, std::to_string(i))));
    return stored;
}

class MainDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override {
        SetTreeAccess(kSettingsKey, kWritable);
        DeleteKeyTree(kSettingsKey);
    }

    static HWND CheckBox(const Program& program) { return program.Item(TfrmMain::idChkAskClose); }
    static void ExpectExits(const Program& program) {
        EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0))
            << "the program did not end; " << program.State();
    }
};

struct WayOut {
    const char* name;
    void (*leave)(Program&);
    Names list;
    const char* flag;
};

void PrintTo(const WayOut& c, std::ostream* out) { *out << c.name; }

void PostToApplicationWindow(Program& program, UINT message, WPARAM wParam) {
    const HWND application = program.ApplicationWindow();
    ASSERT_EQ(WindowText(application), L"ミルトワ");
    PostMessageW(application, message, wParam, 0);
}

// Log-off or shutdown as the system tells each top-level window: asked, then told.
void EndSession(HWND window) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_EQ(result, static_cast<DWORD_PTR>(TRUE)) << "the program refused to end the session";
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &result);
}

// Each way out after the same edits: the box checked and "b" deleted.
const WayOut kWaysOut[] = {
    {"OkButton", [](Program& p) { Click(p.Item(IDOK)); }, {"a", "c"}, "1"},
    {"EnterOnTheList",
     [](Program& p) {
         ClickListItem(p.Item(TfrmMain::idListWinCaption), 0);
         PressKey(VK_RETURN);
     },
     {"a", "c"},
     "1"},
    {"CancelButton", [](Program& p) { Click(p.Item(IDCANCEL)); }, {"a", "b", "c"}, "0"},
    {"EscKey", [](Program&) { PressKey(VK_ESCAPE); }, {"a", "b", "c"}, "0"},
    {"CloseBox",
     [](Program& p) { PostMessageW(p.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); },
     {"a", "c"},
     "0"},
    {"AltF4",
     [](Program&) {
         PressKeys({VK_MENU, VK_F4});
     },
     {"a", "c"},
     "0"},
    {"TaskbarClose",
     [](Program& p) { PostToApplicationWindow(p, WM_SYSCOMMAND, SC_CLOSE); },
     {"a", "c"},
     "0"},
    {"EndOfSession", [](Program& p) { EndSession(p.ApplicationWindow()); }, {"a", "c"}, "0"},
    // With the picker up: the same as the close box, whichever window hears of it first.
    {"EndOfSessionWithPickerOpen",
     [](Program& p) {
         OpenPicker(p);
         EndSession(p.ApplicationWindow());
     },
     {"a", "c"},
     "0"},
    {"EndOfSessionToThePicker", [](Program& p) { EndSession(OpenPicker(p)); }, {"a", "c"}, "0"},
};

class WayOutTest : public MainDialogTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, StoresWhatTheWayOutKeeps) {
    StoreSettings("0", {"a", "b", "c"});
    Program program;
    EXPECT_EQ(ListItems(MainList(program)), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_FALSE(IsChecked(CheckBox(program)));
    EXPECT_EQ(program.Focus(), program.Item(IDOK)) << "the dialog opens with the focus on OK";

    Click(CheckBox(program));
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(CheckBox(program)); }));
    ClickListItem(MainList(program), 1);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(program)) == 1; }));
    Click(program.Item(TfrmMain::idBtnDelete));
    ASSERT_TRUE(WaitUntil([&] { return ListItems(MainList(program)).size() == 2; }));

    GetParam().leave(program);
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), (Stored{GetParam().flag, GetParam().list}));
    EXPECT_EQ(TextOf(GetRaw(kEntries, "2")), "c") << "entries beyond the count stay";
}

INSTANTIATE_TEST_SUITE_P(Table, WayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainDialogTest, FirstRunShowsDefaultsAndCancelStoresTheFlagAsSet) {
    Program program;
    EXPECT_TRUE(ListItems(MainList(program)).empty());
    EXPECT_TRUE(IsChecked(CheckBox(program)));
    EXPECT_EQ(WindowText(GetWindow(program.Dialog(), GW_OWNER)), L"ミルトワ");
    EXPECT_TRUE(GetWindowLongW(program.Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT client;
    GetClientRect(program.Dialog(), &client);
    EXPECT_EQ(client.right, 318);
    EXPECT_EQ(client.bottom, 265);

    Click(program.Item(IDCANCEL));
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), (Stored{"1", {}}));
    EXPECT_FALSE(KeyExists(kEntries));
}

TEST_F(MainDialogTest, DeleteWithoutSelectionChangesNothing) {
    StoreSettings("1", {"a", "b"});
    Program program;
    Click(program.Item(TfrmMain::idBtnDelete));
    PressKey(VK_RETURN);  // the focus is on Delete now: Enter clicks it again
    Sleep(300);
    EXPECT_TRUE(program.Running());
    EXPECT_EQ(ListItems(MainList(program)), (std::vector<std::wstring>{L"a", L"b"}));
    PostMessageW(program.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), (Stored{"1", {"a", "b"}}));
}

TEST_F(MainDialogTest, EnterClicksTheFocusedButtonNotOk) {
    StoreSettings("1", {"a", "b", "c"});
    Program program;
    ClickListItem(MainList(program), 0);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(program)) == 0; }));
    PressKey(VK_TAB);  // Add
    PressKey(VK_TAB);  // the check box
    PressKey(VK_TAB);  // Delete
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == program.Item(TfrmMain::idBtnDelete); }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return ListItems(MainList(program)).size() == 2; }));
    EXPECT_TRUE(program.Running());
    PressKey(VK_ESCAPE);
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), (Stored{"1", {"a", "b", "c"}}));
}

TEST_F(MainDialogTest, AcceleratorsWithAltAndBareOnButtons) {
    StoreSettings("0", {"a", "b", "c"});
    Program program;
    const HWND check = CheckBox(program);
    PressKeys({VK_MENU, 'N'});  // moves to the check box and toggles it
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(check); }));
    EXPECT_EQ(program.Focus(), check);
    PressKey('N');  // bare, while the check box has the focus
    ASSERT_TRUE(WaitUntil([&] { return !IsChecked(check); }));
    PressKey('N');
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(check); }));

    PressKeys({VK_MENU, 'L'});
    ASSERT_TRUE(WaitUntil([&] { return program.Focus() == MainList(program); }));
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(program)) == 0; }));
    PressKey('D');  // bare letters go to the list while it has the focus
    PressKeys({VK_MENU, 'D'});
    ASSERT_TRUE(WaitUntil([&] { return ListItems(MainList(program)).size() == 2; }));
    EXPECT_EQ(program.Focus(), program.Item(TfrmMain::idBtnDelete));

    PressKey('O');  // bare, while a button has the focus: OK
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), (Stored{"1", {"b", "c"}}));
}

TEST_F(MainDialogTest, EnterAndEscWithModifiersDoNothing) {
    StoreSettings("1", {"a"});
    Program program;
    for (WORD modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        PressKeys({modifier, VK_RETURN});
        PressKeys({modifier, VK_ESCAPE});
    }
    Sleep(500);
    EXPECT_TRUE(program.Running());
    PressKey(VK_ESCAPE);
    ExpectExits(program);
}

// A value the program could not read stays as stored, whichever way the run ends, unless the
// user changed that setting. The load's box says so, and the dialog shows a stand-in: the
// check box neither ticked nor cleared, an entry as an empty name that keeps its stored type
// and bytes wherever its row goes.
enum class Unread { FlagDword, FlagBinary, Entry };

struct UnreadRow {
    const char* name;
    Unread unread;
    void (*act)(Program&);  // the user's edits and the way out
    const char* flag;       // the flag's text after the run; null: as stored, byte for byte
    const char* count;
    std::map<std::string, RawValue> entries;
};

void PrintTo(const UnreadRow& row, std::ostream* out) { *out << row.name; }

const RawValue kFlagDword = Raw(REG_DWORD, "\0\0\0\0"s);
const RawValue kFlagBinary = Raw(REG_BINARY, "\0\0\0\0"s);
const RawValue kEntryBinary = Raw(REG_BINARY, "\1\2\3\4"s);

// A name typed into the picker.
void AddThenOk(Program& p) {
    const HWND picker = OpenPicker(p);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == picker; }));
    const HWND name = GetDlgItem(picker, TfrmEnumWin::idEdName);
    Click(name);
    PressKey('D');
    ASSERT_TRUE(WaitUntil([&] { return WindowText(name) == L"d"; }));
    PressKey(VK_RETURN);
    const HWND list = p.Item(TfrmMain::idListWinCaption);
    ASSERT_TRUE(WaitUntil([&] { return ListItems(list).size() == 4; }));
    Ok(p);
}

const std::map<std::string, RawValue> kAB = {{"0", Sz("a")}, {"1", Sz("b")}};
const std::map<std::string, RawValue> kKeptEntry = {
    {"0", Sz("a")}, {"1", kEntryBinary}, {"2", Sz("c")}};
// "a" deleted: the binary value moves up with its row, "c" after it; "2" lies past the list.
const std::map<std::string, RawValue> kMovedUp = {
    {"0", kEntryBinary}, {"1", Sz("c")}, {"2", Sz("c")}};

const UnreadRow kUnreadRows[] = {
    {"FlagDwordCancel", Unread::FlagDword, Cancel, nullptr, "2", kAB},
    {"FlagDwordCloseBox", Unread::FlagDword, CloseBox, nullptr, "2", kAB},
    {"FlagDwordOkUntouched", Unread::FlagDword, Ok, nullptr, "2", kAB},
    {"FlagDwordOneClickOk", Unread::FlagDword,
     [](Program& p) {
         ClickCheckBox(p, 1);
         EXPECT_EQ(CheckState(p.Item(TfrmMain::idChkAskClose)), BST_UNCHECKED);
         Ok(p);
     },
     "0", "2", kAB},
    {"FlagDwordTwoClicksOk", Unread::FlagDword,
     [](Program& p) {
         ClickCheckBox(p, 2);
         Ok(p);
     },
     "1", "2", kAB},
    // Neither, cleared, ticked, cleared: the third click does not bring "neither" back.
    {"FlagDwordThreeClicksOk", Unread::FlagDword,
     [](Program& p) {
         ClickCheckBox(p, 3);
         EXPECT_EQ(CheckState(p.Item(TfrmMain::idChkAskClose)), BST_UNCHECKED);
         Ok(p);
     },
     "0", "2", kAB},
    {"FlagDwordClickedCloseBox", Unread::FlagDword,
     [](Program& p) {
         ClickCheckBox(p, 1);
         CloseBox(p);
     },
     nullptr, "2", kAB},
    // Another program ticks the box, which is still neither ticked nor cleared to the dialog:
    // the user's click clears it, and no click brings "neither" back.
    {"FlagDwordTickedByAnotherProgramThenClicked", Unread::FlagDword,
     [](Program& p) {
         const HWND check = p.Item(TfrmMain::idChkAskClose);
         SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
         ClickCheckBox(p, 3);
         EXPECT_EQ(CheckState(check), BST_UNCHECKED);
         Ok(p);
     },
     "0", "2", kAB},
    {"FlagBinaryCancel", Unread::FlagBinary, Cancel, nullptr, "2", kAB},
    {"FlagBinaryOkUntouched", Unread::FlagBinary, Ok, nullptr, "2", kAB},
    {"FlagBinaryOneClickOk", Unread::FlagBinary,
     [](Program& p) {
         ClickCheckBox(p, 1);
         Ok(p);
     },
     "0", "2", kAB},
    {"EntryCancel", Unread::Entry, Cancel, "0", "3", kKeptEntry},
    {"EntryCloseBox", Unread::Entry, CloseBox, "0", "3", kKeptEntry},
    {"EntryDeleteAfterIt", Unread::Entry,
     [](Program& p) {
         Delete(p, 2);
         Ok(p);
     },
     "0", "2", kKeptEntry},
    {"EntryDeleteAboveIt", Unread::Entry,
     [](Program& p) {
         Delete(p, 0);
         Ok(p);
     },
     "0", "2", kMovedUp},
    {"EntryDeleteAboveItCloseBox", Unread::Entry,
     [](Program& p) {
         Delete(p, 0);
         CloseBox(p);
     },
     "0", "2", kMovedUp},
    {"EntryDeleteAboveItCancel", Unread::Entry,
     [](Program& p) {
         Delete(p, 0);
         Cancel(p);
     },
     "0", "3", kKeptEntry},
    {"EntryDeleteItself",
     Unread::Entry,
     [](Program& p) {
         Delete(p, 1);
         Ok(p);
     },
     "0",
     "2",
     {{"0", Sz("a")}, {"1", Sz("c")}, {"2", Sz("c")}}},
    // Another program deletes the first name from the list box: the list is what the dialog
    // shows, and the user's deletion then takes the name selected.
    {"EntryListChangedByAnotherProgram",
     Unread::Entry,
     [](Program& p) {
         const HWND list = p.Item(TfrmMain::idListWinCaption);
         SendMessageW(list, LB_DELETESTRING, 0, 0);
         ASSERT_EQ(ListItems(list), (std::vector<std::wstring>{L"", L"c"}));
         Delete(p, 1);
         Ok(p);
     },
     "0",
     "1",
     {{"0", kEntryBinary}, {"1", kEntryBinary}, {"2", Sz("c")}}},
    // Item data is anybody's to set: pointing the other rows at what is kept of the empty line
    // changes nothing that is saved.
    {"EntryItemDataForgedByAnotherProgram", Unread::Entry,
     [](Program& p) {
         const HWND list = p.Item(TfrmMain::idListWinCaption);
         SendMessageW(list, LB_SETITEMDATA, 0, 2);
         SendMessageW(list, LB_SETITEMDATA, 2, 2);
         Ok(p);
     },
     "0", "3", kKeptEntry},
    {"EntryAddAName",
     Unread::Entry,
     AddThenOk,
     "0",
     "4",
     {{"0", Sz("a")}, {"1", kEntryBinary}, {"2", Sz("c")}, {"3", Sz("d")}}},
};

class UnreadValueTest : public MainDialogTest, public ::testing::WithParamInterface<UnreadRow> {};

TEST_P(UnreadValueTest, StaysAsStoredUnlessTheUserChangesIt) {
    const UnreadRow& row = GetParam();
    std::wstring box = UnreadBox(kUnreadFlagShown, kFlagTypeLine);
    std::vector<std::wstring> shown = {L"a", L"b"};
    if (row.unread == Unread::Entry) {
        StoreSettings("0", {"a", "b", "c"});
        PutRaw(kEntries, "1", kEntryBinary);
        box = kEntryTypeError;
        shown = {L"a", L"", L"c"};
    } else {
        StoreSettings("0", {"a", "b"});
        PutRaw(kMain, "btn_not_ask", row.unread == Unread::FlagDword ? kFlagDword : kFlagBinary);
    }

    Program program(false);
    const auto seen = WaitForStartupBox(program);
    ASSERT_TRUE(seen) << "no box about the unreadable value; " << program.State();
    EXPECT_EQ(seen->caption, L"ミルトワ");
    EXPECT_EQ(seen->text, box);
    Dismiss(*seen);
    program.WaitForDialog();
    EXPECT_EQ(ListItems(MainList(program)), shown);
    EXPECT_EQ(CheckState(CheckBox(program)),
              row.unread == Unread::Entry ? BST_UNCHECKED : BST_INDETERMINATE)
        << "the flag shows as stored, or as neither ticked nor cleared when it could not be read";

    const std::optional<RawValue> storedFlag = GetRaw(kMain, "btn_not_ask");
    row.act(program);
    ExpectExits(program);
    EXPECT_EQ(AllValues(kMain), (std::map<std::string, RawValue>{
                                    {"btn_not_ask", row.flag ? Sz(row.flag) : *storedFlag},
                                    {"num_of_noeffect", Sz(row.count)}}));
    EXPECT_EQ(AllValues(kEntries), row.entries);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadValueTest, ::testing::ValuesIn(kUnreadRows),
                         [](const auto& info) { return info.param.name; });

// A settings key that cannot be written, as an administrator's policy leaves it. One the user
// may read is shown as stored; one the user may not read shows the defaults. Either way the
// start says so, nothing is written at the exit, and a change the user made is said to be
// lost before the program ends.
struct UnwritableRow {
    const char* name;
    const char* access;  // of the settings key and every key below it
    void (*act)(Program&);
    bool changed;  // the box at the exit is due
};

void PrintTo(const UnwritableRow& row, std::ostream* out) { *out << row.name; }

const UnwritableRow kUnwritableRows[] = {
    {"ReadOnlyCancel", kReadOnly, Cancel, false},
    {"ReadOnlyOkUntouched", kReadOnly, Ok, false},
    {"ReadOnlyDeleteOk", kReadOnly,
     [](Program& p) {
         Delete(p, 0);
         Ok(p);
     },
     true},
    {"ReadOnlyDeleteCloseBox", kReadOnly,
     [](Program& p) {
         Delete(p, 0);
         CloseBox(p);
     },
     true},
    {"ReadOnlyTickOk", kReadOnly,
     [](Program& p) {
         ClickCheckBox(p, 1);
         Ok(p);
     },
     true},
    {"UnreadableCancel", kUnreadable, Cancel, false},
    {"UnreadableClearOk", kUnreadable,
     [](Program& p) {
         ClickCheckBox(p, 1);
         Ok(p);
     },
     true},
};

class UnwritableKeyTest : public MainDialogTest,
                          public ::testing::WithParamInterface<UnwritableRow> {};

TEST_P(UnwritableKeyTest, ShowsWhatItMaySaveNothingAndSaysWhatIsLost) {
    const UnwritableRow& row = GetParam();
    const bool readable = row.access == kReadOnly;
    StoreSettings("0", {"a", "b"});
    SetTreeAccess(kSettingsKey, row.access);

    Program program(false);
    const auto atStart = WaitForStartupBox(program);
    ASSERT_TRUE(atStart) << "nothing said at the start; " << program.State();
    EXPECT_EQ(atStart->text, (readable ? ReadOnlyKeyBox() : kUnreachableKeyBox) +
                                 L"アクセスが拒否されました。\r\nエラー コード: 5");
    Dismiss(*atStart);
    program.WaitForDialog();
    const std::vector<std::wstring> shown = {L"a", L"b"};
    EXPECT_EQ(ListItems(MainList(program)), readable ? shown : std::vector<std::wstring>());
    EXPECT_EQ(IsChecked(CheckBox(program)), !readable) << "stored cleared; the default ticked";

    row.act(program);
    if (row.changed) {
        const auto atExit = program.WaitForMessageBox();
        ASSERT_TRUE(atExit) << "a change lost without a word; " << program.State();
        EXPECT_EQ(atExit->caption, L"ミルトワ");
        EXPECT_EQ(atExit->text, readable ? NotWritableAtExitBox() : kUnreachableAtExitBox);
        EXPECT_EQ(GetWindow(atExit->window, GW_OWNER), program.Dialog()) << "not the dialog's";
        Dismiss(*atExit);
    }
    ExpectExits(program);  // a box where none is due keeps it from ending
    SetTreeAccess(kSettingsKey, kWritable);
    EXPECT_EQ(ReadStored(), (Stored{"0", {"a", "b"}}));
    EXPECT_EQ(ValueCount(kMain), 2u);
    EXPECT_EQ(ValueCount(kEntries), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritableKeyTest, ::testing::ValuesIn(kUnwritableRows),
                         [](const auto& info) { return info.param.name; });

// Another program clicks the check box shown as neither while the start's box is up: the
// dialog takes no command then, and the stored flag stays as it is.
TEST_F(MainDialogTest, ClickSentWhileTheStartBoxIsUpChangesNothing) {
    StoreSettings("0", {"a", "b"});
    PutRaw(kMain, "btn_not_ask", Raw(REG_DWORD, "\0\0\0\0"s));
    Program program(false);
    const auto box = WaitForStartupBox(program);
    ASSERT_TRUE(box) << program.State();
    const HWND dialog = program.WaitForWindow(kDialogCaption, 0);
    const HWND check = GetDlgItem(dialog, TfrmMain::idChkAskClose);
    // Sent, not posted: the dialog has handled it when the call returns.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(
        SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(TfrmMain::idChkAskClose, BN_CLICKED),
                            reinterpret_cast<LPARAM>(check), SMTO_ABORTIFHUNG, 5000, &ignored));
    EXPECT_EQ(CheckState(check), BST_INDETERMINATE) << "the box says neither; the check box too";
    Dismiss(*box);
    program.WaitForDialog();
    Ok(program);
    ExpectExits(program);
    EXPECT_EQ(GetRaw(kMain, "btn_not_ask"), Raw(REG_DWORD, "\0\0\0\0"s));
}

// A load that stops, as when nobody may read the names: the start's box says so over the
// dialog, and the exit after a change says why nothing was saved.
TEST_F(MainDialogTest, LoadThatStopsSaysSoOverTheDialogAndAgainAtTheExit) {
    StoreSettings("0", {"a", "b"});
    MakeKeyUnreadable(kEntries);
    Program program(false);
    const auto atStart = WaitForStartupBox(program);
    ASSERT_TRUE(atStart) << "nothing said at the start; " << program.State();
    const std::wstring reason = KeyUnreadReason(L"WinCaption") + L"\r\n" + kAccessDenied;
    EXPECT_EQ(atStart->text, LoadStoppedBox(kNamesUnreadAtStop, kFirstAskToRead, reason));
    Dismiss(*atStart);
    program.WaitForDialog();
    ClickCheckBox(program, 1);
    Ok(program);
    const auto atExit = program.WaitForMessageBox();
    ASSERT_TRUE(atExit) << "a change lost without a word; " << program.State();
    EXPECT_EQ(atExit->text, LoadStoppedAtExitBox(kFirstAskToRead, reason));
    EXPECT_EQ(GetWindow(atExit->window, GW_OWNER), program.Dialog()) << "not the dialog's";
    Dismiss(*atExit);
    ExpectExits(program);
    MakeKeyWritable(kEntries);
    EXPECT_EQ(ReadStored(), (Stored{"0", {"a", "b"}}));
}

// Another program makes the names' key read-only while the dialog is open: the save writes
// the flag, cannot write the names, and says what Tessevo reads now.
TEST_F(MainDialogTest, SaveThatStopsAtTheNamesSaysWhatTessevoReads) {
    StoreSettings("0", {"a", "b"});
    Program program;
    ClickCheckBox(program, 1);
    Delete(program, 0);
    MakeKeyReadOnly(kEntries);
    Ok(program);
    const auto box = program.WaitForMessageBox();
    ASSERT_TRUE(box) << "no box about the save; " << program.State();
    EXPECT_EQ(
        box->text,
        L"設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」の変更だけで、"
        L"リストは以前のままです。" +
            kBlankLine + L"今回の変更のうち、名前の削除は保存されていません。" + kBlankLine +
            kFirstAskToWrite + kThenCheckTheList + kBlankLine +
            L"次のキーに書き込めませんでした。\r\n" + kKeyPath +
            L"\\WinCaption\r\nキー WinCaption の作成に失敗しました\r\n" + kAccessDenied)
        << "the key that refused, not the first name, and the right to ask for";
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), program.Dialog()) << "not the dialog's";
    Dismiss(*box);
    ExpectExits(program);
    MakeKeyWritable(kEntries);
    EXPECT_EQ(ReadStored(), (Stored{"1", {"a", "b"}}));
}

// Commands another program posts right after a way out, still queued when the loop ends,
// change nothing: what the way out decided is stored. Both are posted while the program is
// stopped, so the late one is always still queued when the way out has been taken.
struct LateCommand {
    const char* name;
    int wayOut;  // IDOK, IDCANCEL, or 0 for the close box
    // Each a command, a message to the list box, or WM_CLOSE to the dialog, in turn.
    std::vector<int> late;
    Stored stored;
};

void PrintTo(const LateCommand& c, std::ostream* out) { *out << c.name; }

class LateCommandTest : public MainDialogTest, public ::testing::WithParamInterface<LateCommand> {};

TEST_P(LateCommandTest, ChangesNothingAfterTheWayOut) {
    const LateCommand& row = GetParam();
    StoreSettings("0", {"a", "b", "c"});
    Program program;
    ClickListItem(MainList(program), 1);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(program)) == 1; }));
    Click(program.Item(TfrmMain::idBtnDelete));
    Click(CheckBox(program));
    ASSERT_TRUE(WaitUntil(
        [&] { return IsChecked(CheckBox(program)) && ListItems(MainList(program)).size() == 2; }));
    ClickListItem(MainList(program), 0);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(program)) == 0; }));
    const auto post = [&](int id) {
        PostMessageW(program.Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(program.Item(id)));
    };
    program.WhileStopped([&] {
        if (row.wayOut) {
            post(row.wayOut);
        } else {
            PostMessageW(program.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        for (const int late : row.late) {
            if (late == LB_DELETESTRING || late == LB_RESETCONTENT) {
                PostMessageW(MainList(program), static_cast<UINT>(late), 0, 0);
            } else if (late == WM_CLOSE) {
                PostMessageW(program.Dialog(), WM_CLOSE, 0, 0);
            } else {
                post(late);
            }
        }
    });
    ExpectExits(program);
    EXPECT_EQ(ReadStored(), row.stored);
}

const LateCommand kLateCommands[] = {
    {"CancelAfterOk", IDOK, {IDCANCEL}, {"1", {"a", "c"}}},
    {"DeleteAfterOk", IDOK, {TfrmMain::idBtnDelete}, {"1", {"a", "c"}}},
    {"OkAfterCancel", IDCANCEL, {IDOK}, {"0", {"a", "b", "c"}}},
    {"AddAfterCancel", IDCANCEL, {TfrmMain::idBtnAdd}, {"0", {"a", "b", "c"}}},
    {"OkAfterTheCloseBox", 0, {IDOK}, {"0", {"a", "c"}}},
    // Another program empties the list box or deletes from it after the way out.
    {"ListEmptiedAfterCancel", IDCANCEL, {LB_RESETCONTENT}, {"0", {"a", "b", "c"}}},
    {"ListDeletedFromAfterOk", IDOK, {LB_DELETESTRING}, {"1", {"a", "c"}}},
    {"ListDeletedFromAfterTheCloseBox", 0, {LB_DELETESTRING}, {"0", {"a", "c"}}},
    // ... and then closes the dialog: the close decides nothing more.
    {"ListDeletedFromThenClosedAfterOk", IDOK, {LB_DELETESTRING, WM_CLOSE}, {"1", {"a", "c"}}},
    {"ListDeletedFromThenClosedAfterCancel",
     IDCANCEL,
     {LB_DELETESTRING, WM_CLOSE},
     {"0", {"a", "b", "c"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, LateCommandTest, ::testing::ValuesIn(kLateCommands),
                         [](const auto& info) { return info.param.name; });

// Other programs may send the dialog Add while an error box is up: the start's, over the
// dialog, which takes no command until the box is dismissed, or the save's at exit, after the
// picker is gone. Add then does nothing.
class AddDuringErrorBoxTest : public MainDialogTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AddDuringErrorBoxTest, DoesNothingAndTheRunEndsAsUsual) {
    const bool atExit = GetParam();
    StoreSettings("0", {"a", "b"});
    if (!atExit) PutRaw(kMain, "btn_not_ask", Raw(REG_DWORD, "\0\0\0\0"s));
    Program program(atExit);
    if (atExit) {
        MakeKeyReadOnly(kSettingsKey);
        Click(program.Item(IDOK));
    }
    const auto box = program.WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text.starts_with(atExit ? kNothingChanged : kUnreadIntro))
        << testing::PrintToString(box->text);
    const std::vector<HWND> windows = program.TopLevelWindows();
    const auto dialog = std::find_if(windows.begin(), windows.end(), [](HWND window) {
        return WindowText(window) == L"Tessevo設定 Ver.3.01";
    });
    ASSERT_NE(dialog, windows.end());
    PostMessageW(*dialog, WM_COMMAND, MAKEWPARAM(TfrmMain::idBtnAdd, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(*dialog, TfrmMain::idBtnAdd)));
    Sleep(500);
    ASSERT_TRUE(program.Running()) << "the program ended";
    std::vector<HWND> shown;
    for (HWND window : program.TopLevelWindows())
        if (IsWindowVisible(window)) shown.push_back(window);
    // The start's box is over the dialog, which the exit has hidden.
    std::vector<HWND> expected = {box->window};
    if (!atExit) expected = {box->window, *dialog, program.ApplicationWindow()};
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << "a picker or another box came up";

    Dismiss(*box);
    if (!atExit) {
        program.WaitForDialog();
        EXPECT_EQ(ListItems(MainList(program)), (std::vector<std::wstring>{L"a", L"b"}));
        Click(program.Item(IDOK));
    }
    ExpectExits(program);
    MakeKeyWritable(kSettingsKey);
    EXPECT_EQ(GetRaw(kMain, "btn_not_ask"), atExit ? Sz("0") : Raw(REG_DWORD, "\0\0\0\0"s));
    EXPECT_EQ(GetRaw(kEntries, "1"), Sz("b"));
}

INSTANTIATE_TEST_SUITE_P(Box, AddDuringErrorBoxTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AtExit" : "DuringLoad"; });

// Names stored through the wide calls with characters that code page 932 has no place for, as
// regedit, a .reg file or a Unicode program leaves them. The list shows them as Tessevo reads
// them, the start says so, and each stays as stored, type and bytes, wherever its row goes,
// until it is deleted.
const std::wstring kOtherNames[] = {L"caf\u00e9", L"\u00a5100", L"\ud55c\uae00 \u30e1\u30e2"};

struct OtherNameRow {
    const char* name;
    void (*act)(Program&);
    // The stored entry at each index after the run: one of the fixture's, by its index.
    std::vector<int> entries;
    const char* count;
};

void PrintTo(const OtherNameRow& row, std::ostream* out) { *out << row.name; }

class OtherNameTest : public MainDialogTest, public ::testing::WithParamInterface<OtherNameRow> {};

TEST_P(OtherNameTest, StaysAsStoredWhereverItsRowGoes) {
    const OtherNameRow& row = GetParam();
    StoreSettings("0", {"a", "", "", "", "e"});
    for (int i = 0; i < 3; ++i) PutRawWide(kEntries, std::to_string(i + 1), WideSz(kOtherNames[i]));
    std::vector<RawValue> fixture;
    for (int i = 0; i < 5; ++i) fixture.push_back(*GetRawWide(kEntries, std::to_string(i)));

    Program program(false);
    const auto box = WaitForStartupBox(program);
    ASSERT_TRUE(box) << "nothing said at the start; " << program.State();
    EXPECT_EQ(box->text,
              ReadDifferentlyBox(ReadsAsLine(2, kOtherNames[0], L"cafe") + L"\r\n" +
                                 ReadsAsLine(3, kOtherNames[1], L"\\100") + kYenNote + L"\r\n" +
                                 ReadsAsLine(4, kOtherNames[2], L"?? \u30e1\u30e2")));
    Dismiss(*box);
    program.WaitForDialog();
    EXPECT_EQ(ListItems(MainList(program)),
              (std::vector<std::wstring>{L"a", L"cafe", L"\\100", L"?? \u30e1\u30e2", L"e"}))
        << "the list shows what Tessevo reads";

    row.act(program);
    ExpectExits(program);
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz(row.count));
    for (std::size_t i = 0; i < row.entries.size(); ++i)
        EXPECT_EQ(GetRawWide(kEntries, std::to_string(i)),
                  fixture[static_cast<std::size_t>(row.entries[i])])
            << "entry " << i << ", from " << row.entries[i];
    EXPECT_EQ(ValueCount(kEntries), 5u) << "entries were added or lost";
}

const OtherNameRow kOtherNameRows[] = {
    {"OkUnchanged", Ok, {0, 1, 2, 3, 4}, "5"},
    {"Cancel", Cancel, {0, 1, 2, 3, 4}, "5"},
    {"CloseBox", CloseBox, {0, 1, 2, 3, 4}, "5"},
    {"EndOfSession", [](Program& p) { EndSession(p.ApplicationWindow()); }, {0, 1, 2, 3, 4}, "5"},
    // The names below the deleted one move up, bytes and all; the last index keeps its value.
    {"DeleteAboveThemOk",
     [](Program& p) {
         Delete(p, 0);
         Ok(p);
     },
     {1, 2, 3, 4, 4},
     "4"},
    {"DeleteOneOfThemOk",
     [](Program& p) {
         Delete(p, 2);
         Ok(p);
     },
     {0, 1, 3, 4, 4},
     "4"},
};

INSTANTIATE_TEST_SUITE_P(Table, OtherNameTest, ::testing::ValuesIn(kOtherNameRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
