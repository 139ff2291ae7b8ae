#pragma once
// The two settings as the companion reads them, and the rules that read and write them
// through the INI-style view. No window here: the settings dialog shows and edits them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/LoadReport.h"
#include "settings/RegIniFile.h"
#include "settings/SettingsMessages.h"

// One setting as the load found it: its value when the load could take it, else its type and
// bytes as stored, which a save writes again as they were unless the user gives it a value.
// Neither: not even the bytes could be fetched, and the stored value is left where it is.
template <typename T>
struct Stored {
    std::optional<T> value = std::nullopt;
    std::optional<StoredBytes> asStored = std::nullopt;
};

// One name of the exclusion list: an entry that could not be read is shown as an empty name
// and keeps its stored bytes wherever its row goes.
struct ListRow {
    Stored<std::string> name = {};
    std::optional<std::size_t> loadedAt = std::nullopt;  // none: a name the user added

    // As the list shows it.
    const std::string& Text() const;
};

ListRow AddedRow(std::string name);

// The stored number of names, and how many names the load gave the list.
struct ListLength {
    // Its value, when it could be read: the number of names the companion reads. Its bytes
    // as stored where the load did not take it at its word, unreadable or beyond trust and
    // cut short: then it stays as stored while the list has as many rows as were loaded.
    Stored<std::int32_t> stored{.value = 0};
    std::size_t loadedRows = 0;
};

// What the dialog shows and edits, and what a save writes.
struct Settings {
    Stored<bool> notAsk{.value = true};  // close without confirmation; set when nothing is stored
    ListLength length = {};
    std::vector<ListRow> rows = {};
};

// What a load finds beside the settings.
struct LoadFindings {
    // Why a save may write nothing (the settings key or a section of it cannot be written);
    // none when it may.
    std::optional<NotSavedBecause> nothingSaved = std::nullopt;
    // What the user is told once the dialog is filled: values that could not be read, a key
    // that cannot be written.
    std::optional<LoadReport> report = std::nullopt;
};

// Reads the flag, the count and the entries into `settings`; from a key that can only be
// read, too. A value that cannot be read is shown by a stand-in and named in the report. An
// unreadable count is replaced by the run of entries "0", "1", ... that are stored. A count up
// to 65,536 is believed as stored, each missing entry loading as an empty name. Beyond that a
// stray count or a stray far entry must not flood the registry: the list ends at the last
// stored entry before more than 65,536 are missing. Anything else, such as out of memory or a
// section that cannot be read at all, stops the load: it throws, and what was read by then
// stays in `settings`.
LoadFindings ReadSettings(RegIniFile& ini, Settings& settings);

// Whether saving would change the settings as loaded: the flag set otherwise, or the list's
// rows other than the loaded ones in their places.
bool ChangesAnything(const Settings& edited, const Settings& asLoaded);

// In the order the companion relies on: the flag, the entries by ascending index, and the
// count last, so that a save stopped part-way leaves the previous count describing them.
// Each setting writes its value where it has one, else its stored bytes: the flag left
// neither ticked nor cleared, an unreadable entry wherever its row went, and the count kept
// while the list has its loaded length. Nothing past the list is touched. A failure is said
// with how far the save got.
void WriteSettings(RegIniFile& ini, const Settings& edited);
