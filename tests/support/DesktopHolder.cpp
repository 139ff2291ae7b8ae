// Holds the test display's Wine desktop for a whole test run. Wine closes a desktop a moment
// after the last program that uses it ends, so without this each test that shows a window
// first waits about a second for a new desktop process, and shows it while that one starts.
// Ended with the Wine server at the end of the run.

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // A message-only window makes this process a user of the desktop, and no list of
    // top-level windows shows it.
    if (!CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                         nullptr))
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
