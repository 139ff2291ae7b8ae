#pragma once
// Starts the real program in this Wine prefix and works it the way a user does: real mouse
// clicks and keystrokes through SendInput, then waits for what the program shows.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Waits until the condition holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 5000);

// Keystrokes: each key goes down in order and comes up in reverse, as a chord.
void PressKeys(std::initializer_list<WORD> keys);
void PressKey(WORD key);

// Mouse clicks at the centre of a window, or at a point of the screen.
void ClickAt(POINT screenPoint, bool twice = false);
void Click(HWND window);
// Clicks the given entry of a list box (double when asked).
void ClickListItem(HWND list, int index, bool twice = false);

std::wstring WindowText(HWND window);
std::vector<std::wstring> ListItems(HWND list);
int ListSelection(HWND list);
bool IsChecked(HWND checkBox);

struct MessageBoxSeen {
    HWND window;
    std::wstring caption;
    std::wstring text;
};

class Program {
  public:
    // How long a start may take before the test calls it failed: a loaded machine can hold a
    // new Wine process back for seconds, and only the program's answer is under test.
    static constexpr DWORD kStartTime = 30000;

    // Starts the program and, unless told otherwise, waits for its settings dialog. `file` is
    // the program beside the test, TessevoSettings.exe or a build of it for a test.
    explicit Program(bool waitForDialog = true, const wchar_t* file = L"TessevoSettings.exe");
    HWND WaitForDialog();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD ProcessId() const { return process_.dwProcessId; }
    HWND Dialog() const { return dialog_; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }

    // The program's visible top-level window with this caption, once it appears.
    HWND WaitForWindow(const std::wstring& caption, DWORD milliseconds = 5000) const;
    // The program's message box, once one appears.
    std::optional<MessageBoxSeen> WaitForMessageBox(DWORD milliseconds = 5000) const;
    // Every top-level window of the program, visible or not, in the system's z-order.
    std::vector<HWND> TopLevelWindows() const;
    // The hidden application window that holds the title, found without the dialog.
    HWND ApplicationWindow() const;
    // Brings a window of the program to the front so that it takes the keys.
    void Activate(HWND window) const;
    // The control that has the keyboard focus in the program.
    HWND Focus() const;

    // Runs the action while the program's thread is stopped: what the action posts is all
    // queued before the program takes any of it, in the order posted.
    void WhileStopped(const std::function<void()>& action) const;

    bool Running() const;
    // For a failure message: whether the program runs or how it ended, whether its thread
    // answers, and the captions of its visible windows.
    std::string State() const;
    // The exit code, once the program has ended; nothing if it did not end in time.
    std::optional<DWORD> WaitForExit(DWORD milliseconds = 10000) const;

  private:
    PROCESS_INFORMATION process_{};
    HWND dialog_ = nullptr;
};
