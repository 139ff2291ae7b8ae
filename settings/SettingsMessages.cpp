#include "settings/SettingsMessages.h"

#include <algorithm>
#include <utility>

#include "base/Text.h"

// The literals below are compiled to code page 932 bytes. Each sentence stands whole; what
// goes into one stands in braces: {n}, {m}, {k} and {x} for numbers, {key} for a key's path,
// {flags} for the labels of flags, {names} for names.

namespace {

using Fields = std::initializer_list<std::pair<std::string_view, std::string>>;

// Fields are filled in the order given; a value is never searched for a field again.
std::string Filled(std::string_view sentence, Fields fields) {
    std::string text(sentence);
    for (const auto& [name, value] : fields)
        for (std::size_t at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

std::string Number(std::size_t number) { return std::to_string(number); }

// The labels of flags as one phrase: 「A」, 「A」と「B」.
std::string Labels(const std::vector<const FlagSetting*>& flags) {
    std::string text;
    for (const FlagSetting* flag : flags)
        text += (text.empty() ? "" : "と") + std::string(flag->label);
    return text;
}

// Details.
const char kEntryLabel[] = "{n} 番目の名前";
const char kKeyReadFailed[] = "次のキーを読み込めませんでした。\r\nHKCU\\{key}\r\n";
const char kKeyWriteFailed[] = "次のキーに書き込めませんでした。\r\nHKCU\\{key}\r\n";
const char kKeyNotWritable[] = "次のキーに書き込めません。\r\nHKCU\\{key}";
const char kKeyNotOpened[] = "次のキーを開けませんでした。\r\nHKCU\\{key}";
const char kReadsAs[] = "「{stored}」は、Tessevo では「{reads}」になります";

// What to set right first, by the cause, and then what to do.
const char kFirstAskToRead[] =
    "まず、下のキーを読み込めるように、その権限について管理者に確認してください。";
const char kFirstAskToWrite[] =
    "まず、下のキーへの書き込み権限について管理者に確認し、書き込めるようにしてもらってくださ"
    "い。";
const char kFirstAskToReadAndWrite[] =
    "まず、ミルトワを閉じて、下のキーを読み書きできるように、その権限について管理者に確認してく"
    "ださい。";
const char kFirstCloseOthers[] =
    "まず、設定を変更しているほかのプログラム（regedit など）を閉じてください。";
const char kFirstFreeMemory[] = "まず、ほかのプログラムを閉じてください。";
const char kFirstSeeBelow[] = "まず、下の理由を確かめてください。";
const char kThenStartAgain[] = "それから、ミルトワを起動し直してください。";
const char kThenChangeAgain[] = "それから、ミルトワを起動し直して、もう一度変更してください。";
const char kThenCheckTheList[] =
    "それから、ミルトワを起動し直してリストを確かめ、必要なら直して「OK」を押してください。";

enum class Access { Read, Write, ReadAndWrite };

std::string First(Cause cause, Access access) {
    switch (cause) {
        case Cause::AccessDenied:
            return access == Access::Read    ? kFirstAskToRead
                   : access == Access::Write ? kFirstAskToWrite
                                             : kFirstAskToReadAndWrite;
        case Cause::AnotherProgram:
            return kFirstCloseOthers;
        case Cause::OutOfMemory:
            return kFirstFreeMemory;
        case Cause::Other:
            break;
    }
    return kFirstSeeBelow;
}

// Values shown otherwise than stored: how, kind by kind, in the order of the dialog (the list,
// then the check boxes), and, where a save can keep them, that they stay as stored.
const char kUnreadable[] =
    "一部の設定を読み込めませんでした。読み込めなかった設定は、変更しなければ、保存されている値"
    "のまま残ります。";
const char kSomeShownOtherwise[] =
    "一部の設定は、保存されているとおりには表示していません。その設定は、変更しなければ、保存さ"
    "れている値のまま残ります。";
const char kCountRebuilt[] =
    "名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに続"
    "く {n} 件を表示しています。";
const char kListCut[] =
    "保存されている名前の数は {m} ですが、実際に保存されている名前は {k} 件だけです。リストに"
    "は、最後に保存されている名前までの {n} 件を表示しています。";
const char kListCutGaps[] = "そのうち保存されていない {x} 件は、空の行です。";
const char kCountKept[] =
    "リストに名前を追加したり削除したりしなければ、保存されている名前の数は変わりません。";
const char kEmptyNames[] = "読み込めなかった名前は、リストに空の行として表示しています。";
const char kEmptyNamesKept[] = "空の行を削除しなければ、保存されているその値は変わりません。";
const char kEmptyNamesExample[] =
    "下の「{n} 番目の名前」の {n} はリストでの順番、'{x}' はレジストリでの値の名前です。";
const char kAsTessevoReads[] =
    "Tessevo が保存されているとおりには読み込めない名前があります。その名前は、リストに Tessevo "
    "が読み込むとおりに表示しています。";
const char kAsTessevoReadsKept[] = "その名前を削除しなければ、保存されているその値は変わりません。";
const char kFlagsNeither[] = "{flags}は、チェックあり・なしのどちらでもない状態で表示しています。";
const char kFlagsNeitherKept[] =
    "チェックを付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。";

std::vector<std::string> ShownParagraphs(const ShownAtStart& shown, bool kept) {
    std::vector<std::string> paragraphs;
    const auto add = [&](std::string paragraph, const char* keptSentence) {
        paragraphs.push_back(kept ? paragraph + keptSentence : paragraph);
    };
    const auto has = [&](ShownOtherwise kind) { return shown.kinds.contains(kind); };
    if (has(ShownOtherwise::CountRebuilt))
        add(Filled(kCountRebuilt, {{"{n}", Number(shown.listed)}}), kCountKept);
    if (has(ShownOtherwise::ListCut)) {
        std::string cut = Filled(kListCut, {{"{m}", std::to_string(shown.storedCount)},
                                            {"{k}", Number(shown.namesStored)},
                                            {"{n}", Number(shown.listed)}});
        if (shown.listed > shown.namesStored)
            cut += Filled(kListCutGaps, {{"{x}", Number(shown.listed - shown.namesStored)}});
        add(cut, kCountKept);
    }
    if (has(ShownOtherwise::EmptyNames)) {
        std::string empty = kEmptyNames;
        if (kept) empty += kEmptyNamesKept;
        if (shown.firstEmpty)
            empty += Filled(kEmptyNamesExample, {{"{n}", Number(*shown.firstEmpty + 1)},
                                                 {"{x}", Number(*shown.firstEmpty)}});
        paragraphs.push_back(empty);
    }
    if (has(ShownOtherwise::AsTessevoReads)) add(kAsTessevoReads, kAsTessevoReadsKept);
    if (has(ShownOtherwise::FlagsNeither))
        add(Filled(kFlagsNeither, {{"{flags}", Labels(shown.flagsNeither)}}), kFlagsNeitherKept);
    return paragraphs;
}

bool AnyUnreadable(const ShownAtStart& shown) {
    return shown.kinds.contains(ShownOtherwise::CountRebuilt) ||
           shown.kinds.contains(ShownOtherwise::EmptyNames) ||
           shown.kinds.contains(ShownOtherwise::FlagsNeither);
}

// A key that can only be read, or not at all.
const char kNotSaved[] = "下のキーに書き込めないため、ここで設定を変えても保存されません。";
const char kShownAsStored[] = "画面には、いま保存されている設定をそのまま表示しています。";
const char kShownAsStoredBut[] =
    "画面には、保存されている設定を表示していますが、次の段落に書いたものは、保存されているとおり"
    "ではありません。";
const char kToChangeThem[] = "設定を変えたいときは、";
const char kUnreachable[] =
    "設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく、既定の"
    "設定（リストは空、{flags}）を表示しています。ここで設定を変えても保存されません。";
const char kFlagTicked[] = "はチェックあり";
const char kFlagCleared[] = "はチェックなし";

// A load that stopped.
const char kLoadStopped[] =
    "設定を最後まで読み込めませんでした。ここで設定を変えても保存されず、保存されている設定は変"
    "わりません。";
const char kNamesUnread[] =
    "リストの名前は読み込めなかったため、リストは空です。名前が保存されていないわけではありませ"
    "ん。";
const char kNamesInPart[] = "リストには、読み込めた先頭の {n} 件だけを表示しています。";

// At the exit: nothing could be saved.
const char kLostKeyNotWritable[] =
    "設定のキーに書き込めないため、今回の変更は保存されませんでした。保存されている設定は変わって"
    "いません。";
const char kLostKeyUnreachable[] =
    "設定のキーを開けないため、今回の変更は保存されませんでした。保存されている設定は変わってい"
    "ません。";
const char kLostLoadStopped[] =
    "起動時に設定を最後まで読み込めなかったため、今回の変更は保存されませんでした。保存されてい"
    "る設定は変わっていません。";

// A save that failed, by how far it got: what was saved, what was lost, what the companion now
// reads, and what to do, a paragraph each.
const char kNothingSaved[] = "設定を保存できませんでした。保存されている設定は変わっていません。";
const char kNothingSavedUnchanged[] =
    "設定を保存し直せませんでしたが、今回は設定を変更していないので、保存されている設定は以前の"
    "ままで、失われた変更はありません。";
const char kSavedInPart[] = "設定を一部しか保存できませんでした。";
const char kOnlyFlagsSaved[] = "保存できたのは{flags}だけで、リストは以前のままです。";
const char kAllNamesSaved[] =
    "保存できたのは{flags}リストのすべての名前で、名前の数は保存できませんでした。";
const char kFirstNameSaved[] =
    "保存できたのは{flags}リストの 1 番目の名前です。2 番目からあとの名前と名前の数は保存でき"
    "ませんでした。";
const char kNamesSaved[] =
    "保存できたのは{flags}リストの 1 番目から {n} 番目までの名前です。{n+1} 番目からあとの名前"
    "と名前の数は保存できませんでした。";
const char kFlagsAnd[] = "と、";  // after the labels of the flags saved before the names
const char kChangesLost[] = "今回の変更のうち、{names}は保存されていません。";
const char kAllChangesLost[] = "今回の変更は、どれも保存されていません。";
const char kFlagChange[] = "{flags}の変更";
const char kNamesAdded[] = "追加した名前{names}";
const char kMoreNamesAdded[] = "など {n} 件";
const char kNextTimeFirst[] = "このままでは、次に設定を変えても保存できません。";
// What the companion reads now: as many names as before, {m}, from the first.
const char kReadsOldList[] =
    "名前の数が以前のまま {m} なので、Tessevo は以前のリストの {m} 件をそのまま読み込みます。";
const char kReadsNoName[] =
    "名前の数が以前のまま 0 なので、Tessevo はリストの名前を 1 件も読み込みません。";
const char kReadsAllNew[] =
    "名前の数は以前と同じ {m} なので、Tessevo は新しいリストの名前をすべて読み込みます。";
const char kReadsNewUpTo[] =
    "名前の数が以前のまま {m} なので、Tessevo が読み込むのは新しいリストの先頭の {m} 件だけです。"
    "残りの名前は読み込まれません。";
const char kReadsNewThenOld[] =
    "名前の数が以前のまま {m} なので、Tessevo は {m} 件の名前を読み込みます。そのうち先頭の {n} "
    "件は新しいリストの名前、残りの {m-n} 件は以前のリストの名前です。";
const char kOldNamesMissing[] =
    "以前のリストの名前のうち {x} 件は、保存されていないため、空の名前として読み込まれます。";
const char kReadsBeyondStored[] =
    "名前の数が以前のまま {m} なので、Tessevo は {m} 件を読み込みます。そのうち名前が保存されてい"
    "ないものは、空の名前として読み込まれます。";
const char kReadsUnknownNumber[] =
    "名前の数は読み込めない形式のまま残っているため、Tessevo が読み込む名前の数は以前と変わりませ"
    "ん。";
const char kKeyDeletedWhileSaving[] =
    "設定を保存している途中で、ほかのプログラムが設定のキーを削除しました。保存されている設定は"
    "不完全な可能性があり、Tessevo がどの名前を読み込むかはわかりません。";

std::string WhatWasSaved(const SaveProgress& progress) {
    const std::size_t names = progress.entriesReached;
    const std::string flags = Labels(progress.flagsWritten);
    if (names == 0) return Filled(kOnlyFlagsSaved, {{"{flags}", flags}});
    const Fields fields = {{"{flags}", flags.empty() ? "" : flags + kFlagsAnd},
                           {"{n+1}", Number(names + 1)},
                           {"{n}", Number(names)}};
    if (names == progress.rows) return Filled(kAllNamesSaved, fields);
    return Filled(names == 1 ? kFirstNameSaved : kNamesSaved, fields);
}

// The companion reads the first {m} entries: the new ones up to those written, then the old.
std::string WhatTessevoReads(const SaveProgress& progress) {
    if (!progress.oldCount) return kReadsUnknownNumber;
    const std::size_t old =
        *progress.oldCount > 0 ? static_cast<std::size_t>(*progress.oldCount) : 0;
    const std::size_t names = progress.entriesReached;
    const Fields numbers = {{"{m-n}", Number(old - std::min(old, names))},
                            {"{n}", Number(names)},
                            {"{m}", Number(old)}};
    const std::string missing =
        progress.oldNamesMissing > 0
            ? Filled(kOldNamesMissing, {{"{x}", Number(progress.oldNamesMissing)}})
            : "";
    if (old == 0) return kReadsNoName;
    if (progress.oldCountBeyondNames) return Filled(kReadsBeyondStored, numbers);
    if (names == 0) return Filled(kReadsOldList, numbers) + missing;
    if (old == progress.rows && names == progress.rows) return Filled(kReadsAllNew, numbers);
    if (old <= names) return Filled(kReadsNewUpTo, numbers);
    return Filled(kReadsNewThenOld, numbers) + missing;
}

std::string Paragraphs(const std::vector<std::string>& paragraphs) {
    std::string text;
    for (const std::string& paragraph : paragraphs)
        if (!paragraph.empty()) text += (text.empty() ? "" : "\r\n\r\n") + paragraph;
    return text;
}

// A name in a line of a box: at most this many characters, and no line ends or other control
// characters of its own.
constexpr std::size_t kNameChars = 24;

std::wstring Quoted(std::wstring_view name) {
    std::wstring text(name.substr(0, kNameChars));
    for (wchar_t& c : text)
        if (c < L' ' || c == 0x7F) c = L' ';
    return name.size() > kNameChars ? text + L"…" : text;
}

}  // namespace

const char kCountLabel[] = "リストの名前の数";
const char kNamesDeleted[] = "名前の削除";

std::string EntryLabel(std::size_t index) {
    return Filled(kEntryLabel, {{"{n}", Number(index + 1)}});
}

std::string DetailLine(std::string_view label, std::string_view message) {
    std::string line = std::string(label) + ": " + std::string(message);
    if (line.size() <= kDetailLineBytes) return line;
    return std::string(label) + ":\r\n　" + std::string(message);
}

std::string KeyReadFailed(std::string_view keyPath, std::string_view message) {
    return Filled(kKeyReadFailed, {{"{key}", std::string(keyPath)}}) + std::string(message);
}

std::string KeyWriteFailed(std::string_view keyPath, std::string_view message) {
    return Filled(kKeyWriteFailed, {{"{key}", std::string(keyPath)}}) + std::string(message);
}

std::string KeyNotWritable(std::string_view keyPath) {
    return Filled(kKeyNotWritable, {{"{key}", std::string(keyPath)}});
}

std::string KeyNotOpened(std::string_view keyPath) {
    return Filled(kKeyNotOpened, {{"{key}", std::string(keyPath)}});
}

std::wstring ReadDifferentlyLine(std::size_t index, std::wstring_view stored,
                                 std::wstring_view reads) {
    // The later field first, so that a name holding a field's braces fills nothing.
    std::wstring line = Cp932ToWide(kReadsAs);
    const std::wstring_view kStored = L"{stored}", kReads = L"{reads}";
    line.replace(line.find(kReads), kReads.size(), Quoted(reads));
    line.replace(line.find(kStored), kStored.size(), Quoted(stored));
    return Cp932ToWide(EntryLabel(index)) + L":\r\n　" + line;
}

std::vector<std::string> ValuesShownOtherwise(const ShownAtStart& shown) {
    std::vector<std::string> paragraphs = ShownParagraphs(shown, true);
    if (AnyUnreadable(shown))
        paragraphs.insert(paragraphs.begin(), kUnreadable);
    else if (paragraphs.size() > 1)
        paragraphs.insert(paragraphs.begin(), kSomeShownOtherwise);
    return paragraphs;  // one kind alone says it all in its own paragraph
}

std::vector<std::string> ShownButNotSaved(const ShownAtStart& shown) {
    std::vector<std::string> paragraphs = ShownParagraphs(shown, false);
    paragraphs.insert(
        paragraphs.begin(),
        std::string(kNotSaved) + (shown.kinds.empty() ? kShownAsStored : kShownAsStoredBut));
    paragraphs.push_back(std::string(kToChangeThem) + First(Cause::AccessDenied, Access::Write) +
                         kThenStartAgain);
    return paragraphs;
}

std::vector<std::string> SettingsKeyUnreachable() {
    std::string defaults;
    for (const FlagSetting* flag : kFlags)
        defaults += (defaults.empty() ? "" : "、") + std::string(flag->label) +
                    (flag->defaultValue ? kFlagTicked : kFlagCleared);
    return {Filled(kUnreachable, {{"{flags}", defaults}}),
            First(Cause::AccessDenied, Access::ReadAndWrite) + kThenStartAgain};
}

std::vector<std::string> LoadStopped(const LoadStop& stop) {
    std::vector<std::string> paragraphs = {kLoadStopped};
    std::string shown;
    if (!stop.flagsUnread.empty())
        shown += Filled(kFlagsNeither, {{"{flags}", Labels(stop.flagsUnread)}});
    shown +=
        stop.namesUnread ? kNamesUnread : Filled(kNamesInPart, {{"{n}", Number(stop.namesShown)}});
    paragraphs.push_back(shown);
    paragraphs.push_back(First(stop.cause, Access::Read) + kThenStartAgain);
    return paragraphs;
}

std::vector<std::string> ChangesNotSaved(NotSavedBecause reason, Cause cause) {
    switch (reason) {
        case NotSavedBecause::KeyNotWritable:
            return {kLostKeyNotWritable,
                    First(Cause::AccessDenied, Access::Write) + kThenChangeAgain};
        case NotSavedBecause::KeyUnreachable:
            return {kLostKeyUnreachable,
                    First(Cause::AccessDenied, Access::ReadAndWrite) + kThenChangeAgain};
        case NotSavedBecause::LoadStopped:
            break;
    }
    return {kLostLoadStopped, First(cause, Access::Read) + kThenChangeAgain};
}

std::string FlagChange(const FlagSetting& flag) {
    return Filled(kFlagChange, {{"{flags}", flag.label}});
}

std::string NamesAdded(const std::vector<std::string>& names) {
    constexpr std::size_t kQuoted = 3;
    std::string quoted;
    for (std::size_t i = 0; i < std::min(names.size(), kQuoted); ++i)
        quoted += "「" + names[i] + "」";
    if (names.size() > kQuoted) quoted += Filled(kMoreNamesAdded, {{"{n}", Number(names.size())}});
    return Filled(kNamesAdded, {{"{names}", quoted}});
}

std::string SaveFailed(const SaveProgress& progress) {
    const Access write = Access::Write;
    if (progress.keyDeleted)
        return Paragraphs(
            {kKeyDeletedWhileSaving, First(Cause::AnotherProgram, write) + kThenCheckTheList});
    if (!progress.changed)
        return Paragraphs(
            {kNothingSavedUnchanged, std::string(kNextTimeFirst) + First(progress.cause, write)});
    std::string lost;
    for (const std::string& change : progress.changesLost)
        lost += (lost.empty() ? "" : "、") + change;
    if (!progress.anyWritten)
        return Paragraphs(
            {kNothingSaved, kAllChangesLost, First(progress.cause, write) + kThenChangeAgain});
    return Paragraphs({kSavedInPart + WhatWasSaved(progress),
                       lost.empty() ? "" : Filled(kChangesLost, {{"{names}", lost}}),
                       WhatTessevoReads(progress),
                       First(progress.cause, write) + kThenCheckTheList});
}

std::optional<TypedNameQuestion> TypedNameReadDifferently(std::wstring_view typed) {
    const std::wstring reads = AnsiToWide(WideToAnsi(typed));
    if (reads == typed) return std::nullopt;
    TypedNameQuestion asked;
    asked.question = Cp932ToWide(
                         "入力した名前には、Tessevo が別の文字として読み込む文字がありま"
                         "す。このまま追加すると、名前は「") +
                     Quoted(reads) +
                     Cp932ToWide("」として保存され、そのとおりに読み込まれます。追加しますか？");
    // Each character (a surrogate pair is one) that reads otherwise, once.
    for (std::size_t at = 0; at < typed.size();) {
        const auto high = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
        const auto low = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
        const std::size_t length =
            high(typed[at]) && at + 1 < typed.size() && low(typed[at + 1]) ? 2 : 1;
        const std::wstring character(typed.substr(at, length));
        at += length;
        const std::wstring read = AnsiToWide(WideToAnsi(character));
        if (read == character) continue;
        std::wstring line = Cp932ToWide("「") + character + Cp932ToWide("」は「") + read +
                            Cp932ToWide("」になります");
        if (std::find(asked.lines.begin(), asked.lines.end(), line) == asked.lines.end())
            asked.lines.push_back(std::move(line));
    }
    return asked;
}
