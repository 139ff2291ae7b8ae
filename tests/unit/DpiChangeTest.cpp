// A change of display scale while the program runs, told to both dialogs in this process the
// way Windows tells them: laid out again at the new DPI, with nothing the user did lost.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "app/resource.h"
#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Application.h"
#include "settings/SettingsLayout.h"
#include "tests/support/DesignedLayout.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/ScopedDpi.h"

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
        application_.SetIcon(IDI_APP);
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

// The dialogs as Windows 7 and 8.1 make them: the functions of Windows 10 are hidden from the
// program, as they are missing there, from before the dialogs are made.
class BeforeWindows10Test : public DpiChangeTest {
  protected:
    void SetUp() override {
        HideWindows10Functions(true);
        DpiChangeTest::SetUp();
    }
    void TearDown() override {
        DpiChangeTest::TearDown();
        HideWindows10Functions(false);
    }
};

// Windows 8.1 tells a window of a new scale by WM_DPICHANGED alone, without asking its size
// first: its suggestion is the whole window scaled, yet it draws the frame at the system's
// metrics still, as Wine does.
class DpiChangeOnWindows81Test : public BeforeWindows10Test {};

RECT ScaledAsAWhole(const RECT& frame, POINT topLeft, int from, int to) {
    return {topLeft.x, topLeft.y, topLeft.x + MulDiv(frame.right - frame.left, to, from),
            topLeft.y + MulDiv(frame.bottom - frame.top, to, from)};
}

SIZE FrameAround(HWND window) {
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    return {frame.right - frame.left - client.right, frame.bottom - frame.top - client.bottom};
}

TEST_F(DpiChangeOnWindows81Test,
       EachScaleLaysBothDialogsOutInTheSuggestedPlaceAndBackAt96NothingMoved) {
    const int systemDpi = WindowDpi(main_);
    ASSERT_EQ(systemDpi, 96) << "the prefix's scale";
    const DialogState mainAt96 = MainState();
    const DialogState pickerAt96 = PickerState();
    const SIZE mainFrame = FrameAround(main_);
    const SIZE pickerFrame = FrameAround(picker_);
    const HWND focus = GetFocus();

    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        for (auto [dialog, design, frameAt96] :
             {std::tuple{main_, &kSettingsDialogDesign, mainFrame},
              std::tuple{picker_, &kPickerDesign, pickerFrame}}) {
            const RECT before = WindowRect(dialog);
            const RECT suggested =
                ScaledAsAWhole(before, {before.left + 7, before.top + 5}, systemDpi, dpi);
            SendDpiChange(dialog, dpi, suggested);
            const RECT after = WindowRect(dialog);
            EXPECT_EQ(after.left, suggested.left) << "the window goes where Windows says";
            EXPECT_EQ(after.top, suggested.top) << "the window goes where Windows says";
            const SIZE frame = FrameAround(dialog);
            EXPECT_EQ(frame.cx, frameAt96.cx) << "the frame keeps the system's metrics";
            EXPECT_EQ(frame.cy, frameAt96.cy) << "the frame keeps the system's metrics";
            const HFONT font =
                reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDOK, WM_GETFONT, 0, 0));
            for (const DesignedControl& row : design->controls)
                EXPECT_EQ(FontHeight(GetDlgItem(dialog, row.id)), AtDpi(kDesignedFontHeight, dpi));
            // The whole design, the client area too: the frame is what Windows 8.1 draws.
            ExpectDesignAtDpi(dialog, *design, dpi, font, systemDpi);
            // The caption bar keeps the system's metrics, and so do its icons.
            ExpectIconsAtDpi(dialog, systemDpi);
        }
        EXPECT_EQ(SendDlgItemMessageW(main_, TfrmMain::idListWinCaption, LB_GETITEMHEIGHT, 0, 0),
                  AtDpi(kDesignedItemHeight, dpi));
        EXPECT_EQ(SendDlgItemMessageW(picker_, TfrmEnumWin::idListBoxEnum, LB_GETITEMHEIGHT, 0, 0),
                  AtDpi(kDesignedItemHeight, dpi));
        EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDOK)), AtDpi(kDesignedGlyphSize, dpi));

        // Back where it was first, the suggestion again the whole window scaled.
        for (auto [dialog, at96] :
             {std::pair{main_, &mainAt96.frame}, std::pair{picker_, &pickerAt96.frame}})
            SendDpiChange(
                dialog, systemDpi,
                ScaledAsAWhole(WindowRect(dialog), {at96->left, at96->top}, dpi, systemDpi));
        EXPECT_EQ(MainState(), mainAt96);
        EXPECT_EQ(PickerState(), pickerAt96);
        EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDOK)), kDesignedGlyphSize);
        EXPECT_EQ(FontHeight(GetDlgItem(main_, IDOK)), kDesignedFontHeight);
        EXPECT_EQ(GetFocus(), focus);
    }
}

// Windows 7 gives every window the system's DPI, the one the program started at, and the
// system's metrics are those of that DPI. This test runs in a process of its own at each
// scale (below); run by itself it is the same at the prefix's scale.
class StartedAsOnWindows7Test : public BeforeWindows10Test {};

int StartedAtDpi() {
    const std::wstring_view line = GetCommandLineW();
    const auto at = line.find(L"--started-at=");
    return at == line.npos ? 0 : _wtoi(line.data() + at + 13);
}

TEST_F(StartedAsOnWindows7Test, BothDialogsAreTheirDesignAtTheSystemsDpi) {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (StartedAtDpi()) {
        ASSERT_EQ(dpi, StartedAtDpi()) << "the scale this process started at";
    }
    for (auto [dialog, design] :
         {std::pair{main_, &kSettingsDialogDesign}, std::pair{picker_, &kPickerDesign}}) {
        const HFONT font =
            reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDOK, WM_GETFONT, 0, 0));
        EXPECT_EQ(FontHeight(GetDlgItem(dialog, IDOK)), AtDpi(kDesignedFontHeight, dpi));
        // The whole design, the client area too: the frame is drawn at the system's metrics.
        ExpectDesignAtDpi(dialog, *design, dpi, font);
        ExpectIconsAtDpi(dialog, dpi);
    }
    ExpectIconsAtDpi(GetWindow(main_, GW_OWNER), dpi);  // the taskbar button's
    EXPECT_EQ(SendDlgItemMessageW(main_, TfrmMain::idListWinCaption, LB_GETITEMHEIGHT, 0, 0),
              AtDpi(kDesignedItemHeight, dpi));
    EXPECT_EQ(SendDlgItemMessageW(picker_, TfrmEnumWin::idListBoxEnum, LB_GETITEMHEIGHT, 0, 0),
              AtDpi(kDesignedItemHeight, dpi));
    EXPECT_EQ(GlyphSize(GetDlgItem(picker_, IDOK)), AtDpi(kDesignedGlyphSize, dpi));
}

// The test above in a new process of this program at each scale, since a process keeps the
// scale it started at.
TEST(StartedAsOnWindows7, AtEachScaleInAProcessOfItsOwn) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    for (int dpi : {120, 144}) {
        ScopedDpi scale(static_cast<DWORD>(dpi));
        // Its result as a file too: a filter that matched nothing would pass as well.
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        const std::wstring report = std::wstring(folder) + L"started-as-on-windows7.xml";
        DeleteFileW(report.c_str());
        std::wstring commandLine = L"\"" + std::wstring(self) +
                                   L"\" --gtest_filter=StartedAsOnWindows7Test.* --started-at=" +
                                   std::to_wstring(dpi) + L" --gtest_output=xml:" + report;
        // Its report goes where this one's does.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::fflush(stdout);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &process));
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(exitCode, 0u) << "at " << dpi << " DPI: the failures are printed above";
        std::string result;
        if (FILE* file = _wfopen(report.c_str(), L"rb")) {
            char buffer[4096];
            for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                result.append(buffer, read);
            std::fclose(file);
        }
        EXPECT_NE(result.find("<testsuites tests=\"1\" failures=\"0\""), std::string::npos)
            << "at " << dpi << " DPI the test ran once and passed: " << result.substr(0, 200);
        DeleteFileW(report.c_str());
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

    // A scale no monitor has changes nothing; laying out at it would never end. Windows
    // offers 50 % to 500 %.
    const struct {
        int dpi;
        bool laidOut;
    } rows[] = {{0, false},  {47, false},  {48, true},    {144, true},
                {480, true}, {481, false}, {65535, false}};
    for (const auto row : rows) {
        SendFromAnotherThread(main_, WM_DPICHANGED, MAKEWPARAM(144, 144), 0);
        SendFromAnotherThread(main_, WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi), 0);
        EXPECT_EQ(FontHeight(GetDlgItem(main_, IDOK)),
                  AtDpi(kDesignedFontHeight, row.laidOut ? row.dpi : 144))
            << row.dpi << (row.laidOut ? " is laid out" : " is ignored");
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

// Many changes of scale in a row, sent from another thread, on each path: nothing drifts and
// no font, bitmap or image list of an earlier scale is left behind.
long LiveGdiObjects() {
    long live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++live;
    return live;
}

void ManyScaleChangesLeaveNoTrace(HWND main, HWND picker) {
    const DialogState mainAt96 =
        StateOf(main, TfrmMain::idListWinCaption, 0, TfrmMain::idChkAskClose);
    const RECT pickerAt96 = WindowRect(picker);
    // Warm up: the first layouts at each scale may cache fonts.
    for (int dpi : {120, 144, 192, 96}) {
        SendFromAnotherThread(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        SendFromAnotherThread(picker, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
    }
    const long gdiBefore = LiveGdiObjects();
    for (int round = 0; round < 15; ++round) {
        for (int dpi : {120, 144, 192, 96}) {
            SendFromAnotherThread(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
            SendFromAnotherThread(picker, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        }
    }
    const long gdiAfter = LiveGdiObjects();
    EXPECT_LE(gdiAfter - gdiBefore, 2) << "GDI objects " << gdiBefore << " -> " << gdiAfter;
    EXPECT_EQ(StateOf(main, TfrmMain::idListWinCaption, 0, TfrmMain::idChkAskClose), mainAt96)
        << "the settings dialog drifted";
    EXPECT_EQ(WindowRect(picker), pickerAt96) << "the picker drifted";
}

TEST_F(DpiChangeTest, ManyScaleChangesLeaveNoTrace) {
    ManyScaleChangesLeaveNoTrace(main_, picker_);
}
TEST_F(BeforeWindows10Test, ManyScaleChangesLeaveNoTrace) {
    ManyScaleChangesLeaveNoTrace(main_, picker_);
}

}  // namespace
