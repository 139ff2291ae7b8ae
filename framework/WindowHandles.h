#pragma once
// The owners of the handles of windows, drawing and hooks: one-line aliases of UniqueHandle.

#include <windows.h>
#include <commctrl.h>

#include "base/Handle.h"

using UniqueHWnd = UniqueHandle<HWND, &DestroyWindow>;
using UniqueHFont = UniqueHandle<HFONT, &DeleteObject>;
using UniqueHBitmap = UniqueHandle<HBITMAP, &DeleteObject>;
using UniqueHIcon = UniqueHandle<HICON, &DestroyIcon>;  // not for shared (LR_SHARED) icons
using UniqueHImageList = UniqueHandle<HIMAGELIST, &ImageList_Destroy>;
using UniqueHHook = UniqueHandle<HHOOK, &UnhookWindowsHookEx>;

// A window's device context for a measurement or a paint, released with it (GetDC's pair);
// null for the screen's.
class WindowDC {
  public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for a scope: the one it replaced goes back after.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (replaced_) SelectObject(dc_, replaced_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ replaced_;
};
