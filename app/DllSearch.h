#pragma once
// Where Windows may look for a DLL that is loaded by its bare name. Users unpack the program
// from a zip, often straight into Downloads, where any file from the web can lie beside it;
// Windows looks in the program's folder first, so a DLL there named like one that a system
// library loads later (version.dll, uxtheme.dll, dwmapi.dll) would run inside the program.

// Restricts every later load by bare name to System32. SetDefaultDllDirectories is looked up at
// run time, since Windows 7 has it only with its update KB2533623; without it, at least the
// current folder leaves the search. Never fails: a start goes on either way.
void RestrictDllSearchToSystem();

// For tests: whether the look-up of SetDefaultDllDirectories finds nothing from now on, as on
// Windows 7 without that update, so that the other path runs under Wine, which has it. The
// program itself never calls it.
void HideSetDefaultDllDirectories(bool hidden);
