#pragma once
// The message boxes of the program: a failure, a notice that values stay as stored, a question.
// A box never grows taller than the screen it comes up on: the lines of details are cut to
// what fits and counted, and then the explanations that say more than what happens and what
// to do.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

enum class BoxKind {
    Error,     // something failed: OK, the error icon
    Warning,   // nothing failed, but something is not as the user may think: OK, the warning icon
    Question,  // whether to go on: Yes and No, the warning icon
};

// A box's text in its parts, in the order shown, a blank line between parts. The lead (what
// happens), the rest (what to do, and on what) and the closing are always shown; lines of
// details are left out first, from the end, then explanations, from the end.
struct BoxText {
    std::wstring lead;
    std::vector<std::wstring> explanations = {};
    std::vector<std::wstring> rest = {};
    std::vector<std::wstring> lines = {};  // a line each, together in one paragraph
    std::size_t linesLeftOut = 0;          // more lines that were not even given, to be counted too
    std::vector<std::wstring> closing = {};
};

// The text as a box owned by `owner` shows it, fitted to the work area of the owner's monitor;
// what is left out is said in a line of its own.
std::wstring FittedText(const BoxText& text, HWND owner);
