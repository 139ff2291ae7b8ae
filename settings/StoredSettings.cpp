#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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

// What the load found that the user is told: the key that cannot be written, a line for each
// value not taken as stored and for each name that Tessevo reads otherwise than stored, at
// most ten of each and then how many more.
class Findings {
  public:
    void Unread(Setting setting, std::size_t index, const std::string& message) {
        if (unreadLines_.size() < kShown)
            unreadLines_.push_back(DetailLine(setting, index, message));
        ++unreadValues_;
        kinds_.count = kinds_.count || setting == Setting::Count;
        kinds_.entries = kinds_.entries || setting == Setting::Entry;
        kinds_.notAsk = kinds_.notAsk || setting == Setting::NotAsk;
    }
    void ReadDifferently(std::size_t index, const StoredBytes& stored, const std::string& reads) {
        if (differentLines_.size() < kShown)
            differentLines_.push_back(
                ReadDifferentlyLine(index, StoredText(stored), AnsiToWide(reads)));
        ++differentNames_;
        kinds_.readDifferently = true;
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
            key = {Cp932ToWide(KeyNotOpened(keyPath_)), keyStatus_};
        } else if (NothingSaved()) {
            paragraphs = ShownButNotSaved(kinds_);
            key = {Cp932ToWide(KeyNotWritable(keyPath_)), keyStatus_};
        } else if (unreadValues_ || differentNames_ || kinds_.countCut) {
            paragraphs = UnreadValuesKept(kinds_);
        } else {
            return std::nullopt;
        }
        LoadReport report{.consequence = Cp932ToWide(paragraphs.front()), .details = {}};
        for (std::size_t i = 1; i < paragraphs.size(); ++i)
            report.details.push_back({Cp932ToWide(paragraphs[i])});
        if (!key.text.empty()) report.details.push_back(std::move(key));
        if (!unreadLines_.empty()) {
            std::wstring lines = Lines(unreadLines_);
            if (unreadValues_ > unreadLines_.size())
                lines += L"\r\n" + Cp932ToWide(MoreLines(unreadValues_ - unreadLines_.size()));
            report.details.push_back({std::move(lines)});
        }
        if (!differentLines_.empty()) {
            std::wstring lines = Lines(differentLines_);
            if (differentNames_ > differentLines_.size())
                lines += L"\r\n" + MoreReadDifferently(differentNames_ - differentLines_.size());
            report.details.push_back({std::move(lines)});
        }
        return report;
    }

  private:
    template <typename Line>
    static std::wstring Lines(const std::vector<Line>& lines) {
        std::wstring text;
        for (const Line& line : lines) {
            if (!text.empty()) text += L"\r\n";
            if constexpr (std::is_same_v<Line, std::string>) {
                text += Cp932ToWide(line);
            } else {
                text += line;
            }
        }
        return text;
    }

    static constexpr std::size_t kShown = 10;  // a box, not a report
    std::vector<std::string> unreadLines_;
    std::size_t unreadValues_ = 0;
    std::vector<std::wstring> differentLines_;
    std::size_t differentNames_ = 0;
    UnreadKinds kinds_;
    std::string keyPath_;
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    bool keyReadable_ = true;
};

// A setting read once, as stored, and taken as `take` makes it of the stored bytes; nothing
// when the value is missing. A value that is there but cannot be read is noted, and stays
// where it is: neither its value nor its bytes are known. A section that cannot be read at all
// ends the load.
template <typename T, typename Take>
std::optional<Stored<T>> ReadStored(RegIniFile& ini, const std::string& section,
                                    const std::string& ident, Setting setting, std::size_t index,
                                    Findings& findings, Take take) {
    std::optional<StoredBytes> stored;
    try {
        stored = ini.ReadValue(section, ident);
    } catch (const ERegistryException& error) {
        findings.Unread(setting, index, error.what());
        return Stored<T>{};
    }
    if (!stored) return std::nullopt;
    return take(std::move(*stored));
}

// The flag or the count: the number its text says, or the default where the text says none.
// A value that is not text keeps its bytes and is noted. The count keeps its bytes anyway,
// until the load knows whether the list is cut short.
Stored<std::int32_t> ReadNumber(RegIniFile& ini, const std::string& ident, Setting setting,
                                std::int32_t defaultValue, Findings& findings) {
    return ReadStored<std::int32_t>(
               ini, kMainSection, ident, setting, 0, findings,
               [&](StoredBytes stored) -> Stored<std::int32_t> {
                   const std::optional<std::string> text = TextOf(stored);
                   if (!text) {
                       findings.Unread(setting, 0, ERegistryException::WrongDataType(ident).what());
                       return {.value = std::nullopt, .asStored = std::move(stored)};
                   }
                   const std::int32_t value = ParseIntText(*text).value_or(defaultValue);
                   if (setting != Setting::Count) return {.value = value};
                   return {.value = value, .asStored = std::move(stored)};
               })
        .value_or(Stored<std::int32_t>{.value = defaultValue});
}

Stored<bool> ReadFlag(RegIniFile& ini, Findings& findings) {
    const Stored<std::int32_t> number = ReadNumber(ini, kNotAskIdent, Setting::NotAsk, 1, findings);
    return {.value = number.value ? std::optional<bool>(*number.value != 0) : std::nullopt,
            .asStored = number.asStored};
}

// Nothing when the entry is missing. A name that is not text keeps its bytes and shows empty;
// one that Tessevo reads otherwise than stored keeps its bytes and shows as Tessevo reads it.
std::optional<Stored<std::string>> ReadName(RegIniFile& ini, std::int64_t index,
                                            Findings& findings) {
    const std::string ident = IntToText(static_cast<std::int32_t>(index));
    const auto place = static_cast<std::size_t>(index);
    return ReadStored<std::string>(
        ini, kWinCaptionSection, ident, Setting::Entry, place, findings,
        [&](StoredBytes stored) -> Stored<std::string> {
            std::optional<std::string> text = TextOf(stored);
            if (!text) {
                findings.Unread(Setting::Entry, place,
                                ERegistryException::WrongDataType(ident).what());
                return {.value = std::nullopt, .asStored = std::move(stored)};
            }
            if (ReadsAsStored(stored, *text)) return {.value = std::move(text)};
            findings.ReadDifferently(place, stored, *text);
            return {.value = std::move(text), .asStored = std::move(stored)};
        });
}

// An entry that is not stored loads as an empty name, as the companion reads it.
Stored<std::string> MissingEntry() { return {.value = std::string()}; }

using Names = std::vector<Stored<std::string>>;

// A count up to 65,536 is believed as stored: every index below it is asked for, so that an
// entry is loaded when it is there at its turn.
void ReadEveryEntry(RegIniFile& ini, std::int32_t count, Names& names, Findings& findings) {
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index)
        names.push_back(ReadName(ini, index, findings).value_or(MissingEntry()));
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
                       Names& names, Findings& findings) {
    // The section's values the run has not read yet: no entry lies beyond them.
    std::uint32_t valuesLeft = ini.ValueCount(kWinCaptionSection);
    std::int64_t index = 0;
    for (; index < limit && valuesLeft > 0; ++index, --valuesLeft) {
        std::optional<Stored<std::string>> name = ReadName(ini, index, findings);
        if (!name) break;
        names.push_back(std::move(*name));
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
        names.resize(static_cast<std::size_t>(stored), MissingEntry());
        names.push_back(std::move(*name));
    }
}

// Into the names, one by one: a load that cannot go to its end keeps those before. The count
// keeps its stored bytes only where it is not taken at its word.
void ReadEntries(RegIniFile& ini, SettingsAsLoaded& settings, Findings& findings) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    Stored<std::int32_t>& count = settings.count;
    if (!count.value) {  // unreadable: the run "0", "1", ... up to the first missing entry
        ReadStoredEntries(ini, kNoLimit, 0, settings.names, findings);
        return;
    }
    if (*count.value <= kTrustedCount) {
        ReadEveryEntry(ini, std::max(*count.value, 0), settings.names, findings);
    } else {
        ReadStoredEntries(ini, *count.value, kTrustedCount, settings.names, findings);
        if (settings.names.size() < static_cast<std::size_t>(*count.value)) {
            // Cut short: the stored count stays as it is while the list's length does.
            findings.CountCut();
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

// A value as it is written: a Boolean as "1" or "0", a number as its decimal digits.
std::string WrittenText(bool value) { return value ? "1" : "0"; }
std::string WrittenText(std::int32_t value) { return IntToText(value); }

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
// is left where it is. Whether the value was written.
template <typename T>
bool WriteScalar(RegIniFile& ini, const std::string& ident, Setting setting,
                 const std::optional<T>& value, const std::optional<StoredBytes>& asStored) {
    WriteSetting(setting, 0, [&] {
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
    WriteSetting(Setting::Entry, index, [&] {
        if (name && name->asStored) {
            ini.WriteStoredBytes(kWinCaptionSection, ident, *name->asStored);
        } else {
            ini.WriteString(kWinCaptionSection, ident, name ? ShownText(*name) : row.added);
        }
    });
    return true;
}

}  // namespace

LoadResult ReadSettings(RegIniFile& ini) {
    LoadResult result;
    Findings findings;
    CheckWritable(ini, findings);
    if (ini.CanRead()) {  // else the defaults: there is nothing to know
        SettingsAsLoaded& settings = result.settings;
        settings.notAsk = {};  // not known until it is read, should the load stop
        try {
            settings.notAsk = ReadFlag(ini, findings);
            settings.count = ReadNumber(ini, kCountIdent, Setting::Count, 0, findings);
            ReadEntries(ini, settings, findings);
        } catch (const ESectionReadFailed& error) {
            // Said as the dialog names what the section holds.
            result.stoppedBy = std::make_exception_ptr(
                Exception(SectionDetailLine(error.Section(), error.what()), error.SystemCode()));
        } catch (...) {
            result.stoppedBy = std::current_exception();
        }
    }
    if (result.stoppedBy) {
        result.nothingSaved = NotSavedBecause::LoadStopped;
    } else {
        result.nothingSaved = findings.NothingSaved();
        result.report = findings.Report();
    }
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
        progress.flagWritten = progress.anyWritten = WriteScalar(
            ini, kNotAskIdent, Setting::NotAsk, edited.notAsk, asLoaded.notAsk.asStored);
        for (std::size_t index = 0; index < edited.rows.size(); progress.entriesReached = ++index)
            progress.anyWritten =
                WriteRow(ini, index, edited.rows[index], asLoaded) || progress.anyWritten;
        // The number of rows, unless the stored count was not taken at its word and the list
        // is still the one loaded.
        const Stored<std::int32_t>& count = asLoaded.count;
        const bool takenAtItsWord = count.value && !count.asStored;
        if (!takenAtItsWord && RowsAsLoaded(edited.rows, asLoaded.names.size())) {
            WriteScalar(ini, kCountIdent, Setting::Count, std::optional<std::int32_t>(),
                        count.asStored);
        } else {
            WriteScalar(ini, kCountIdent, Setting::Count,
                        std::optional(static_cast<std::int32_t>(edited.rows.size())),
                        std::optional<StoredBytes>());
        }
    } catch (...) {
        progress.keyDeleted = SystemCodeOf(std::current_exception()) == ERROR_KEY_DELETED;
        progress.rows = edited.rows.size();
        progress.oldCount = asLoaded.count.value;
        progress.oldCountBeyondNames = asLoaded.count.asStored.has_value();
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
