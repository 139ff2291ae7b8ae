// The window-name picker and the Add command, driven like a user drives them.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/DialogVerbs.h"
#include "tests/support/SettingsKey.h"
#include "tests/support/TestWindows.h"

namespace {

using Texts = std::vector<std::wstring>;

// The texts of ours among all listed: other windows of the desktop come and go.
Texts Ours(const Texts& items) {
    // The prefix match is case-sensitive, so both spellings are needed. The three exact titles
    // stay in so that an entry which should not be listed survives the filter and fails the
    // comparison.
    Texts ours;
    for (const std::wstring& item : items)
        if (item.starts_with(L"Tessevo Picker") || item.starts_with(L"TESSEVO PICKER") ||
            item == L"ミルトワ" || item == L"Tessevo設定 Ver.3.01" || item == kPickerCaption)
            ours.push_back(item);
    return ours;
}

// Of two top-level windows, the one the enumeration meets last (it goes down the z-order).
HWND VisitedLast(HWND a, HWND b) {
    // The walk starts at the top of the z-order, so the first of the two it meets is the higher
    // one and the other is returned. With b above a, it meets b and returns a. If it meets
    // neither, the result is null.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == a) return b;
        if (window == b) return a;
    }
    return nullptr;
}

// Both handles must be live top-level windows: the walk stops at the first one it meets and does
// not check that the other is there.
bool Above(HWND a, HWND b) { return VisitedLast(a, b) == b; }

class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKeyTree(kSettingsKey);
        // Made before the program starts, so that it comes up in front of them.
        memo_ = MakeWindow("Tessevo Picker Memo");
        // Differs from the window before it only in case, which makes the pair a duplicate for the
        // picker.
        MEMO_ = MakeWindow("TESSEVO PICKER MEMO");
        zeta_ = MakeWindow("Tessevo Picker zeta");
        alpha_ = MakeWindow("Tessevo Picker Alpha");
        // Without WS_VISIBLE in the style, the window exists but is not shown.
        hidden_ = MakeWindow("Tessevo Picker hidden", WS_OVERLAPPEDWINDOW);
        disabled_ = MakeWindow("Tessevo Picker disabled", kShown | WS_DISABLED);
        program_.emplace();
    }
    void TearDown() override {
        // The program goes before its settings are deleted, so that nothing it writes on the way
        // out is left for the next test.
        program_.reset();
        DeleteKeyTree(kSettingsKey);
    }

    Program& program() { return *program_; }
    HWND MainList() { return program().Item(TfrmMain::idListWinCaption); }
    HWND PickerItem(int id) { return GetDlgItem(picker_, id); }
    HWND PickerList() { return PickerItem(TfrmEnumWin::idListBoxEnum); }

    // Presses Add and waits for the picker to be up and filled.
    void OpenPicker() {
        program().Activate(program().Dialog());
        Click(program().Item(TfrmMain::idBtnAdd));
        // Set anew at each opening, and PickerItem and PickerList depend on it. It is handed on
        // through the member because ASSERT_TRUE needs a function that returns void.
        picker_ = program().WaitForWindow(kPickerCaption);
        ASSERT_TRUE(picker_) << "the picker did not open";
        // Key presses name no window, so a test may send them only once the picker is in the
        // foreground.
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == picker_; }));
    }
    bool PickerClosed() {
        // IsWindowVisible is false for a hidden window and for a destroyed one, so this holds
        // whichever way the picker goes away.
        return WaitUntil([&] { return !IsWindowVisible(picker_); });
    }
    int IndexOf(const std::wstring& text) {
        const Texts items = ListItems(PickerList());
        // A text that is not listed gives the number of items, not -1: with three entries, the
        // result is 3.
        return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
    }
    Texts MainItems() { return ListItems(MainList()); }
    void ExpectMainItems(const Texts& expected) {
        // The main list belongs to another process and may change after the picker has vanished,
        // hence the polling. The match is exact, including order and duplicates.
        EXPECT_TRUE(WaitUntil([&] { return MainItems() == expected; }))
            << "main list: " << ::testing::PrintToString(MainItems());
    }

    UniqueHWnd memo_, MEMO_, zeta_, alpha_, hidden_, disabled_;
    std::optional<Program> program_;
    HWND picker_ = nullptr;
};

TEST_F(PickerTest, ListsVisibleEnabledTitledOutermostWindowsOnceSorted) {
    // A window of another program at the top of the normal band: the settings dialog leaves
    // the topmost band to a place above it.
    SetWindowPos(zeta_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    OpenPicker();
    // Of two names that differ only in case, the one enumerated last is listed. The z-order
    // decides which that is, so it is worked out here: with MEMO_ above memo_, the walk ends on
    // memo_ and "Tessevo Picker Memo" is expected.
    const std::wstring memo = VisitedLast(memo_.get(), MEMO_.get()) == memo_.get()
                                  ? L"Tessevo Picker Memo"
                                  : L"TESSEVO PICKER MEMO";
    // The order ignores case. A plain character comparison would put "TESSEVO PICKER MEMO" before
    // "Tessevo Picker Alpha", because 'E' sorts before 'e'.
    EXPECT_EQ(Ours(ListItems(PickerList())),
              (Texts{L"Tessevo Picker Alpha", memo, L"Tessevo Picker zeta"}))
        << "hidden, disabled and the program's own windows are not listed";
    EXPECT_FALSE(IsWindowEnabled(program().Dialog())) << "the settings dialog waits";
    EXPECT_FALSE(GetWindowLongW(program().Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "the settings dialog leaves the topmost band while the picker is up";
    EXPECT_TRUE(Above(program().Dialog(), zeta_.get()))
        << "the settings dialog stays above the other programs' windows";
    EXPECT_TRUE(Above(picker_, program().Dialog()));
    EXPECT_EQ(program().Focus(), PickerList()) << "the first showing starts in the list";

    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PickerClosed());
    // The picker's disappearance and the dialog's return to the topmost band are separate steps,
    // so the style is polled.
    EXPECT_TRUE(WaitUntil([&] {
        return (GetWindowLongW(program().Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    })) << "back in the topmost band";
    EXPECT_TRUE(IsWindowEnabled(program().Dialog()));
}

TEST_F(PickerTest, ClickCopiesTheNameThenAddTakesIt) {
    OpenPicker();
    ClickListItem(PickerList(), IndexOf(L"Tessevo Picker zeta"));
    ASSERT_TRUE(WaitUntil(
        [&] { return WindowText(PickerItem(TfrmEnumWin::idEdName)) == L"Tessevo Picker zeta"; }));
    EXPECT_TRUE(IsWindowVisible(picker_)) << "a click does not close the picker";
    Click(PickerItem(IDOK));
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({L"Tessevo Picker zeta"});

    // The name field keeps its text for the next showing; a double-click takes an entry.
    OpenPicker();
    EXPECT_EQ(WindowText(PickerItem(TfrmEnumWin::idEdName)), L"Tessevo Picker zeta");
    ClickListItem(PickerList(), IndexOf(L"Tessevo Picker Alpha"), true);
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({L"Tessevo Picker zeta", L"Tessevo Picker Alpha"});

    Ok(program());
    EXPECT_EQ(program().WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(GetRaw(kEntries, "0"), Sz("Tessevo Picker zeta"));
    EXPECT_EQ(GetRaw(kEntries, "1"), Sz("Tessevo Picker Alpha"));
}

TEST_F(PickerTest, DoubleClickWithoutSelectionAddsThePreviousName) {
    auto doubleClickBelowTheEntries = [&] {
        RECT list;
        GetWindowRect(PickerList(), &list);
        // Aims at the middle of the list, 8 pixels above its bottom edge: a list from 100 to 300
        // across with its bottom at 400 is clicked at (200, 392). The entries must not reach that
        // far down, or one of them would be hit.
        ClickAt({(list.left + list.right) / 2, list.bottom - 8}, true);
    };
    OpenPicker();
    doubleClickBelowTheEntries();
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({L""});  // empty the first time

    OpenPicker();
    ClickListItem(PickerList(), IndexOf(L"Tessevo Picker zeta"), true);
    ASSERT_TRUE(PickerClosed());
    OpenPicker();
    doubleClickBelowTheEntries();
    ASSERT_TRUE(PickerClosed());
    // With nothing selected, the name left in the field is taken, and a name already in the list
    // is added again.
    ExpectMainItems({L"", L"Tessevo Picker zeta", L"Tessevo Picker zeta"});
}

TEST_F(PickerTest, TypedNameIsAddedAsItIs) {
    OpenPicker();
    Click(PickerItem(TfrmEnumWin::idEdName));
    // Key codes for letters are the capitals; pressed without Shift they type "none". The field
    // starts empty because each test starts its own program.
    for (WORD key : {'N', 'O', 'N', 'E'}) PressKey(key);
    ASSERT_TRUE(
        WaitUntil([&] { return WindowText(PickerItem(TfrmEnumWin::idEdName)) == L"none"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({L"none"});
}

// A typed name with characters that Tessevo reads otherwise: before it is added the picker says
// which and how, and adds it as Tessevo reads it only if the user goes on; turning back keeps
// the picker open with the name as typed.
struct TypedNameRow {
    const char* name;
    std::wstring typed;
    std::wstring question;
    bool goOn;
};

void PrintTo(const TypedNameRow& row, std::ostream* out) { *out << row.name; }

std::wstring Question(const std::wstring& reads, const std::wstring& lines) {
    return L"入力した名前には、Tessevo が別の文字として読み込む文字があります。このまま追加すると、"
           L"名前は「" +
           reads + L"」として保存されます。\r\n\r\n" + lines +
           L"\r\n\r\nこのまま追加しますか？「いいえ」を押すと、名前を直せます。";
}

const TypedNameRow kTypedNameRows[] = {
    {"AccentGoingOn", L"caf\u00e9", Question(L"cafe", L"「\u00e9」は「e」になります"), true},
    {"AccentTurningBack", L"caf\u00e9", Question(L"cafe", L"「\u00e9」は「e」になります"), false},
    // Characters that read alike share a line.
    {"HangulGoingOn", L"\ud55c\uae00", Question(L"??", L"「\ud55c」「\uae00」は「?」になります"),
     true},
    {"HangulTurningBack", L"\ud55c\uae00",
     Question(L"??", L"「\ud55c」「\uae00」は「?」になります"), false},
};

class TypedNameTest : public PickerTest, public ::testing::WithParamInterface<TypedNameRow> {};

TEST_P(TypedNameTest, IsAddedAsTessevoReadsItOnlyIfTheUserGoesOn) {
    const TypedNameRow& row = GetParam();
    OpenPicker();
    const HWND field = PickerItem(TfrmEnumWin::idEdName);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row.typed.c_str()));
    Click(PickerItem(IDOK));
    const std::optional<MessageBoxSeen> box = program().WaitForMessageBox();
    ASSERT_TRUE(box) << "added without a word; " << program().State();
    EXPECT_EQ(box->text, row.question);
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), picker_) << "the box is not the picker's";
    Click(GetDlgItem(box->window, row.goOn ? IDYES : IDNO));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
    if (!row.goOn) {
        // Answered once the program is back in its loop, past the Add button's handler.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(picker_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        EXPECT_TRUE(IsWindowVisible(picker_)) << "turning back closed the picker";
        EXPECT_EQ(WindowText(field), row.typed) << "the name as typed, to change it";
        PressKey(VK_ESCAPE);
    }
    ASSERT_TRUE(PickerClosed());
    const std::wstring reads = row.typed == L"caf\u00e9" ? L"cafe" : L"??";
    ExpectMainItems(row.goOn ? Texts{reads} : Texts{});
    Ok(program());
    EXPECT_EQ(program().WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(GetRaw(kEntries, "0"),
              row.goOn ? std::optional<RawValue>(Sz(row.typed == L"caf\u00e9" ? "cafe" : "??"))
                       : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedNameTest, ::testing::ValuesIn(kTypedNameRows),
                         [](const auto& info) { return info.param.name; });

// While the question is up, the user answers it: an Add or a close that another program sends
// the picker then changes nothing, and the Yes adds the name once.
TEST_F(PickerTest, CommandsSentWhileTheQuestionIsUpChangeNothing) {
    OpenPicker();
    const HWND field = PickerItem(TfrmEnumWin::idEdName);
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"caf\u00e9"));
    Click(PickerItem(IDOK));
    const std::optional<MessageBoxSeen> box = program().WaitForMessageBox();
    ASSERT_TRUE(box) << program().State();
    for (const UINT late : {static_cast<UINT>(WM_COMMAND), static_cast<UINT>(WM_CLOSE)}) {
        DWORD_PTR ignored = 0;  // sent: handled when the call returns
        SendMessageTimeoutW(picker_, late, late == WM_COMMAND ? MAKEWPARAM(IDOK, BN_CLICKED) : 0,
                            late == WM_COMMAND ? reinterpret_cast<LPARAM>(PickerItem(IDOK)) : 0,
                            SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    int boxes = 0;
    for (HWND window : program().TopLevelWindows())
        boxes += IsWindowVisible(window) && GetDlgItem(window, 0xFFFF) != nullptr;
    EXPECT_EQ(boxes, 1) << "a second question came up";
    Click(GetDlgItem(box->window, IDYES));
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({L"cafe"});
}

TEST_F(PickerTest, ArrowKeysCopyEachEntryAndEnterAddsTheSelected) {
    OpenPicker();
    PressKey(VK_HOME);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(PickerList()) == 0; }));
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(PickerList()) == 1; }));
    // Other windows on the desktop can come anywhere in the list, so the expected name is read
    // from it. The fixture's own windows ensure that there is a second entry.
    const std::wstring second = ListItems(PickerList())[1];
    EXPECT_TRUE(WaitUntil([&] { return WindowText(PickerItem(TfrmEnumWin::idEdName)) == second; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({second});
}

TEST_F(PickerTest, CancelEscCloseBoxAndAltCAddNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> waysOut = {
        {"Cancel button", [&] { Click(PickerItem(IDCANCEL)); }},
        {"Esc", [] { PressKey(VK_ESCAPE); }},
        {"close box", [&] { PostMessageW(picker_, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+C",
         [] {
             PressKeys({VK_MENU, 'C'});
         }},
    };
    for (const auto& [name, leave] : waysOut) {
        SCOPED_TRACE(name);
        OpenPicker();
        ClickListItem(PickerList(), IndexOf(L"Tessevo Picker zeta"));
        ASSERT_TRUE(WaitUntil([&] { return ListSelection(PickerList()) >= 0; }));
        leave();
        ASSERT_TRUE(PickerClosed());
        Sleep(100);
        EXPECT_TRUE(MainItems().empty());
    }
    Ok(program());
    EXPECT_EQ(program().WaitForExit(), std::optional<DWORD>(0));
    EXPECT_FALSE(KeyExists(kEntries));
}

// Automation, accessibility and close-all tools send the picker its commands from another
// process: it closes at once, as for the user's own click, though no input follows.
TEST_F(PickerTest, CommandsSentFromAnotherProcessCloseItAtOnce) {
    const auto sendCommand = [&](int id, int notification) {
        // Built like a control's own notification: id in the low word, code in the high word,
        // control handle in lParam. SendMessageW returns only once the picker has handled it, and
        // no mouse or key input reaches the picker's queue.
        SendMessageW(picker_, WM_COMMAND, MAKEWPARAM(id, notification),
                     reinterpret_cast<LPARAM>(PickerItem(id)));
    };
    const auto closedWithinASecond = [&] {
        return WaitUntil([&] { return !IsWindowVisible(picker_); }, 1000);
    };
    OpenPicker();
    ClickListItem(PickerList(), IndexOf(L"Tessevo Picker zeta"));
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(PickerList()) >= 0; }));
    sendCommand(TfrmEnumWin::idListBoxEnum, LBN_DBLCLK);
    ASSERT_TRUE(closedWithinASecond()) << "a double-click notification";
    ExpectMainItems({L"Tessevo Picker zeta"});

    OpenPicker();
    sendCommand(IDCANCEL, BN_CLICKED);
    ASSERT_TRUE(closedWithinASecond()) << "Cancel";
    Sleep(100);
    EXPECT_EQ(MainItems(), (Texts{L"Tessevo Picker zeta"})) << "Cancel added a name";
    EXPECT_TRUE(IsWindowEnabled(program().Dialog())) << "the settings dialog is usable again";
}

// An Add sent to the settings dialog while the picker is up does not show the picker a
// second time, inside its own showing: the one confirmed name is added once.
TEST_F(PickerTest, AddSentWhileThePickerIsUpAddsOnce) {
    OpenPicker();
    // Disabling a window blocks mouse and keyboard input but not posted messages, so the waiting
    // dialog still receives this one.
    PostMessageW(program().Dialog(), WM_COMMAND, MAKEWPARAM(TfrmMain::idBtnAdd, BN_CLICKED),
                 reinterpret_cast<LPARAM>(program().Item(TfrmMain::idBtnAdd)));
    Sleep(300);
    Click(PickerItem(IDOK));
    ASSERT_TRUE(PickerClosed());
    Sleep(300);
    // Nothing was picked or typed, so the one confirmed name is empty. A second showing would
    // leave the picker open or add another entry.
    EXPECT_EQ(MainItems(), (Texts{L""}));
}

TEST_F(PickerTest, AddAcceleratorsOpenAndConfirm) {
    // Opens the picker by key instead of through OpenPicker, so the waits for the window and the
    // foreground are repeated here.
    PressKeys({VK_MENU, 'A'});
    picker_ = program().WaitForWindow(kPickerCaption);
    ASSERT_TRUE(picker_);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == picker_; }));
    PressKey(VK_HOME);  // Wine's list box takes the first key without a selection as Home
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(PickerList()) == 0; }));
    PressKey(VK_END);
    const std::wstring last = ListItems(PickerList()).back();
    // The name must have reached the field before Add is pressed, since the selection and the copy
    // are seen separately.
    ASSERT_TRUE(WaitUntil([&] { return WindowText(PickerItem(TfrmEnumWin::idEdName)) == last; }));
    PressKeys({VK_MENU, 'A'});  // the picker's own Add
    ASSERT_TRUE(PickerClosed());
    ExpectMainItems({last});
}

// What a screen reader says for each field: the name of the label that stands before it.
TEST_F(PickerTest, ScreenReadersNameEachFieldAfterItsOwnLabel) {
    OpenPicker();
    const struct {
        HWND field;
        const wchar_t* name;
    } kFields[] = {
        {PickerItem(TfrmEnumWin::idEdName), L"ウィンドウ名称(N)"},
    };
    // SUCCEEDED also accepts S_FALSE, returned when COM is already initialised on this thread;
    // that case needs its CoUninitialize too.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    for (const auto& field : kFields) {
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(field.field, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        // Asks for the name of the object itself, not of one of its children.
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        // A missing name comes back as null, which a wstring cannot be built from, so it is
        // compared as empty text.
        EXPECT_EQ(std::wstring(name ? name : L""), field.name);
        // The caller owns the returned string; freeing null is allowed. The interface is released
        // before COM is shut down.
        SysFreeString(name);
        accessible->Release();
    }
    CoUninitialize();
}

}  // namespace
