#pragma once
// What a load tells the user, once the dialog is filled: what it means for the settings, then
// the details. News for the user, not a failure: the load went on, and the dialog shows what
// it found.

#include <string>
#include <vector>

struct LoadReport {
    // A paragraph of details; where the system gave a code, its own words and the code follow.
    struct Details {
        std::wstring text;
        long systemCode = 0;
    };
    std::wstring consequence;
    std::vector<Details> details;

    // As a box shows it: the consequence first, each paragraph after a blank line.
    std::wstring Text() const;
};
