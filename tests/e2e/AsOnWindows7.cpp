// Linked into a second build of the program, for the tests only: before the program begins,
// the functions of Windows 10 are hidden, so that it starts and lays itself out as on
// Windows 7, at the system's DPI. The shipped program has nothing that does this.

#include "framework/Dpi.h"

namespace {

[[maybe_unused]] const bool kHidden = (HideWindows10Functions(true), true);

}  // namespace
