#include "Driver.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "base/ScopeExit.h"
#include "framework/ApplicationClass.h"

namespace {

constexpr wchar_t kDialogCaption[] = L"Tessevo設定 Ver.3.01";

std::wstring ProgramPath(const wchar_t* file) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + file;
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The grey navigation keys are extended keys; without the flag they are the keypad's.
    switch (key) {
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    return input;
}

INPUT MouseInput(DWORD flags, POINT point = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags;
    return input;
}

struct WindowSearch {
    DWORD processId;
    std::function<bool(HWND)> accept;
    HWND found = nullptr;
};

HWND FindProgramWindow(DWORD processId, std::function<bool(HWND)> accept) {
    WindowSearch search{processId, std::move(accept)};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<WindowSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s.processId || !IsWindowVisible(window) || !s.accept(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// For failure messages, which the console shows as UTF-8.
std::string Utf8(std::wstring_view text) {
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    // The time is counted in steps of at most half a second: when the whole machine stands
    // still for a while (a busy host, a virtual machine paused), the clock jumps on, and the
    // program had no time to act in that jump.
    ULONGLONG waited = 0;
    for (ULONGLONG last = GetTickCount64();;) {
        if (condition()) return true;
        if (waited >= milliseconds) return false;
        Sleep(10);
        const ULONGLONG now = GetTickCount64();
        waited += std::min<ULONGLONG>(now - last, 500);
        last = now;
    }
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    for (auto it = keys.end(); it != keys.begin();) inputs.push_back(KeyInput(*--it, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKey(WORD key) { PressKeys({key}); }

namespace {

// The pointer is moved first and the buttons pressed once it is there: under load the X
// server's own pointer events can otherwise move it back before the press lands. A target
// window is waited for at the point too, so that a press never lands on what was there before.
void PressAt(POINT point, bool twice, HWND target) {
    INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
    WaitUntil(
        [&] {
            SendInput(1, &move, sizeof(INPUT));
            Sleep(20);
            POINT at;
            return GetCursorPos(&at) && at.x == point.x && at.y == point.y &&
                   (!target || WindowFromPoint(point) == target);
        },
        2000);
    std::vector<INPUT> inputs;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // A next click soon after at the same place would be taken as a double click.
    if (!twice) Sleep(GetDoubleClickTime() / 10);
}

}  // namespace

void ClickAt(POINT point, bool twice) { PressAt(point, twice, nullptr); }

void Click(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    PressAt({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}, false, window);
}

void ClickListItem(HWND list, int index, bool twice) {
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &point);
    PressAt(point, twice, list);
}

// Asked by message: a control of another process keeps its own text (an edit control
// does), which GetWindowText would not see.
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        const LRESULT length =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length < 0 ? 0 : static_cast<size_t>(length));
        items.push_back(text);
    }
    return items;
}

int ListSelection(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

Program::Program(bool waitForDialog, const wchar_t* file) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + ProgramPath(file) + L"\"";
    // Now and then Wine refuses a start on a loaded machine: no program ran, so it is no
    // result of the test, and the start is tried again.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 3; ++attempt, Sleep(200)) {
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process_)) {
            if (waitForDialog) WaitForDialog();
            return;
        }
        error = GetLastError();
    }
    throw std::runtime_error("cannot start the program: error " + std::to_string(error));
}

HWND Program::WaitForDialog() {
    dialog_ = WaitForWindow(kDialogCaption, kStartTime);
    if (!dialog_) throw std::runtime_error("the settings dialog did not appear; " + State());
    // Input sent before the window is mapped and in front would be lost.
    WaitForInputIdle(process_.hProcess, 5000);
    Activate(dialog_);
    return dialog_;
}

HWND Program::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

void Program::WhileStopped(const std::function<void()>& action) const {
    if (SuspendThread(process_.hThread) == static_cast<DWORD>(-1))
        throw std::runtime_error("cannot stop the program's thread");
    // The thread may still be on its way to stopping; reading its context waits for that.
    ScopeExit resume([this] { ResumeThread(process_.hThread); });
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(process_.hThread, &context))
        throw std::runtime_error("the program's thread did not stop");
    action();
}

Program::~Program() {
    if (Running()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND Program::WaitForWindow(const std::wstring& caption, DWORD milliseconds) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = FindProgramWindow(process_.dwProcessId,
                                      [&](HWND window) { return WindowText(window) == caption; });
            return found != nullptr;
        },
        milliseconds);
    return found;
}

std::optional<MessageBoxSeen> Program::WaitForMessageBox(DWORD milliseconds) const {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            box = FindProgramWindow(process_.dwProcessId, [](HWND window) {
                return ClassOf(window) == L"#32770" && GetDlgItem(window, 0xFFFF);
            });
            return box != nullptr;
        },
        milliseconds);
    if (!box) return std::nullopt;
    return MessageBoxSeen{box, WindowText(box), WindowText(GetDlgItem(box, 0xFFFF))};
}

std::vector<HWND> Program::TopLevelWindows() const {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{process_.dwProcessId, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.processId) s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::ApplicationWindow() const {
    for (HWND window : TopLevelWindows())
        if (ClassOf(window) == kApplicationClass && WindowText(window) == L"ミルトワ")
            return window;
    return nullptr;
}

void Program::Activate(HWND window) const {
    SetForegroundWindow(window);
    WaitUntil([&] { return GetForegroundWindow() == window; }, 2000);
}

std::string Program::State() const {
    std::string state;
    DWORD code = 0;
    if (Running()) {
        state = "running";
        DWORD_PTR ignored = 0;
        const HWND application = ApplicationWindow();
        if (application)
            state +=
                SendMessageTimeoutW(application, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored)
                    ? ", its thread answers"
                    : ", its thread does not answer";
    } else {
        GetExitCodeProcess(process_.hProcess, &code);
        char ended[40];
        snprintf(ended, sizeof ended, "ended with code 0x%08lX", code);
        state = ended;
    }
    state += "; visible:";
    FindProgramWindow(process_.dwProcessId, [&](HWND window) {
        state.append(" ").append(Utf8(ClassOf(window)));
        state.append(" [").append(Utf8(WindowText(window))).append("]");
        return false;
    });
    if (state.ends_with(':')) state += " none";
    return state;
}

bool Program::Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Program::WaitForExit(DWORD milliseconds) const {
    if (!WaitUntil([this] { return !Running(); }, milliseconds)) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
