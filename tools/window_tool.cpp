// For scripts/run and scripts/screenshots: waits for the program's settings dialog to be
// shown, opens its picker, or closes the front one with its close box, from another process.
// Arguments stay ASCII: Wine passes a command line through the Unix locale, which may lack
// the Japanese characters of the caption.
//   window_tool wait [MILLISECONDS]      prints the dialog's frame as WxH+X+Y
//   window_tool picker [MILLISECONDS]    clicks the dialog's Add button, waits for the
//                                        picker and prints its frame the same way
//   window_tool close                    the front one of the two (the picker when it is up)
//   window_tool samples COUNT [MS]       waits until that many sample windows (the tests'
//                                        caption_window) are shown

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "forms/uMain.h"
#include "framework/ApplicationClass.h"
#include "tests/support/CaptionWindowClass.h"

namespace {

// The program's shown dialog: a visible window owned by its application window, the front
// one when there are two. One other than the given window, when asked.
HWND FindDialog(HWND other = nullptr) {
    const HWND application = FindWindowW(kApplicationClass, nullptr);
    if (!application) return nullptr;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (GetWindow(window, GW_OWNER) == application && IsWindowVisible(window) &&
            window != other)
            return window;
    return nullptr;
}

bool IsDialogClass(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return std::wcscmp(name, L"#32770") == 0;
}

// Polls until a window is found; null when the time is up.
template <typename Find>
HWND WaitFor(Find find, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    HWND window;
    while (!(window = find())) {
        if (GetTickCount64() > deadline) return nullptr;
        Sleep(20);
    }
    return window;
}

void PrintFrame(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top, frame.left,
                frame.top);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    const DWORD limit = argc > 2 ? std::wcstoul(argv[2], nullptr, 10) : 20000;
    if (command == L"wait") {
        const HWND dialog = WaitFor([] { return FindDialog(); }, limit);
        if (!dialog) return 1;
        PrintFrame(dialog);
        return 0;
    }
    if (command == L"picker") {
        const HWND dialog = WaitFor([] { return FindDialog(); }, limit);
        const HWND add = dialog ? GetDlgItem(dialog, TfrmMain::idBtnAdd) : nullptr;
        // Posted: the click does not return until the picker is closed again.
        if (!add || !PostMessageW(add, BM_CLICK, 0, 0)) return 1;
        const HWND picker = WaitFor(
            [dialog] {
                const HWND window = FindDialog(dialog);
                return window && IsDialogClass(window) ? window : nullptr;
            },
            limit);
        if (!picker) return 1;
        PrintFrame(picker);
        return 0;
    }
    if (command == L"samples" && argc > 2) {
        const int wanted = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
        const DWORD samplesLimit = argc > 3 ? std::wcstoul(argv[3], nullptr, 10) : 20000;
        const auto shown = [] {
            int count = 0;
            for (HWND window = nullptr;
                 (window = FindWindowExA(nullptr, window, kCaptionWindowClass, nullptr));)
                count += IsWindowVisible(window) ? 1 : 0;
            return count;
        };
        return WaitFor([&] { return shown() >= wanted ? GetDesktopWindow() : nullptr; },
                       samplesLimit)
                   ? 0
                   : 1;
    }
    if (command == L"close") {
        const HWND dialog = FindDialog();
        return dialog && PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    return 2;
}
