#pragma once
// The captions of the outermost windows that are open, visible and enabled now, sorted and
// case-insensitively unique, each with the window it was read from.

#include "base/StringList.h"

#include <windows.h>

#include <memory>
#include <string>

class MWindata {
  public:
    MWindata(std::string caption, HWND handle);
    MWindata(const MWindata&) = delete;
    MWindata& operator=(const MWindata&) = delete;

    std::string Caption;
    HWND Handle;
};

using TWinList = TStringList<MWindata>;

extern std::unique_ptr<TWinList> WinList;

void CreateWinList();
void FreeWinList();
void ClearWinList(TWinList& list);
// Refills WinList from the windows open now.
void EnumWin();
// One visited window. The parameter points to the enumeration's std::exception_ptr, which
// takes what a visit raises: an exception must not unwind through user32.
BOOL CALLBACK EnumWinProc(HWND window, LPARAM failure);
// The last window of the parent/owner chain; 0 for 0.
HWND GetTopParent(HWND window);

// Text cut inside a double-byte character ends in a lone lead byte (GetWindowTextA on
// another process's window under Wine): drops it.
void DropLoneLeadByte(std::string& text);
