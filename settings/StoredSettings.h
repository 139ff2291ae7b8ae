#pragma once
// The two settings as the companion reads them, and the rules that read and write them
// through the INI-style view. No window here: the settings dialog hands its controls' state
// in and out.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "settings/RegIniFile.h"
#include "settings/RegistryError.h"

struct StoredSettings {
    bool notAsk = true;              // close without confirmation
    std::vector<std::string> names;  // the exclusion list, in order
};

// The values a load could not read. Each took its default and the load went on, so that the
// save at exit writes back everything that could be read.
class ReadErrors {
  public:
    void Add(const ERegistryException& error);
    bool Any() const { return count_ > 0; }
    // One error whose message has a line for each value, at most ten and then "...".
    void ThrowIfAny() const;

  private:
    static constexpr std::size_t kShown = 10;  // a box, not a report
    std::vector<std::string> messages_;
    std::size_t count_ = 0;
};

struct LoadedSettings {
    StoredSettings settings;
    ReadErrors errors;
};

// Reads the flag, the count and the entries. A value that cannot be read takes its default
// and is listed in the errors. An unreadable count is replaced by the run of entries "0",
// "1", ... that are stored. A count up to 65,536 is believed as stored, each missing entry
// loading as an empty name. Beyond that a stray count or a stray far entry must not flood
// the registry: the list ends at the last stored entry before more than 65,536 are missing.
// Anything else, such as out of memory or a section the registry cannot list, ends the load
// with that error.
LoadedSettings ReadSettings(RegIniFile& ini);

// In the order the companion relies on: the flag, the entries by ascending index, and the
// count last, so that a save stopped part-way leaves the previous count describing them.
void WriteSettings(RegIniFile& ini, bool notAsk, std::span<const std::string> names);
