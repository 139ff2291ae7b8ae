#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "settings/IntText.h"
#include "settings/SettingsLayout.h"

namespace {

// The value's reading, or the stand-in with the error noted when it cannot be read. A
// section that cannot be read at all ends the load.
template <typename T, typename Read>
T ReadOr(T standIn, Setting setting, ReadErrors& errors, Read read) {
    try {
        return read();
    } catch (const ESectionReadFailed&) {
        throw;
    } catch (const ERegistryException& error) {
        errors.Add(setting, 0, error);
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

// An unreadable value's type and bytes, kept to be written again as they were; none when
// they cannot be fetched either.
std::optional<StoredBytes> StoredBytesOf(RegIniFile& ini, const std::string& section,
                                         const std::string& ident) {
    try {
        return ini.ReadStoredBytes(section, ident);
    } catch (const ESectionReadFailed&) {
        throw;
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

// Nothing when the entry is missing; an empty name, with the error and the stand-in noted,
// when it is stored but cannot be read. The index is the entry's place in the list too: the
// list is filled up to each stored entry.
std::optional<std::string> ReadEntry(RegIniFile& ini, std::int64_t index, LoadedSettings& loaded) {
    const std::string ident = IntToText(static_cast<std::int32_t>(index));
    try {
        return ini.TryReadString(kWinCaptionSection, ident);
    } catch (const ESectionReadFailed&) {
        throw;
    } catch (const ERegistryException& error) {
        const auto place = static_cast<std::size_t>(index);
        loaded.errors.Add(Setting::Entry, place, error);
        loaded.asLoaded.standIns.emplace(place, StoredBytesOf(ini, kWinCaptionSection, ident));
        return std::string();
    }
}

// A count up to 65,536 is believed as stored: every index below it is asked for, so that an
// entry is loaded when it is there at its turn, and the missing ones load as empty names.
void ReadEveryEntry(RegIniFile& ini, std::int32_t count, LoadedSettings& loaded) {
    loaded.names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index)
        loaded.names.push_back(ReadEntry(ini, index, loaded).value_or(std::string()));
}

// The entries in index order, up to the rule's end. Each index is asked for in turn, which
// for a list stored whole is the least work there is. Once the missing ones asked for
// outnumber the values not yet met, listing the section is cheaper: it is listed once and
// only stored indices are read. Nothing is reserved by the count: the list grows with what
// is actually found.
void ReadStoredEntries(RegIniFile& ini, const CountRule& rule, LoadedSettings& loaded) {
    std::vector<std::string>& names = loaded.names;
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
}

// Into the loaded names, one by one: a load that cannot go to its end keeps those before.
void ReadEntries(RegIniFile& ini, std::optional<std::int32_t> storedCount, LoadedSettings& loaded) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    if (!storedCount)  // unreadable: the run "0", "1", ... up to the first missing entry
        return ReadStoredEntries(ini, {kNoLimit, 0}, loaded);
    if (*storedCount <= kTrustedCount)
        return ReadEveryEntry(ini, std::max(*storedCount, 0), loaded);
    return ReadStoredEntries(ini, {*storedCount, kTrustedCount}, loaded);
}

// As a box says it: what happens to the settings, then each block of details after it.
[[noreturn]] void ThrowSaying(std::span<const ERegistryException> blocks) {
    if (blocks.size() == 1) throw blocks.front();
    try {
        ThrowSaying(blocks.subspan(1));
    } catch (...) {
        std::throw_with_nested(blocks.front());
    }
}

// A write whose failure is said as the dialog names the setting.
template <typename Write>
void Writing(Setting setting, std::size_t index, Write write) {
    try {
        write();
    } catch (const ERegistryException& error) {
        throw ERegistryException(Labelled(SettingLabel(setting, index), error.what()),
                                 error.SystemCode());
    }
}

constexpr std::size_t kAddedRow = SIZE_MAX;

// The index in the loaded list of the row at this index, or kAddedRow.
std::size_t LoadedAt(const EditedSettings& edited, std::size_t row, const AsLoaded& asLoaded) {
    if (row >= edited.loadedAt.size() || edited.loadedAt[row] >= asLoaded.count) return kAddedRow;
    return edited.loadedAt[row];
}

}  // namespace

void ReadErrors::Add(Setting setting, std::size_t index, const ERegistryException& error) {
    if (lines_.size() < kShown)
        lines_.push_back(Labelled(SettingLabel(setting, index), error.what()));
    ++count_;
    switch (setting) {
        case Setting::NotAsk:
            kinds_.notAsk = true;
            break;
        case Setting::Count:
            kinds_.count = true;
            break;
        case Setting::Entry:
            kinds_.entries = true;
            break;
    }
}

void ReadErrors::KeyNotWritable(const std::string& keyPath, LSTATUS status, bool readable) {
    keyPath_ = keyPath;
    keyStatus_ = status;
    keyReadable_ = readable;
}

void ReadErrors::LoadStopped(std::exception_ptr error) { stopped_ = std::move(error); }

void ReadErrors::ThrowIfAny() const {
    if (stopped_) {
        try {
            std::rethrow_exception(stopped_);
        } catch (...) {
            std::throw_with_nested(Exception(kLoadFailed));
        }
    }
    std::vector<ERegistryException> blocks;
    if (keyStatus_ != ERROR_SUCCESS && !keyReadable_) {
        blocks = {ERegistryException(kSettingsKeyUnreachable),
                  ERegistryException(SettingsKeyNotOpened(keyPath_), keyStatus_)};
    } else if (keyStatus_ != ERROR_SUCCESS) {
        blocks = {ERegistryException(ShownButNotSaved(kinds_)),
                  ERegistryException(SettingsKeyNotWritable(keyPath_), keyStatus_)};
    } else if (count_) {
        blocks = {ERegistryException(UnreadValuesKept(kinds_))};
    } else {
        return;
    }
    if (count_) {
        std::string text;
        for (const std::string& line : lines_) text += (text.empty() ? "" : "\r\n") + line;
        if (count_ > lines_.size()) text += "\r\n" + MoreLines(count_ - lines_.size());
        blocks.emplace_back(text);
    }
    ThrowSaying(blocks);
}

LoadedSettings ReadSettings(RegIniFile& ini) {
    LoadedSettings loaded;
    AsLoaded& asLoaded = loaded.asLoaded;
    // A save writes both sections: one that cannot be written leaves nothing to save.
    std::string notWritable = ini.KeyPath();
    LSTATUS status = ini.KeyStatus();
    for (const std::string& section : {kMainSection, kWinCaptionSection}) {
        if (status != ERROR_SUCCESS) break;
        status = ini.SectionWriteStatus(section);
        notWritable = ini.KeyPath() + "\\" + section;
    }
    asLoaded.writable = status == ERROR_SUCCESS;
    if (!asLoaded.writable) loaded.errors.KeyNotWritable(notWritable, status, ini.CanRead());
    if (!ini.CanRead()) return loaded;  // the defaults
    asLoaded.notAsk = std::nullopt;     // not known until it is read, should the load stop
    try {
        asLoaded.notAsk = ReadOr(std::optional<bool>(), Setting::NotAsk, loaded.errors, [&] {
            return std::optional<bool>(ini.ReadBool(kMainSection, kNotAskIdent, true));
        });
        if (!asLoaded.notAsk)
            asLoaded.notAskAsStored = StoredBytesOf(ini, kMainSection, kNotAskIdent);
        const std::optional<std::int32_t> count =
            ReadOr(std::optional<std::int32_t>(), Setting::Count, loaded.errors, [&] {
                return std::optional<std::int32_t>(ini.ReadInteger(kMainSection, kCountIdent, 0));
            });
        asLoaded.countUnread = !count;
        if (!count) asLoaded.countAsStored = StoredBytesOf(ini, kMainSection, kCountIdent);
        ReadEntries(ini, count, loaded);
    } catch (const ESectionReadFailed& error) {
        // Said as the dialog names what the section holds.
        asLoaded.writable = false;
        loaded.errors.LoadStopped(std::make_exception_ptr(ERegistryException(
            Labelled(SectionLabel(error.Section()), error.what()), error.SystemCode())));
    } catch (...) {
        asLoaded.writable = false;
        loaded.errors.LoadStopped(std::current_exception());
    }
    asLoaded.count = loaded.names.size();
    return loaded;
}

bool ChangesAnything(const EditedSettings& edited, const AsLoaded& asLoaded) {
    if (edited.notAsk != asLoaded.notAsk || edited.names.size() != asLoaded.count) return true;
    for (std::size_t row = 0; row < edited.names.size(); ++row)
        if (LoadedAt(edited, row, asLoaded) != row) return true;
    return false;
}

void ThrowIfChangesUnsaved(const EditedSettings& edited, const AsLoaded& asLoaded) {
    if (ChangesAnything(edited, asLoaded)) throw Exception(kChangesNotSaved);
}

void WriteSettings(RegIniFile& ini, const EditedSettings& edited, const AsLoaded& asLoaded) {
    SaveProgress progress;
    try {
        if (edited.notAsk) {
            Writing(Setting::NotAsk, 0,
                    [&] { ini.WriteBool(kMainSection, kNotAskIdent, *edited.notAsk); });
            progress.flagWritten = progress.anyWritten = true;
        } else if (asLoaded.notAskAsStored) {
            // As it was: this changes nothing, unless the settings were deleted meanwhile.
            Writing(Setting::NotAsk, 0, [&] {
                ini.WriteStoredBytes(kMainSection, kNotAskIdent, *asLoaded.notAskAsStored);
            });
        }
        for (std::size_t row = 0; row < edited.names.size(); progress.entriesReached = ++row) {
            const std::string ident = IntToText(static_cast<std::int32_t>(row));
            const std::size_t loadedAt = LoadedAt(edited, row, asLoaded);
            const auto standIn = asLoaded.standIns.find(loadedAt);
            const bool unread = standIn != asLoaded.standIns.end();
            // A stand-in whose bytes are not known stays bound to its own index, left as it
            // is there; elsewhere it is the empty name it is shown as.
            if (unread && !standIn->second && loadedAt == row) continue;
            Writing(Setting::Entry, row, [&] {
                if (unread && standIn->second) {
                    // Where it was stored, too: the same bytes, or again if the key went.
                    ini.WriteStoredBytes(kWinCaptionSection, ident, *standIn->second);
                } else {
                    ini.WriteString(kWinCaptionSection, ident, edited.names[row]);
                }
            });
            progress.anyWritten = true;
        }
        if (!asLoaded.countUnread || edited.names.size() != asLoaded.count) {
            Writing(Setting::Count, 0, [&] {
                ini.WriteInteger(kMainSection, kCountIdent,
                                 static_cast<std::int32_t>(edited.names.size()));
            });
        } else if (asLoaded.countAsStored) {
            Writing(Setting::Count, 0, [&] {
                ini.WriteStoredBytes(kMainSection, kCountIdent, *asLoaded.countAsStored);
            });
        }
    } catch (...) {
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
