#pragma once
// What a load tells the user, once the dialog is filled: what it means for the settings and
// what to do, then the details. News for the user, not a failure: the load went on (or stopped
// where it says), and the dialog shows what it found.

#include <cstddef>
#include <string>
#include <vector>

struct LoadReport {
    // A failure (the settings cannot be saved), or a notice (values stay as stored).
    bool failure = false;
    std::wstring lead;                            // what happens to the settings
    std::vector<std::wstring> explanations = {};  // how each kind of value is shown
    // What to do, and the key or the reason it is about, with the system's words.
    std::vector<std::wstring> rest = {};
    // A line for each value the dialog shows otherwise than stored, in the order of the list.
    std::vector<std::wstring> lines = {};
    std::size_t linesLeftOut = 0;  // more such values than lines kept
};
