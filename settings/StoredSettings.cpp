#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "base/Exception.h"
#include "base/Text.h"
#include "settings/IntText.h"
#include "settings/LoadFindings.h"
#include "settings/RegistryError.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"

const std::string& ShownText(const Stored<std::string>& name) {
    static const std::string kStandIn;  // a name that could not be read shows as empty
    return name.value ? *name.value : kStandIn;
}

EditedSettings Unedited(const SettingsAsLoaded& asLoaded) {
    EditedSettings edited{.notAsk = asLoaded.notAsk.value};
    edited.rows.resize(asLoaded.names.size());
    for (std::size_t place = 0; place < edited.rows.size(); ++place)
        edited.rows[place].loadedAt = place;
    return edited;
}

namespace {

// A setting read once, as stored, and taken as `take` makes it of the stored bytes; nothing
// when the value is missing. A value that is there but cannot be read is noted, and stays
// where it is: neither its value nor its bytes are known. A section that cannot be read at all
// ends the load.
template <typename T, typename Unread, typename Take>
std::optional<Stored<T>> ReadStored(RegIniFile& ini, const std::string& section,
                                    const std::string& ident, Unread unread, Take take) {
    std::optional<StoredBytes> stored;
    try {
        stored = ini.ReadValue(section, ident);
    } catch (const ERegistryException& error) {
        unread(error.what());
        return Stored<T>{};
    }
    if (!stored) return std::nullopt;
    return take(std::move(*stored));
}

// The flag or the count: the number its text says, or the default where the text says none.
// A value that is not text keeps its bytes and is noted. The count keeps its bytes anyway,
// until the load knows whether the list is cut short.
template <typename Unread>
Stored<std::int32_t> ReadNumber(RegIniFile& ini, const std::string& ident,
                                std::int32_t defaultValue, bool keepBytes, Unread unread) {
    return ReadStored<std::int32_t>(
               ini, kMainSection, ident, unread,
               [&](StoredBytes stored) -> Stored<std::int32_t> {
                   const std::optional<std::string> text = TextOf(stored);
                   if (!text) {
                       unread(ERegistryException::WrongDataType(ident).what());
                       return {.value = std::nullopt, .asStored = std::move(stored)};
                   }
                   const std::int32_t value = ParseIntText(*text).value_or(defaultValue);
                   if (!keepBytes) return {.value = value};
                   return {.value = value, .asStored = std::move(stored)};
               })
        .value_or(Stored<std::int32_t>{.value = defaultValue});
}

Stored<bool> ReadFlag(RegIniFile& ini, const FlagSetting& flag, LoadFindings& findings) {
    const Stored<std::int32_t> number =
        ReadNumber(ini, flag.ident, flag.defaultValue ? 1 : 0, false,
                   [&](const std::string& message) { findings.UnreadFlag(flag, message); });
    return {.value = number.value ? std::optional<bool>(*number.value != 0) : std::nullopt,
            .asStored = number.asStored};
}

Stored<std::int32_t> ReadCount(RegIniFile& ini, LoadFindings& findings) {
    return ReadNumber(ini, kCountIdent, 0, true,
                      [&](const std::string& message) { findings.UnreadCount(message); });
}

// Nothing when the entry is missing. A name that is not text keeps its bytes and shows empty;
// one that Tessevo reads otherwise than stored keeps its bytes and shows as Tessevo reads it.
std::optional<Stored<std::string>> ReadName(RegIniFile& ini, std::int64_t index,
                                            LoadFindings& findings) {
    const std::string ident = IntToText(static_cast<std::int32_t>(index));
    const auto place = static_cast<std::size_t>(index);
    const auto unread = [&](const std::string& message) { findings.UnreadName(place, message); };
    return ReadStored<std::string>(
        ini, kWinCaptionSection, ident, unread, [&](StoredBytes stored) -> Stored<std::string> {
            std::optional<std::string> text = TextOf(stored);
            if (!text) {
                unread(ERegistryException::WrongDataType(ident).what());
                return {.value = std::nullopt, .asStored = std::move(stored)};
            }
            if (ReadsAsStored(stored, *text)) return {.value = std::move(text)};
            findings.ReadDifferently(place, stored, *text);
            return {.value = std::move(text), .asStored = std::move(stored)};
        });
}

// Entries that are not stored load as empty names, as the companion reads them: up to `place`.
void AddMissingUpTo(std::size_t place, SettingsAsLoaded& settings) {
    while (settings.names.size() < place) {
        settings.missing.push_back(settings.names.size());
        settings.names.push_back({.value = std::string()});
    }
}

// A count up to 65,536 is believed as stored: every index below it is asked for, so that an
// entry is loaded when it is there at its turn.
void ReadEveryEntry(RegIniFile& ini, std::int32_t count, SettingsAsLoaded& settings,
                    LoadFindings& findings) {
    settings.names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index) {
        std::optional<Stored<std::string>> name = ReadName(ini, index, findings);
        if (name) {
            settings.names.push_back(std::move(*name));
        } else {
            AddMissingUpTo(static_cast<std::size_t>(index) + 1, settings);
        }
    }
}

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

// For a count that is not believed: the entries below `limit` up to the last stored one before
// more than `missingAllowed` are missing, the missing ones between loading as empty names.
// The run from "0" is asked for in turn while each entry is there, the least work for a list
// stored whole; past the first gap the section is listed once, unless the run has met every
// value it holds, and only the stored indices are read. Nothing is reserved by the count: the
// list grows with what is actually found. Returns the stored entries left out past the list.
struct EntriesLeftOut {
    std::size_t count = 0;
    std::int64_t first = 0;
};

EntriesLeftOut ReadStoredEntries(RegIniFile& ini, std::int64_t limit, std::int64_t missingAllowed,
                                 SettingsAsLoaded& settings, LoadFindings& findings) {
    // The section's values the run has not read yet: no entry lies beyond them.
    std::uint32_t valuesLeft = ini.ValueCount(kWinCaptionSection);
    std::int64_t index = 0;
    for (; index < limit && valuesLeft > 0; ++index, --valuesLeft) {
        std::optional<Stored<std::string>> name = ReadName(ini, index, findings);
        if (!name) break;
        settings.names.push_back(std::move(*name));
    }
    if (valuesLeft == 0 || missingAllowed == 0) return {};

    std::int64_t missing = 0;  // the budget spent
    const std::vector<std::int64_t> stored = StoredIndices(ini, index, limit);
    for (std::size_t next = 0; next < stored.size(); ++next) {
        missing += stored[next] - index;
        index = stored[next] + 1;
        std::optional<Stored<std::string>> name;
        if (missing <= missingAllowed) name = ReadName(ini, stored[next], findings);
        // A value deleted meanwhile is missing.
        if (!name && ++missing > missingAllowed)
            return {.count = stored.size() - next, .first = stored[next]};
        if (!name) continue;
        AddMissingUpTo(static_cast<std::size_t>(stored[next]), settings);
        settings.names.push_back(std::move(*name));
    }
    return {};
}

// Into the names, one by one: a load that cannot go to its end keeps those before. The count
// keeps its stored bytes only where it is not taken at its word.
void ReadEntries(RegIniFile& ini, SettingsAsLoaded& settings, LoadFindings& findings) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    Stored<std::int32_t>& count = settings.count;
    if (!count.value) {  // unreadable: the run "0", "1", ... up to the first missing entry
        ReadStoredEntries(ini, kNoLimit, 0, settings, findings);
        return;
    }
    if (*count.value <= kTrustedCount) {
        ReadEveryEntry(ini, std::max(*count.value, 0), settings, findings);
    } else {
        const EntriesLeftOut leftOut =
            ReadStoredEntries(ini, *count.value, kTrustedCount, settings, findings);
        if (settings.names.size() < static_cast<std::size_t>(*count.value)) {
            // Cut short: the stored count stays as it is while the list's length does.
            findings.ListCut(*count.value, leftOut.count, leftOut.first);
            return;
        }
    }
    count.asStored.reset();
}

// Where a save would write, and whether it could: the key, then each section.
void CheckWritable(RegIniFile& ini, LoadFindings& findings) {
    std::string notWritable = ini.KeyPath();
    LSTATUS status = ini.KeyStatus();
    for (const std::string& section : {kMainSection, kWinCaptionSection}) {
        if (status != ERROR_SUCCESS) break;
        status = ini.SectionWriteStatus(section);
        notWritable = ini.KeyPath() + "\\" + section;
    }
    if (status != ERROR_SUCCESS) findings.NotWritable(notWritable, status, ini.CanRead());
}

}  // namespace

void SayStopped(LoadResult& result, const LoadStop& shown, std::exception_ptr reason) {
    LoadStop stop = shown;
    stop.cause = CauseOf(reason);
    const std::wstring details = ErrorText(reason);
    result.stoppedBy = reason;
    result.nothingSaved = NothingSaved{
        .reason = NotSavedBecause::LoadStopped, .cause = stop.cause, .details = details};
    LoadReport report{.failure = true, .text = LoadStopped(stop)};
    report.text.rest.push_back(details);
    result.report = std::move(report);
}

LoadResult ReadSettings(RegIniFile& ini) {
    LoadResult result;
    LoadFindings findings;
    CheckWritable(ini, findings);
    if (ini.CanRead()) {  // else the defaults: there is nothing to know
        SettingsAsLoaded& settings = result.settings;
        settings.notAsk = {};  // not known until it is read, should the load stop
        bool flagsRead = false;
        std::exception_ptr stop;
        try {
            settings.notAsk = ReadFlag(ini, kNotAsk, findings);
            flagsRead = true;
            settings.count = ReadCount(ini, findings);
            ReadEntries(ini, settings, findings);
        } catch (const ESectionReadFailed& error) {
            stop = std::make_exception_ptr(
                Exception(KeyReadFailed(error.KeyPath()), error.SystemCode()));
        } catch (...) {
            stop = std::current_exception();
        }
        if (stop) {
            // Said with what the dialog shows of what was read by then.
            LoadStop shown{.cause = Cause::Other,
                           .flagsUnread = {},
                           .namesUnread = settings.names.empty(),
                           .namesShown = settings.names.size()};
            if (!flagsRead) shown.flagsUnread = {&kNotAsk};
            SayStopped(result, shown, stop);
            return result;
        }
    }
    findings.Listed(result.settings);
    result.nothingSaved = findings.WhyNothingSaved();
    result.report = findings.Report();
    return result;
}
