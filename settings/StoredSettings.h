#pragma once
// The two settings as the companion reads them, and the rules that read and write them
// through the INI-style view. No window here: the settings dialog hands its controls' state
// in and out.

#include <windows.h>

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/RegIniFile.h"
#include "settings/RegistryError.h"
#include "settings/SettingsMessages.h"

// What the save must know of the load: whether anything may be written, the settings as the
// dialog shows them, and the values that could not be read, which stay as stored unless the
// user changes that setting.
struct AsLoaded {
    // The settings key and its two sections can be written, and the load went to its end.
    bool writable = true;
    // Close without confirmation; none when it could not be read: the dialog then shows it
    // neither ticked nor cleared.
    std::optional<bool> notAsk = true;
    std::size_t count = 0;     // the length of the list
    bool countUnread = false;  // the stored count stays as it is while the length does
    // The flag and the count as they are stored, when they could not be read: written again
    // as they were while the user leaves them be, so that settings another program deleted
    // meanwhile come back whole. None when even their bytes could not be fetched.
    std::optional<StoredBytes> notAskAsStored = std::nullopt;
    std::optional<StoredBytes> countAsStored = std::nullopt;
    // The entries that could not be read, each shown as an empty name, by their index in the
    // list. Each keeps its stored type and bytes, written again wherever its row goes; one
    // whose bytes could not be fetched either stays bound to its index.
    std::map<std::size_t, std::optional<StoredBytes>> standIns = {};
};

// The errors of the values that could not be read, and of a settings key that cannot be
// written, said in one box once the dialog is filled.
class ReadErrors {
  public:
    // A value that could not be read, and the setting it belongs to.
    void Add(Setting setting, std::size_t index, const ERegistryException& error);
    // The settings key, or a section of it (its path), cannot be written; the settings key
    // may still be readable.
    void KeyNotWritable(const std::string& keyPath, LSTATUS status, bool readable);
    // The load could not go to its end for this error: nothing is saved.
    void LoadStopped(std::exception_ptr error);
    // One error that says what happens to the settings, then the details: the key and the
    // system's reason, and a line for each value, at most ten and then how many more.
    void ThrowIfAny() const;

  private:
    static constexpr std::size_t kShown = 10;  // a box, not a report
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
    UnreadKinds kinds_;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    bool keyReadable_ = true;
    std::exception_ptr stopped_;
};

struct LoadedSettings {
    std::vector<std::string> names;  // the exclusion list, in order
    AsLoaded asLoaded;
    ReadErrors errors;
};

// Reads the flag, the count and the entries; from a key that can only be read, too. A value
// that cannot be read takes its stand-in and is listed in the errors. An unreadable count is
// replaced by the run of entries "0", "1", ... that are stored. A count up to 65,536 is
// believed as stored, each missing entry loading as an empty name. Beyond that a stray count
// or a stray far entry must not flood the registry: the list ends at the last stored entry
// before more than 65,536 are missing. Anything else, such as out of memory or a section that
// cannot be read at all, stops the load: what was read by then is kept, the error goes with
// the errors, and nothing may be written.
LoadedSettings ReadSettings(RegIniFile& ini);

// The settings as the user leaves them.
struct EditedSettings {
    std::optional<bool> notAsk = std::nullopt;  // none: left neither ticked nor cleared
    std::span<const std::string> names = {};
    // For each row, its index in the list as loaded. An index at or past the loaded length,
    // or a row beyond this span, is a name the user added.
    std::span<const std::size_t> loadedAt = {};
};

// Whether saving the edits would change the settings as loaded: the flag set otherwise, or
// the list's rows other than the loaded ones in their places.
bool ChangesAnything(const EditedSettings& edited, const AsLoaded& asLoaded);

// For a load after which nothing may be written: says, when the user changed anything, that
// the changes were not saved.
void ThrowIfChangesUnsaved(const EditedSettings& edited, const AsLoaded& asLoaded);

// In the order the companion relies on: the flag, the entries by ascending index, and the
// count last, so that a save stopped part-way leaves the previous count describing them.
// A value the load could not read is left as it is stored unless the user changed it: the
// flag left neither ticked nor cleared, an unreadable entry in its own place (moved, it is
// written again with its type and bytes), the count while the list's length is the same. A
// failure is said with how far the save got.
void WriteSettings(RegIniFile& ini, const EditedSettings& edited, const AsLoaded& asLoaded = {});
