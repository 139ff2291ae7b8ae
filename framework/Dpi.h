#pragma once
// Pixels at a window's DPI. Layouts are written in pixels at 96 DPI and scaled from there each
// time, so nothing drifts however often the scale changes. The functions of Windows 10 that
// this needs are looked up at run time: the program still starts on Windows 7, where every
// window has the system's DPI, and on Windows 8.1, where a window starts at the system's DPI
// and is told of another scale by WM_DPICHANGED alone.

#include <windows.h>

#include "framework/WindowHandles.h"

inline constexpr int kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// Asked before WM_DPICHANGED for the window's size at the new DPI (Windows 10); the headers
// declare it only for that version.
inline constexpr UINT kWmGetDpiScaledSize = 0x02E4;

// The scales Windows can be set to lie between 100 % and 500 %. A DPI far outside them can
// only come from another program's message, and laying out at it would take memory and time
// without end (a glyph of 65,535 DPI is 12,000 pixels square): such a message is ignored.
inline bool IsPlausibleDpi(int dpi) { return dpi >= kDesignDpi / 2 && dpi <= kDesignDpi * 5; }

// Windows sends the scale messages, never posts them. Posted, one comes from another program
// (see OtherPrograms.h), and its pointer points into that program: this turns such a message
// into WM_NULL on its way out of the queue of the thread that calls it, in every message loop
// there, the system's own (message boxes, moving a window) too.
UniqueHHook DropPostedScaleMessages();

// For tests: whether the look-ups of the functions that Windows 10 added find nothing from now
// on, as on Windows 7 and 8.1, so that the paths the program takes there run under Wine, which
// has them all. The program itself never calls it.
void HideWindows10Functions(bool hidden);

// Whether Windows draws a window's frame at the window's own DPI (Windows 10, per-monitor
// aware v2). Before Windows 10 the frame keeps the system's metrics on a monitor of any scale.
bool FrameFollowsWindowDpi();

// A length of the 96-DPI layout at this DPI.
inline int ScaleToDpi(int pixels, int dpi) { return MulDiv(pixels, dpi, kDesignDpi); }

// The DPI the window is drawn at: its monitor's where Windows knows that, else the system's.
int WindowDpi(HWND window);
int SystemMetricForDpi(int index, int dpi);
// The metrics of the caption, menus and message boxes at this DPI: the system's before
// Windows 10.
NONCLIENTMETRICSW NonClientMetricsForDpi(int dpi);
// The window rectangle around a client area of this size, with the frame Windows draws for a
// window at this DPI: at the system's metrics before Windows 10.
SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

// The dialog manager of Windows 10 rescales a dialog and its fonts on a change of DPI by
// itself; a dialog laid out from its own table does that instead.
void TurnOffDialogDpiScaling(HWND dialog);

// The program's icon from its resources at the size Windows asks for at this DPI:
// SM_CXICON (ICON_BIG) or SM_CXSMICON (ICON_SMALL). Drawn for that size where the icon holds
// it, else the nearest larger image scaled down.
UniqueHIcon LoadIconForDpi(int resource, int iconKind, int dpi);
// Both icons of a window at a DPI. The window does not own them: they must outlive their use.
struct WindowIcons {
    UniqueHIcon big;
    UniqueHIcon small;
};
WindowIcons LoadWindowIcons(int resource, int dpi);
void SetWindowIcons(HWND window, const WindowIcons& icons);
