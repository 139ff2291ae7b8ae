#pragma once
// The window class of the tests' sample windows (caption_window), by which the scripts' tool
// counts them.

inline constexpr char kCaptionWindowClass[] = "TessevoCaptionWindow";
