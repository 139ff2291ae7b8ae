#include "settings/SettingsMessages.h"

#include <string_view>

#include "settings/SettingsLayout.h"

// The literals below are compiled to code page 932 bytes. Each sentence stands whole; a
// number that goes into one stands as {n}.

namespace {

std::string WithNumber(std::string_view sentence, std::size_t number) {
    std::string text(sentence);
    const std::string digits = std::to_string(number);
    for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
        text.replace(at, 3, digits);
    return text;
}

// The details' names of the settings.
const char kNotAskLabel[] = "「確認無しで閉じる」";
const char kCountLabel[] = "リストの名前の数";
const char kEntryLabel[] = "リストの {n} 番目の名前";
const char kMainLabel[] = "「確認無しで閉じる」とリストの名前の数";
const char kWinCaptionLabel[] = "リストの名前";
const char kMoreLines[] = "ほか {n} 件";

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
    "読み込めなかった名前は、リストに空の行として表示しています。",
    "読み込めなかった名前は、リストに空の行として表示しています。空の行を削除しなければ、保存さ"
    "れているその値は変わりません。"};
constexpr Shown kNotAskShown = {
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。",
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェックを"
    "付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。"};

std::string HowShown(const UnreadKinds& unread, const char* Shown::*version) {
    std::string text;
    if (unread.count) text += kCountShown.*version;
    if (unread.countCut) text += kCountCutShown.*version;
    if (unread.entries) text += kEntryShown.*version;
    if (unread.notAsk) text += kNotAskShown.*version;
    return text;
}

bool AnyUnreadable(const UnreadKinds& unread) {
    return unread.count || unread.entries || unread.notAsk;
}

const char kUnreadable[] = "一部の設定を読み込めませんでした。";
const char kNotSaved[] =
    "保存場所に書き込めないため、設定を変更しても保存されず、保存されている値は変わりません。";
const char kShownAsStored[] = "画面には、保存されているとおりの設定を表示しています。";
const char kReadShownAsStored[] = "画面には、読み込めた設定を保存されているとおりに表示しています。";
const char kSomeUnreadable[] = "一部の設定は読み込めませんでした。";
const char kAskForWriting[] =
    "設定を変えるときは、書き込みの権限を管理者に確かめてもらい、ミルトワを起動し直してください。";

const char kKeyNotWritable[] = "キー HKEY_CURRENT_USER\\{key} に書き込めません。";
const char kKeyNotOpened[] = "キー HKEY_CURRENT_USER\\{key} を開けませんでした。";

std::string WithKey(std::string_view sentence, const std::string& keyPath) {
    std::string text(sentence);
    text.replace(text.find("{key}"), 5, keyPath);
    return text;
}

// A save that failed, by how far it got.
const char kNothingSaved[] =
    "設定を保存できませんでした。保存されている設定は変わっていません。下の理由を確かめてから、ミ"
    "ルトワを起動し直して、もう一度変更してください。";
const char kOnlyFlagSaved[] =
    "設定を一部しか保存できませんでした。保存できたのは「確認無しで閉じる」だけで、リストは以前の"
    "ままです。ミルトワをもう一度起動して、リストを確かめ、必要なら直して「OK」を押してください。";
const char kFlagAndFirstNameSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」と、リストの 1 番目の名前は保存でき"
    "ましたが、名前の数は以前のままです。このため Tessevo は、以前と同じ数の名前を読み込み、1 番"
    "目は新しい名前、それより後は以前の名前を使います。ミルトワをもう一度起動して、リストを確かめ"
    "、必要なら直して「OK」を押してください。";
const char kFlagAndNamesSaved[] =
    "設定を一部しか保存できませんでした。「確認無しで閉じる」と、リストの先頭から {n} 番目までの"
    "名前は保存できましたが、名前の数は以前のままです。このため Tessevo は、以前と同じ数の名前を"
    "読み込み、先頭から {n} 番目までは新しい名前、それより後は以前の名前を使います。ミルトワをも"
    "う一度起動して、リストを確かめ、必要なら直して「OK」を押してください。";
const char kFirstNameSaved[] =
    "設定を一部しか保存できませんでした。リストの 1 番目の名前は保存できましたが、名前の数は以前"
    "のままです。このため Tessevo は、以前と同じ数の名前を読み込み、1 番目は新しい名前、それより"
    "後は以前の名前を使います。ミルトワをもう一度起動して、リストを確かめ、必要なら直して「OK」"
    "を押してください。";
const char kNamesSaved[] =
    "設定を一部しか保存できませんでした。リストの先頭から {n} 番目までの名前は保存できましたが、"
    "名前の数は以前のままです。このため Tessevo は、以前と同じ数の名前を読み込み、先頭から {n} "
    "番目までは新しい名前、それより後は以前の名前を使います。ミルトワをもう一度起動して、リストを"
    "確かめ、必要なら直して「OK」を押してください。";

}  // namespace

const char kSettingsKeyUnreachable[] =
    "設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく既定の"
    "設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。変更しても保存され"
    "ません。ミルトワを閉じて、保存場所の権限を管理者に確かめてもらってください。";
const char kLoadFailed[] =
    "設定を最後まで読み込めませんでした。画面の設定は不完全な可能性があるため、変更しても保存さ"
    "れません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください。";
const char kChangesNotSaved[] =
    "変更は保存されませんでした。保存されている設定は変わっていません。起動時のメッセージの原因"
    "を取り除いてから、もう一度変更してください。";

std::string DetailLine(Setting setting, std::size_t index, const std::string& message) {
    switch (setting) {
        case Setting::NotAsk:
            return kNotAskLabel + (": " + message);
        case Setting::Count:
            return kCountLabel + (": " + message);
        case Setting::Entry:
            break;
    }
    return WithNumber(kEntryLabel, index + 1) + ": " + message;
}

std::string SectionDetailLine(const std::string& section, const std::string& message) {
    const std::string label = section == kMainSection         ? kMainLabel
                              : section == kWinCaptionSection ? kWinCaptionLabel
                                                              : section;
    return label + ": " + message;
}

std::string MoreLines(std::size_t count) { return WithNumber(kMoreLines, count); }

std::string UnreadValuesKept(const UnreadKinds& unread) {
    return (AnyUnreadable(unread) ? kUnreadable : "") + HowShown(unread, &Shown::andKept);
}

std::string ShownButNotSaved(const UnreadKinds& unread) {
    const std::string shown = HowShown(unread, &Shown::alone);
    if (shown.empty()) return std::string(kNotSaved) + kShownAsStored + kAskForWriting;
    return std::string(kNotSaved) + kReadShownAsStored +
           (AnyUnreadable(unread) ? kSomeUnreadable : "") + shown + kAskForWriting;
}

std::string SettingsKeyNotWritable(const std::string& keyPath) {
    return WithKey(kKeyNotWritable, keyPath);
}

std::string SettingsKeyNotOpened(const std::string& keyPath) {
    return WithKey(kKeyNotOpened, keyPath);
}

std::string SaveFailed(const SaveProgress& progress) {
    const std::size_t names = progress.entriesReached;
    if (!progress.anyWritten) return kNothingSaved;
    if (names == 0) return kOnlyFlagSaved;
    if (progress.flagWritten) return names == 1 ? kFlagAndFirstNameSaved
                                                : WithNumber(kFlagAndNamesSaved, names);
    return names == 1 ? kFirstNameSaved : WithNumber(kNamesSaved, names);
}
