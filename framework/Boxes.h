#pragma once
// The message boxes of the program: a failure, a notice that values stay as stored, a question.
// A box never grows taller than the screen it comes up on: the lines of details at its end are
// cut to what fits and counted.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

enum class BoxKind {
    Error,     // something failed: OK, the error icon
    Warning,   // nothing failed, but something is not as the user may think: OK, the warning icon
    Question,  // whether to go on: Yes and No, the warning icon
};

// A box's text in its parts: paragraphs, the first of which says what happens and is always
// shown, then lines of details, a line each.
struct BoxText {
    std::vector<std::wstring> paragraphs;
    std::vector<std::wstring> lines = {};
    std::size_t linesLeftOut = 0;  // more lines that were not even given, to be counted too
};

// The text as a box owned by `owner` shows it: paragraphs after a blank line each, then the
// lines. Where the box would be taller than the work area of the owner's monitor, lines are
// left out from the end, and said how many in a line of their own; where that is not enough,
// paragraphs after the first are left out too.
std::wstring FittedText(const BoxText& text, HWND owner);

// The sentence that counts the lines left out.
std::wstring LinesLeftOut(std::size_t count);
