// The bare platform work of the settings program's start-up, for settings_bench: one open
// key, a size and a read query per entry (or, with "one-call", one query per entry into a
// buffer that fits), a list box filled with redraw off (storage reserved first) in a plain
// dialog, which is then shown. Closes on WM_CLOSE. Usage: bare_dialog <number of entries>
// [one-call]

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr char kEntriesKey[] = "Software\\Kelmori\\Tessevo300\\WinCaption";

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(dialog);
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return TRUE;
    }
    return FALSE;
}

void FillFromRegistry(HWND list, int count, bool oneCall) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kEntriesKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    std::vector<std::string> names(static_cast<size_t>(count));
    BYTE buffer[256];
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%d", i);
        DWORD type, size = 0;
        if (oneCall) {
            size = sizeof buffer;
            if (RegQueryValueExA(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS)
                continue;
            names[i].assign(reinterpret_cast<const char*>(buffer), size ? size - 1 : 0);
            continue;
        }
        if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
        names[i].assign(size + 1, '\0');
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(names[i].data()),
                         &size);
    }
    RegCloseKey(key);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_INITSTORAGE, names.size(), 32 * names.size());
    for (const std::string& name : names)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    struct alignas(4) {
        DLGTEMPLATE header{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 0, 0};
        WORD menu = 0, windowClass = 0, title = 0;
    } dialogTemplate;
    const HWND dialog =
        CreateDialogIndirectParamW(instance, &dialogTemplate.header, nullptr, DialogProc, 0);
    const HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 8,
                                      24, 169, 233, dialog, nullptr, instance, nullptr);
    FillFromRegistry(list, _wtoi(commandLine), std::wcsstr(commandLine, L"one-call") != nullptr);
    SetWindowPos(dialog, nullptr, 0, 0, 324, 294, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowTextW(dialog, L"bare dialog");
    ShowWindow(dialog, SW_SHOW);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(dialog, &message)) DispatchMessageW(&message);
    }
    return 0;
}
