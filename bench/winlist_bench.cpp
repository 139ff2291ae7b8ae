// EnumWin beside a bare loop doing the same platform calls without the list, over 1,000
// shown top-level windows with 5 child windows each. Prints medians and their ratio.

#include "winlist/uTessevoFunc.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/Timing.h"

namespace {

constexpr int kTopWindows = 1000;
constexpr int kChildrenEach = 5;
constexpr int kRuns = 21;

void CreateWindows() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TessevoBenchWindow";
    RegisterClassA(&windowClass);
    for (int i = 0; i < kTopWindows; ++i) {
        // Captions in no particular order, so that entries land all over the list.
        char caption[64];
        std::snprintf(caption, sizeof caption, "Bench window %04d", i * 7919 % kTopWindows);
        HWND top =
            CreateWindowExA(0, windowClass.lpszClassName, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            0, 0, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
        for (int child = 0; child < kChildrenEach; ++child)
            CreateWindowExA(0, windowClass.lpszClassName, "child", WS_CHILD | WS_VISIBLE, 0,
                            child * 10, 50, 10, top, nullptr, windowClass.hInstance, nullptr);
    }
}

// The platform work of one visit, nothing kept.
BOOL CALLBACK BareVisit(HWND window, LPARAM total) {
    if (!IsWindow(window)) return TRUE;
    HWND top = window;
    for (HWND up = window; up; up = GetParent(top)) top = up;
    if (!IsWindowVisible(top)) return TRUE;
    char buffer[256];
    const int length = GetWindowTextA(top, buffer, 255);
    if (length > 0 && IsWindowEnabled(top)) *reinterpret_cast<long long*>(total) += length;
    return TRUE;
}

void BareLoop() {
    long long total = 0;
    EnumChildWindows(GetDesktopWindow(), BareVisit, reinterpret_cast<LPARAM>(&total));
    if (total == 0) std::fputs("winlist_bench: the bare loop saw no caption\n", stderr);
}

}  // namespace

int main() {
    CreateWindows();
    CreateWinList();
    EnumWin();  // warm-up: first touches of every window
    BareLoop();

    const Medians medians = TimeInTurns(
        kRuns, [] { return Milliseconds(EnumWin); }, [] { return Milliseconds(BareLoop); });
    const int listed = WinList->Count();
    FreeWinList();
    if (listed < kTopWindows) {
        std::fprintf(stderr, "winlist_bench: only %d windows listed\n", listed);
        return 1;
    }

    char figure[64];
    std::snprintf(figure, sizeof figure, "EnumWin %dx(1+%d) windows", kTopWindows, kChildrenEach);
    PrintFigure(figure, medians);
    return 0;
}
