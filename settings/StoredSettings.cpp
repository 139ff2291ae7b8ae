#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "settings/IntText.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"

namespace {

// The value's reading, or the stand-in with the error noted when it cannot be read. A
// section that cannot be read at all ends the load.
template <typename T, typename Read>
T ReadOr(T standIn, ReadErrors& errors, bool& unread, Read read) {
    try {
        return read();
    } catch (const ESectionReadFailed&) {
        throw;
    } catch (const ERegistryException& error) {
        errors.Add(error);
        unread = true;
        return standIn;
    }
}

// How far a count beyond trust, or an unreadable one, is believed: entries are looked for
// below `limit`, and up to `missingAllowed` missing ones load as empty names between stored
// ones; the list ends at the last stored entry.
struct CountRule {
    std::int64_t limit;
    std::int64_t missingAllowed;
};

// The index an entry's ident stands for: plain decimal digits without leading zeros.
std::optional<std::int32_t> EntryIndexOf(std::string_view ident) {
    if (ident.empty() || (ident.size() > 1 && ident.front() == '0')) return std::nullopt;
    if (!std::all_of(ident.begin(), ident.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return ParseIntText(ident);  // nothing beyond the 32-bit range
}

// The stored entry indices in [from, limit), ascending, from one listing of the section.
std::vector<std::int64_t> StoredIndices(RegIniFile& ini, std::int64_t from, std::int64_t limit) {
    std::vector<std::int64_t> indices;
    for (const std::string& ident : ini.ReadIdents(kWinCaptionSection))
        if (const auto index = EntryIndexOf(ident); index && *index >= from && *index < limit)
            indices.push_back(*index);
    std::sort(indices.begin(), indices.end());
    // Names that differ in the registry can list alike: under code page 932 "¹²3" lists as
    // "123".
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Nothing when the entry is missing; an empty name, with the error and the index noted, when
// it is stored but cannot be read. The index is the entry's place in the list too: the list
// is filled up to each stored entry.
std::optional<std::string> ReadEntry(RegIniFile& ini, std::int64_t index, LoadedSettings& loaded) {
    bool unread = false;
    std::optional<std::string> name =
        ReadOr(std::optional<std::string>(std::string()), loaded.errors, unread, [&] {
            return ini.TryReadString(kWinCaptionSection,
                                     IntToText(static_cast<std::int32_t>(index)));
        });
    if (unread) loaded.unread.entries.push_back(static_cast<std::size_t>(index));
    return name;
}

// A count up to 65,536 is believed as stored: every index below it is asked for, so that an
// entry is loaded when it is there at its turn, and the missing ones load as empty names.
std::vector<std::string> ReadEveryEntry(RegIniFile& ini, std::int32_t count,
                                        LoadedSettings& loaded) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index)
        names.push_back(ReadEntry(ini, index, loaded).value_or(std::string()));
    return names;
}

// The entries in index order, up to the rule's end. Each index is asked for in turn, which
// for a list stored whole is the least work there is. Once the missing ones asked for
// outnumber the values not yet met, listing the section is cheaper: it is listed once and
// only stored indices are read. Nothing is reserved by the count: the list grows with what
// is actually found.
std::vector<std::string> ReadStoredEntries(RegIniFile& ini, const CountRule& rule,
                                           LoadedSettings& loaded) {
    std::vector<std::string> names;
    std::int64_t missing = 0;      // below the current index
    std::size_t missingSince = 0;  // since the last stored entry: empty names if one follows
    std::int64_t askedInVain = 0;
    std::uint32_t unmet = ini.ValueCount(kWinCaptionSection);  // no entry lies beyond them
    std::optional<std::vector<std::int64_t>> listed;
    std::size_t nextListed = 0;

    for (std::int64_t index = 0; index < rule.limit && unmet > 0; ++index) {
        if (!listed && askedInVain > unmet) listed = StoredIndices(ini, index, rule.limit);
        if (listed) {
            const std::int64_t next =
                nextListed < listed->size() ? (*listed)[nextListed++] : rule.limit;
            if (missing + (next - index) > rule.missingAllowed || next == rule.limit) break;
            missing += next - index;
            missingSince += static_cast<std::size_t>(next - index);
            index = next;
        }
        if (std::optional<std::string> name = ReadEntry(ini, index, loaded)) {
            names.resize(names.size() + missingSince);
            missingSince = 0;
            names.push_back(std::move(*name));
            --unmet;
        } else {
            ++askedInVain;
            ++missingSince;
            if (++missing > rule.missingAllowed) break;
        }
    }
    return names;
}

std::vector<std::string> ReadEntries(RegIniFile& ini, std::optional<std::int32_t> storedCount,
                                     LoadedSettings& loaded) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    if (!storedCount)  // unreadable: the run "0", "1", ... up to the first missing entry
        return ReadStoredEntries(ini, {kNoLimit, 0}, loaded);
    if (*storedCount <= kTrustedCount)
        return ReadEveryEntry(ini, std::max(*storedCount, 0), loaded);
    return ReadStoredEntries(ini, {*storedCount, kTrustedCount}, loaded);
}

// As a box says it: what happens to the settings, then the details.
[[noreturn]] void ThrowSaying(const char* consequence, const ERegistryException& details) {
    try {
        throw details;
    } catch (...) {
        std::throw_with_nested(ERegistryException(consequence));
    }
}

bool StandsAsLoaded(std::size_t index, const EditedSettings& edited, const UnreadValues& unread) {
    return index < edited.namesAsLoadedBelow &&
           std::binary_search(unread.entries.begin(), unread.entries.end(), index);
}

}  // namespace

void ReadErrors::Add(const ERegistryException& error) {
    if (messages_.size() < kShown) messages_.push_back(error.what());
    ++count_;
}

void ReadErrors::KeyUnavailable(const std::string& keyPath, LSTATUS status) {
    keyPath_ = keyPath;
    keyStatus_ = status;
}

void ReadErrors::ThrowIfAny() const {
    if (keyStatus_ != ERROR_SUCCESS)
        ThrowSaying(kSettingsKeyUnavailable,
                    ERegistryException(SettingsKeyNotOpened(keyPath_), keyStatus_));
    if (!count_) return;
    std::string text;
    for (const std::string& message : messages_) text += (text.empty() ? "" : "\r\n") + message;
    if (count_ > messages_.size()) text += "\r\n" + MoreLines(count_ - messages_.size());
    ThrowSaying(kUnreadValuesKept, ERegistryException(text));
}

LoadedSettings ReadSettings(RegIniFile& ini) {
    LoadedSettings loaded;
    if (ini.KeyStatus() != ERROR_SUCCESS) {
        loaded.keyOpened = false;
        loaded.errors.KeyUnavailable(ini.KeyPath(), ini.KeyStatus());
        return loaded;
    }
    ReadErrors& errors = loaded.errors;
    UnreadValues& unread = loaded.unread;
    loaded.settings.notAsk = ReadOr(false, errors, unread.notAsk,
                                    [&] { return ini.ReadBool(kMainSection, kNotAskIdent, true); });
    const std::optional<std::int32_t> count = ReadOr(
        std::optional<std::int32_t>(), errors, unread.count,
        [&] { return std::optional<std::int32_t>(ini.ReadInteger(kMainSection, kCountIdent, 0)); });
    loaded.settings.names = ReadEntries(ini, count, loaded);
    unread.loadedCount = loaded.settings.names.size();
    return loaded;
}

void WriteSettings(RegIniFile& ini, const EditedSettings& edited, const UnreadValues& unread) {
    SaveProgress progress;
    try {
        if (!unread.notAsk || edited.notAskChanged) {
            ini.WriteBool(kMainSection, kNotAskIdent, edited.notAsk);
            progress.flagWritten = progress.anyWritten = true;
        }
        for (std::size_t i = 0; i < edited.names.size(); progress.entriesReached = ++i) {
            if (StandsAsLoaded(i, edited, unread)) continue;
            ini.WriteString(kWinCaptionSection, IntToText(static_cast<std::int32_t>(i)),
                            edited.names[i]);
            progress.anyWritten = true;
        }
        if (!unread.count || edited.names.size() != unread.loadedCount)
            ini.WriteInteger(kMainSection, kCountIdent,
                             static_cast<std::int32_t>(edited.names.size()));
    } catch (...) {
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
