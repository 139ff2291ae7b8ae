/*
 * Composes the Japanese texts that tell the user what was loaded, shown or saved. ReadErrors and
 * WriteSettings pass in what went wrong as UnreadKinds or SaveProgress, and the functions here
 * choose and join sentences to match. They only build strings, so each text is true only as long
 * as the loading and saving code behaves as it says.
 */
#include "settings/SettingsMessages.h"

#include <utility>

#include "settings/SettingsLayout.h"

// The literals below are compiled to code page 932 bytes.

namespace {

const char kNotAskName[] = "「確認無しで閉じる」";

// How the dialog shows each kind of value it could not read and, unless nothing can be saved
// anyway, what keeps its stored value as it is; in the order of the dialog: the list, then the
// check box.
struct Shown {
    const char* how;
    const char* kept;
};
constexpr Shown kCountShown = {
    "名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに続"
    "く分だけを表示しています。",
    "リストに名前を追加したり削除したりしなければ、保存されている名前の数は変わりません。"};
constexpr Shown kEntryShown = {"読み込めなかった名前は、リストに空の行として表示しています。",
                               "空の行を削除しなければ、保存されているその値は変わりません。"};
constexpr Shown kNotAskShown = {
    "「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。",
    "チェックを付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。"};

// Without `kept`, the advice on preserving a stored value is left out, because ShownButNotSaved
// has already said that nothing stored will change.
std::string HowShown(const UnreadKinds& unread, bool kept) {
    std::string text;
    for (const auto& [shown, is] : {std::pair{kCountShown, unread.count},
                                    {kEntryShown, unread.entries},
                                    {kNotAskShown, unread.notAsk}})
        if (is) text.append(shown.how).append(kept ? shown.kept : "");
    return text;
}

// The root is fixed in the text, so the path must lie below HKEY_CURRENT_USER.
std::string KeyName(const std::string& keyPath) { return "キー HKEY_CURRENT_USER\\" + keyPath; }

}  // namespace

// Spells out the defaults, an empty list and a ticked check box, so it must change along with
// them.
const char kSettingsKeyUnreachable[] =
    "設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく既定の"
    "設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。変更しても保存され"
    "ません。ミルトワを閉じて、保存場所の権限を管理者に確かめてもらってください。";
// Points to a reason below it, which is why ThrowIfAny nests the cause under this message.
const char kLoadFailed[] =
    "設定を最後まで読み込めませんでした。画面の設定は不完全な可能性があるため、変更しても保存さ"
    "れません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください。";
const char kChangesNotSaved[] =
    "変更は保存されませんでした。保存されている設定は変わっていません。起動時のメッセージの原因"
    "を取り除いてから、もう一度変更してください。";

std::string SettingLabel(Setting setting, std::size_t index) {
    switch (setting) {
        case Setting::NotAsk:
            return kNotAskName;
        case Setting::Count:
            return "リストの名前の数";
        case Setting::Entry:
            break;
    }
    // The index counts from 0 and the dialog from 1: index 0 is shown as the 1st name.
    return "リストの " + std::to_string(index + 1) + " 番目の名前";
}

std::string SectionLabel(const std::string& section) {
    if (section == kMainSection) return std::string(kNotAskName) + "とリストの名前の数";
    if (section == kWinCaptionSection) return "リストの名前";
    // A section without a label is shown under its own name.
    return section;
}

std::string Labelled(const std::string& label, const std::string& message) {
    return label + ": " + message;
}

std::string UnreadValuesKept(const UnreadKinds& unread) {
    return "一部の設定を読み込めませんでした。" + HowShown(unread, true);
}

std::string ShownButNotSaved(const UnreadKinds& unread) {
    const std::string notSaved =
        "保存場所に書き込めないため、設定を変更しても保存されず、保存されている値は変わりません。";
    const std::string toDo =
        "設定を変えるときは、書き込みの権限を管理者に確かめてもらい、ミルトワを起動し直してくださ"
        "い。";
    if (!unread.Any())
        return notSaved + "画面には、保存されているとおりの設定を表示しています。" + toDo;
    return notSaved + "画面には、読み込めた設定を保存されているとおりに表示しています。" +
           "一部の設定は読み込めませんでした。" + HowShown(unread, false) + toDo;
}

// The path may also be that of a section: ReadSettings passes the place where its check for
// writing failed.
std::string SettingsKeyNotWritable(const std::string& keyPath) {
    return KeyName(keyPath) + " に書き込めません。";
}

std::string SettingsKeyNotOpened(const std::string& keyPath) {
    return KeyName(keyPath) + " を開けませんでした。";
}

std::string MoreLines(std::size_t count) { return "ほか " + std::to_string(count) + " 件"; }

std::string SaveFailed(const SaveProgress& progress) {
    // This must be tested before `entriesReached`: an entry left as it is stored counts as reached
    // although nothing was written, so the index alone does not prove a change.
    if (!progress.anyWritten)
        return "設定を保存できませんでした。保存されている設定は変わっていません。"
               "下の理由を確かめてから、ミルトワを起動し直して、もう一度変更してください。";
    const std::string partly = "設定を一部しか保存できませんでした。";
    const std::string check =
        "ミルトワをもう一度起動して、リストを確かめ、必要なら直して「OK」を押してください。";
    // Something was written but no entry was reached, so it can only have been the flag.
    if (progress.entriesReached == 0)
        return partly + "保存できたのは" + kNotAskName + "だけで、リストは以前のままです。" + check;
    // The names now stored first: "the 1st" alone, or "the 1st to the n-th".
    const std::string n = std::to_string(progress.entriesReached) + " 番目";
    const bool one = progress.entriesReached == 1;
    // With the flag written and 3 entries reached, this says that the check box and the names up
    // to the 3rd were saved. The count is written last, so the old one still stands and the names
    // after the 3rd are the old ones. Without the flag, the sentence starts at the list.
    return partly + (progress.flagWritten ? std::string(kNotAskName) + "と、" : "") + "リストの" +
           (one ? " 1 番目の名前" : "先頭から " + n + "までの名前") +
           "は保存できましたが、名前の数は以前のままです。このため Tessevo は、以前と同じ数の名前"
           "を読み込み、" +
           (one ? "1 番目" : "先頭から " + n + "まで") +
           "は新しい名前、それより後は以前の名前を使います。" + check;
}
