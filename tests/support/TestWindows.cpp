/*
 * Makes windows for tests in two ways. In this process it creates them from a class with the
 * default window procedure, registered at first use. For a window of another process it starts a
 * helper program, passes the caption on the command line and polls the top-level windows until
 * that process shows one. The destructor then asks that window to close and waits for the process
 * to end.
 */
#include "tests/support/TestWindows.h"

#include <stdexcept>

namespace {

const char kClassName[] = "TessevoTestWindow";

void RegisterTestClass() {
    // Runs once per process, as a class name can be registered only once; a failed result is kept,
    // so later calls throw too.
    static const ATOM atom = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass);
    }();
    if (!atom) throw std::runtime_error("RegisterClassA failed");
}

// The helper program lies next to the test program.
std::string HelperPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1) + "caption_window.exe";
}

// As hexadecimal, quotes, spaces and bytes of any code page pass the command line unchanged: a
// quote followed by "A" becomes 2241.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

HWND ShownWindowOf(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // TRUE goes on to the next window; FALSE below ends the search at the first match.
            if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

UniqueHWnd MakeWindow(const std::string& caption, DWORD style, HWND parent) {
    RegisterTestClass();
    UniqueHWnd window(CreateWindowExA(0, kClassName, caption.c_str(), style, 0, 0, 200, 100, parent,
                                      nullptr, GetModuleHandleA(nullptr), nullptr));
    if (!window) throw std::runtime_error("CreateWindowExA failed");
    return window;
}

ForeignWindow::ForeignWindow(const std::string& caption) {
    // (Appended piece by piece: GCC 12 warns falsely about "..." + std::string&&.)
    std::string commandLine = "\"";
    commandLine += HelperPath();
    commandLine += "\" ";
    commandLine += Hex(caption);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        throw std::runtime_error("cannot start " + HelperPath());
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    // Waits up to 200 * 25 ms, about 5 seconds, for the helper to start and show its window.
    for (int attempt = 0; attempt < 200 && !window_; ++attempt) {
        window_ = ShownWindowOf(info.dwProcessId);
        if (!window_) Sleep(25);
    }
    if (!window_) {
        // The destructor does not run when the constructor throws, so the helper is ended here.
        TerminateProcess(process_.get(), 1);
        throw std::runtime_error("the helper showed no window");
    }
}

ForeignWindow::~ForeignWindow() {
    // Posted rather than sent, so a helper that hangs cannot block the test; after 5 seconds it is
    // ended by force.
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0)
        TerminateProcess(process_.get(), 1);
}
