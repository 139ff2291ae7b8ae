#pragma once
// What a load tells the user, once the dialog is filled: what it means for the settings and
// what to do, then the details. News for the user, not a failure: the load went on (or stopped
// where it says), and the dialog shows what it found.

#include "base/BoxText.h"

struct LoadReport {
    // A failure (the settings cannot be saved), or a notice (values stay as stored).
    bool failure = false;
    // What it says; a line of details for each value the dialog shows otherwise than stored,
    // in the dialog's order.
    BoxText text = {};
};
