// The program's resources, compiled into this test from app/app.rc, read back as Windows
// reads them.

#include "app/resource.h"
#include "framework/WindowHandles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Returns the raw version block of the running test executable. An empty vector stands for every
// failure, whether there is no version resource or the read fails, so callers assert that it is
// not empty before they query it.
std::vector<BYTE> OwnVersionInfo() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    // The size call gives 0 on failure, which leaves the vector empty and skips the read below.
    std::vector<BYTE> info(GetFileVersionInfoSizeW(path, &ignored));
    if (info.empty() || !GetFileVersionInfoW(path, 0, info.size(), info.data())) info.clear();
    return info;
}

// The hexadecimal part of the path is language 0411 followed by code page 03a4, which is 932 in
// decimal. A string filed under another language or code page comes back as "(missing)", and the
// comparison then shows that text.
std::wstring VersionString(std::vector<BYTE>& info, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041103a4\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length)) return L"(missing)";
    return static_cast<const wchar_t*>(value);
}

// The view points straight into the loaded module's resource data, so nothing is copied or freed.
// A resource that is not found gives an empty view, which the callers' size checks or searches
// then reject.
std::string_view Resource(const wchar_t* type, int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
    if (!found) return {};
    const void* data = LockResource(LoadResource(nullptr, found));
    return {static_cast<const char*>(data), SizeofResource(nullptr, found)};
}

TEST(VersionResource, StringsAreJapaneseShiftJisBlock) {
    std::vector<BYTE> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty());
    const struct {
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {{L"CompanyName", L"TessevoSettings contributors"},
                 {L"FileDescription", L"ミルトワ（Tessevo設定）"},
                 {L"ProductName", L"ミルトワ（Tessevo設定）"},
                 {L"FileVersion", L"3.01"},
                 {L"ProductVersion", L"3.01"},
                 {L"LegalCopyright", L"Copyright (c) 2026 TessevoSettings contributors"}};
    for (const auto& c : cases) EXPECT_EQ(VersionString(info, c.name), c.expected);

    // VerQueryValueW sets this to an address inside info, so info must outlive it.
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Four bytes are one pair of WORDs, language then code page; a second translation would make
    // the length 8.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 932);
}

TEST(VersionResource, NumbersAre3_0_1_0) {
    std::vector<BYTE> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so MAKELONG(0, 3) is 0x00030000, or 3.0. With 0x00010000
    // in the low half, the whole number reads 3.0.1.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 3));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 3));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// The icon group as stored: a 6-byte header, then 14 bytes per image.
TEST(IconResource, OffersThirtyTwoPixelsInSixteenColours) {
    const std::string_view group = Resource(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof count);
    // The exact size also keeps the loop below within the data: 7 images, for example, need 6 + 14
    // * 7 = 104 bytes.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    bool found = false;
    for (WORD i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const BYTE*>(group.data() + 6 + 14 * i);
        WORD bitCount = 0;
        std::memcpy(&bitCount, entry + 6, sizeof bitCount);
        // Bytes 0 to 2 of an entry are width, height and number of colours. All four conditions
        // must hold for the same image.
        found |= entry[0] == 32 && entry[1] == 32 && entry[2] == 16 && bitCount == 4;
    }
    EXPECT_TRUE(found);

    // Loaded without LR_SHARED, the icon belongs to the caller and has to be destroyed.
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
}

// What an icon's colour bitmap holds, read back as 32-bit top-down rows.
struct IconColours {
    SIZE size{};
    std::vector<DWORD> pixels;
};

// Returns an empty result with size 0 by 0 if the icon cannot be queried.
IconColours ReadColours(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    // GetIconInfo creates both bitmaps for the caller to delete, so the mask needs an owner too
    // although it is not read.
    UniqueHBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    GetObjectW(colour.get(), sizeof bitmap, &bitmap);
    IconColours read{{bitmap.bmWidth, bitmap.bmHeight},
                     std::vector<DWORD>(bitmap.bmWidth * bitmap.bmHeight)};
    BITMAPINFO format{};
    // The negative height asks for top-down rows. At 32 bits a pixel the rows need no padding, so
    // width times height DWORDs hold the image exactly, and 4-bit images come back in the same
    // form as 32-bit ones.
    format.bmiHeader = {
        sizeof format.bmiHeader, bitmap.bmWidth, -bitmap.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, colour.get(), 0, bitmap.bmHeight, read.pixels.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return read;
}

// Each size is drawn for itself: 16 colours where the program shows it at 96 DPI, 32-bit with
// alpha for the larger scales. A load of each size gives that very image, not another scaled.
TEST(IconResource, OffersEachSizeDrawnForIt) {
    const struct {
        int size;
        WORD bitCount;
    } rows[] = {{16, 4}, {20, 32}, {24, 32}, {32, 4}, {40, 32}, {48, 32}, {64, 32}};
    constexpr DWORD kIconFormat = 0x00030000;  // what CreateIconFromResourceEx asks for
    const std::string_view group = Resource(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof count);
    // The rows have distinct sizes and each must be found below, so an equal count rules out extra
    // or duplicate images.
    ASSERT_EQ(count, std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const BYTE* entry = nullptr;  // GRPICONDIRENTRY: sizes, colours, planes, bits, bytes, id
        for (WORD i = 0; i < count && !entry; ++i) {
            const auto* candidate = reinterpret_cast<const BYTE*>(group.data() + 6 + 14 * i);
            if (candidate[0] == row.size) entry = candidate;
        }
        ASSERT_NE(entry, nullptr);
        WORD bitCount = 0, id = 0;
        std::memcpy(&bitCount, entry + 6, sizeof bitCount);
        // In a group resource, the last WORD of an entry is the id of the RT_ICON resource that
        // holds the image.
        std::memcpy(&id, entry + 12, sizeof id);
        EXPECT_EQ(entry[1], row.size);
        EXPECT_EQ(bitCount, row.bitCount);
        EXPECT_EQ(entry[2], row.bitCount == 4 ? 16 : 0);

        const std::string_view image = Resource(RT_ICON, id);
        // Made directly from this entry's bytes, while the icon below leaves the choice of image
        // to LoadImageW. Had that picked another size and scaled it, the pixels would differ.
        UniqueHIcon drawn(
            CreateIconFromResourceEx(reinterpret_cast<BYTE*>(const_cast<char*>(image.data())),
                                     image.size(), TRUE, kIconFormat, row.size, row.size, 0));
        UniqueHIcon loaded(
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP),
                                          IMAGE_ICON, row.size, row.size, 0)));
        ASSERT_TRUE(drawn);
        ASSERT_TRUE(loaded);
        const IconColours expected = ReadColours(drawn.get());
        const IconColours got = ReadColours(loaded.get());
        // Two failed reads would both give empty pixels and compare equal; the size checks catch
        // that case.
        EXPECT_EQ(got.size.cx, row.size);
        EXPECT_EQ(got.size.cy, row.size);
        EXPECT_EQ(got.pixels, expected.pixels);
    }
}

TEST(ManifestResource, AsksForCommonControls6AsInvoker) {
    const std::string_view manifest = Resource(RT_MANIFEST, 1);  // the process's own manifest
    // The search is for literal text, so the order, quoting and spacing of the attributes in the
    // manifest matter.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string_view::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string_view::npos);
}

}  // namespace
