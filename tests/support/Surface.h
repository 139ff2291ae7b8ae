#pragma once
// A 32-bit drawing surface of its own, for tests that look at what was drawn: each pixel is
// 0xRRGGBB (the top byte unused), top row first.

#include <windows.h>

#include <cstdint>
#include <stdexcept>

#include "framework/WindowHandles.h"

using UniqueMemoryDc = UniqueHandle<HDC, &DeleteDC>;  // from CreateCompatibleDC, not GetDC

class Surface {
  public:
    Surface(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        dc_.reset(CreateCompatibleDC(nullptr));
        if (!bitmap_ || !dc_) throw std::runtime_error("no drawing surface");
        pixels_ = static_cast<std::uint32_t*>(bits);
        previous_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~Surface() { SelectObject(dc_.get(), previous_); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC Dc() const { return dc_.get(); }
    // The pixels, once what was drawn has reached them (GdiFlush).
    std::uint32_t* Pixels() const {
        GdiFlush();
        return pixels_;
    }

  private:
    UniqueHBitmap bitmap_;
    UniqueMemoryDc dc_;  // released before the bitmap it holds
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};
