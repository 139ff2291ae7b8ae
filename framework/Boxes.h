#pragma once
// The message boxes of the program: a failure, a notice that values stay as stored, a question.
// A box never grows taller than the screen it comes up on: the lines of details are cut to
// what fits and counted, and then the explanations that say more than what happens and what
// to do.

#include <windows.h>

#include <string>

#include "base/BoxText.h"

enum class BoxKind {
    Error,     // something failed: OK, the error icon
    Warning,   // nothing failed, but something is not as the user may think: OK, the warning icon
    Question,  // whether to go on: Yes and No, the warning icon
};

// The text as a box owned by `owner` shows it, fitted to the work area of the owner's monitor:
// the lead, the rest and the closing always; lines and explanations left out from the end,
// and what is left out said in a line of its own.
std::wstring FittedText(const BoxText& text, HWND owner);
