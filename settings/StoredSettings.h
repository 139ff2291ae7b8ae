#pragma once
// The two settings as the companion reads them, and the rules that read and write them
// through the INI-style view. No window here: the settings dialog hands its controls' state
// in and out.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/RegIniFile.h"
#include "settings/RegistryError.h"

struct StoredSettings {
    bool notAsk = true;              // close without confirmation
    std::vector<std::string> names;  // the exclusion list, in order
};

// The values a load could not read. Each is shown by a stand-in (the flag cleared, which is
// the side where the companion asks first; an entry as an empty name) and stays in the
// registry as it is until the user changes that setting.
struct UnreadValues {
    bool notAsk = false;
    bool count = false;
    std::size_t loadedCount = 0;       // the length of the list as loaded
    std::vector<std::size_t> entries;  // indices, ascending
};

// The errors of the values that could not be read, or of a settings key that could be
// neither opened nor created, said in one box once the dialog is filled.
class ReadErrors {
  public:
    void Add(const ERegistryException& error);
    void KeyUnavailable(const std::string& keyPath, LSTATUS status);
    bool Any() const { return count_ > 0 || keyStatus_ != ERROR_SUCCESS; }
    // One error that says what happens to the settings, then a line for each value, at most
    // ten and then how many more.
    void ThrowIfAny() const;

  private:
    static constexpr std::size_t kShown = 10;  // a box, not a report
    std::vector<std::string> messages_;
    std::size_t count_ = 0;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
};

struct LoadedSettings {
    StoredSettings settings;
    UnreadValues unread;
    ReadErrors errors;
    // False when the settings key could be neither opened nor created: the settings are the
    // defaults, and there is nowhere to save them.
    bool keyOpened = true;
};

// Reads the flag, the count and the entries. A value that cannot be read takes its stand-in
// and is listed in the unread values and the errors. An unreadable count is replaced by the
// run of entries "0", "1", ... that are stored. A count up to 65,536 is believed as stored,
// each missing entry loading as an empty name. Beyond that a stray count or a stray far entry
// must not flood the registry: the list ends at the last stored entry before more than 65,536
// are missing. Anything else, such as out of memory or a section the registry cannot list,
// ends the load with that error.
LoadedSettings ReadSettings(RegIniFile& ini);

// The settings as the user leaves them, with what the user changed of what was loaded.
struct EditedSettings {
    bool notAsk = true;
    bool notAskChanged = false;  // set apart from what the dialog showed, and kept with OK
    std::span<const std::string> names;
    // Every entry below this index stands where the load put it.
    std::size_t namesAsLoadedBelow = SIZE_MAX;
};

// In the order the companion relies on: the flag, the entries by ascending index, and the
// count last, so that a save stopped part-way leaves the previous count describing them.
// A value the load could not read is left as it is stored, unless the user changed it: the
// flag when set apart from what was shown, an entry once edits before it moved or removed it,
// the count once the list's length changed. A failure is said with how far the save got.
void WriteSettings(RegIniFile& ini, const EditedSettings& edited, const UnreadValues& unread = {});
