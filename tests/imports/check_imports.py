#!/usr/bin/env python3
"""Checks that the program still starts on Windows 7 and 8.1: its import table names none of
the functions that only Windows 10 (or common controls 6) has, nor those that Windows 7 has only
with its update KB2533623. The program looks those up at run time instead.

usage: check_imports.py OBJDUMP PROGRAM
"""

import re
import subprocess
import sys

NEWER_THAN_WINDOWS_7 = {
    "AdjustWindowRectExForDpi", "EnableNonClientDpiScaling", "GetAwarenessFromDpiAwarenessContext",
    "GetDpiForMonitor", "GetDpiForSystem", "GetDpiForWindow", "GetSystemMetricsForDpi",
    "GetThreadDpiAwarenessContext", "GetWindowDpiAwarenessContext", "LoadIconWithScaleDown",
    "SetDialogControlDpiChangeBehavior", "SetDialogDpiChangeBehavior", "SetProcessDpiAwareness",
    "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext",
    "SystemParametersInfoForDpi",
    # Windows 7 has these only with KB2533623.
    "AddDllDirectory", "RemoveDllDirectory", "SetDefaultDllDirectories",
}


def imported_functions(objdump, program):
    listing = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    # Rows of the import tables: the address, the hint, then the name.
    return set(re.findall(r"^\s+[0-9a-f]+\s+[0-9]+\s+([A-Za-z_][A-Za-z0-9_]*)$", listing,
                          re.MULTILINE))


def main():
    objdump, program = sys.argv[1:3]
    imported = imported_functions(objdump, program)
    # The listing was read: a dialog program imports these.
    for expected in ("CreateDialogIndirectParamW", "RegQueryValueExW"):
        if expected not in imported:
            sys.exit(f"{expected} is not among the imports read: the listing was not understood")
    newer = sorted(imported & NEWER_THAN_WINDOWS_7)
    if newer:
        sys.exit("imported, so Windows 7 and 8.1 would refuse to start it: " + ", ".join(newer))
    print(f"{len(imported)} imported functions, none newer than Windows 7")


if __name__ == "__main__":
    main()
