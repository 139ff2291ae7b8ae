#pragma once
// What the boxes about the settings say: first what happens to the settings, in the words of
// the dialog, then the details. Code page 932, like every message of the settings store.

#include <cstddef>
#include <string>

// The settings as the dialog names them, before the details of a value that could not be
// read: 「確認無しで閉じる」, the list's number of names, the list's n-th name (from 1).
enum class Setting { NotAsk, Count, Entry };
std::string SettingLabel(Setting setting, std::size_t index = 0);
// What a section holds, for a section that could not be read at all.
std::string SectionLabel(const std::string& section);
// A line of details: the setting's name, then the registry's message.
std::string Labelled(const std::string& label, const std::string& message);

// Which kinds of value could not be read: each is shown in its own way.
struct UnreadKinds {
    bool notAsk = false;
    bool count = false;
    bool entries = false;
    bool Any() const { return notAsk || count || entries; }
};

// Some values could not be read: how each is shown, and that it stays as stored unless the
// user changes that setting.
std::string UnreadValuesKept(const UnreadKinds& unread);
// The settings key may be read but not written: the settings are shown as stored (the
// unreadable ones as they are shown), and nothing the user changes can be saved.
std::string ShownButNotSaved(const UnreadKinds& unread);
std::string SettingsKeyNotWritable(const std::string& keyPath);
// The settings key can be neither read nor written: the defaults are shown, and nothing is
// saved.
extern const char kSettingsKeyUnreachable[];
std::string SettingsKeyNotOpened(const std::string& keyPath);
// The load stopped before its end: nothing is saved at the exit.
extern const char kLoadFailed[];
// At the exit, where nothing can be saved, when the user changed something.
extern const char kChangesNotSaved[];

// The line that stands for the lines not shown.
std::string MoreLines(std::size_t count);

// How far a save got before it failed, which the box says: the writes come in a fixed order
// (the flag, the entries by index, the count last), so what stands in the registry now is
// known.
struct SaveProgress {
    bool flagWritten = false;
    std::size_t entriesReached = 0;  // every entry below this index is as the list has it
    bool anyWritten = false;
};
std::string SaveFailed(const SaveProgress& progress);
