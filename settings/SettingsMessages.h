#pragma once
// What the boxes about the settings say: first what happens to the settings, in the words of
// the dialog, then the details, a paragraph each. Each sentence is written whole, once, in
// SettingsMessages.cpp. Code page 932, like every message of the settings store.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings as the dialog names them, before the registry's message on a line of details:
// 「確認無しで閉じる」, the list's number of names, the list's n-th name (from 1).
enum class Setting { NotAsk, Count, Entry };
std::string DetailLine(Setting setting, std::size_t index, const std::string& message);
// The same for a section none of whose values could be read, named by what it holds.
std::string SectionDetailLine(const std::string& section, const std::string& message);
// The sentence that stands for the lines not shown.
std::string MoreLines(std::size_t count);
// The line of details for the list's n-th name (from 1) that Tessevo reads otherwise than
// stored: the name as stored and as Tessevo reads it, each cut to what a line can show. And
// the sentence that stands for those lines not shown.
std::wstring ReadDifferentlyLine(std::size_t index, std::wstring_view stored,
                                 std::wstring_view reads);
std::wstring MoreReadDifferently(std::size_t count);

// The kinds of value the dialog shows otherwise than stored: each is shown in its own way.
struct UnreadKinds {
    bool count = false;     // unreadable: the list is the run of stored entries from the first
    bool countCut = false;  // beyond trust: the list ends at the last stored entry in reach
    bool entries = false;   // each shown as an empty name
    bool notAsk = false;    // shown neither ticked nor cleared
    // Names with characters the ANSI code page has no place for: shown as Tessevo reads them.
    bool readDifferently = false;
};

// The paragraphs of the start-up boxes, what happens to the settings first.
// Some values were not taken as stored: they stay so unless changed; how each kind is shown.
std::vector<std::string> UnreadValuesKept(const UnreadKinds& unread);
// The settings key may be read but not written: the settings are shown as stored (the
// unreadable ones as a paragraph each says), nothing the user changes can be saved, and what
// to do.
std::vector<std::string> ShownButNotSaved(const UnreadKinds& unread);
// The settings key can be neither read nor written: the defaults are shown, nothing is saved.
std::vector<std::string> SettingsKeyUnreachable();
// The key that cannot be written, or opened, on a line of its own below what failed.
std::string KeyNotWritable(const std::string& keyPath);
std::string KeyNotOpened(const std::string& keyPath);
// The load stopped before its end: nothing is saved at the exit.
extern const char kLoadFailed[];

// At the exit, where nothing can be saved, when the user changed something: why, again.
enum class NotSavedBecause { KeyNotWritable, KeyUnreachable, LoadStopped };
std::string ChangesNotSaved(NotSavedBecause reason);

// How far a save got before it failed, which the box says: the writes come in a fixed order
// (the flag, the entries by index, the count last), so what stands in the registry now is
// known, and so is what the companion reads from it.
struct SaveProgress {
    bool flagWritten = false;
    std::size_t entriesReached = 0;  // every entry below this index is as the list has it
    bool anyWritten = false;
    std::size_t rows = 0;  // in the list saved
    // The number of names stored before, which the companion still reads; none when it
    // could not be read.
    std::optional<std::int32_t> oldCount = std::nullopt;
    bool oldCountBeyondNames = false;  // far more than were stored: the rest read as empty
    // Another program deleted a key of the settings as they were written: what stands is
    // not known.
    bool keyDeleted = false;
};
std::string SaveFailed(const SaveProgress& progress);
