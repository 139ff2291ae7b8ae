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
