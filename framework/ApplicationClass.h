#pragma once
// The window class of the application's hidden window, which holds the title and the taskbar
// button. Tools and tests find the running program by it.

inline constexpr wchar_t kApplicationClass[] = L"TessevoApplication";
