#include "MessageBoxCatcher.h"

#include <stdexcept>

namespace {

MessageBoxCatcher* active = nullptr;
std::vector<CaughtBox>* sink = nullptr;

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The icon control of a message box: 1088 under Wine, 20 on Windows.
HICON IconOf(HWND box) {
    for (const int id : {1088, 20})
        if (const HWND icon = GetDlgItem(box, id))
            return reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
    return nullptr;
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
                sink->push_back(
                    {TextOf(window), TextOf(text), GetWindow(window, GW_OWNER), IconOf(window)});
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
