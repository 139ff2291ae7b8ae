#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "settings/IntText.h"
#include "settings/RegistryError.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"

const std::string& ListRow::Text() const {
    static const std::string kStandIn;  // an entry that could not be read shows as empty
    return name.value ? *name.value : kStandIn;
}

ListRow AddedRow(std::string name) { return ListRow{.name = {.value = std::move(name)}}; }

namespace {

// What the load found that the user is told: the key that cannot be written, and a line for
// each value not taken as stored, at most ten and then how many more.
class Findings {
  public:
    void Unread(Setting setting, std::size_t index, const ERegistryException& error) {
        if (lines_.size() < kShown) lines_.push_back(DetailLine(setting, index, error.what()));
        ++unreadValues_;
        kinds_.count = kinds_.count || setting == Setting::Count;
        kinds_.entries = kinds_.entries || setting == Setting::Entry;
        kinds_.notAsk = kinds_.notAsk || setting == Setting::NotAsk;
    }
    void CountCut() { kinds_.countCut = true; }
    // The settings key, or a section of it (its path), cannot be written; the settings key
    // may still be readable.
    void NotWritable(const std::string& keyPath, LSTATUS status, bool readable) {
        keyPath_ = keyPath;
        keyStatus_ = status;
        keyReadable_ = readable;
    }

    // Why a save may write nothing; none when it may.
    std::optional<NotSavedBecause> NothingSaved() const {
        if (keyStatus_ == ERROR_SUCCESS) return std::nullopt;
        return keyReadable_ ? NotSavedBecause::KeyNotWritable : NotSavedBecause::KeyUnreachable;
    }

    std::optional<LoadReport> Report() const {
        std::vector<std::string> paragraphs;
        LoadReport::Details key;
        if (NothingSaved() == NotSavedBecause::KeyUnreachable) {
            paragraphs = SettingsKeyUnreachable();
            key = {KeyNotOpened(keyPath_), keyStatus_};
        } else if (NothingSaved()) {
            paragraphs = ShownButNotSaved(kinds_);
            key = {KeyNotWritable(keyPath_), keyStatus_};
        } else if (unreadValues_ || kinds_.countCut) {
            paragraphs = UnreadValuesKept(kinds_);
        } else {
            return std::nullopt;
        }
        LoadReport report{.consequence = paragraphs.front(), .details = {}};
        for (std::size_t i = 1; i < paragraphs.size(); ++i)
            report.details.push_back({paragraphs[i]});
        if (!key.text.empty()) report.details.push_back(std::move(key));
        if (!lines_.empty()) report.details.push_back({ValueLines()});
        return report;
    }

  private:
    std::string ValueLines() const {
        std::string text;
        for (const std::string& line : lines_) text += (text.empty() ? "" : "\r\n") + line;
        if (unreadValues_ > lines_.size())
            text += "\r\n" + MoreLines(unreadValues_ - lines_.size());
        return text;
    }

    static constexpr std::size_t kShown = 10;  // a box, not a report
    std::vector<std::string> lines_;
    std::size_t unreadValues_ = 0;
    UnreadKinds kinds_;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    bool keyReadable_ = true;
};

// A setting as the load finds it: the value when it can be read, else its stored bytes, with
// the error noted. A section that cannot be read at all ends the load.
template <typename T, typename Read>
Stored<T> ReadStored(RegIniFile& ini, const std::string& section, const std::string& ident,
                     Setting setting, std::size_t index, Findings& findings, Read read) {
    try {
        return {.value = read()};
    } catch (const ERegistryException& error) {
        findings.Unread(setting, index, error);
    }
    try {
        return {.value = std::nullopt, .asStored = ini.ReadStoredBytes(section, ident)};
    } catch (const ERegistryException&) {
        return {.value = std::nullopt};  // the bytes are not known either
    }
}

// Nothing when the entry is missing.
std::optional<ListRow> ReadEntry(RegIniFile& ini, std::int64_t index, Findings& findings) {
    const std::string ident = IntToText(static_cast<std::int32_t>(index));
    bool missing = false;
    ListRow row{.name = ReadStored<std::string>(ini, kWinCaptionSection, ident, Setting::Entry,
                                                static_cast<std::size_t>(index), findings, [&] {
                                                    std::optional<std::string> name =
                                                        ini.TryReadString(kWinCaptionSection,
                                                                          ident);
                                                    missing = !name;
                                                    return name.value_or(std::string());
                                                })};
    if (missing) return std::nullopt;
    return row;
}

// An entry that is not stored loads as an empty name, as the companion reads it.
ListRow MissingEntry() { return AddedRow(std::string()); }

// A count up to 65,536 is believed as stored: every index below it is asked for, so that an
// entry is loaded when it is there at its turn.
void ReadEveryEntry(RegIniFile& ini, std::int32_t count, std::vector<ListRow>& rows,
                    Findings& findings) {
    rows.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index)
        rows.push_back(ReadEntry(ini, index, findings).value_or(MissingEntry()));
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
// list grows with what is actually found.
void ReadStoredEntries(RegIniFile& ini, std::int64_t limit, std::int64_t missingAllowed,
                       std::vector<ListRow>& rows, Findings& findings) {
    // The section's values the run has not read yet: no entry lies beyond them.
    std::uint32_t valuesLeft = ini.ValueCount(kWinCaptionSection);
    std::int64_t index = 0;
    for (; index < limit && valuesLeft > 0; ++index, --valuesLeft) {
        std::optional<ListRow> row = ReadEntry(ini, index, findings);
        if (!row) break;
        rows.push_back(std::move(*row));
    }
    if (valuesLeft == 0 || missingAllowed == 0) return;

    std::int64_t missing = 0;  // the budget spent
    for (const std::int64_t stored : StoredIndices(ini, index, limit)) {
        missing += stored - index;
        index = stored + 1;
        std::optional<ListRow> row;
        if (missing <= missingAllowed) row = ReadEntry(ini, stored, findings);
        if (!row && ++missing > missingAllowed) break;  // a value deleted meanwhile is missing
        if (!row) continue;
        rows.resize(static_cast<std::size_t>(stored), MissingEntry());
        rows.push_back(std::move(*row));
    }
}

// Into the rows, one by one: a load that cannot go to its end keeps those before.
void ReadEntries(RegIniFile& ini, Settings& settings, Findings& findings) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    const std::optional<std::int32_t> count = settings.length.stored.value;
    if (!count) {  // unreadable: the run "0", "1", ... up to the first missing entry
        ReadStoredEntries(ini, kNoLimit, 0, settings.rows, findings);
    } else if (*count <= kTrustedCount) {
        ReadEveryEntry(ini, std::max(*count, 0), settings.rows, findings);
    } else {
        ReadStoredEntries(ini, *count, kTrustedCount, settings.rows, findings);
        if (settings.rows.size() < static_cast<std::size_t>(*count)) {
            // Cut short: the stored count stays as it is while the list's length does.
            settings.length.stored.asStored = ini.ReadStoredBytes(kMainSection, kCountIdent);
            findings.CountCut();
        }
    }
}

// Where a save would write, and whether it could: the key, then each section.
void CheckWritable(RegIniFile& ini, Findings& findings) {
    std::string notWritable = ini.KeyPath();
    LSTATUS status = ini.KeyStatus();
    for (const std::string& section : {kMainSection, kWinCaptionSection}) {
        if (status != ERROR_SUCCESS) break;
        status = ini.SectionWriteStatus(section);
        notWritable = ini.KeyPath() + "\\" + section;
    }
    if (status != ERROR_SUCCESS) findings.NotWritable(notWritable, status, ini.CanRead());
}

// The list as the load gave it: the loaded rows, all of them, in their places.
bool RowsAsLoaded(const std::vector<ListRow>& rows, std::size_t loadedRows) {
    if (rows.size() != loadedRows) return false;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].loadedAt != row) return false;
    return true;
}

// The system's code that a failure carries, or 0.
long SystemCodeOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& ours) {
        return ours.SystemCode();
    } catch (...) {
        return 0;
    }
}

// A value as it is stored: a Boolean as "1" or "0", a number as its decimal digits.
std::string ValueText(bool value) { return value ? "1" : "0"; }
std::string ValueText(std::int32_t value) { return IntToText(value); }

// A write whose failure is said as the dialog names the setting.
template <typename Write>
void WriteSetting(Setting setting, std::size_t index, Write write) {
    try {
        write();
    } catch (const ERegistryException& error) {
        throw ERegistryException(DetailLine(setting, index, error.what()), error.SystemCode());
    }
}

// The rule of every stored scalar: its value when it has one, else its bytes as they were
// stored, which changes nothing unless another program deleted them meanwhile; neither, and it
// is left where it is. Whether a value was written.
template <typename T>
bool WriteScalar(RegIniFile& ini, const std::string& section, const std::string& ident,
                 Setting setting, const Stored<T>& stored) {
    WriteSetting(setting, 0, [&] {
        if (stored.value) {
            ini.WriteString(section, ident, ValueText(*stored.value));
        } else if (stored.asStored) {
            ini.WriteStoredBytes(section, ident, *stored.asStored);
        }
    });
    return stored.value.has_value();
}

}  // namespace

LoadFindings ReadSettings(RegIniFile& ini, Settings& settings) {
    Findings findings;
    CheckWritable(ini, findings);
    if (!ini.CanRead()) return {findings.NothingSaved(), findings.Report()};  // the defaults
    settings.notAsk = {.value = std::nullopt};  // not known until it is read, should the load stop
    try {
        settings.notAsk =
            ReadStored<bool>(ini, kMainSection, kNotAskIdent, Setting::NotAsk, 0, findings,
                             [&] { return ini.ReadBool(kMainSection, kNotAskIdent, true); });
        settings.length.stored =
            ReadStored<std::int32_t>(ini, kMainSection, kCountIdent, Setting::Count, 0, findings,
                                     [&] { return ini.ReadInteger(kMainSection, kCountIdent, 0); });
        ReadEntries(ini, settings, findings);
    } catch (const ESectionReadFailed& error) {
        // Said as the dialog names what the section holds.
        throw Exception(SectionDetailLine(error.Section(), error.what()), error.SystemCode());
    }
    for (std::size_t i = 0; i < settings.rows.size(); ++i) settings.rows[i].loadedAt = i;
    settings.length.loadedRows = settings.rows.size();
    return {findings.NothingSaved(), findings.Report()};
}

bool ChangesAnything(const Settings& edited, const Settings& asLoaded) {
    return edited.notAsk.value != asLoaded.notAsk.value ||
           !RowsAsLoaded(edited.rows, asLoaded.rows.size());
}

void WriteSettings(RegIniFile& ini, const Settings& edited) {
    SaveProgress progress;
    try {
        progress.flagWritten = progress.anyWritten =
            WriteScalar(ini, kMainSection, kNotAskIdent, Setting::NotAsk, edited.notAsk);
        for (std::size_t index = 0; index < edited.rows.size(); progress.entriesReached = ++index) {
            const Stored<std::string>& name = edited.rows[index].name;
            // An entry whose bytes are not known stays as it is in its own place; elsewhere it
            // is the empty name it is shown as.
            if (!name.value && !name.asStored && edited.rows[index].loadedAt == index) continue;
            const std::string ident = IntToText(static_cast<std::int32_t>(index));
            WriteSetting(Setting::Entry, index, [&] {
                if (name.asStored) {
                    ini.WriteStoredBytes(kWinCaptionSection, ident, *name.asStored);
                } else {
                    ini.WriteString(kWinCaptionSection, ident, edited.rows[index].Text());
                }
            });
            progress.anyWritten = true;
        }
        // The number of rows, unless the stored count was not taken at its word and the list
        // still has the length it was loaded with.
        const ListLength& length = edited.length;
        Stored<std::int32_t> count = {.value = static_cast<std::int32_t>(edited.rows.size())};
        const bool takenAtItsWord = length.stored.value && !length.stored.asStored;
        if (!takenAtItsWord && RowsAsLoaded(edited.rows, length.loadedRows))
            count = {.value = std::nullopt, .asStored = length.stored.asStored};
        WriteScalar(ini, kMainSection, kCountIdent, Setting::Count, count);
    } catch (...) {
        progress.keyDeleted = SystemCodeOf(std::current_exception()) == ERROR_KEY_DELETED;
        progress.rows = edited.rows.size();
        progress.oldCount = edited.length.stored.value;
        progress.oldCountBeyondNames = edited.length.stored.asStored.has_value();
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
