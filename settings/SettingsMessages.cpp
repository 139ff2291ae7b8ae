#include "settings/SettingsMessages.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

// The details' names of the settings.
const char kNotAskLabel[] = "「確認無しで閉じる」";
const char kCountLabel[] = "リストの名前の数";
const char kEntryLabel[] = "リストの {n} 番目の名前";
const char kMainLabel[] = "「確認無しで閉じる」とリストの名前の数";
const char kWinCaptionLabel[] = "リストの名前";
const char kMoreLines[] = "ほかに {n} 件の値も読み込めませんでした。";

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
    "保存されている名前の数が、保存されている名前に比べて大きすぎるため、リストには、最後に保存"
    "されている名前までを表示しています。",
    "保存されている名前の数が、保存されている名前に比べて大きすぎるため、リストには、最後に保存"
    "されている名前までを表示しています。リストに名前を追加したり削除したりしなければ、保存され"
    "ている名前の数は変わりません。"};
constexpr Shown kEntryShown = {
    "読み込めなかった名前は、リストに空の行として表示しています。下の「リストの 1 番目の名前: "
    "'0'」のような行で、番号はリストでの順番、' ' の中はレジストリでの値の名前です。",
    "読み込めなかった名前は、リストに空の行として表示しています。空の行を削除しなければ、保存さ"
    "れているその値は変わりません。下の「リストの 1 番目の名前: '0'」のような行で、番号はリス"
    "トでの順番、' ' の中はレジストリでの値の名前です。"};
constexpr Shown kNotAskShown = {
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。",
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェックを"
    "付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。"};

std::vector<std::string> Paragraphs(const UnreadKinds& unread, const char* Shown::*version) {
    std::vector<std::string> paragraphs;
    if (unread.count) paragraphs.emplace_back(kCountShown.*version);
    if (unread.countCut) paragraphs.emplace_back(kCountCutShown.*version);
    if (unread.entries) paragraphs.emplace_back(kEntryShown.*version);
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
    "保存場所に書き込めないため、ここで変更しても保存されません。保存されている値は、そのまま残"
    "ります。画面には、保存されているとおりの設定を表示しています。";
const char kNotSavedReadShownAsStored[] =
    "保存場所に書き込めないため、ここで変更しても保存されません。保存されている値は、そのまま残"
    "ります。画面には、読み込めた設定を、保存されているとおりに表示しています。";
const char kNotSavedSomeUnreadable[] =
    "保存場所に書き込めないため、ここで変更しても保存されません。保存されている値は、そのまま残"
    "ります。画面には、読み込めた設定を、保存されているとおりに表示しています。一部の設定は読み"
    "込めませんでした。";

const char kKeyNotWritable[] = "次のキーに書き込めません。\r\nHKCU\\{key}";
const char kKeyNotOpened[] = "次のキーを開けませんでした。\r\nHKCU\\{key}";

const char kKeyNotWritableAtExit[] =
    "保存場所に書き込めないため、変更は保存されませんでした。保存されている設定は変わっていませ"
    "ん。書き込みの権限を管理者に確かめてもらってから、ミルトワを起動し直して、もう一度変更して"
    "ください。";
const char kKeyUnreachableAtExit[] =
    "保存場所を読むことも書くこともできないため、変更は保存されませんでした。保存されている設定"
    "は変わっていません。保存場所の権限を管理者に確かめてもらってから、ミルトワを起動し直して、"
    "もう一度変更してください。";
const char kLoadStoppedAtExit[] =
    "起動時に設定を最後まで読み込めなかったため、変更は保存されませんでした。保存されている設定"
    "は変わっていません。ミルトワを起動し直して、起動時にメッセージが出ないことを確かめてから、"
    "もう一度変更してください。";

// A save that failed, by how far it got: what was saved, what the companion now reads, and
// what to do.
const char kNothingSaved[] =
    "設定を保存できませんでした。保存されている設定は変わっていません。下の理由を確かめてから、ミ"
    "ルトワを起動し直して、もう一度変更してください。";
const char kOnlyFlagSaved[] =
    "設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」だけで、リストは以前の"
    "ままです。";
const char kFlagAndAllNamesSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」とリストのすべての名前は保存できまし"
    "たが、名前の数は以前のままです。";
const char kFlagAndFirstNameSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」とリストの 1 番目の名前は保存できま"
    "したが、それより後の名前と名前の数は以前のままです。";
const char kFlagAndNamesSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」とリストの先頭から {n} 番目までの名"
    "前は保存できましたが、それより後の名前と名前の数は以前のままです。";
const char kAllNamesSaved[] =
    "設定を一部しか保存できませんでした。リストのすべての名前は保存できましたが、名前の数は以前の"
    "ままです。";
const char kFirstNameSaved[] =
    "設定を一部しか保存できませんでした。リストの 1 番目の名前は保存できましたが、それより後の名"
    "前と名前の数は以前のままです。";
const char kNamesSaved[] =
    "設定を一部しか保存できませんでした。リストの先頭から {n} 番目までの名前は保存できましたが、"
    "それより後の名前と名前の数は以前のままです。";
// What the companion reads now: as many names as before, {m}, from the first.
const char kReadsOldList[] = "Tessevo は、以前のリストの {m} 個の名前を読み込みます。";
const char kReadsOldNumber[] = "Tessevo は、以前と同じ数の名前を読み込みます。";
const char kReadsNoName[] = "以前の名前の数は 0 なので、Tessevo はリストの名前を読み込みません。";
const char kReadsAllNew[] =
    "以前の名前の数も {m} なので、Tessevo は新しいリストの名前をすべて読み込みます。";
const char kReadsNewUpTo[] =
    "以前の名前の数は {m} なので、Tessevo は新しいリストの先頭から {m} 個の名前だけを読み込みま"
    "す。";
const char kReadsNewThenOld[] =
    "以前の名前の数は {m} なので、Tessevo は {m} 個の名前を読み込みます。そのうち新しい名前は先頭"
    "の {n} 個で、残りの {m-n} 個は以前の名前です。";
const char kCheckTheList[] =
    "ミルトワをもう一度起動して、リストを確かめ、必要なら直して「OK」を押してください。";

std::string WhatWasSaved(const SaveProgress& progress) {
    const std::size_t names = progress.entriesReached;
    if (names == 0) return kOnlyFlagSaved;
    const bool all = names == progress.rows;
    if (progress.flagWritten)
        return all          ? kFlagAndAllNamesSaved
               : names == 1 ? kFlagAndFirstNameSaved
                            : Filled(kFlagAndNamesSaved, {{"{n}", Number(names)}});
    return all          ? kAllNamesSaved
           : names == 1 ? kFirstNameSaved
                        : Filled(kNamesSaved, {{"{n}", Number(names)}});
}

// The companion reads the first {m} entries: the new ones up to those written, then the old.
std::string WhatTessevoReads(const SaveProgress& progress) {
    if (!progress.oldCount) return kReadsOldNumber;
    const std::size_t old =
        *progress.oldCount > 0 ? static_cast<std::size_t>(*progress.oldCount) : 0;
    const std::size_t names = progress.entriesReached;
    const std::initializer_list<std::pair<std::string_view, std::string>> numbers = {
        {"{m-n}", Number(old - std::min(old, names))},
        {"{n}", Number(names)},
        {"{m}", Number(old)}};
    if (old == 0) return kReadsNoName;
    if (names == 0) return Filled(kReadsOldList, numbers);
    if (old == progress.rows && names == progress.rows) return Filled(kReadsAllNew, numbers);
    if (old <= names) return Filled(kReadsNewUpTo, numbers);
    return Filled(kReadsNewThenOld, numbers);
}

}  // namespace

namespace {

const char kAskForWriting[] =
    "設定を変えるときは、書き込みの権限を管理者に確かめてもらってから、ミルトワを起動し直してくだ"
    "さい。";
const char kSettingsKeyUnreachable[] =
    "設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく、既定の"
    "設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。ここで変更しても保"
    "存されません。";
const char kAskForAccess[] = "ミルトワを閉じて、保存場所の権限を管理者に確かめてもらってください。";

}  // namespace

const char kLoadFailed[] =
    "設定を最後まで読み込めませんでした。画面の設定は不完全な可能性があるため、ここで変更しても保"
    "存されません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください。";

std::string DetailLine(Setting setting, std::size_t index, const std::string& message) {
    switch (setting) {
        case Setting::NotAsk:
            return kNotAskLabel + (": " + message);
        case Setting::Count:
            return kCountLabel + (": " + message);
        case Setting::Entry:
            break;
    }
    return Filled(kEntryLabel, {{"{n}", Number(index + 1)}}) + ": " + message;
}

std::string SectionDetailLine(const std::string& section, const std::string& message) {
    const std::string label = section == kMainSection         ? kMainLabel
                              : section == kWinCaptionSection ? kWinCaptionLabel
                                                              : section;
    return label + ": " + message;
}

std::string MoreLines(std::size_t count) { return Filled(kMoreLines, {{"{n}", Number(count)}}); }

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
    if (!progress.anyWritten) return kNothingSaved;
    return WhatWasSaved(progress) + WhatTessevoReads(progress) + kCheckTheList;
}
