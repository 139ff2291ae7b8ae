#pragma once
// What the boxes about the settings say: first what happens to the settings, then the details.
// Code page 932, like every message of the settings store.

#include <cstddef>
#include <string>

// Some values could not be read; each stays as stored unless the user changes that setting.
inline constexpr char kUnreadValuesKept[] =
    "一部の設定を読み込めませんでした。読み込めなかった設定は、変更しない限りそのまま残ります。";
// The line that stands for the lines not shown.
std::string MoreLines(std::size_t count);

// The settings key can be neither opened nor created: the dialog shows the defaults and
// nothing is saved. The details name the key and the system's reason.
inline constexpr char kSettingsKeyUnavailable[] =
    "設定を読み込むことも保存することもできません。既定の設定を表示しますが、変更は保存されません"
    "。";
std::string SettingsKeyNotOpened(const std::string& keyPath);

// How far a save got before it failed, which the box says: the writes come in a fixed order
// (the flag, the entries by index, the count last), so what stands in the registry now is
// known.
struct SaveProgress {
    bool flagWritten = false;
    std::size_t entriesReached = 0;  // every entry below this index is as the list has it
    bool anyWritten = false;
};
std::string SaveFailed(const SaveProgress& progress);
