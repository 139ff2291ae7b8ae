#include "app/DllSearch.h"

#include <windows.h>

namespace {

bool setDefaultDllDirectoriesHidden = false;

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
    if (setDefaultDllDirectoriesHidden) return nullptr;
    // Asked of kernel32, which every process has loaded: the look-up itself loads nothing.
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (!kernel32) return nullptr;
    return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
}

}  // namespace

void HideSetDefaultDllDirectories(bool hidden) { setDefaultDllDirectoriesHidden = hidden; }

void RestrictDllSearchToSystem() {
    const auto setDefaultDllDirectories = FindSetDefaultDllDirectories();
    if (setDefaultDllDirectories && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    // System32 by name rather than "", which Windows takes for "no current folder" but Wine
    // for no setting at all. The program's own folder stays: only the function above drops it.
    wchar_t system32[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system32, MAX_PATH);
    SetDllDirectoryW(length > 0 && length < MAX_PATH ? system32 : L"");
}
