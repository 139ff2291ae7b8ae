#include "settings/SettingsMessages.h"

#include <algorithm>
#include <map>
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

template <typename Integer>
std::string Number(Integer number) {
    return std::to_string(number);
}

// A box's text from its parts in code page 932.
BoxText BoxOf(std::string_view lead, const std::vector<std::string>& explanations = {},
              const std::vector<std::string>& rest = {}) {
    BoxText text{.lead = Cp932ToWide(lead)};
    for (const std::string& paragraph : explanations)
        text.explanations.push_back(Cp932ToWide(paragraph));
    for (const std::string& paragraph : rest) text.rest.push_back(Cp932ToWide(paragraph));
    return text;
}

// The labels of flags as one phrase: 「A」, 「A」と「B」.
std::string Labels(const std::vector<const FlagSetting*>& flags) {
    std::string text;
    for (const FlagSetting* flag : flags)
        text += (text.empty() ? "" : "と") + std::string(flag->label);
    return text;
}

// Details.
const char kEntryLabel[] = "{n} 番目の名前";
const char kKeyReadFailed[] = "次のキーを読み込めませんでした。\r\nHKCU\\{key}";
const char kKeyWriteFailed[] = "次のキーに書き込めませんでした。\r\nHKCU\\{key}\r\n";
const char kKeyNotWritable[] = "次のキーに書き込めません。\r\nHKCU\\{key}";
const char kKeyNotOpened[] = "次のキーを開けませんでした。\r\nHKCU\\{key}";
const char kReadsAs[] = "「{stored}」は、Tessevo では「{reads}」になります";
// Code page 932 has no yen sign of its own: Tessevo reads the backslash, which Japanese fonts
// draw as a yen sign. (Wide: a narrow literal cannot hold the yen sign.)
const wchar_t kYenAndBackslash[] =
    L"（日本語の画面では、「\u00A5」と「\\」はどちらも \u00A5 に見えます）";

// What to set right, by the cause, first, or before the next change; and then what to do.
const char kFirst[] = "まず、";
const char kNextTime[] = "ただし、このままでは次に設定を変えても保存できません。変える前に、";
const char kAskToRead[] = "下のキーを読み込めるよう、管理者に依頼してください。";
const char kAskToWrite[] = "下のキーに書き込めるよう、管理者に依頼してください。";
const char kAskToReadAndWrite[] = "下のキーを読み書きできるよう、管理者に依頼してください。";
const char kCloseThisFirst[] = "ミルトワを閉じて、";
const char kCloseOthers[] = "設定を変更しているほかのプログラム（regedit など）を閉じてください。";
const char kFreeMemory[] = "ほかのプログラムを閉じてください。";
const char kSeeBelow[] = "下の理由を確かめてください。";
const char kThenStartAgain[] = "それから、ミルトワを起動し直してください。";
const char kThenChangeAgain[] = "それから、ミルトワを起動し直して、もう一度変更してください。";
const char kThenCheckTheList[] =
    "それから、ミルトワを起動し直してリストを確かめ、必要なら直して「OK」を押してください。";

enum class Access { Read, Write, ReadAndWrite };

std::string ToSetRight(Cause cause, Access access) {
    switch (cause) {
        case Cause::AccessDenied:
            return access == Access::Read    ? kAskToRead
                   : access == Access::Write ? kAskToWrite
                                             : kAskToReadAndWrite;
        case Cause::AnotherProgram:
            return kCloseOthers;
        case Cause::OutOfMemory:
            return kFreeMemory;
        case Cause::Other:
            break;
    }
    return kSeeBelow;
}

std::string First(Cause cause, Access access) { return kFirst + ToSetRight(cause, access); }

// Values shown otherwise than stored: how, kind by kind, in the order of the dialog (the list,
// then the check boxes), and, where a save can keep them, that they stay as stored.
const char kUnreadable[] =
    "一部の設定を読み込めませんでした。その設定は、変更しない限り、保存されているまま残ります。";
const char kSomeShownOtherwise[] =
    "一部の設定を、保存されているとおりには表示していません。その設定は、変更しない限り、保存され"
    "ているまま残ります。";
const char kCountRebuilt[] =
    "名前の数を読み込めなかったため、リストには、先頭から途切れずに保存されている {n} 件の名前を表"
    "示しています。";
const char kListCut[] =
    "保存されている名前の数は {m} ですが、実際に保存されている名前はそれよりはるかに少ないため、"
    "リストには先頭から {n} 件を表示しています。";
const char kListCutGaps[] = "そのうち {x} 件は名前が保存されていないため、空の行です。";
const char kListCutBeyond[] =
    "それより後ろにも、リストに表示していない名前が {k} 件保存されています（値の名前 "
    "'{x}'{etc}）。";
const char kAndOthers[] = " など";  // {etc}, where there are more than one
const char kCountKept[] = "名前の数は、名前を追加するか削除したときだけ保存し直します。";
const char kEmptyNames[] = "読み込めなかった名前は、リストに空の行として表示しています。";
const char kEmptyNamesKept[] = "空の行は、削除しない限り、保存されているまま残ります。";
const char kAsTessevoReads[] =
    "一部の名前には、Tessevo が別の文字として読み込む文字があるため、リストには Tessevo が読み込む"
    "とおりに表示しています。";
const char kAsTessevoReadsKept[] = "その名前は、削除しない限り、保存されているまま残ります。";
const char kFlagsNeither[] = "{flags}は、チェックあり・なしのどちらでもない状態で表示しています。";
const char kFlagsNeitherKept[] =
    "チェックを付けるか外すかして「OK」を押さない限り、保存されているまま残ります。";

std::vector<std::string> Explanations(const ShownAtStart& shown, bool kept) {
    std::vector<std::string> paragraphs;
    const auto add = [&](std::string paragraph, const char* keptSentence) {
        paragraphs.push_back(kept ? paragraph + keptSentence : paragraph);
    };
    const auto has = [&](ShownOtherwise kind) { return shown.kinds.contains(kind); };
    if (has(ShownOtherwise::CountRebuilt))
        add(Filled(kCountRebuilt, {{"{n}", Number(shown.listed)}}), kCountKept);
    if (has(ShownOtherwise::ListCut)) {
        std::string cut =
            Filled(kListCut, {{"{m}", Number(shown.storedCount)}, {"{n}", Number(shown.listed)}});
        if (shown.listed > shown.namesStored)
            cut += Filled(kListCutGaps, {{"{x}", Number(shown.listed - shown.namesStored)}});
        if (shown.namesBeyond > 0)
            cut += Filled(kListCutBeyond, {{"{k}", Number(shown.namesBeyond)},
                                           {"{x}", Number(shown.firstBeyond)},
                                           {"{etc}", shown.namesBeyond > 1 ? kAndOthers : ""}});
        add(cut, kCountKept);
    }
    if (has(ShownOtherwise::EmptyNames)) add(kEmptyNames, kEmptyNamesKept);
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
const char kNotSaved[] = "設定のキーに書き込めないため、ここで設定を変えても保存されません。";
const char kShownAsStored[] = "画面には、今保存されている設定をそのまま表示しています。";
const char kShownAsStoredBut[] =
    "画面には保存されている設定を表示していますが、一部は保存されているとおりではありません。";
const char kToChangeThem[] = "設定を変えたいときは、";
const char kUnreachable[] =
    "設定のキーを開けないため、設定を読み込むことも保存することもできません。画面には、保存され"
    "ている設定ではなく、既定の設定（リストは空、{flags}）を表示しています。ここで設定を変えても"
    "保存されません。";
const char kFlagTicked[] = "はチェックあり";
const char kFlagCleared[] = "はチェックなし";

// A load that stopped.
const char kLoadStopped[] =
    "設定を最後まで読み込めませんでした。ここで設定を変えても保存されず、保存されている設定は変"
    "わりません。";
const char kNamesUnread[] =
    "リストの名前を読み込めなかったため、リストを空で表示しています。保存されている名前が消えた"
    "わけではありません。";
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
const char kNothingChanged[] =
    "保存する内容は以前と変わらないため、保存されている設定は以前のままです（失われた変更はありま"
    "せん）。";
const char kAllChangesSaved[] =
    "今回の変更は保存できました。保存し直せなかったのは、変更していない値だけです。";
const char kSavedInPart[] = "設定を一部しか保存できませんでした。";
const char kOnlyFlagsSaved[] = "保存できたのは{flags}の変更だけで、リストは以前のままです。";
const char kAllNamesSaved[] =
    "保存できたのは{flags}リストのすべての名前で、名前の数は保存できませんでした。";
const char kFirstNameSaved[] =
    "保存できたのは{flags}リストの 1 番目の名前です。2 番目からあとの名前と名前の数は保存でき"
    "ませんでした。";
const char kNamesSaved[] =
    "保存できたのは{flags}リストの 1 番目から {n} 番目までの名前です。{n+1} 番目からあとの名前"
    "と名前の数は保存できませんでした。";
const char kFlagsAnd[] = "の変更と、";  // after the labels of the flags saved before the names
const char kChangesLost[] = "今回の変更のうち、{names}は保存されていません。";
const char kAllChangesLost[] = "今回の変更は、どれも保存されていません。";
const char kFlagChange[] = "{flags}の変更";
const char kNamesAdded[] = "追加した名前{names}";
const char kMoreNamesAdded[] = "など {n} 件";
const char kMoreCharacters[] = "など {n} 文字";
// What the companion reads now: as many names as before, {m}, from the first.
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
    "設定を保存している途中で、ほかのプログラムが設定のキーかその下のキーを削除しました。保存され"
    "ている設定は不完全な可能性があり、Tessevo がどの名前を読み込むかはわかりません。";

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
// Where none of the list was written, the first paragraph has said it all.
std::string WhatTessevoReads(const SaveProgress& progress) {
    if (!progress.oldCount) return kReadsUnknownNumber;
    const std::size_t names = progress.entriesReached;
    if (names == 0) return "";
    const std::size_t old =
        *progress.oldCount > 0 ? static_cast<std::size_t>(*progress.oldCount) : 0;
    const Fields numbers = {{"{m-n}", Number(old - std::min(old, names))},
                            {"{n}", Number(names)},
                            {"{m}", Number(old)}};
    if (old == 0) return kReadsNoName;
    if (progress.oldCountBeyondNames) return Filled(kReadsBeyondStored, numbers);
    if (old == progress.rows && names == progress.rows) return Filled(kReadsAllNew, numbers);
    if (old <= names) return Filled(kReadsNewUpTo, numbers);
    const std::string missing =
        progress.oldNamesMissing > 0
            ? Filled(kOldNamesMissing, {{"{x}", Number(progress.oldNamesMissing)}})
            : "";
    return Filled(kReadsNewThenOld, numbers) + missing;
}

std::string Paragraphs(const std::vector<std::string>& paragraphs) {
    std::string text;
    for (const std::string& paragraph : paragraphs)
        if (!paragraph.empty()) text += (text.empty() ? "" : "\r\n\r\n") + paragraph;
    return text;
}

// A name in a line of a box: at most this many characters, never half of one, with no line
// ends, other control characters or marks that turn the writing direction of its own.
constexpr std::size_t kNameChars = 24;

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool Unprintable(wchar_t c) {
    return c < L' ' || c == 0x7F || (c >= 0x200E && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::wstring Quoted(std::wstring_view name) {
    std::size_t length = std::min(name.size(), kNameChars);
    if (length < name.size() && length > 0 && IsHighSurrogate(name[length - 1])) --length;
    std::wstring text(name.substr(0, length));
    for (wchar_t& c : text)
        if (Unprintable(c)) c = L' ';
    return length < name.size() ? text + L"…" : text;
}

// A character of the text at `at`: a surrogate pair is one.
std::wstring CharacterAt(std::wstring_view text, std::size_t at) {
    const bool pair =
        IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
    return std::wstring(text.substr(at, pair ? 2 : 1));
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

std::string KeyReadFailed(std::string_view keyPath) {
    return Filled(kKeyReadFailed, {{"{key}", std::string(keyPath)}});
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
    if (stored.find(L'\u00A5') != std::wstring_view::npos &&
        reads.find(L'\\') != std::wstring_view::npos)
        line += L"\r\n　" + std::wstring(kYenAndBackslash);
    return Cp932ToWide(EntryLabel(index)) + L":\r\n　" + line;
}

BoxText ValuesShownOtherwise(const ShownAtStart& shown) {
    std::vector<std::string> explanations = Explanations(shown, true);
    if (AnyUnreadable(shown)) return BoxOf(kUnreadable, explanations);
    if (explanations.size() > 1) return BoxOf(kSomeShownOtherwise, explanations);
    return BoxOf(explanations.front());  // one kind alone says it all
}

BoxText ShownButNotSaved(const ShownAtStart& shown, Cause cause) {
    return BoxOf(std::string(kNotSaved) + (shown.kinds.empty() ? kShownAsStored : kShownAsStoredBut),
                 Explanations(shown, false),
                 {std::string(kToChangeThem) + First(cause, Access::Write) + kThenStartAgain});
}

BoxText SettingsKeyUnreachable(Cause cause) {
    std::string defaults;
    for (const FlagSetting* flag : kFlags)
        defaults += (defaults.empty() ? "" : "、") + std::string(flag->label) +
                    (flag->defaultValue ? kFlagTicked : kFlagCleared);
    return BoxOf(Filled(kUnreachable, {{"{flags}", defaults}}), {},
                 {kFirst + std::string(kCloseThisFirst) + ToSetRight(cause, Access::ReadAndWrite) +
                  kThenStartAgain});
}

BoxText LoadStopped(const LoadStop& stop) {
    std::string shown;
    if (!stop.flagsUnread.empty())
        shown += Filled(kFlagsNeither, {{"{flags}", Labels(stop.flagsUnread)}});
    shown +=
        stop.namesUnread
            ? kNamesUnread
            : Filled(kNamesInPart, {{"{n}", Number(stop.namesShown)}});
    return BoxOf(kLoadStopped, {}, {shown, First(stop.cause, Access::Read) + kThenStartAgain});
}

BoxText ChangesNotSaved(NotSavedBecause reason, Cause cause) {
    switch (reason) {
        case NotSavedBecause::KeyNotWritable:
            return BoxOf(kLostKeyNotWritable, {}, {First(cause, Access::Write) + kThenChangeAgain});
        case NotSavedBecause::KeyUnreachable:
            return BoxOf(kLostKeyUnreachable, {},
                         {First(cause, Access::ReadAndWrite) + kThenChangeAgain});
        case NotSavedBecause::LoadStopped:
            break;
    }
    return BoxOf(kLostLoadStopped, {}, {First(cause, Access::Read) + kThenChangeAgain});
}

std::string FlagChange(const FlagSetting& flag) {
    return Filled(kFlagChange, {{"{flags}", flag.label}});
}

std::string NamesAdded(const std::vector<std::string>& names) {
    constexpr std::size_t kQuoted = 3;
    std::string quoted;
    for (std::size_t i = 0; i < std::min(names.size(), kQuoted); ++i)
        quoted += "「" + WideToAnsi(Quoted(AnsiToWide(names[i]))) + "」";
    if (names.size() > kQuoted)
        quoted +=
            Filled(kMoreNamesAdded, {{"{n}", Number(names.size())}});
    return Filled(kNamesAdded, {{"{names}", quoted}});
}

std::string SaveFailed(const SaveProgress& progress) {
    const Access write = Access::Write;
    if (progress.cause == Cause::AnotherProgram)
        return Paragraphs(
            {kKeyDeletedWhileSaving, First(progress.cause, write) + kThenCheckTheList});
    if (!progress.changed)
        return Paragraphs({kNothingChanged, kNextTime + ToSetRight(progress.cause, write)});
    if (progress.allChangesWritten)
        return Paragraphs({kAllChangesSaved, kNextTime + ToSetRight(progress.cause, write)});
    if (!progress.changeWritten)
        return Paragraphs(
            {kNothingSaved, kAllChangesLost, First(progress.cause, write) + kThenChangeAgain});
    std::string lost;
    for (const std::string& change : progress.changesLost)
        lost += (lost.empty() ? "" : "、") + change;
    return Paragraphs({kSavedInPart + WhatWasSaved(progress),
                       lost.empty() ? "" : Filled(kChangesLost, {{"{names}", lost}}),
                       WhatTessevoReads(progress),
                       First(progress.cause, write) + kThenCheckTheList});
}

std::optional<BoxText> TypedNameReadDifferently(std::wstring_view typed) {
    const std::wstring reads = AnsiToWide(WideToAnsi(typed));
    if (reads == typed) return std::nullopt;
    BoxText asked{
        .lead = Cp932ToWide("入力した名前には、Tessevo が別の文字として読み込む文字があります"
                            "。このまま追加すると、名前は「") +
                Quoted(reads) + Cp932ToWide("」として保存されます。"),
        .closing = {Cp932ToWide("このまま追加しますか？「いいえ」を押すと、名前を直せます。")}};
    // Each character that reads otherwise, once, those that read alike on one line, the
    // first few of them quoted.
    constexpr std::size_t kCharactersQuoted = 10;
    struct ReadAlike {
        std::wstring read;
        std::vector<std::wstring> characters;
    };
    std::vector<ReadAlike> readAs;
    for (std::size_t at = 0; at < typed.size();) {
        const std::wstring character = CharacterAt(typed, at);
        at += character.size();
        const std::wstring read = AnsiToWide(WideToAnsi(character));
        if (read == character) continue;
        auto same = std::find_if(readAs.begin(), readAs.end(),
                                 [&](const ReadAlike& alike) { return alike.read == read; });
        if (same == readAs.end()) same = readAs.insert(readAs.end(), {read, {}});
        if (std::find(same->characters.begin(), same->characters.end(), character) ==
            same->characters.end())
            same->characters.push_back(character);
    }
    for (const ReadAlike& alike : readAs) {
        std::wstring line;
        for (std::size_t i = 0; i < std::min(alike.characters.size(), kCharactersQuoted); ++i)
            line += L"「" + Quoted(alike.characters[i]) + L"」";
        if (alike.characters.size() > kCharactersQuoted)
            line += Cp932ToWide(
                Filled(kMoreCharacters,
                       {{"{n}", Number(alike.characters.size())}}));
        line += Cp932ToWide("は「") + Quoted(alike.read) + Cp932ToWide("」になります");
        if (alike.read == L"\\") line += kYenAndBackslash;
        asked.lines.push_back(std::move(line));
    }
    return asked;
}
