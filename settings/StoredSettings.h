#pragma once
// The two settings as the companion reads them, and the rules that read and write them
// through the INI-style view. No window here: the settings dialog shows and edits them.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "settings/LoadReport.h"
#include "settings/RegIniFile.h"
#include "settings/SettingsMessages.h"

// One setting as the load found it: what Tessevo reads of it, where the program can take that
// at its word, and its type and bytes as stored where a save must write them back as they
// were unless the user changes the setting. Neither: not even the bytes could be fetched, and
// the stored value is left where it is.
template <typename T>
struct Stored {
    std::optional<T> value = std::nullopt;
    std::optional<StoredBytes> asStored = std::nullopt;
};

// The settings as loaded, held once from the load to the save: what the list's rows refer to,
// what Cancel shows again, what a change is measured against, and what a save writes back of
// each setting the user did not change.
struct SettingsAsLoaded {
    // Not known where it could not be read: shown neither ticked nor cleared.
    Stored<bool> notAsk{.value = true};
    // The number of names the companion reads; its bytes where the load did not take it at its
    // word (unreadable, or far beyond the names stored and the list cut short).
    Stored<std::int32_t> count{.value = 0};
    // A name that could not be read has no value and shows as an empty name; one that Tessevo
    // reads otherwise than stored has both, shown as Tessevo reads it and kept as stored.
    std::vector<Stored<std::string>> names = {};
    // The places of the names that were not stored at all, which load as empty names.
    std::vector<std::size_t> missing = {};
};

// A name as the list shows it: as Tessevo reads it, or empty where it could not be read.
const std::string& ShownText(const Stored<std::string>& name);

// One row of the list as the user leaves it: a name as loaded, by its place among the names
// as loaded, or a name the user added, by its text.
struct ListRow {
    std::optional<std::size_t> loadedAt = std::nullopt;
    std::string added = {};
};

// The settings as a way out leaves them, which a save writes against the settings as loaded.
struct EditedSettings {
    std::optional<bool> notAsk = std::nullopt;  // none: not known, and so as stored
    std::vector<ListRow> rows = {};
};

// The settings as loaded, unchanged.
EditedSettings Unedited(const SettingsAsLoaded& asLoaded);

// Why a save may write nothing: the load stopped, or the settings key or a section of it
// cannot be written. What the exit says again, should the user change something: why, what to
// set right first, and the details (the key, or the reason of the stop).
struct NothingSaved {
    NotSavedBecause reason;
    Cause cause;
    std::wstring details;
};

// What a load gives back: what it read, what it found, and whether it went to its end.
struct LoadResult {
    SettingsAsLoaded settings = {};  // what was read, up to where the load stopped
    std::optional<NothingSaved> nothingSaved = std::nullopt;  // none: a save may write
    // What the user is told once the dialog is filled: values that could not be read or that
    // Tessevo reads otherwise, a key that cannot be written, a stop.
    std::optional<LoadReport> report = std::nullopt;
    // What ended the load before its end: a section that cannot be read at all, out of memory.
    std::exception_ptr stoppedBy = nullptr;
};

// A load that stopped for `reason`, with the dialog showing what `shown` says: what the start
// says of it, and what the exit says again. The cause is the reason's.
void SayStopped(LoadResult& result, const LoadStop& shown, std::exception_ptr reason);

// Reads the flag, the count and the names; from a key that can only be read, too. Each value is
// read once. A value that cannot be read is shown by a stand-in and named in the report. An
// unreadable count is replaced by the run of entries "0", "1", ... that are stored. A count up
// to 65,536 is believed as stored, each missing entry loading as an empty name. Beyond that a
// stray count or a stray far entry must not flood the registry: the list ends at the last
// stored entry before more than 65,536 are missing.
LoadResult ReadSettings(RegIniFile& ini);

// Whether saving would change the settings as loaded: the flag set otherwise, or the list's
// rows other than the loaded ones in their places.
bool ChangesAnything(const EditedSettings& edited, const SettingsAsLoaded& asLoaded);

// In the order the companion relies on: the flag, the entries by ascending index, and the
// count last, so that a save stopped part-way leaves the previous count describing them.
// Each setting is written as edited where the user gave it a value, else as stored: the flag
// left neither ticked nor cleared, a name kept as stored wherever its row went, and the count
// kept while the list is the one loaded. Nothing past the list is touched. A failure is said
// with how far the save got.
void WriteSettings(RegIniFile& ini, const EditedSettings& edited, const SettingsAsLoaded& asLoaded);
