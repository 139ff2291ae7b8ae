#pragma once
// Moves between the topmost band of the z-order and the normal band below it.

#include <windows.h>

// To the top of the normal band, where HWND_NOTOPMOST puts a window, without activating it.
void LeaveTopmostBand(HWND window);
// Back into the topmost band, without activating it.
void ReturnToTopmostBand(HWND window);
