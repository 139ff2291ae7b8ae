#include "settings/LoadFindings.h"

#include <utility>

#include "base/Exception.h"
#include "base/Text.h"

namespace {

// A paragraph of details, with the system's words and code where it gave one.
std::wstring WithSystemCode(const std::string& text, long code) {
    return Cp932ToWide(text) + (code ? L"\r\n" + SystemCodeText(code) : L"");
}

}  // namespace

void LoadFindings::UnreadFlag(const FlagSetting& flag, const std::string& message) {
    shown_.kinds.insert(ShownOtherwise::FlagsNeither);
    shown_.flagsNeither.push_back(&flag);
    flagLines_.push_back(Cp932ToWide(DetailLine(flag.label, message)));
}

void LoadFindings::UnreadCount(const std::string& message) {
    shown_.kinds.insert(ShownOtherwise::CountRebuilt);
    Line(Cp932ToWide(DetailLine(kCountLabel, message)));
}

void LoadFindings::UnreadName(std::size_t index, const std::string& message) {
    shown_.kinds.insert(ShownOtherwise::EmptyNames);
    Line(Cp932ToWide(DetailLine(EntryLabel(index), message)));
}

void LoadFindings::ReadDifferently(std::size_t index, const StoredBytes& stored,
                                   const std::string& reads) {
    shown_.kinds.insert(ShownOtherwise::AsTessevoReads);
    Line(ReadDifferentlyLine(index, StoredText(stored), AnsiToWide(reads)));
}

void LoadFindings::ListCut(std::int64_t storedCount, std::size_t namesBeyond,
                           std::int64_t firstBeyond) {
    shown_.kinds.insert(ShownOtherwise::ListCut);
    shown_.storedCount = storedCount;
    shown_.namesBeyond = namesBeyond;
    shown_.firstBeyond = firstBeyond;
}

void LoadFindings::Listed(const SettingsAsLoaded& settings) {
    shown_.listed = settings.names.size();
    shown_.namesStored = settings.names.size() - settings.missing.size();
}

void LoadFindings::NotWritable(const std::string& keyPath, LSTATUS status, bool readable) {
    keyPath_ = keyPath;
    keyStatus_ = status;
    keyReadable_ = readable;
}

std::optional<NothingSaved> LoadFindings::WhyNothingSaved() const {
    if (keyStatus_ == ERROR_SUCCESS) return std::nullopt;
    return NothingSaved{
        .reason = keyReadable_ ? NotSavedBecause::KeyNotWritable : NotSavedBecause::KeyUnreachable,
        .cause = CauseOfCode(keyStatus_),
        .details = KeyLine()};
}

std::optional<LoadReport> LoadFindings::Report() const {
    const bool failure = keyStatus_ != ERROR_SUCCESS;
    LoadReport report{.failure = failure};
    BoxText& text = report.text;
    if (!keyReadable_) {
        text = SettingsKeyUnreachable(CauseOfCode(keyStatus_));
    } else if (failure) {
        text = ShownButNotSaved(shown_, CauseOfCode(keyStatus_));
    } else if (!shown_.kinds.empty()) {
        text = ValuesShownOtherwise(shown_);
    } else {
        return std::nullopt;
    }
    if (failure) text.rest.push_back(KeyLine());
    // In the order of the dialog: the list's lines, then the check boxes'.
    text.lines = lines_;
    text.lines.insert(text.lines.end(), flagLines_.begin(), flagLines_.end());
    text.linesLeftOut = linesLeftOut_;
    return report;
}

void LoadFindings::Line(std::wstring line) {
    if (lines_.size() + flagLines_.size() < kLinesKept) {
        lines_.push_back(std::move(line));
    } else {
        ++linesLeftOut_;
    }
}

std::wstring LoadFindings::KeyLine() const {
    return WithSystemCode(keyReadable_ ? KeyNotWritable(keyPath_) : KeyNotOpened(keyPath_),
                          keyStatus_);
}
