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

#include "tests/support/Surface.h"

namespace {

// The face GDI picks for Marlett as the caption buttons ask for it.
std::wstring FaceFor(BYTE charset) {
    LOGFONTW wanted{};
    wanted.lfHeight = 14;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = charset;
    lstrcpyW(wanted.lfFaceName, L"Marlett");
    const UniqueHFont font(CreateFontIndirectW(&wanted));
    const Surface surface(1, 1);
    const HGDIOBJ previous = SelectObject(surface.Dc(), font.get());
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(surface.Dc(), LF_FACESIZE, face);
    SelectObject(surface.Dc(), previous);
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
    const Surface surface(kWidth, kHeight);
    RECT button{0, 0, kWidth, kHeight};
    ASSERT_TRUE(DrawFrameControl(surface.Dc(), &button, DFC_CAPTION, DFCS_CAPTIONCLOSE));

    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const std::uint32_t glyphPixel =
        (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    const std::uint32_t* pixels = surface.Pixels();
    std::set<std::pair<int, int>> glyph;
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((pixels[y * kWidth + x] & 0xFFFFFF) == glyphPixel) {
                glyph.emplace(x, y);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }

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
