#pragma once
// A message's text in its parts, as a box shows them in this order, a blank line between
// parts: the lead (what happens), explanations (how each kind of value is shown), the rest
// (what to do, and on what), lines of details together in one paragraph, and the closing
// (a question). The settings layer writes it; the window layer fits it to the screen
// (framework/Boxes.h).

#include <cstddef>
#include <string>
#include <vector>

struct BoxText {
    std::wstring lead;
    std::vector<std::wstring> explanations = {};
    std::vector<std::wstring> rest = {};
    std::vector<std::wstring> lines = {};  // a line each
    std::size_t linesLeftOut = 0;          // more lines that were not even given, to be counted too
    std::vector<std::wstring> closing = {};
};
