/*
 * Wraps the DPI functions of newer Windows, looked up by name at run time, and takes an older
 * call, or does nothing, where one is missing. The table from Functions() is consulted on each
 * call, so a null entry alone decides the path. The icon helpers take their pixel size from
 * SystemMetricForDpi. The message hook stands apart: it needs none of the table and edits messages
 * as they leave one thread's queue.
 */
#include "framework/Dpi.h"

#include <commctrl.h>

#include "base/Exception.h"

namespace {

// What Windows 10 (and LoadIconWithScaleDown, which mingw-w64's import library lacks) offers,
// or null where the system is older.
struct DpiFunctions {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI* setDialogDpiChangeBehavior)(HWND, int, int) = nullptr;
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
    HRESULT(WINAPI* loadIconWithScaleDown)(HINSTANCE, PCWSTR, int, int, HICON*) = nullptr;
};

// The pointer stays null when the module is not loaded or does not export the name. The step
// through void* keeps the compiler from warning about the unlike function types.
template <typename Function>
void Find(Function& function, HMODULE module, const char* name) {
    if (module)
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool windows10Hidden = false;

const DpiFunctions& Functions() {
    // Filled by the first call and kept for good. GetModuleHandleW loads nothing, so a module
    // absent at that moment leaves its entries null for the rest of the run.
    static const DpiFunctions found = [] {
        DpiFunctions found;
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        Find(found.getDpiForWindow, user32, "GetDpiForWindow");
        Find(found.getSystemMetricsForDpi, user32, "GetSystemMetricsForDpi");
        Find(found.adjustWindowRectExForDpi, user32, "AdjustWindowRectExForDpi");
        Find(found.setDialogDpiChangeBehavior, user32, "SetDialogDpiChangeBehavior");
        Find(found.systemParametersInfoForDpi, user32, "SystemParametersInfoForDpi");
        // The common controls 6 that the manifest asks for; image lists have loaded them.
        Find(found.loadIconWithScaleDown, GetModuleHandleW(L"comctl32.dll"),
             "LoadIconWithScaleDown");
        return found;
    }();
    // LoadIconWithScaleDown is as old as common controls 6 (Windows Vista): never hidden.
    static const DpiFunctions older{.loadIconWithScaleDown = found.loadIconWithScaleDown};
    return windows10Hidden ? older : found;
}

// Always positive: without a screen DC, or with a reading of 0, it gives 96.
int SystemDpi() {
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kDesignDpi;
    return dpi > 0 ? dpi : kDesignDpi;
}

LRESULT CALLBACK DropPostedScaleMessage(int code, WPARAM removal, LPARAM message) {
    // The hook contract: with a negative code the message must be passed on untouched.
    if (code == HC_ACTION) {
        // This is the very MSG that GetMessage or PeekMessage hands back, so a change here is what
        // the loop sees.
        MSG& posted = *reinterpret_cast<MSG*>(message);
        if (posted.message == WM_DPICHANGED || posted.message == kWmGetDpiScaledSize)
            posted.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

void HideWindows10Functions(bool hidden) { windows10Hidden = hidden; }

bool FrameFollowsWindowDpi() { return Functions().adjustWindowRectExForDpi != nullptr; }

UniqueHHook DropPostedScaleMessages() {
    UniqueHHook hook(
        SetWindowsHookExW(WH_GETMESSAGE, DropPostedScaleMessage, nullptr, GetCurrentThreadId()));
    if (!hook) ThrowLastError("SetWindowsHookExW");
    return hook;
}

int WindowDpi(HWND window) {
    if (const auto getDpiForWindow = Functions().getDpiForWindow) {
        // Zero means the window handle is invalid; the system's DPI then serves.
        if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

// Before Windows 10 there are only the system's metrics, those of the system's DPI: every
// window's on Windows 7; on Windows 8.1 the frame and the controls' own parts keep them at
// any scale.
int SystemMetricForDpi(int index, int dpi) {
    if (const auto forDpi = Functions().getSystemMetricsForDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}

NONCLIENTMETRICSW NonClientMetricsForDpi(int dpi) {
    NONCLIENTMETRICSW metrics{};
    // The system checks cbSize, so it is set before either call. If both fail, the other fields
    // stay zero.
    metrics.cbSize = sizeof metrics;
    const auto forDpi = Functions().systemParametersInfoForDpi;
    if (!forDpi ||
        !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    // The client area starts at 0,0 and the frame grows outwards: 300 x 200 with borders of 3 and
    // a caption of 25 becomes {-3, -25, 303, 203}, so 306 x 228.
    RECT frame{0, 0, client.cx, client.cy};
    if (const auto forDpi = Functions().adjustWindowRectExForDpi)
        forDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TurnOffDialogDpiScaling(HWND dialog) {
    constexpr int kDisableAll = 0x0001;  // DDC_DISABLE_ALL
    if (const auto setBehavior = Functions().setDialogDpiChangeBehavior)
        setBehavior(dialog, kDisableAll, kDisableAll);
}

UniqueHIcon LoadIconForDpi(int resource, int iconKind, int dpi) {
    const int size = SystemMetricForDpi(iconKind == ICON_BIG ? SM_CXICON : SM_CXSMICON, dpi);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = nullptr;
    if (const auto scaleDown = Functions().loadIconWithScaleDown)
        scaleDown(instance, MAKEINTRESOURCEW(resource), size, size, &icon);
    // Reached when the function is missing or failed. Without LR_SHARED the icon is the caller's
    // to destroy, as from the first path; if this fails too, the result is empty.
    if (!icon)
        icon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
    return UniqueHIcon(icon);
}

WindowIcons LoadWindowIcons(int resource, int dpi) {
    return {LoadIconForDpi(resource, ICON_BIG, dpi), LoadIconForDpi(resource, ICON_SMALL, dpi)};
}

void SetWindowIcons(HWND window, const WindowIcons& icons) {
    // The window keeps only the handles, so icons set earlier may be destroyed only after both
    // messages. A null handle leaves the window without that icon.
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small.get()));
}
