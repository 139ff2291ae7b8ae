// The prefix the tests and screenshots run in: Wine draws the frames there itself, and the
// glyphs of its caption buttons are letters of the Marlett font ("r" is the close box's
// cross). Without that font a plain letter shows in every title bar.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace {

// The face GDI picks for Marlett as the caption buttons ask for it.
std::wstring FaceFor(BYTE charset) {
    LOGFONTW wanted{};
    wanted.lfHeight = 14;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = charset;
    lstrcpyW(wanted.lfFaceName, L"Marlett");
    const HFONT font = CreateFontIndirectW(&wanted);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
    return face;
}

TEST(CaptionGlyph, MarlettIsThere) {
    EXPECT_EQ(FaceFor(DEFAULT_CHARSET), L"Marlett");
    EXPECT_EQ(FaceFor(SYMBOL_CHARSET), L"Marlett");
}

// The close box as Wine draws it in a title bar; its glyph is in the button text colour,
// which nothing else of the button uses.
TEST(CaptionGlyph, CloseBoxShowsACross) {
    constexpr int kWidth = 18, kHeight = 16;  // a caption button of the default metrics
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    RECT button{0, 0, kWidth, kHeight};
    ASSERT_TRUE(DrawFrameControl(dc, &button, DFC_CAPTION, DFCS_CAPTIONCLOSE));
    GdiFlush();

    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const std::uint32_t glyphPixel =
        (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::set<std::pair<int, int>> glyph;
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((pixels[y * kWidth + x] & 0xFFFFFF) == glyphPixel) {
                glyph.emplace(x, y);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // A cross is the same mirrored either way; a letter "r" is neither.
    ASSERT_GE(glyph.size(), 8u);
    for (const auto& [x, y] : glyph) {
        EXPECT_TRUE(glyph.count({left + right - x, y}))
            << "no mirror left-right of " << x << "," << y;
        EXPECT_TRUE(glyph.count({x, top + bottom - y}))
            << "no mirror top-bottom of " << x << "," << y;
    }
}

}  // namespace
