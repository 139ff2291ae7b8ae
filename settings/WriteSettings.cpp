#include "settings/StoredSettings.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "base/Exception.h"
#include "settings/IntText.h"
#include "settings/RegistryError.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"

namespace {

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

bool ChangesAnything(const EditedSettings& edited, const SettingsAsLoaded& asLoaded) {
    return edited.notAsk != asLoaded.notAsk.value ||
           !RowsAsLoaded(edited.rows, asLoaded.names.size());
}

void WriteSettings(RegIniFile& ini, const EditedSettings& edited,
                   const SettingsAsLoaded& asLoaded) {
    SaveProgress progress;
    try {
        // What is written as it was stored changes nothing the user or the companion sees.
        if (WriteScalar(ini, kNotAsk.ident, kNotAsk.label, edited.notAsk,
                        asLoaded.notAsk.asStored) &&
            edited.notAsk != asLoaded.notAsk.value) {
            progress.flagsWritten.push_back(&kNotAsk);
            progress.changeWritten = true;
        }
        for (std::size_t index = 0; index < edited.rows.size(); progress.entriesReached = ++index)
            if (WriteRow(ini, index, edited.rows[index], asLoaded) &&
                edited.rows[index].loadedAt != index)
                progress.changeWritten = true;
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
        progress.rows = edited.rows.size();
        progress.oldCount = asLoaded.count.value;
        progress.oldCountBeyondNames = asLoaded.count.asStored.has_value();
        progress.oldNamesMissing = OldNamesMissing(asLoaded, progress.entriesReached);
        progress.changed = ChangesAnything(edited, asLoaded);
        progress.changesLost = ChangesLost(edited, asLoaded, progress);
        // Nothing lost, the list as long as before: what failed wrote again what was stored.
        progress.allChangesWritten = progress.changed && progress.changesLost.empty() &&
                                     edited.rows.size() == asLoaded.names.size();
        // Nothing the user did is lost where nothing was changed.
        if (!progress.changed || progress.allChangesWritten)
            std::throw_with_nested(Notice(SaveFailed(progress)));
        std::throw_with_nested(Exception(SaveFailed(progress)));
    }
}
