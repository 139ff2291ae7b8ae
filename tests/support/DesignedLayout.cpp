/*
 * Holds the designed positions, sizes and captions of the settings dialog and the picker as
 * tables, and measures live windows against them. A test passes a window and a DPI to the two
 * Expect functions, which scale the design, read the real geometry and report differences as test
 * failures. The helpers turn a control's rectangle, caption width and icon bitmaps into pixel
 * numbers that can be compared with the scaled design.
 */
#include "tests/support/DesignedLayout.h"

#include <gtest/gtest.h>

#include <tuple>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"

namespace {

// A null caption leaves a row out of the cut-text check, as for the list. The flag after the
// caption lets the control be wider than designed.
constexpr DesignedControl kSettingsDialogControls[] = {
    {TfrmMain::idLabel1, 16, 8, 145, 12, L"影響しないウィンドウリスト(&L)", true},
    {TfrmMain::idListWinCaption, 8, 24, 169, 233, nullptr, false},
    {TfrmMain::idBtnAdd, 184, 24, 121, 25, L"リストに追加(&A)", false},
    {TfrmMain::idBtnDelete, 184, 56, 121, 25, L"リストから削除(&D)", false},
    {TfrmMain::idChkAskClose, 184, 96, 121, 17, L"確認無しで閉じる(&N)", true},
    {IDOK, 184, 232, 57, 25, L"&OK", false},
    {IDCANCEL, 248, 232, 59, 25, L"ｷｬﾝｾﾙ", false},
};

constexpr DesignedControl kPickerControls[] = {
    {TfrmEnumWin::idLabel1, 24, 8, 138, 12, L"ウィンドウ名称リスト(&L)", true},
    {TfrmEnumWin::idListBoxEnum, 16, 24, 177, 249, nullptr, false},
    {TfrmEnumWin::idLabel2, 16, 280, 102, 12, L"ウィンドウ名称(&N)", true},
    {TfrmEnumWin::idEdName, 16, 296, 177, 20, nullptr, false},
    {IDOK, 24, 328, 75, 25, L"&Add", false, kDesignedGlyphSize},
    {IDCANCEL, 112, 328, 75, 25, L"&Cancel", false, kDesignedGlyphSize},
};

// How wide the caption is in this font, the "&" taken as a mnemonic.
int TextWidth(HFONT font, const wchar_t* caption) {
    // This is the shared screen DC, so the previous font goes back in before the release, and the
    // caller's font is not left selected.
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT text{};
    DrawTextW(dc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return text.right - text.left;
}

// What a control's own drawing takes beside its caption: a push button's edges, the check
// box's box and gap, a glyph and its margin.
int RoomBesideCaption(HWND control, const DesignedControl& row, int dpi, int partsDpi) {
    wchar_t className[16] = L"";
    GetClassNameW(control, className, 16);
    if (std::wstring(className) != L"Button") return 0;
    // Button types are numbers in the low style bits, not separate flags: BS_AUTOCHECKBOX is 3 and
    // BS_DEFPUSHBUTTON is 1, so a bit test would confuse them. Mask first, then compare whole
    // values.
    const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)
        return PlatformMetricForDpi(SM_CXMENUCHECK, partsDpi) + AtDpi(4, dpi);
    const int edges = 2 * PlatformMetricForDpi(SM_CXEDGE, partsDpi);
    return edges + (row.glyph ? AtDpi(row.glyph + 4, dpi) : 0);
}

}  // namespace

const DesignedForm kSettingsDialogDesign{L"ＭＳ Ｐゴシック", 318, 265, kSettingsDialogControls};
const DesignedForm kPickerDesign{L"ＭＳ ゴシック", 211, 360, kPickerControls};

int PlatformMetricForDpi(int index, int dpi) {
    using ForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    return forDpi(index, static_cast<UINT>(dpi));
}

// GetIconInfo hands out new bitmaps that the caller must delete. An icon without a colour bitmap
// stacks two masks in one, so a height of 64 means a 32-pixel icon. A null icon gives 0 by 0,
// which fails the size checks.
SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    const SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
}

void ExpectIconsAtDpi(HWND window, int dpi) {
    for (auto [kind, metric, name] :
         {std::tuple{ICON_BIG, SM_CXICON, "big"}, std::tuple{ICON_SMALL, SM_CXSMICON, "small"}}) {
        const SIZE size =
            IconSize(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0)));
        const int expected = PlatformMetricForDpi(metric, dpi);
        EXPECT_EQ(size.cx, expected) << "the " << name << " icon at " << dpi << " DPI";
        EXPECT_EQ(size.cy, expected) << "the " << name << " icon at " << dpi << " DPI";
    }
}

RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // The rectangle is passed as its two corner points, from screen to parent coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectDesignAtDpi(HWND dialog, const DesignedForm& design, int dpi, HFONT font, int partsDpi) {
    // Zero means that the parts the system draws follow the same DPI as the layout.
    if (!partsDpi) partsDpi = dpi;
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_NEAR(client.right, AtDpi(design.clientWidth, dpi), 1) << "client width at " << dpi;
    EXPECT_NEAR(client.bottom, AtDpi(design.clientHeight, dpi), 1) << "client height at " << dpi;
    for (const DesignedControl& row : design.controls) {
        const HWND control = GetDlgItem(dialog, row.id);
        // The assertion leaves only this function: later rows go unchecked, but the calling test
        // carries on.
        ASSERT_TRUE(control) << "control " << row.id;
        const RECT rect = ClientRectOf(control);
        const std::string where =
            "control " + std::to_string(row.id) + " at " + std::to_string(dpi) + " DPI";
        EXPECT_NEAR(rect.left, AtDpi(row.left, dpi), 1) << where;
        EXPECT_NEAR(rect.top, AtDpi(row.top, dpi), 1) << where;
        EXPECT_NEAR(rect.bottom - rect.top, AtDpi(row.height, dpi), 1) << where;
        const int width = rect.right - rect.left;
        // A growing control may exceed its designed width but must still end inside the client
        // area.
        if (row.mayGrow) {
            EXPECT_GE(width, AtDpi(row.width, dpi) - 1) << where;
            EXPECT_LE(rect.right, client.right) << where;
        } else {
            EXPECT_NEAR(width, AtDpi(row.width, dpi), 1) << where;
        }
        if (row.caption) {
            EXPECT_LE(TextWidth(font, row.caption) + RoomBesideCaption(control, row, dpi, partsDpi),
                      width)
                << where << ": its caption is cut";
        }
    }
}
