#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "framework/Exception.h"
#include "framework/Text.h"
#include "settings/IntText.h"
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

// Why a failure happened, as far as it tells the user what to set right first.
Cause CauseOfCode(long code) {
    if (code == ERROR_ACCESS_DENIED) return Cause::AccessDenied;
    if (code == ERROR_KEY_DELETED) return Cause::AnotherProgram;
    return Cause::Other;
}

Cause CauseOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& ours) {
        return CauseOfCode(ours.SystemCode());
    } catch (const std::bad_alloc&) {
        return Cause::OutOfMemory;
    } catch (...) {
        return Cause::Other;
    }
}

// A paragraph of details, with the system's words and code where it gave one.
std::wstring WithSystemCode(const std::string& text, long code) {
    return Cp932ToWide(text) + (code ? L"\r\n" + SystemCodeText(code) : L"");
}

// What the load found that the user is told: the key that cannot be written, and a line for
// each value shown otherwise than stored, of the first few hundred (more than a box shows).
class Findings {
  public:
    void UnreadFlag(const FlagSetting& flag, const std::string& message) {
        shown_.kinds.insert(ShownOtherwise::FlagsNeither);
        shown_.flagsNeither.push_back(&flag);
        Line(Cp932ToWide(DetailLine(flag.label, message)));
    }
    void UnreadCount(const std::string& message) {
        shown_.kinds.insert(ShownOtherwise::CountRebuilt);
        Line(Cp932ToWide(DetailLine(kCountLabel, message)));
    }
    void UnreadName(std::size_t index, const std::string& message) {
        shown_.kinds.insert(ShownOtherwise::EmptyNames);
        if (!shown_.firstEmpty) shown_.firstEmpty = index;
        Line(Cp932ToWide(DetailLine(EntryLabel(index), message)));
    }
    void ReadDifferently(std::size_t index, const StoredBytes& stored, const std::string& reads) {
        shown_.kinds.insert(ShownOtherwise::AsTessevoReads);
        Line(ReadDifferentlyLine(index, StoredText(stored), AnsiToWide(reads)));
    }
    void ListCut(std::int64_t storedCount) {
        shown_.kinds.insert(ShownOtherwise::ListCut);
        shown_.storedCount = storedCount;
    }
    void Listed(const SettingsAsLoaded& settings) {
        shown_.listed = settings.names.size();
        shown_.namesStored = settings.names.size() - settings.missing.size();
    }
    // The settings key, or a section of it (its path), cannot be written; the settings key
    // may still be readable.
    void NotWritable(const std::string& keyPath, LSTATUS status, bool readable) {
        keyPath_ = keyPath;
        keyStatus_ = status;
        keyReadable_ = readable;
    }

    // Why a save may write nothing; none when it may.
    std::optional<NothingSaved> WhyNothingSaved() const {
        if (keyStatus_ == ERROR_SUCCESS) return std::nullopt;
        return NothingSaved{.reason = keyReadable_ ? NotSavedBecause::KeyNotWritable
                                                   : NotSavedBecause::KeyUnreachable,
                            .cause = CauseOfCode(keyStatus_),
                            .details = KeyLine()};
    }

    std::optional<LoadReport> Report() const {
        LoadReport report{.failure = keyStatus_ != ERROR_SUCCESS, .paragraphs = {}};
        std::vector<std::string> paragraphs;
        if (!keyReadable_) {
            paragraphs = SettingsKeyUnreachable();
        } else if (report.failure) {
            paragraphs = ShownButNotSaved(shown_);
        } else if (!shown_.kinds.empty()) {
            paragraphs = ValuesShownOtherwise(shown_);
        } else {
            return std::nullopt;
        }
        for (const std::string& paragraph : paragraphs)
            report.paragraphs.push_back(Cp932ToWide(paragraph));
        if (report.failure) report.paragraphs.push_back(KeyLine());
        report.lines = lines_;
        report.linesLeftOut = linesLeftOut_;
        return report;
    }

  private:
    void Line(std::wstring line) {
        if (lines_.size() < kLinesKept) {
            lines_.push_back(std::move(line));
        } else {
            ++linesLeftOut_;
        }
    }
    std::wstring KeyLine() const {
        return WithSystemCode(keyReadable_ ? KeyNotWritable(keyPath_) : KeyNotOpened(keyPath_),
                              keyStatus_);
    }

    static constexpr std::size_t kLinesKept = 200;
    ShownAtStart shown_;
    std::vector<std::wstring> lines_;
    std::size_t linesLeftOut_ = 0;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    bool keyReadable_ = true;
};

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

Stored<bool> ReadFlag(RegIniFile& ini, const FlagSetting& flag, Findings& findings) {
    const Stored<std::int32_t> number =
        ReadNumber(ini, flag.ident, flag.defaultValue ? 1 : 0, false,
                   [&](const std::string& message) { findings.UnreadFlag(flag, message); });
    return {.value = number.value ? std::optional<bool>(*number.value != 0) : std::nullopt,
            .asStored = number.asStored};
}

Stored<std::int32_t> ReadCount(RegIniFile& ini, Findings& findings) {
    return ReadNumber(ini, kCountIdent, 0, true,
                      [&](const std::string& message) { findings.UnreadCount(message); });
}

// Nothing when the entry is missing. A name that is not text keeps its bytes and shows empty;
// one that Tessevo reads otherwise than stored keeps its bytes and shows as Tessevo reads it.
std::optional<Stored<std::string>> ReadName(RegIniFile& ini, std::int64_t index,
                                            Findings& findings) {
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
                    Findings& findings) {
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
// list grows with what is actually found.
void ReadStoredEntries(RegIniFile& ini, std::int64_t limit, std::int64_t missingAllowed,
                       SettingsAsLoaded& settings, Findings& findings) {
    // The section's values the run has not read yet: no entry lies beyond them.
    std::uint32_t valuesLeft = ini.ValueCount(kWinCaptionSection);
    std::int64_t index = 0;
    for (; index < limit && valuesLeft > 0; ++index, --valuesLeft) {
        std::optional<Stored<std::string>> name = ReadName(ini, index, findings);
        if (!name) break;
        settings.names.push_back(std::move(*name));
    }
    if (valuesLeft == 0 || missingAllowed == 0) return;

    std::int64_t missing = 0;  // the budget spent
    for (const std::int64_t stored : StoredIndices(ini, index, limit)) {
        missing += stored - index;
        index = stored + 1;
        std::optional<Stored<std::string>> name;
        if (missing <= missingAllowed) name = ReadName(ini, stored, findings);
        if (!name && ++missing > missingAllowed) break;  // a value deleted meanwhile is missing
        if (!name) continue;
        AddMissingUpTo(static_cast<std::size_t>(stored), settings);
        settings.names.push_back(std::move(*name));
    }
}

// Into the names, one by one: a load that cannot go to its end keeps those before. The count
// keeps its stored bytes only where it is not taken at its word.
void ReadEntries(RegIniFile& ini, SettingsAsLoaded& settings, Findings& findings) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    Stored<std::int32_t>& count = settings.count;
    if (!count.value) {  // unreadable: the run "0", "1", ... up to the first missing entry
        ReadStoredEntries(ini, kNoLimit, 0, settings, findings);
        return;
    }
    if (*count.value <= kTrustedCount) {
        ReadEveryEntry(ini, std::max(*count.value, 0), settings, findings);
    } else {
        ReadStoredEntries(ini, *count.value, kTrustedCount, settings, findings);
        if (settings.names.size() < static_cast<std::size_t>(*count.value)) {
            // Cut short: the stored count stays as it is while the list's length does.
            findings.ListCut(*count.value);
            return;
        }
    }
    count.asStored.reset();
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
bool RowsAsLoaded(const std::vector<ListRow>& rows, std::size_t loadedNames) {
    if (rows.size() != loadedNames) return false;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].loadedAt != row) return false;
    return true;
}

// A value as it is written: a Boolean as "1" or "0", a number as its decimal digits.
std::string WrittenText(bool value) { return value ? "1" : "0"; }
std::string WrittenText(std::int32_t value) { return IntToText(value); }

// A write whose failure is said as the dialog names the setting: a failure on a key names the
// key instead, since it is no one setting's.
template <typename Write>
void WriteSetting(std::string_view label, Write write) {
    try {
        write();
    } catch (const ERegistryException& error) {
        if (!error.KeyPath().empty())
            throw ERegistryException(KeyWriteFailed(error.KeyPath(), error.what()),
                                     error.SystemCode());
        throw ERegistryException(DetailLine(label, error.what()), error.SystemCode());
    }
}

// The rule of every stored scalar: its value when it has one, else its bytes as they were
// stored, which changes nothing unless another program deleted them meanwhile; neither, and it
// is left where it is. Whether the value was written.
template <typename T>
bool WriteScalar(RegIniFile& ini, const std::string& ident, std::string_view label,
                 const std::optional<T>& value, const std::optional<StoredBytes>& asStored) {
    WriteSetting(label, [&] {
        if (value) {
            ini.WriteString(kMainSection, ident, WrittenText(*value));
        } else if (asStored) {
            ini.WriteStoredBytes(kMainSection, ident, *asStored);
        }
    });
    return value.has_value();
}

// A row at its index: a name added as its text; a name as loaded as stored where the load kept
// its bytes, else as its text. A loaded name whose bytes are not known stays as it is in its own
// place; elsewhere it is the empty name it is shown as. Whether anything was written.
bool WriteRow(RegIniFile& ini, std::size_t index, const ListRow& row,
              const SettingsAsLoaded& asLoaded) {
    const Stored<std::string>* name = row.loadedAt ? &asLoaded.names.at(*row.loadedAt) : nullptr;
    if (name && !name->value && !name->asStored && row.loadedAt == index) return false;
    const std::string ident = IntToText(static_cast<std::int32_t>(index));
    WriteSetting(EntryLabel(index), [&] {
        if (name && name->asStored) {
            ini.WriteStoredBytes(kWinCaptionSection, ident, *name->asStored);
        } else {
            ini.WriteString(kWinCaptionSection, ident, name ? ShownText(*name) : row.added);
        }
    });
    return true;
}

// The user's changes that a save stopped at `progress` did not get into the registry: a flag
// not written, names added past the entries written, and deletions, which need the count.
std::vector<std::string> ChangesLost(const EditedSettings& edited, const SettingsAsLoaded& asLoaded,
                                     const SaveProgress& progress) {
    std::vector<std::string> lost;
    const bool flagWritten = std::find(progress.flagsWritten.begin(), progress.flagsWritten.end(),
                                       &kNotAsk) != progress.flagsWritten.end();
    if (edited.notAsk != asLoaded.notAsk.value && !flagWritten) lost.push_back(FlagChange(kNotAsk));
    std::vector<std::string> added;
    std::vector<bool> kept(asLoaded.names.size());
    for (std::size_t index = 0; index < edited.rows.size(); ++index) {
        const ListRow& row = edited.rows[index];
        if (row.loadedAt && *row.loadedAt < kept.size()) kept[*row.loadedAt] = true;
        if (!row.loadedAt && index >= progress.entriesReached) added.push_back(row.added);
    }
    if (!added.empty()) lost.push_back(NamesAdded(added));
    if (std::find(kept.begin(), kept.end(), false) != kept.end()) lost.push_back(kNamesDeleted);
    return lost;
}

// Of the names stored before, from the first not written up to the old count: how many were
// missing, which Tessevo reads as empty names.
std::size_t OldNamesMissing(const SettingsAsLoaded& asLoaded, std::size_t from) {
    const std::int64_t old = asLoaded.count.value.value_or(0);
    return static_cast<std::size_t>(
        std::count_if(asLoaded.missing.begin(), asLoaded.missing.end(), [&](std::size_t place) {
            return place >= from && static_cast<std::int64_t>(place) < old;
        }));
}

}  // namespace

void SayStopped(LoadResult& result, const LoadStop& shown, std::exception_ptr reason) {
    LoadStop stop = shown;
    stop.cause = CauseOf(reason);
    const std::wstring details = ErrorText(reason);
    result.stoppedBy = reason;
    result.nothingSaved = NothingSaved{
        .reason = NotSavedBecause::LoadStopped, .cause = stop.cause, .details = details};
    LoadReport report{.failure = true, .paragraphs = {}};
    for (const std::string& paragraph : LoadStopped(stop))
        report.paragraphs.push_back(Cp932ToWide(paragraph));
    report.paragraphs.push_back(details);
    result.report = std::move(report);
}

LoadResult ReadSettings(RegIniFile& ini) {
    LoadResult result;
    Findings findings;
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
                Exception(KeyReadFailed(error.KeyPath(), error.what()), error.SystemCode()));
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

bool ChangesAnything(const EditedSettings& edited, const SettingsAsLoaded& asLoaded) {
    return edited.notAsk != asLoaded.notAsk.value ||
           !RowsAsLoaded(edited.rows, asLoaded.names.size());
}

void WriteSettings(RegIniFile& ini, const EditedSettings& edited,
                   const SettingsAsLoaded& asLoaded) {
    SaveProgress progress;
    try {
        if (WriteScalar(ini, kNotAsk.ident, kNotAsk.label, edited.notAsk,
                        asLoaded.notAsk.asStored)) {
            progress.flagsWritten.push_back(&kNotAsk);
            progress.anyWritten = true;
        }
        for (std::size_t index = 0; index < edited.rows.size(); progress.entriesReached = ++index)
            progress.anyWritten =
                WriteRow(ini, index, edited.rows[index], asLoaded) || progress.anyWritten;
        // The number of rows, unless the stored count was not taken at its word and the list
        // is still the one loaded.
        const Stored<std::int32_t>& count = asLoaded.count;
        const bool takenAtItsWord = count.value && !count.asStored;
        if (!takenAtItsWord && RowsAsLoaded(edited.rows, asLoaded.names.size())) {
            WriteScalar(ini, kCountIdent, kCountLabel, std::optional<std::int32_t>(),
                        count.asStored);
        } else {
            WriteScalar(ini, kCountIdent, kCountLabel,
                        std::optional(static_cast<std::int32_t>(edited.rows.size())),
                        std::optional<StoredBytes>());
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        progress.cause = CauseOf(error);
        progress.keyDeleted = progress.cause == Cause::AnotherProgram;
        progress.rows = edited.rows.size();
        progress.oldCount = asLoaded.count.value;
        progress.oldCountBeyondNames = asLoaded.count.asStored.has_value();
        progress.oldNamesMissing = OldNamesMissing(asLoaded, progress.entriesReached);
        progress.changed = ChangesAnything(edited, asLoaded);
        progress.changesLost = ChangesLost(edited, asLoaded, progress);
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
