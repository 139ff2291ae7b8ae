// Shows one top-level window whose caption is the bytes given in hex as the only argument,
// until it is closed (or a minute has passed, should its test have died).

#include <windows.h>

#include <string>

#include "tests/support/CaptionWindowClass.h"

namespace {

std::string FromHex(const char* hex) {
    auto nibble = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'a' + 10; };
    std::string bytes;
    for (; hex[0] && hex[1]; hex += 2)
        bytes += static_cast<char>(nibble(hex[0]) * 16 + nibble(hex[1]));
    return bytes;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kCaptionWindowClass;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, FromHex(argv[1]).c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetTimer(window, 1, 60000, [](HWND window, UINT, UINT_PTR, DWORD) { DestroyWindow(window); });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
