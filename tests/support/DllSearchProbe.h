#pragma once
// What dll_search_step.exe tells its test: how each load of tessevo_probe.dll by its bare name
// went, the one before the program's start-up step and the one after it.

#include <windows.h>

inline constexpr wchar_t kProbeDll[] = L"tessevo_probe.dll";
inline constexpr wchar_t kDllSearchStep[] = L"dll_search_step.exe";
// The argument that runs the step as on Windows 7 without SetDefaultDllDirectories.
inline constexpr wchar_t kAsOnWindows7[] = L"as-on-windows7";

enum class ProbeLoad : DWORD {
    kFound = 1,     // loaded, and gone again once freed
    kNotFound = 2,  // ERROR_MOD_NOT_FOUND
    kFailed = 3,    // any other error, or still loaded once freed
};

// The exit code: both loads over a mark of its own, so that a crash is no answer.
inline constexpr DWORD kStepRan = 0x7E00;
inline DWORD StepExitCode(ProbeLoad before, ProbeLoad after) {
    return kStepRan | static_cast<DWORD>(before) | static_cast<DWORD>(after) << 2;
}

// How TessevoSettingsLoadsProbe.exe ends when its load by bare name found the probe.
inline constexpr UINT kProbeLoadedExitCode = 0x7E10;
