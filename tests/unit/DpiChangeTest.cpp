// A change of display scale while the program runs, told to both dialogs in this process the
// way Windows tells them: laid out again at the new DPI, with nothing the user did lost.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Application.h"
#include "settings/SettingsLayout.h"
#include "tests/support/DesignedLayout.h"
#include "tests/support/RawRegistry.h"

namespace {

RECT WindowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// What the user sees of a dialog: where each of its windows is, and what they hold.
struct DialogState {
    RECT frame;
    std::map<int, RECT> controls;
    std::vector<std::wstring> listItems;
    int selection;
    std::wstring editText;
    bool checked;

    bool operator==(const DialogState&) const = default;
};

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

DialogState StateOf(HWND dialog, int listId, int editId, int checkId) {
    DialogState state{WindowRect(dialog), {}, {}, -1, {}, false};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        state.controls[GetDlgCtrlID(child)] = ClientRectOf(child);
    const HWND list = GetDlgItem(dialog, listId);
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
        std::wstring item(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        state.listItems.push_back(item);
    }
    state.selection = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    if (editId) state.editText = TextOf(GetDlgItem(dialog, editId));
    if (checkId) state.checked = IsDlgButtonChecked(dialog, checkId) == BST_CHECKED;
    return state;
}

// Where Windows would put the window at the new DPI: the frame around the scaled client area,
// a little away from where it is, so that the test sees it go there.
RECT Suggested(HWND dialog, const DesignedForm& design, int dpi) {
    const RECT frame = WindowRect(dialog);
    const SIZE size =
        FrameSizeForClient({AtDpi(design.clientWidth, dpi), AtDpi(design.clientHeight, dpi)},
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
    return {frame.left + 7, frame.top + 5, frame.left + 7 + size.cx, frame.top + 5 + size.cy};
}

LRESULT SendDpiChange(HWND window, int dpi, const RECT& suggested) {
    return SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                        reinterpret_cast<LPARAM>(&suggested));
}

// Sends from another thread of this process while this one takes the message, as another
// program's message arrives.
LRESULT SendFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::atomic<bool> done = false;
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessageW(window, message, wParam, lParam);
        done = true;
    });
    while (!done) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG pending;
        PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);  // takes sent messages
    }
    sender.join();
    return result;
}

int FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

int GlyphSize(HWND button) {
    BUTTON_IMAGELIST glyphs{};
    if (!Button_GetImageList(button, &glyphs) || !glyphs.himl) return 0;
    int width = 0, height = 0;
    ImageList_GetIconSize(glyphs.himl, &width, &height);
    return width == height ? width : -1;
}

class DpiChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKeyTree(kSettingsKey);
        PutRaw(kSettingsKey + "\\Main", "num_of_noeffect", Sz("3"));
        for (const char* index : {"0", "1", "2"})
            PutRaw(kSettingsKey + "\\WinCaption", index, Sz(std::string("entry ") + index));
        application_.SetTitle(L"ミルトワ");
        application_.CreateForm(frmMain);
        application_.CreateForm(frmEnumWin);
        main_ = frmMain->Handle();
        picker_ = frmEnumWin->Handle();
        ShowWindow(picker_, SW_SHOWNA);

        // What a user would have done: a name picked in the settings dialog with the focus on
        // the list and the box cleared, a name typed in the picker below its list's choice.
        SendDlgItemMessageW(main_, TfrmMain::idListWinCaption, LB_SETCURSEL, 1, 0);
        CheckDlgButton(main_, TfrmMain::idChkAskClose, BST_UNCHECKED);
        SetFocus(GetDlgItem(main_, TfrmMain::idListWinCaption));
        for (const wchar_t* item : {L"Beta", L"Alpha", L"Gamma"})
            SendDlgItemMessageW(picker_, TfrmEnumWin::idListBoxEnum, LB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(item));
        SendDlgItemMessageW(picker_, TfrmEnumWin::idListBoxEnum, LB_SETCURSEL, 2, 0);
        SetDlgItemTextW(picker_, TfrmEnumWin::idEdName, L"typed name");
    }
    void TearDown() override {
        application_.DestroyForms();
        DeleteKeyTree(kSettingsKey);
    }

    DialogState MainState() const {
        return StateOf(main_, TfrmMain::idListWinCaption, 0, TfrmMain::idChkAskClose);
    }
    DialogState PickerState() const {
        return StateOf(picker_, TfrmEnumWin::idListBoxEnum, TfrmEnumWin::idEdName, 0);
    }

    Application application_;
    HWND main_ = nullptr;
    HWND picker_ = nullptr;
};

TEST_F(DpiChangeTest, EachScaleLaysBothDialogsOutAfreshAndBackAt96NothingMoved) {
    const DialogState mainAt96 = MainState();
    const DialogState pickerAt96 = PickerState();
    const HWND focus = GetFocus();
    ASSERT_EQ(focus, GetDlgItem(main_, TfrmMain::idListWinCaption));

    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        for (auto [dialog, design] :
             {std::pair{main_, &kSettingsDialogDesign}, std::pair{picker_, &kPickerDesign}}) {
            const RECT suggested = Suggested(dialog, *design, dpi);
            SendDpiChange(dialog, dpi, suggested);
            EXPECT_EQ(WindowRect(dialog), suggested) << "the window goes where Windows says";
            // Under Wine the frame stays as it was at 96: the client area is what is left.
            const HFONT font =
                reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDOK, WM_GETFONT, 0, 0));
            for (const DesignedControl& row : design->controls)
                EXPECT_EQ(FontHeight(GetDlgItem(dialog, row.id)), AtDpi(kDesignedFontHeight, dpi));
            DesignedForm controlsOnly = *design;
            RECT client;
            GetClientRect(dialog, &client);
            controlsOnly.clientWidth = MulDiv(client.right, 96, dpi);
            controlsOnly.clientHeight = MulDiv(client.bottom, 96, dpi);
            ExpectDesignAtDpi(dialog, controlsOnly, dpi, font);
        }
        EXPECT_EQ(SendDlgItemMessageW(main_, TfrmMain::idListWinCaption, LB_GETITEMHEIGHT, 0, 0),
                  AtDpi(kDesignedItemHeight, dpi));
        EXPECT_EQ(SendDlgItemMessageW(picker_, TfrmEnumWin::idListBoxEnum, LB_GETITEMHEIGHT, 0, 0),
                  AtDpi(kDesignedItemHeight, dpi));
        EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDOK)), AtDpi(kDesignedGlyphSize, dpi));
        EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDCANCEL)), AtDpi(kDesignedGlyphSize, dpi));

        SendDpiChange(main_, 96, mainAt96.frame);
        SendDpiChange(picker_, 96, pickerAt96.frame);
        EXPECT_EQ(MainState(), mainAt96);
        EXPECT_EQ(PickerState(), pickerAt96);
        EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDOK)), kDesignedGlyphSize);
        EXPECT_EQ(FontHeight(GetDlgItem(main_, IDOK)), kDesignedFontHeight);
        EXPECT_EQ(GetFocus(), focus);
    }
}

// A message from another program carries a pointer into that program: it is never followed.
// Windows' own come from the window's thread.
TEST_F(DpiChangeTest, ScaleMessagesFromAnotherThreadAreNotTrustedWithAPointer) {
    const RECT before = WindowRect(main_);
    RECT elsewhere{0, 0, 10, 10};
    SendFromAnotherThread(main_, WM_DPICHANGED, MAKEWPARAM(144, 144),
                          reinterpret_cast<LPARAM>(&elsewhere));
    const RECT after = WindowRect(main_);
    EXPECT_NE(after, elsewhere);
    EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1)
        << "the window keeps its centre";
    EXPECT_EQ(FontHeight(GetDlgItem(main_, IDOK)), AtDpi(kDesignedFontHeight, 144))
        << "the scale is taken";

    // A scale no monitor has changes nothing; laying out at it would never end.
    for (int dpi : {0, 65535}) {
        SendFromAnotherThread(main_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        EXPECT_EQ(FontHeight(GetDlgItem(main_, IDOK)), AtDpi(kDesignedFontHeight, 144)) << dpi;
    }

    SIZE size{-1, -1};
    EXPECT_FALSE(
        SendFromAnotherThread(main_, kWmGetDpiScaledSize, 192, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.cx, -1) << "nothing is written through another thread's pointer";

    // From the window's own thread the size is the frame around the scaled client area.
    EXPECT_TRUE(SendMessageW(main_, kWmGetDpiScaledSize, 192, reinterpret_cast<LPARAM>(&size)));
    const SIZE expected = FrameSizeForClient(
        {AtDpi(318, 192), AtDpi(265, 192)}, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_EXSTYLE)), 192);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
}

}  // namespace
