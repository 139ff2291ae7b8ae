#include "settings/SettingsMessages.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "framework/Text.h"
#include "settings/SettingsLayout.h"

// The literals below are compiled to code page 932 bytes. Each sentence stands whole; what
// goes into one stands in braces: {n} and {m} for numbers, {key} for a key's path.

namespace {

std::string Filled(std::string_view sentence,
                   std::initializer_list<std::pair<std::string_view, std::string>> fields) {
    std::string text(sentence);
    for (const auto& [name, value] : fields)
        for (std::size_t at = text.find(name); at != std::string::npos;
             at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

std::string Number(std::size_t number) { return std::to_string(number); }

// What a line of a box holds here at any scale: about 22 full-width characters, each two
// bytes in code page 932. A line of details that would wrap puts its message on a line of its
// own, so that no value name or word of the registry's message is broken.
constexpr std::size_t kLineBytes = 44;

// The details' names of the settings.
const char kNotAskLabel[] = "「確認無しで閉じる」";
const char kCountLabel[] = "リストの名前の数";
const char kEntryLabel[] = "{n} 番目の名前";
const char kMainLabel[] = "「確認無しで閉じる」とリストの名前の数";
const char kWinCaptionLabel[] = "リストの名前";
const char kMoreLines[] = "ほかに {n} 件の名前も読み込めませんでした。";
const char kReadsAs[] = "「{stored}」は、Tessevo では「{reads}」になります";
const char kMoreReadDifferently[] = "ほかに {n} 件の名前も、Tessevo では別の文字になります。";

std::string Labelled(const std::string& label, const std::string& message) {
    const std::string line = label + ": " + message;
    return line.size() <= kLineBytes ? line : label + ":\r\n　" + message;
}

// How the dialog shows each kind of value it did not take as stored, alone where nothing can
// be saved anyway, and with what keeps its stored value as it is where a save can. In the
// order of the dialog: the list, then the check box.
struct Shown {
    const char* alone;
    const char* andKept;
};
constexpr Shown kCountShown = {
    "名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに続"
    "く分だけを表示しています。",
    "名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに続"
    "く分だけを表示しています。リストに名前を追加したり削除したりしなければ、保存されている名前"
    "の数は変わりません。"};
constexpr Shown kCountCutShown = {
    "保存されている名前の数が、実際に保存されている名前よりはるかに多いため、リストには、最後に"
    "保存されている名前までを表示しています。",
    "保存されている名前の数が、実際に保存されている名前よりはるかに多いため、リストには、最後に"
    "保存されている名前までを表示しています。リストに名前を追加したり削除したりしなければ、保存"
    "されている名前の数は変わりません。"};
constexpr Shown kEntryShown = {
    "読み込めなかった名前は、リストに空の行として表示しています。下の行の「○ 番目」はリストでの"
    "順番、そのあとの '0' などの数字はレジストリでの値の名前です。",
    "読み込めなかった名前は、リストに空の行として表示しています。空の行を削除しなければ、保存さ"
    "れているその値は変わりません。下の行の「○ 番目」はリストでの順番、そのあとの '0' などの数"
    "字はレジストリでの値の名前です。"};
constexpr Shown kReadDifferentlyShown = {
    "Tessevo が保存されているとおりには読み込めない名前があります。その名前は、リストに Tessevo "
    "が読み込むとおりに表示しています。",
    "Tessevo が保存されているとおりには読み込めない名前があります。その名前は、リストに Tessevo "
    "が読み込むとおりに表示しています。その名前を削除しなければ、保存されているその値は変わりませ"
    "ん。"};
constexpr Shown kNotAskShown = {
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。",
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェックを"
    "付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。"};

std::vector<std::string> Paragraphs(const UnreadKinds& unread, const char* Shown::*version) {
    std::vector<std::string> paragraphs;
    if (unread.count) paragraphs.emplace_back(kCountShown.*version);
    if (unread.countCut) paragraphs.emplace_back(kCountCutShown.*version);
    if (unread.entries) paragraphs.emplace_back(kEntryShown.*version);
    if (unread.readDifferently) paragraphs.emplace_back(kReadDifferentlyShown.*version);
    if (unread.notAsk) paragraphs.emplace_back(kNotAskShown.*version);
    return paragraphs;
}

bool AnyUnreadable(const UnreadKinds& unread) {
    return unread.count || unread.entries || unread.notAsk;
}

const char kUnreadable[] =
    "一部の設定を読み込めませんでした。読み込めなかった設定は、変更しなければ、保存されている値"
    "のまま残ります。";
const char kNotSavedShownAsStored[] =
    "下のキーに書き込めないため、ここで設定を変えても保存されません。画面には、いま保存されている"
    "設定をそのまま表示しています。";
const char kNotSavedReadShownAsStored[] =
    "下のキーに書き込めないため、ここで設定を変えても保存されません。画面には、読み込めた範囲の設"
    "定をそのまま表示しています。";
const char kNotSavedSomeUnreadable[] =
    "下のキーに書き込めないため、ここで設定を変えても保存されません。一部の設定は読み込めませんで"
    "した。画面には、読み込めた設定をそのまま表示しています。";
const char kAskForWriting[] =
    "設定を変えたいときは、このキーへの書き込み権限について管理者に確認してから、ミルトワを起動し"
    "直してください。";
const char kSettingsKeyUnreachable[] =
    "設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく、既定の"
    "設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。ここで設定を変えて"
    "も保存されません。";
const char kAskForAccess[] = "ミルトワを閉じて、下のキーの権限について管理者に確認してください。";

const char kKeyNotWritable[] = "次のキーに書き込めません。\r\nHKCU\\{key}";
const char kKeyNotOpened[] = "次のキーを開けませんでした。\r\nHKCU\\{key}";

const char kKeyNotWritableAtExit[] =
    "設定のキーに書き込めないため、変更は保存されませんでした。保存されている設定は変わっていませ"
    "ん。書き込み権限について管理者に確認してから、ミルトワを起動し直して、もう一度変更してくだ"
    "さい。";
const char kKeyUnreachableAtExit[] =
    "設定のキーを開けないため、変更は保存されませんでした。保存されている設定は変わっていません。"
    "キーの権限について管理者に確認してから、ミルトワを起動し直して、もう一度変更してください。";
const char kLoadStoppedAtExit[] =
    "起動時に設定を最後まで読み込めなかったため、変更は保存されませんでした。保存されている設定"
    "は変わっていません。ミルトワを起動し直し、メッセージが出ないことを確かめてから、もう一度変"
    "更してください。";

// A save that failed, by how far it got: what was saved, what the companion now reads, and
// what to do, a paragraph each.
const char kNothingSaved[] =
    "設定を保存できませんでした。保存されている設定は変わっていません。下の理由を確かめてから、ミ"
    "ルトワを起動し直して、もう一度変更してください。";
const char kOnlyFlagSaved[] =
    "設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」だけで、リストは以前の"
    "ままです。";
const char kFlagAndAllNamesSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」とリストのすべての名前は保存できまし"
    "たが、名前の数は保存できませんでした。";
const char kFlagAndFirstNameSaved[] =
    "設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」と、リストの 1 番目の"
    "名前です。2 番目からあとの名前と名前の数は保存できませんでした。";
const char kFlagAndNamesSaved[] =
    "設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」と、リストの 1 番目か"
    "ら {n} 番目までの名前です。{n+1} 番目からあとの名前と名前の数は保存できませんでした。";
const char kAllNamesSaved[] =
    "設定を一部しか保存できませんでした。リストのすべての名前は保存できましたが、名前の数は保存で"
    "きませんでした。";
const char kFirstNameSaved[] =
    "設定を一部しか保存できませんでした。保存できたのはリストの 1 番目の名前だけです。2 番目から"
    "あとの名前と名前の数は保存できませんでした。";
const char kNamesSaved[] =
    "設定を一部しか保存できませんでした。保存できたのはリストの 1 番目から {n} 番目までの名前で"
    "す。{n+1} 番目からあとの名前と名前の数は保存できませんでした。";
// What the companion reads now: as many names as before, {m}, from the first.
const char kReadsOldList[] = "Tessevo は、以前のリストの {m} 件の名前をそのまま読み込みます。";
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
const char kReadsBeyondStored[] =
    "名前の数が以前のまま {m} なので、Tessevo は {m} 件を読み込みます。そのうち名前が保存されてい"
    "ないものは、空の名前として読み込まれます。";
const char kReadsUnknownNumber[] =
    "名前の数は読み込めない形式のまま残っているため、Tessevo が読み込む名前の数は以前と変わりませ"
    "ん。";
const char kKeyDeletedWhileSaving[] =
    "設定を保存している途中で、ほかのプログラムが設定のキーを削除しました。保存されている設定は"
    "不完全な可能性があり、Tessevo がどの名前を読み込むかはわかりません。";
const char kCheckTheList[] =
    "ミルトワをもう一度起動してリストを確かめ、必要なら直して「OK」を押してください。";

std::string WhatWasSaved(const SaveProgress& progress) {
    const std::size_t names = progress.entriesReached;
    const std::initializer_list<std::pair<std::string_view, std::string>> numbers = {
        {"{n+1}", Number(names + 1)}, {"{n}", Number(names)}};
    if (names == 0) return kOnlyFlagSaved;
    const bool all = names == progress.rows;
    if (progress.flagWritten)
        return all          ? kFlagAndAllNamesSaved
               : names == 1 ? kFlagAndFirstNameSaved
                            : Filled(kFlagAndNamesSaved, numbers);
    return all ? kAllNamesSaved : names == 1 ? kFirstNameSaved : Filled(kNamesSaved, numbers);
}

// The companion reads the first {m} entries: the new ones up to those written, then the old.
std::string WhatTessevoReads(const SaveProgress& progress) {
    if (!progress.oldCount) return kReadsUnknownNumber;
    const std::size_t old =
        *progress.oldCount > 0 ? static_cast<std::size_t>(*progress.oldCount) : 0;
    const std::size_t names = progress.entriesReached;
    const std::initializer_list<std::pair<std::string_view, std::string>> numbers = {
        {"{m-n}", Number(old - std::min(old, names))},
        {"{n}", Number(names)},
        {"{m}", Number(old)}};
    if (old == 0) return kReadsNoName;
    if (progress.oldCountBeyondNames) return Filled(kReadsBeyondStored, numbers);
    if (names == 0) return Filled(kReadsOldList, numbers);
    if (old == progress.rows && names == progress.rows) return Filled(kReadsAllNew, numbers);
    if (old <= names) return Filled(kReadsNewUpTo, numbers);
    return Filled(kReadsNewThenOld, numbers);
}

}  // namespace

const char kLoadFailed[] =
    "設定を最後まで読み込めませんでした。画面の設定は一部が欠けているおそれがあるため、ここで設定"
    "を変えても保存されません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください。";

std::string DetailLine(Setting setting, std::size_t index, const std::string& message) {
    switch (setting) {
        case Setting::NotAsk:
            return Labelled(kNotAskLabel, message);
        case Setting::Count:
            return Labelled(kCountLabel, message);
        case Setting::Entry:
            break;
    }
    return Labelled(Filled(kEntryLabel, {{"{n}", Number(index + 1)}}), message);
}

std::string SectionDetailLine(const std::string& section, const std::string& message) {
    const std::string label = section == kMainSection         ? kMainLabel
                              : section == kWinCaptionSection ? kWinCaptionLabel
                                                              : section;
    return Labelled(label, message);
}

std::string MoreLines(std::size_t count) { return Filled(kMoreLines, {{"{n}", Number(count)}}); }

namespace {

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

std::wstring ReadDifferentlyLine(std::size_t index, std::wstring_view stored,
                                 std::wstring_view reads) {
    const std::wstring label = Cp932ToWide(Filled(kEntryLabel, {{"{n}", Number(index + 1)}}));
    // The later field first, so that a name holding a field's braces fills nothing.
    std::wstring line = Cp932ToWide(kReadsAs);
    const std::wstring_view kStored = L"{stored}", kReads = L"{reads}";
    line.replace(line.find(kReads), kReads.size(), Quoted(reads));
    line.replace(line.find(kStored), kStored.size(), Quoted(stored));
    return label + L":\r\n　" + line;
}

std::wstring MoreReadDifferently(std::size_t count) {
    return Cp932ToWide(Filled(kMoreReadDifferently, {{"{n}", Number(count)}}));
}

std::vector<std::string> UnreadValuesKept(const UnreadKinds& unread) {
    std::vector<std::string> paragraphs = Paragraphs(unread, &Shown::andKept);
    if (AnyUnreadable(unread)) paragraphs.insert(paragraphs.begin(), kUnreadable);
    return paragraphs;  // a count cut short alone says it all in its own paragraph
}

std::vector<std::string> ShownButNotSaved(const UnreadKinds& unread) {
    std::vector<std::string> paragraphs = Paragraphs(unread, &Shown::alone);
    paragraphs.insert(paragraphs.begin(), AnyUnreadable(unread) ? kNotSavedSomeUnreadable
                                          : unread.countCut     ? kNotSavedReadShownAsStored
                                                                : kNotSavedShownAsStored);
    paragraphs.emplace_back(kAskForWriting);
    return paragraphs;
}

std::vector<std::string> SettingsKeyUnreachable() {
    return {kSettingsKeyUnreachable, kAskForAccess};
}

std::string KeyNotWritable(const std::string& keyPath) {
    return Filled(kKeyNotWritable, {{"{key}", keyPath}});
}

std::string KeyNotOpened(const std::string& keyPath) {
    return Filled(kKeyNotOpened, {{"{key}", keyPath}});
}

std::string ChangesNotSaved(NotSavedBecause reason) {
    switch (reason) {
        case NotSavedBecause::KeyNotWritable:
            return kKeyNotWritableAtExit;
        case NotSavedBecause::KeyUnreachable:
            return kKeyUnreachableAtExit;
        case NotSavedBecause::LoadStopped:
            break;
    }
    return kLoadStoppedAtExit;
}

std::string SaveFailed(const SaveProgress& progress) {
    if (progress.keyDeleted)
        return kKeyDeletedWhileSaving + ("\r\n\r\n" + std::string(kCheckTheList));
    if (!progress.anyWritten) return kNothingSaved;
    return WhatWasSaved(progress) + "\r\n\r\n" + WhatTessevoReads(progress) + "\r\n\r\n" +
           kCheckTheList;
}
