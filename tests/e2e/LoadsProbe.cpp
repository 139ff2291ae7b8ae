// Linked into a build of the program for the tests only: as the program makes its first
// window, well after its start-up step, this loads tessevo_probe.dll by its bare name, as a
// system library loads a DLL once a program runs, and ends the program at once if that found
// one. The build folder has the probe beside the program, so the step must have kept it out.
// The shipped program has nothing that does this.

#include <windows.h>

#include "tests/support/DllSearchProbe.h"

namespace {

HHOOK hook = nullptr;

LRESULT CALLBACK LoadProbeAtFirstWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code != HCBT_CREATEWND) return CallNextHookEx(nullptr, code, wParam, lParam);
    UnhookWindowsHookEx(hook);
    if (LoadLibraryW(kProbeDll)) ExitProcess(kProbeLoadedExitCode);
    return 0;
}

[[maybe_unused]] const bool kHooked =
    (hook = SetWindowsHookExW(WH_CBT, LoadProbeAtFirstWindow, nullptr, GetCurrentThreadId()));

}  // namespace
