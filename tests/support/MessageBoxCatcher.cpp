#include "MessageBoxCatcher.h"

#include <stdexcept>

namespace {

MessageBoxCatcher* active = nullptr;
std::vector<CaughtBox>* sink = nullptr;

std::wstring TextOf(HWND window) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher() {
    if (active) throw std::logic_error("one MessageBoxCatcher at a time");
    active = this;
    sink = &boxes_;
    hook_.reset(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId()));
}

MessageBoxCatcher::~MessageBoxCatcher() {
    hook_.reset();
    active = nullptr;
    sink = nullptr;
}

// A message box is a "#32770" window whose text is the static control 0xFFFF; it is read
// when it is activated, then closed with its OK button.
LRESULT CALLBACK MessageBoxCatcher::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && sink) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = {};
        GetClassNameW(window, cls, 16);
        if (std::wstring(cls) == L"#32770") {
            if (const HWND text = GetDlgItem(window, 0xFFFF)) {
                sink->push_back({TextOf(window), TextOf(text)});
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
