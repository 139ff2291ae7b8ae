#pragma once
// What a load finds that the user is told, gathered as it reads: the key that cannot be
// written, and a line for each value shown otherwise than stored, of the first few hundred
// (more than a box shows).

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsMessages.h"
#include "settings/StoredSettings.h"

class LoadFindings {
  public:
    void UnreadFlag(const FlagSetting& flag, const std::string& message);
    void UnreadCount(const std::string& message);
    void UnreadName(std::size_t index, const std::string& message);
    void ReadDifferently(std::size_t index, const StoredBytes& stored, const std::string& reads);
    // The list cut short below a count far beyond the names stored: the names stored past it,
    // and the index of the first of them.
    void ListCut(std::int64_t storedCount, std::size_t namesBeyond, std::int64_t firstBeyond);
    // The list as loaded: how many names it shows, and how many of them are stored.
    void Listed(const SettingsAsLoaded& settings);
    // The settings key, or a section of it (its path), cannot be written; the settings key
    // may still be readable.
    void NotWritable(const std::string& keyPath, LSTATUS status, bool readable);

    // Why a save may write nothing; none when it may.
    std::optional<NothingSaved> WhyNothingSaved() const;
    // What the start says; none when all is as stored.
    std::optional<LoadReport> Report() const;

  private:
    void Line(std::wstring line);
    std::wstring KeyLine() const;

    static constexpr std::size_t kLinesKept = 200;
    ShownAtStart shown_;
    std::vector<std::wstring> lines_;
    std::vector<std::wstring> flagLines_;  // shown after the list's, as the dialog has them
    std::size_t linesLeftOut_ = 0;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    bool keyReadable_ = true;
};
