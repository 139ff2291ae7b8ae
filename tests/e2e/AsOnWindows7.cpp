// Linked into a second build of the program, for the tests only: before the program begins,
// the functions of Windows 10 are hidden, so that it starts and lays itself out as on
// Windows 7, at the system's DPI, and so is SetDefaultDllDirectories, as on a Windows 7
// without the update that adds it. The shipped program has nothing that does this.

#include "app/DllSearch.h"
#include "framework/Dpi.h"

namespace {

[[maybe_unused]] const bool kHidden =
    (HideWindows10Functions(true), HideSetDefaultDllDirectories(true), true);

}  // namespace
