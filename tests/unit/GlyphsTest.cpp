/*
 * Draws the button glyphs of both kinds and judges them by their pixels. CreateButtonGlyphs gives
 * one image list per kind, Drawn renders one of its images over a magenta ground into an array,
 * and the tests count or compare the colours found there. The normal image is the reference: the
 * other states must equal it, except the disabled one, whose expected pixels are worked out from
 * its shape.
 */
#include "framework/Glyphs.h"
#include "tests/support/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <stdexcept>

namespace {

// A themed button picks its image by state in this order, so these indexes follow the common
// controls and cannot be reordered here.
constexpr int kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3, kDefaulted = 4, kStylusHot = 5;
constexpr std::uint32_t kBackground = 0xFF00FF;  // magenta shows where nothing was drawn
constexpr std::uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080;

using Image = std::array<std::uint32_t, kGlyphSize * kGlyphSize>;  // 0xRRGGBB, top row first

int Red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
int Green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
int Blue(std::uint32_t pixel) { return pixel & 0xFF; }

// One image of the list as ImageList_Draw puts it on the background.
Image Drawn(HIMAGELIST list, int index) {
    Surface surface(kGlyphSize, kGlyphSize);
    std::fill_n(surface.Pixels(), kGlyphSize * kGlyphSize, kBackground);
    ImageList_Draw(list, index, surface.Dc(), 0, 0, ILD_NORMAL);
    const std::uint32_t* pixels = surface.Pixels();
    Image image;
    // The top byte of a 32-bit pixel is no colour and drawing may change it; unmasked, equal
    // colours could differ from the constants above.
    std::transform(pixels, pixels + image.size(), image.begin(),
                   [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
    return image;
}

struct GlyphCase {
    const char* name;
    GlyphKind kind;
    bool (*hasOwnColour)(std::uint32_t pixel);
    bool (*hasOtherColour)(std::uint32_t pixel);
};

void PrintTo(const GlyphCase& glyph, std::ostream* out) { *out << glyph.name; }

bool IsGreen(std::uint32_t p) { return Green(p) >= 0x60 && Red(p) < 0x40 && Blue(p) < 0x40; }
// The limit on blue keeps the magenta ground, 0xFF00FF, from counting as red.
bool IsRed(std::uint32_t p) { return Red(p) >= 0x60 && Green(p) < 0x40 && Blue(p) < 0x40; }

class GlyphsTest : public ::testing::TestWithParam<GlyphCase> {
  protected:
    UniqueHImageList list_ = CreateButtonGlyphs(GetParam().kind);
};

// The numbers are written out rather than taken from kGlyphSize, so changing that constant does
// not loosen this test.
TEST_P(GlyphsTest, HasSixImagesOfEighteenPixels) {
    EXPECT_EQ(ImageList_GetImageCount(list_.get()), 6);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list_.get(), &width, &height));
    EXPECT_EQ(width, 18);
    EXPECT_EQ(height, 18);
}

TEST_P(GlyphsTest, EveryStateButDisabledShowsTheNormalImage) {
    const Image normal = Drawn(list_.get(), kNormal);
    for (int state : {kHot, kPressed, kDefaulted, kStylusHot})
        EXPECT_EQ(Drawn(list_.get(), state), normal) << "state " << state;
    // Without this, six copies of one image would pass.
    EXPECT_NE(Drawn(list_.get(), kDisabled), normal);
}

TEST_P(GlyphsTest, NormalImageIsItsColourOnATransparentGround) {
    const Image normal = Drawn(list_.get(), kNormal);
    EXPECT_GE(std::count_if(normal.begin(), normal.end(), GetParam().hasOwnColour), 40);
    // Fails if the two kinds are swapped.
    EXPECT_EQ(std::count_if(normal.begin(), normal.end(), GetParam().hasOtherColour), 0);
    const auto background = std::count(normal.begin(), normal.end(), kBackground);
    EXPECT_GT(background, kGlyphSize * kGlyphSize / 2);
    EXPECT_EQ(normal.front(), kBackground);
    EXPECT_EQ(normal.back(), kBackground);
}

// The shape in grey, its white copy showing one pixel down and right, and nothing else.
TEST_P(GlyphsTest, DisabledImageIsTheShapeEmbossed) {
    const Image normal = Drawn(list_.get(), kNormal);
    const Image disabled = Drawn(list_.get(), kDisabled);
    int highlights = 0;
    for (int y = 0; y < kGlyphSize; ++y) {
        for (int x = 0; x < kGlyphSize; ++x) {
            // Left of or above the image counts as ground. Unchecked, x = -1 would read the last
            // pixel of the row before.
            const auto at = [](const Image& image, int x, int y) {
                return x >= 0 && y >= 0 ? image[y * kGlyphSize + x] : kBackground;
            };
            const bool inShape = at(normal, x, y) != kBackground;
            const bool inShadow = at(normal, x - 1, y - 1) != kBackground;
            // The shape is asked first, since grey covers white: with (4, 4) in the shape, (5, 5)
            // is white only if it is not in the shape itself.
            const std::uint32_t expected = inShape ? kGrey : inShadow ? kWhite : kBackground;
            EXPECT_EQ(at(disabled, x, y), expected) << "pixel " << x << ", " << y;
            highlights += expected == kWhite;
        }
    }
    // An empty normal image would meet every expectation in the loop; this count rules that out.
    EXPECT_GT(highlights, 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlyphsTest,
                         ::testing::Values(GlyphCase{"Ok", GlyphKind::Ok, IsGreen, IsRed},
                                           GlyphCase{"Cancel", GlyphKind::Cancel, IsRed, IsGreen}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
