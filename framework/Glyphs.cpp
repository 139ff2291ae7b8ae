#include "framework/Glyphs.h"

#include <vsstyle.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// An image as a 32-bit DIB holds it: premultiplied 0xAARRGGBB, top row first; 0 is
// transparent.
struct Image {
    int size;
    std::vector<std::uint32_t> pixels;

    explicit Image(int side) : size(side), pixels(static_cast<std::size_t>(side) * side) {}
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size + x]; }
    std::uint32_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= size || y >= size
                   ? 0
                   : pixels[static_cast<std::size_t>(y) * size + x];
    }
};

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

Image Paint(const Picture& picture) {
    Image image(kGlyphSize);
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x) image.At(x, y) = ColourOf(picture[y][x]);
    return image;
}

// The same glyphs for any other size, drawn there from their strokes rather than stretched
// from the pictures: straight strokes in the pictures' 18-pixel units, a light core inside a
// dark rim, with smooth edges.
struct Stroke {
    double x0, y0, x1, y1;
};

struct Outline {
    std::span<const Stroke> strokes;
    double core;  // half the width of the light core
    double rim;   // half the width of the whole stroke
    std::uint32_t coreColour;
    std::uint32_t rimColour;
};

constexpr Stroke kOkStrokes[] = {{1.9, 10.3, 6.0, 13.6}, {6.0, 13.6, 15.3, 5.2}};
constexpr Stroke kCancelStrokes[] = {{4.6, 4.6, 13.4, 13.4}, {13.4, 4.6, 4.6, 13.4}};
constexpr Outline kOkOutline{kOkStrokes, 0.75, 1.45, 0x00C000, 0x006400};
constexpr Outline kCancelOutline{kCancelStrokes, 1.05, 1.8, 0xE00000, 0x800000};

double DistanceToStroke(double x, double y, const Stroke& s) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double t =
        std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy));
}

Image Draw(const Outline& outline, int size) {
    constexpr int kSamples = 4;  // per pixel and axis
    const double unit = static_cast<double>(kGlyphSize) / size;
    Image image(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int core = 0, rim = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double gx = (x + (sx + 0.5) / kSamples) * unit;
                    const double gy = (y + (sy + 0.5) / kSamples) * unit;
                    double distance = outline.rim + 1;
                    for (const Stroke& stroke : outline.strokes)
                        distance = std::min(distance, DistanceToStroke(gx, gy, stroke));
                    core += distance <= outline.core;
                    rim += distance > outline.core && distance <= outline.rim;
                }
            }
            constexpr int kAll = kSamples * kSamples;
            const auto channel = [&](int shift) {
                const int sum = core * ((outline.coreColour >> shift) & 0xFF) +
                                rim * ((outline.rimColour >> shift) & 0xFF);
                return static_cast<std::uint32_t>((sum + kAll / 2) / kAll) << shift;
            };
            const auto alpha = static_cast<std::uint32_t>(((core + rim) * 255 + kAll / 2) / kAll);
            image.At(x, y) = alpha << 24 | channel(16) | channel(8) | channel(0);
        }
    }
    return image;
}

// Premultiplied `top` over `bottom`.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const std::uint32_t keep = 255 - (top >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t value =
            ((top >> shift) & 0xFF) + ((bottom >> shift) & 0xFF) * keep / 255;
        result |= std::min<std::uint32_t>(value, 255) << shift;
    }
    return result;
}

// `colour` (opaque) with the coverage of the pixel.
std::uint32_t Tinted(std::uint32_t colour, std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t result = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (((colour >> shift) & 0xFF) * alpha / 255) << shift;
    return result;
}

// The disabled look of Windows: the shape in grey over a white copy a pixel (at this size)
// down and right.
Image Emboss(const Image& normal) {
    const int offset = std::max(1, (normal.size + kGlyphSize / 2) / kGlyphSize);
    Image image(normal.size);
    for (int y = 0; y < normal.size; ++y)
        for (int x = 0; x < normal.size; ++x)
            image.At(x, y) = Over(Tinted(kEmbossShadow, normal.At(x, y)),
                                  Tinted(kEmbossHighlight, normal.At(x - offset, y - offset)));
    return image;
}

// Colour with alpha for comctl32 6, which blends it (premultiplied, as AlphaBlend reads it).
UniqueHBitmap ColourBitmap(const Image& image) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.size;
    info.bmiHeader.biHeight = -image.size;  // top-down, like the pictures
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueHBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("cannot create a glyph bitmap");
    std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

// The mask as well, for image lists that draw without alpha (comctl32 5): set bits are
// transparent. Monochrome rows are padded to 16 bits.
UniqueHBitmap MaskBitmap(const Image& image) {
    const int stride = (image.size + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * image.size);
    for (int y = 0; y < image.size; ++y)
        for (int x = 0; x < image.size; ++x)
            if (image.At(x, y) == kTransparent) bits[y * stride + x / 8] |= 0x80 >> (x % 8);
    UniqueHBitmap bitmap(CreateBitmap(image.size, image.size, 1, 1, bits.data()));
    if (!bitmap) throw std::runtime_error("cannot create a glyph mask");
    return bitmap;
}

void Add(HIMAGELIST list, const Image& image) {
    UniqueHBitmap colour = ColourBitmap(image);
    UniqueHBitmap mask = MaskBitmap(image);
    if (ImageList_Add(list, colour.get(), mask.get()) < 0)
        throw std::runtime_error("cannot add a glyph image");
}

}  // namespace

UniqueHImageList CreateButtonGlyphs(GlyphKind kind, int size) {
    const bool ok = kind == GlyphKind::Ok;
    // At its own size a glyph is its hand-drawn picture, pixel for pixel.
    const Image normal = size == kGlyphSize ? Paint(ok ? kOkPicture : kCancelPicture)
                                            : Draw(ok ? kOkOutline : kCancelOutline, size);
    const Image disabled = Emboss(normal);

    UniqueHImageList list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 6, 0));
    if (!list) throw std::runtime_error("cannot create the glyph image list");
    // One image per state from PBS_NORMAL to PBS_STYLUSHOT, which mingw's vsstyle.h calls
    // PBS_DEFAULTED_ANIMATING.
    constexpr int kButtonStates = 6;
    for (int state = PBS_NORMAL; state < PBS_NORMAL + kButtonStates; ++state)
        Add(list.get(), state == PBS_DISABLED ? disabled : normal);
    return list;
}

void SetButtonGlyphs(HWND button, HIMAGELIST glyphs, int margin) {
    BUTTON_IMAGELIST info{};
    info.himl = glyphs;
    info.margin = {margin, 0, 0, 0};
    info.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
    Button_SetImageList(button, &info);
}
