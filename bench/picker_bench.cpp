// Add to a filled picker in the real program, beside the bare enumeration of the same
// windows, over 1,000 shown top-level windows: once with 5 child windows each, as in the
// window-list benchmark, once without children. Prints medians and their ratio.
//
// The windows belong to a helper process (this program started again with --windows): every
// question about them then costs a round trip to the server, for the program and for the
// bare loop alike, as the windows of other programs do in real use.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "tests/e2e/Driver.h"

namespace {

constexpr int kTopWindows = 1000;
constexpr wchar_t kPickerCaption[] = L"ウィンドウ名参照";
constexpr DWORD kTimeout = 60000;

// --- the helper: owns the windows until it is told to quit ---

int RunWindowOwner(const char* readyEventName, int childrenEach) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TessevoPickerBenchWindow";
    RegisterClassA(&windowClass);
    for (int i = 0; i < kTopWindows; ++i) {
        // Captions in no particular order, so that entries land all over the list.
        char caption[64];
        std::snprintf(caption, sizeof caption, "Bench window %04d", i * 7919 % kTopWindows);
        const HWND top = CreateWindowExA(WS_EX_NOACTIVATE, windowClass.lpszClassName, caption,
                                         WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                         windowClass.hInstance, nullptr);
        if (!top) return 1;
        for (int child = 0; child < childrenEach; ++child)
            CreateWindowExA(0, windowClass.lpszClassName, "child", WS_CHILD | WS_VISIBLE, 0,
                            child * 10, 50, 10, top, nullptr, windowClass.hInstance, nullptr);
        // Shown below the program's windows, without taking the foreground.
        SetWindowPos(top, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyEventName);
    if (!ready) return 1;
    SetEvent(ready);
    CloseHandle(ready);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

class WindowOwner {
  public:
    explicit WindowOwner(int childrenEach) {
        char eventName[64];
        std::snprintf(eventName, sizeof eventName, "TessevoPickerBench.%lu", GetCurrentProcessId());
        const HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName);
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string commandLine = "\"";
        commandLine += self;
        commandLine += "\" --windows ";
        commandLine += eventName;
        commandLine += ' ';
        commandLine += std::to_string(childrenEach);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_))
            throw std::runtime_error("cannot start the window owner");
        const HANDLE waits[] = {ready, process_.hProcess};
        const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, kTimeout);
        CloseHandle(ready);
        if (woken != WAIT_OBJECT_0) throw std::runtime_error("the window owner did not get ready");
    }
    ~WindowOwner() {
        PostThreadMessageA(process_.dwThreadId, WM_QUIT, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    WindowOwner(const WindowOwner&) = delete;
    WindowOwner& operator=(const WindowOwner&) = delete;

  private:
    PROCESS_INFORMATION process_{};
};

// --- the bare platform work: the window-list benchmark's loop ---

BOOL CALLBACK BareVisit(HWND window, LPARAM titled) {
    if (!IsWindow(window)) return TRUE;
    HWND top = window;
    for (HWND up = window; up; up = GetParent(top)) top = up;
    if (!IsWindowVisible(top)) return TRUE;
    char buffer[256];
    const int length = GetWindowTextA(top, buffer, 255);
    if (length > 0 && IsWindowEnabled(top)) ++*reinterpret_cast<int*>(titled);
    return TRUE;
}

int BareEnumeration() {
    int titled = 0;
    EnumChildWindows(GetDesktopWindow(), BareVisit, reinterpret_cast<LPARAM>(&titled));
    return titled;
}

// --- timing ---

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * double(counter.QuadPart) / frequency;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- the program ---

class PickerDriver {
  public:
    explicit PickerDriver(Program& program)
        : program_(program), add_(program.Item(TfrmMain::idBtnAdd)) {
        // The first showing finds the picker, hidden until then, and warms the program up.
        PressAddAndWaitFilled();
        CloseAndWait();
    }

    // Milliseconds from the click on Add to the picker being visible with every window listed.
    double PressAddAndWaitFilled() {
        const double start = Now();
        PostMessageW(add_, BM_CLICK, 0, 0);
        if (!picker_) {
            picker_ = program_.WaitForWindow(kPickerCaption, kTimeout);
            if (!picker_) throw std::runtime_error("the picker did not open");
            list_ = GetDlgItem(picker_, TfrmEnumWin::idListBoxEnum);
        }
        // Polled each millisecond: finer polling would keep a core and the server busy with
        // questions while the program works.
        const double deadline = start + kTimeout;
        while (!Filled()) {
            if (Now() > deadline) throw std::runtime_error("the picker did not fill");
            Sleep(1);
        }
        return Now() - start;
    }

    void CloseAndWait() {
        PostMessageW(picker_, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (!WaitUntil(
                [&] { return !IsWindowVisible(picker_) && IsWindowEnabled(program_.Dialog()); },
                kTimeout))
            throw std::runtime_error("the picker did not close");
        Sleep(50);  // let the program settle between runs
    }

  private:
    // The list is filled before the picker is shown, and the count is answered once the
    // program waits for input again.
    bool Filled() const {
        if (!IsWindowVisible(picker_)) return false;
        DWORD_PTR count = 0;
        return SendMessageTimeoutW(list_, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count) &&
               static_cast<LRESULT>(count) >= kTopWindows;
    }

    Program& program_;
    HWND add_;
    HWND picker_ = nullptr;
    HWND list_ = nullptr;
};

void Measure(const char* figure, int childrenEach, int runs) {
    WindowOwner owner(childrenEach);
    Program program;
    PickerDriver picker(program);
    BareEnumeration();  // warm-up

    // Alternating runs, so that a busy moment of the machine hits both sides alike.
    std::vector<double> ours, bare;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(picker.PressAddAndWaitFilled());
        picker.CloseAndWait();
        const double start = Now();
        const int titled = BareEnumeration();
        bare.push_back(Now() - start);
        if (titled < kTopWindows) throw std::runtime_error("the bare loop saw too few windows");
    }
    PostMessageW(program.Dialog(), WM_CLOSE, 0, 0);
    program.WaitForExit();

    const double oursMs = Median(ours), bareMs = Median(bare);
    std::printf("%s\t%.2f\t%.2f\t%.3f\n", figure, oursMs, bareMs, oursMs / bareMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--windows") == 0)
        return RunWindowOwner(argv[2], std::atoi(argv[3]));
    try {
        Measure("Add to filled picker, 1000x(1+5) windows of another process", 5, 11);
        Measure("Add to filled picker, 1000 childless windows of another process", 0, 21);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picker_bench: %s\n", error.what());
        return 1;
    }
}
