#include "framework/ZOrder.h"

namespace {

constexpr UINT kKeepPlaceAndActivation = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

}  // namespace

// Wine answers HWND_NOTOPMOST by asking the server about every top-level window of the
// desktop (milliseconds with a thousand windows open), so it is done in two short steps:
// after the first window of the normal band, then to the top. Windows documents that a
// topmost window placed after a non-topmost one is no longer topmost, so there the two steps
// end where HWND_NOTOPMOST would.
void LeaveTopmostBand(HWND window) {
    HWND firstNormal = GetTopWindow(nullptr);
    while (firstNormal && (GetWindowLongPtrW(firstNormal, GWL_EXSTYLE) & WS_EX_TOPMOST))
        firstNormal = GetWindow(firstNormal, GW_HWNDNEXT);
    if (!firstNormal) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlaceAndActivation);
        return;
    }
    SetWindowPos(window, firstNormal, 0, 0, 0, 0, kKeepPlaceAndActivation);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kKeepPlaceAndActivation);
}

void ReturnToTopmostBand(HWND window) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlaceAndActivation);
}
