// The real program at the usual display scales: both dialogs laid out at the screen's DPI.

#include <gtest/gtest.h>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Dpi.h"
#include "framework/Handle.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/DesignedLayout.h"
#include "tests/support/RawRegistry.h"

namespace {

constexpr wchar_t kPickerCaption[] = L"ウィンドウ名参照";

// The display scale of this prefix for the programs started while it lives; Wine reads it
// from both places. The scale before is restored afterwards.
class ScopedDpi {
  public:
    explicit ScopedDpi(DWORD dpi) : before_(Read(HKEY_CURRENT_USER, kDesktop)) { Write(dpi); }
    ~ScopedDpi() { Write(before_); }
    ScopedDpi(const ScopedDpi&) = delete;
    ScopedDpi& operator=(const ScopedDpi&) = delete;

  private:
    static constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
    static constexpr wchar_t kFonts[] =
        L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts";

    static DWORD Read(HKEY root, const wchar_t* path) {
        DWORD dpi = 0, size = sizeof dpi;
        if (RegGetValueW(root, path, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &dpi, &size))
            return 96;
        return dpi;
    }
    static void Write(DWORD dpi) {
        for (auto [root, path] :
             {std::pair{HKEY_CURRENT_USER, kDesktop}, std::pair{HKEY_LOCAL_MACHINE, kFonts}}) {
            UniqueHKey key;
            ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                                      nullptr),
                      ERROR_SUCCESS);
            ASSERT_EQ(RegSetValueExW(key.get(), L"LogPixels", 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&dpi), sizeof dpi),
                      ERROR_SUCCESS);
        }
    }

    DWORD before_;
};

// The font a form of this design uses at this DPI, made here to measure its captions.
UniqueHFont DesignFont(const DesignedForm& design, int dpi) {
    return UniqueHFont(CreateFontW(AtDpi(kDesignedFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE,
                                   FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, design.fontFace));
}

class DpiTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }
};

TEST_P(DpiTest, BothDialogsAreTheirDesignAtTheScreensDpi) {
    const int dpi = GetParam();
    ScopedDpi scale(static_cast<DWORD>(dpi));
    Program program;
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

INSTANTIATE_TEST_SUITE_P(Scales, DpiTest, ::testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

}  // namespace
