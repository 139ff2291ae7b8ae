// The real program at the usual display scales: both dialogs laid out at the screen's DPI.

#include <gtest/gtest.h>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Dpi.h"
#include "framework/WindowHandles.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/DesignedLayout.h"
#include "tests/support/DialogVerbs.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/ScopedDpi.h"
#include "tests/support/SettingsBoxes.h"
#include "tests/support/SettingsKey.h"

namespace {

// The font a form of this design uses at this DPI, made here to measure its captions.
UniqueHFont DesignFont(const DesignedForm& design, int dpi) {
    return UniqueHFont(CreateFontW(AtDpi(kDesignedFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE,
                                   FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, design.fontFace));
}

// The program as shipped, which finds the functions of Windows 10 (Wine has them all), and a
// build of it that finds none, as on Windows 7: there every window has the system's DPI.
struct Scale {
    int dpi;
    const wchar_t* program;
};
void PrintTo(const Scale& scale, std::ostream* out) {
    *out << scale.dpi << " DPI, " << (scale.program[15] == L'.' ? "as shipped" : "as on Windows 7");
}
constexpr wchar_t kShipped[] = L"TessevoSettings.exe";
constexpr wchar_t kAsOnWindows7[] = L"TessevoSettingsAsOnWindows7.exe";

class DpiTest : public ::testing::TestWithParam<Scale> {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }
};

TEST_P(DpiTest, BothDialogsAreTheirDesignAtTheScreensDpi) {
    const int dpi = GetParam().dpi;
    ScopedDpi scale(static_cast<DWORD>(dpi));
    Program program(true, GetParam().program);
    const HWND dialog = program.Dialog();
    ExpectDesignAtDpi(dialog, kSettingsDialogDesign, dpi,
                      DesignFont(kSettingsDialogDesign, dpi).get());
    EXPECT_EQ(SendMessageW(program.Item(TfrmMain::idListWinCaption), LB_GETITEMHEIGHT, 0, 0),
              AtDpi(kDesignedItemHeight, dpi));

    // Posted: the click returns only when the picker closes.
    PostMessageW(program.Item(TfrmMain::idBtnAdd), BM_CLICK, 0, 0);
    const HWND picker = program.WaitForWindow(kPickerCaption);
    ASSERT_TRUE(picker);
    ExpectDesignAtDpi(picker, kPickerDesign, dpi, DesignFont(kPickerDesign, dpi).get());
    EXPECT_EQ(SendMessageW(GetDlgItem(picker, TfrmEnumWin::idListBoxEnum), LB_GETITEMHEIGHT, 0, 0),
              AtDpi(kDesignedItemHeight, dpi));

    PostMessageW(picker, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(picker); }));
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// Another program can post the scale messages as well as send them. A posted message is
// not a sent one, yet its pointer points into the program that posted it: it is never
// followed, and the program goes on and saves as usual.
class PostedScaleTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }
};

TEST_F(PostedScaleTest, ScaleMessagesPostedByAnotherProgramAreNotTrustedWithAPointer) {
    constexpr LPARAM kForeignPointer = 0x12345678;
    for (const UINT message : {static_cast<UINT>(WM_DPICHANGED), kWmGetDpiScaledSize}) {
        Program program;
        ASSERT_TRUE(PostMessageW(program.Dialog(), message, MAKEWPARAM(144, 144), kForeignPointer));
        PostMessageW(program.Dialog(), WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), 0u) << std::hex << message;
        EXPECT_TRUE(GetRaw(kSettingsKey + "\\Main", "num_of_noeffect"))
            << std::hex << message << ": the settings are saved";
        DeleteKeyTree(kSettingsKey);
    }
}

// The same while the load's error box is up: its message loop is the system's, not ours.
TEST_F(PostedScaleTest, AScalePostedWhileTheErrorBoxIsUpIsNotTrustedWithAPointer) {
    PutRaw(kSettingsKey + "\\" + kMainSection, kNotAskIdent, Raw(REG_DWORD, std::string(4, '\0')));
    Program program(false);
    const auto box = program.WaitForMessageBox();
    ASSERT_TRUE(box);
    for (const HWND window : program.TopLevelWindows())
        PostMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x12345678);
    PostMessageW(GetDlgItem(box->window, IDOK), BM_CLICK, 0, 0);
    const HWND dialog = program.WaitForWindow(L"Tessevo設定 Ver.3.01");
    ASSERT_TRUE(dialog) << "the program is gone";
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// A scale message from another program leaves the window's frame at the screen's scale: the
// client area is still the scaled design, with every control inside it.
TEST_F(PostedScaleTest, AScaleSentByAnotherProgramKeepsTheWholeClientArea) {
    ScopedDpi scale(192);
    Program program;
    const HWND dialog = program.Dialog();
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_NEAR(client.right, 318, 1);
    EXPECT_NEAR(client.bottom, 265, 1);
    for (const int id : {IDOK, IDCANCEL}) {
        RECT button;
        GetWindowRect(program.Item(id), &button);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&button), 2);
        EXPECT_LE(button.bottom, client.bottom) << "button " << id << " is cut";
    }
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// A start that has something to say of every kind of value and of thirty names, at 200 % on a
// screen of 1024 x 768: the box fits the work area, its first line and its OK button on
// screen, and says first what happens to the settings.
TEST(BoxFitTest, StartUpBoxWithEveryKindAndThirtyNamesFitsTheScreenAt200Percent) {
    DeleteKeyTree(kSettingsKey);
    PutRaw(kMain, "btn_not_ask", Raw(REG_DWORD, std::string(4, '\0')));
    PutRaw(kMain, "num_of_noeffect", Raw(REG_DWORD, std::string("\5\0\0\0", 4)));
    for (int i = 0; i < 30; ++i) {
        const std::string name = std::to_string(i);
        if (i % 2 == 0) {
            PutRaw(kEntries, name, Raw(REG_BINARY, "\1\2\3"));
        } else {
            PutRawWide(kEntries, name, WideSz(L"caf\u00e9 au lait " + std::to_wstring(i)));
        }
    }
    ScopedDpi scale(192);
    Program program(false);
    const std::optional<MessageBoxSeen> box = WaitForStartupBox(program);
    ASSERT_TRUE(box) << program.State();
    EXPECT_TRUE(box->text.starts_with(kUnreadIntro)) << "what happens to the settings first";
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box->window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    EXPECT_EQ(work.bottom - work.top, 768) << "the screen this test is for";
    const auto expectOnScreen = [&](HWND window, const char* what) {
        RECT frame;
        GetWindowRect(window, &frame);
        EXPECT_GE(frame.top, work.top) << what << " above the screen";
        EXPECT_LE(frame.bottom, work.bottom) << what << " below the screen";
    };
    expectOnScreen(box->window, "the box");
    expectOnScreen(GetDlgItem(box->window, 0xFFFF), "the text");
    expectOnScreen(GetDlgItem(box->window, IDOK), "the OK button");
    Dismiss(*box);
    program.WaitForDialog();
    PostMessageW(program.Dialog(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
    DeleteKeyTree(kSettingsKey);
}

std::string ScaleName(const ::testing::TestParamInfo<Scale>& info) {
    return std::to_string(info.param.dpi) + "Dpi";
}
INSTANTIATE_TEST_SUITE_P(Scales, DpiTest,
                         ::testing::Values(Scale{96, kShipped}, Scale{120, kShipped},
                                           Scale{144, kShipped}, Scale{192, kShipped}),
                         ScaleName);
INSTANTIATE_TEST_SUITE_P(Windows7, DpiTest,
                         ::testing::Values(Scale{120, kAsOnWindows7}, Scale{144, kAsOnWindows7}),
                         ScaleName);

}  // namespace
