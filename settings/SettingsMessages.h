#pragma once
// What the boxes about the settings say: first what happens to the settings, in the words of
// the dialog, then what to do, then the details. Each sentence is written whole, once, in
// SettingsMessages.cpp; a flag is named by the label it is declared with (SettingsLayout.h).
// Code page 932, like every message of the settings store, but for names as stored and the
// boxes' texts, which come in UTF-16 as a box shows them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/BoxText.h"
#include "settings/RegistryError.h"
#include "settings/SettingsLayout.h"

// Lines of details. A line names what it is about, then the registry's message: on the same
// line where both fit on one, else the message on a line of its own, so that no value name or
// word of the message is broken.
extern const char kCountLabel[];            // the stored number of names
std::string EntryLabel(std::size_t index);  // the list's n-th name (from 1)
std::string DetailLine(std::string_view label, std::string_view message);
// What a line of a box holds at any scale, in code page 932 bytes.
inline constexpr std::size_t kDetailLineBytes = 44;
// A key that could not be read at all: its path below HKCU on a line of its own.
std::string KeyReadFailed(std::string_view keyPath);
// A key a write failed on: its path on a line of its own, then the registry's message.
std::string KeyWriteFailed(std::string_view keyPath, std::string_view message);
// The key that cannot be written, or opened at all, at the start and at the exit.
std::string KeyNotWritable(std::string_view keyPath);
std::string KeyNotOpened(std::string_view keyPath);
// A name that Tessevo reads otherwise than stored: its place, the name as stored and as
// Tessevo reads it, each cut to what a line can show.
std::wstring ReadDifferentlyLine(std::size_t index, std::wstring_view stored,
                                 std::wstring_view reads);

// What the dialog shows otherwise than stored, each kind in a paragraph of its own.
enum class ShownOtherwise {
    CountRebuilt,    // the count unreadable: the list is the run of stored names from the first
    ListCut,         // the count far beyond the names stored: the list ends where they thin out
    EmptyNames,      // names that could not be read, shown as empty lines
    AsTessevoReads,  // names with characters the code page lacks, shown as Tessevo reads them
    FlagsNeither,    // flags that could not be read, shown neither ticked nor cleared
};

// What the start tells of the values shown otherwise than stored.
struct ShownAtStart {
    std::set<ShownOtherwise> kinds;
    std::vector<const FlagSetting*> flagsNeither = {};
    std::size_t listed = 0;       // names in the list
    std::size_t namesStored = 0;  // of them, those stored (the others load as empty names)
    // A list cut short: the stored count, and the names stored past the list, the first by its
    // index.
    std::int64_t storedCount = 0;
    std::size_t namesBeyond = 0;
    std::int64_t firstBeyond = 0;
};

// The start-up boxes. Some values are shown otherwise than stored: they stay so unless
// changed, and how each kind is shown.
BoxText ValuesShownOtherwise(const ShownAtStart& shown);
// The settings key may be read but not written: the settings are shown as stored (the others
// as an explanation each says), nothing the user changes can be saved, and what to do first.
// The key's line follows.
BoxText ShownButNotSaved(const ShownAtStart& shown, Cause cause);
// The settings key can be neither read nor written: the defaults are shown, nothing is saved,
// and what to do first. The key's line follows.
BoxText SettingsKeyUnreachable(Cause cause);

// A load that stopped before its end: what the dialog shows of what it read, that nothing is
// saved, and what to set right first. The reason follows.
struct LoadStop {
    Cause cause = Cause::Other;
    std::vector<const FlagSetting*> flagsUnread = {};
    bool namesUnread = false;  // it stopped before the first name
    std::size_t namesShown = 0;
};
BoxText LoadStopped(const LoadStop& stop);

// At the exit, where nothing can be saved, when the user changed something: why, and what to
// set right first. The key's line, or the reason of the stop, follows.
enum class NotSavedBecause { KeyNotWritable, KeyUnreachable, LoadStopped };
BoxText ChangesNotSaved(NotSavedBecause reason, Cause cause);

// How far a save got before it failed, which the box says: the writes come in a fixed order
// (the flags, the entries by index, the count last), so what stands in the registry now is
// known, and so is what the companion reads from it.
struct SaveProgress {
    std::vector<const FlagSetting*> flagsWritten = {};  // changed by the user, and written
    std::size_t entriesReached = 0;  // every entry below this index is as the list has it
    bool changeWritten = false;      // anything written that differs from what was stored
    std::size_t rows = 0;            // in the list saved
    // The number of names stored before, which the companion still reads; none when it
    // could not be read.
    std::optional<std::int32_t> oldCount = std::nullopt;
    bool oldCountBeyondNames = false;  // far more than were stored: the rest read as empty
    // Of the entries from entriesReached up to the old count, how many were not stored.
    std::size_t oldNamesMissing = 0;
    // Whether the user changed anything, and the changes that did not get into the registry,
    // in the dialog's words ("the name added 'x'", "the deletion").
    bool changed = true;
    std::vector<std::string> changesLost = {};
    // Every change the user made got into the registry: what failed only wrote again what
    // was stored.
    bool allChangesWritten = false;
    Cause cause = Cause::Other;  // another program deleting the key: what stands is not known
};
std::string SaveFailed(const SaveProgress& progress);
// A change as the partial save's box names it.
std::string FlagChange(const FlagSetting& flag);
std::string NamesAdded(const std::vector<std::string>& names);
extern const char kNamesDeleted[];

// The picker's question before it adds a typed name that Tessevo would read otherwise: what
// would be saved, a line for each character read otherwise, and the question as the closing.
std::optional<BoxText> TypedNameReadDifferently(std::wstring_view typed);
