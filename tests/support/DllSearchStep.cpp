// A test process that runs the program's start-up step that restricts the DLL search, with a
// load of tessevo_probe.dll by its bare name before and after it; the exit code says how each
// went (tests/support/DllSearchProbe.h).

#include <windows.h>

#include <cwchar>

#include "app/DllSearch.h"
#include "tests/support/DllSearchProbe.h"

namespace {

// The probe is freed at once, so that the next load searches again: a module still loaded
// would be found by its name without a search.
ProbeLoad LoadProbe() {
    const HMODULE probe = LoadLibraryW(kProbeDll);
    if (!probe)
        return GetLastError() == ERROR_MOD_NOT_FOUND ? ProbeLoad::kNotFound : ProbeLoad::kFailed;
    FreeLibrary(probe);
    return GetModuleHandleW(kProbeDll) ? ProbeLoad::kFailed : ProbeLoad::kFound;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wcscmp(argv[1], kAsOnWindows7) == 0) HideSetDefaultDllDirectories(true);
    const ProbeLoad before = LoadProbe();
    RestrictDllSearchToSystem();
    const ProbeLoad after = LoadProbe();
    return static_cast<int>(StepExitCode(before, after));
}
