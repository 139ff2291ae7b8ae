// For scripts/run: waits for the program's settings dialog to be shown, or closes it with
// its close box, from another process. Arguments stay ASCII: Wine passes a command line
// through the Unix locale, which may lack the Japanese characters of the caption.
//   window_tool wait [MILLISECONDS]    prints the dialog's frame as WxH+X+Y
//   window_tool close

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "framework/ApplicationClass.h"

namespace {

// The program's shown dialog: a visible window owned by its application window.
HWND FindDialog() {
    const HWND application = FindWindowW(kApplicationClass, nullptr);
    if (!application) return nullptr;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (GetWindow(window, GW_OWNER) == application && IsWindowVisible(window)) return window;
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring command = argv[1];
    if (command == L"wait") {
        const DWORD limit = argc > 2 ? std::wcstoul(argv[2], nullptr, 10) : 20000;
        const ULONGLONG deadline = GetTickCount64() + limit;
        HWND dialog;
        while (!(dialog = FindDialog())) {
            if (GetTickCount64() > deadline) return 1;
            Sleep(20);
        }
        RECT frame;
        GetWindowRect(dialog, &frame);
        std::printf("%ldx%ld+%ld+%ld\n", frame.right - frame.left, frame.bottom - frame.top,
                    frame.left, frame.top);
        return 0;
    }
    if (command == L"close") {
        const HWND dialog = FindDialog();
        return dialog && PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    }
    return 2;
}
