#include "framework/Glyphs.h"

#include <vsstyle.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

// One row of characters per pixel row; '.' is transparent.
using Picture = std::array<std::string_view, kGlyphSize>;

// A green check mark with a dark rim.
constexpr Picture kOkPicture = {
    "..................",  //
    "..................",  //
    "..................",  //
    "..................",  //
    "..............ggg.",  //
    ".............gGGg.",  //
    "............gGGg..",  //
    "...........gGGg...",  //
    "..........gGGg....",  //
    ".gg......gGGg.....",  //
    ".gGg....gGGg......",  //
    ".gGGg..gGGg.......",  //
    "..gGGggGGg........",  //
    "...gGGGGg.........",  //
    "....gggg..........",  //
    "..................",  //
    "..................",  //
    "..................",  //
};

// A red X with a dark rim.
constexpr Picture kCancelPicture = {
    "..................",  //
    "..................",  //
    "..................",  //
    "...rrr......rrr...",  //
    "...rRRr....rRRr...",  //
    "...rRRRr..rRRRr...",  //
    "....rRRRrrRRRr....",  //
    ".....rRRRRRRr.....",  //
    "......rRRRRr......",  //
    "......rRRRRr......",  //
    ".....rRRRRRRr.....",  //
    "....rRRRrrRRRr....",  //
    "...rRRRr..rRRRr...",  //
    "...rRRr....rRRr...",  //
    "...rrr......rrr...",  //
    "..................",  //
    "..................",  //
    "..................",  //
};

// Pixels as a 32-bit DIB holds them (0xAARRGGBB), top row first; 0 is transparent.
using Pixels = std::array<std::uint32_t, kGlyphSize * kGlyphSize>;

constexpr std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kEmbossShadow = Opaque(0x808080);
constexpr std::uint32_t kEmbossHighlight = Opaque(0xFFFFFF);

std::uint32_t ColourOf(char key) {
    switch (key) {
        case 'G':
            return Opaque(0x00C000);
        case 'g':
            return Opaque(0x006400);
        case 'R':
            return Opaque(0xE00000);
        case 'r':
            return Opaque(0x800000);
        case '.':
            return kTransparent;
    }
    throw std::logic_error("glyph picture uses an unknown colour");
}

Pixels Paint(const Picture& picture) {
    Pixels pixels{};
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x) pixels[y * kGlyphSize + x] = ColourOf(picture[y][x]);
    return pixels;
}

// The disabled look of Windows: the shape in grey over a white copy one pixel down and right.
Pixels Emboss(const Pixels& normal) {
    Pixels pixels{};
    for (int y = 0; y + 1 < kGlyphSize; ++y)
        for (int x = 0; x + 1 < kGlyphSize; ++x)
            if (normal[y * kGlyphSize + x] != kTransparent)
                pixels[(y + 1) * kGlyphSize + x + 1] = kEmbossHighlight;
    for (int i = 0; i < kGlyphSize * kGlyphSize; ++i)
        if (normal[i] != kTransparent) pixels[i] = kEmbossShadow;
    return pixels;
}

// Colour with alpha for comctl32 6, which blends it; alpha is 0 or 255, so straight and
// premultiplied are the same.
UniqueHBitmap ColourBitmap(const Pixels& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kGlyphSize;
    info.bmiHeader.biHeight = -kGlyphSize;  // top-down, like the tables
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueHBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("cannot create a glyph bitmap");
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

// The mask as well, for image lists that draw without alpha (comctl32 5): set bits are
// transparent. Monochrome rows are padded to 16 bits.
UniqueHBitmap MaskBitmap(const Pixels& pixels) {
    constexpr int kStride = (kGlyphSize + 15) / 16 * 2;
    std::array<BYTE, kStride * kGlyphSize> bits{};
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x)
            if (pixels[y * kGlyphSize + x] == kTransparent)
                bits[y * kStride + x / 8] |= 0x80 >> (x % 8);
    UniqueHBitmap bitmap(CreateBitmap(kGlyphSize, kGlyphSize, 1, 1, bits.data()));
    if (!bitmap) throw std::runtime_error("cannot create a glyph mask");
    return bitmap;
}

void Add(HIMAGELIST list, const Pixels& pixels) {
    UniqueHBitmap colour = ColourBitmap(pixels);
    UniqueHBitmap mask = MaskBitmap(pixels);
    if (ImageList_Add(list, colour.get(), mask.get()) < 0)
        throw std::runtime_error("cannot add a glyph image");
}

}  // namespace

UniqueHImageList CreateButtonGlyphs(GlyphKind kind) {
    const Pixels normal = Paint(kind == GlyphKind::Ok ? kOkPicture : kCancelPicture);
    const Pixels disabled = Emboss(normal);

    UniqueHImageList list(ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR32 | ILC_MASK, 6, 0));
    if (!list) throw std::runtime_error("cannot create the glyph image list");
    // One image per state from PBS_NORMAL to PBS_STYLUSHOT, which mingw's vsstyle.h calls
    // PBS_DEFAULTED_ANIMATING.
    constexpr int kButtonStates = 6;
    for (int state = PBS_NORMAL; state < PBS_NORMAL + kButtonStates; ++state)
        Add(list.get(), state == PBS_DISABLED ? disabled : normal);
    return list;
}

void SetButtonGlyphs(HWND button, HIMAGELIST glyphs) {
    BUTTON_IMAGELIST info{};
    info.himl = glyphs;
    info.margin = {4, 0, 0, 0};
    info.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    Button_SetImageList(button, &info);
}
