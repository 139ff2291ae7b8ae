#pragma once
// The boxes about the settings, as the user reads them: first what happens to the settings,
// then what to do, then the details, a paragraph each after a blank line. Written out here
// once, in full, for the tests.

#include <cstddef>
#include <string>

// Between paragraphs.
inline const std::wstring kBlankLine = L"\r\n\r\n";

// Values shown otherwise than stored: that they stay as stored, then a paragraph for each
// kind, in this order, then the lines of the values.
inline const std::wstring kUnreadIntro =
    L"一部の設定を読み込めませんでした。読み込めなかった設定は、変更しなければ、保存されている値"
    L"のまま残ります。";
inline const std::wstring kCountKept =
    L"リストに名前を追加したり削除したりしなければ、保存されている名前の数は変わりません。";
// The count unreadable: the list is the run of {n} stored names from the first.
inline std::wstring UnreadCountShown(std::size_t listed) {
    return L"名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れず"
           L"に続く " +
           std::to_wstring(listed) + L" 件を表示しています。" + kCountKept;
}
// A count of {m} beyond trust, {k} of the {n} names listed stored: said alone, with no details.
inline std::wstring ListCutShownKept(long long count, std::size_t stored, std::size_t listed) {
    std::wstring text = L"保存されている名前の数は " + std::to_wstring(count) +
                        L" ですが、実際に保存されている名前は " + std::to_wstring(stored) +
                        L" 件だけです。リストには、最後に保存されている名前までの " +
                        std::to_wstring(listed) + L" 件を表示しています。";
    if (listed > stored)
        text += L"そのうち保存されていない " + std::to_wstring(listed - stored) +
                L" 件は、空の行です。";
    return text + kCountKept;
}
// Names that could not be read, the first the list's n-th, stored as value x.
inline std::wstring EmptyNamesShown(std::size_t n, std::size_t x, bool kept = true) {
    return L"読み込めなかった名前は、リストに空の行として表示しています。" +
           std::wstring(kept ? L"空の行を削除しなければ、保存されているその値は変わりません。"
                             : L"") +
           L"下の「" + std::to_wstring(n) + L" 番目の名前」の " + std::to_wstring(n) +
           L" はリストでの順番、'" + std::to_wstring(x) + L"' はレジストリでの値の名前です。";
}
inline std::wstring EmptyNamesShownKept(std::size_t n, std::size_t x) {
    return EmptyNamesShown(n, x);
}
inline const std::wstring kUnreadFlagShown =
    L"「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェック"
    L"を付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。";
// Names that Tessevo reads otherwise than stored: said alone when nothing else is, then a line
// for each name.
inline const std::wstring kReadDifferentlyShownKept =
    L"Tessevo が保存されているとおりには読み込めない名前があります。その名前は、リストに Tessevo "
    L"が読み込むとおりに表示しています。その名前を削除しなければ、保存されているその値は変わりませ"
    L"ん。";
inline std::wstring ReadDifferentlyBox(const std::wstring& lines) {
    return kReadDifferentlyShownKept + kBlankLine + lines;
}
// The list's n-th name as stored, and as Tessevo reads it.
inline std::wstring ReadsAsLine(int n, const std::wstring& stored, const std::wstring& reads) {
    return std::to_wstring(n) + L" 番目の名前:\r\n　「" + stored + L"」は、Tessevo では「" + reads +
           L"」になります";
}

inline std::wstring UnreadBox(const std::wstring& shown, const std::wstring& lines) {
    return kUnreadIntro + kBlankLine + shown + kBlankLine + lines;
}

// The detail lines of each setting that could not be read, as the dialog names it.
inline const std::wstring kFlagTypeLine =
    L"「確認無しで閉じる」:\r\n　'btn_not_ask' のデータ型が不正です";
inline const std::wstring kCountTypeLine =
    L"リストの名前の数:\r\n　'num_of_noeffect' のデータ型が不正です";
// The second entry, stored as "1", and the box of it alone.
inline const std::wstring kEntryTypeLine = L"2 番目の名前: '1' のデータ型が不正です";
inline const std::wstring kEntryTypeError = UnreadBox(EmptyNamesShown(2, 1), kEntryTypeLine);

// The settings key's path, on a line of its own below what happened to it.
inline const std::wstring kKeyPath = L"HKCU\\Software\\Kelmori\\Tessevo300";
// The system's reason for a key nobody may read or write.
inline const std::wstring kAccessDenied = L"アクセスが拒否されました。\r\nエラー コード: 5";

// What to set right first, and then what to do.
inline const std::wstring kFirstAskToRead =
    L"まず、下のキーを読み込めるように、その権限について管理者に確認してください。";
inline const std::wstring kFirstAskToWrite =
    L"まず、下のキーへの書き込み権限について管理者に確認し、書き込めるようにしてもらってくださ"
    L"い。";
inline const std::wstring kFirstAskToReadAndWrite =
    L"まず、ミルトワを閉じて、下のキーを読み書きできるように、その権限について管理者に確認してく"
    L"ださい。";
inline const std::wstring kFirstCloseOthers =
    L"まず、設定を変更しているほかのプログラム（regedit など）を閉じてください。";
inline const std::wstring kFirstFreeMemory = L"まず、ほかのプログラムを閉じてください。";
inline const std::wstring kFirstSeeBelow = L"まず、下の理由を確かめてください。";
inline const std::wstring kThenStartAgain = L"それから、ミルトワを起動し直してください。";
inline const std::wstring kThenChangeAgain =
    L"それから、ミルトワを起動し直して、もう一度変更してください。";
inline const std::wstring kThenCheckTheList =
    L"それから、ミルトワを起動し直してリストを確かめ、必要なら直して「OK」を押してください。";

// A settings key (or a key below it) the user may read but not write; the system's reason
// follows.
inline std::wstring ReadOnlyKeyBox(const std::wstring& below = L"") {
    return L"下のキーに書き込めないため、ここで設定を変えても保存されません。画面には、いま保存され"
           L"ている設定をそのまま表示しています。" +
           kBlankLine + L"設定を変えたいときは、" + kFirstAskToWrite + kThenStartAgain +
           kBlankLine + L"次のキーに書き込めません。\r\n" + kKeyPath + below + L"\r\n";
}
// A settings key the user may neither read nor write.
inline const std::wstring kUnreachableKeyBox =
    L"設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく、既定"
    L"の設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。ここで設定を変え"
    L"ても保存されません。" +
    kBlankLine + kFirstAskToReadAndWrite + kThenStartAgain + kBlankLine +
    L"次のキーを開けませんでした。\r\n" + kKeyPath + L"\r\n";

// A load that stopped part-way: what the dialog shows, what to set right first, then the
// reason.
inline const std::wstring kLoadStopped =
    L"設定を最後まで読み込めませんでした。ここで設定を変えても保存されず、保存されている設定は変"
    L"わりません。";
inline const std::wstring kFlagNeitherAtStop =
    L"「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。";
inline const std::wstring kNamesUnreadAtStop =
    L"リストの名前は読み込めなかったため、リストは空です。名前が保存されていないわけではありませ"
    L"ん。";
inline std::wstring NamesShownAtStop(std::size_t shown) {
    return L"リストには、読み込めた先頭の " + std::to_wstring(shown) + L" 件だけを表示しています。";
}
inline std::wstring LoadStoppedBox(const std::wstring& shown, const std::wstring& first,
                                   const std::wstring& reason) {
    return kLoadStopped + kBlankLine + shown + kBlankLine + first + kThenStartAgain + kBlankLine +
           reason;
}
// The reason of a load that stops at a key.
inline std::wstring KeyUnreadReason(const std::wstring& section) {
    return L"次のキーを読み込めませんでした。\r\n" + kKeyPath + L"\\" + section + L"\r\n'" +
           section + L"' の取得に失敗しました";
}

// At the exit, where nothing could be saved, after the user changed something: why, what to
// set right first, and the details again.
inline std::wstring NotWritableAtExitBox(const std::wstring& below = L"") {
    return L"設定のキーに書き込めないため、今回の変更は保存されませんでした。保存されている設定は変"
           L"わっていません。" +
           kBlankLine + kFirstAskToWrite + kThenChangeAgain + kBlankLine +
           L"次のキーに書き込めません。\r\n" + kKeyPath + below + L"\r\n" + kAccessDenied;
}
inline const std::wstring kUnreachableAtExitBox =
    L"設定のキーを開けないため、今回の変更は保存されませんでした。保存されている設定は変わってい"
    L"ません。" +
    kBlankLine + kFirstAskToReadAndWrite + kThenChangeAgain + kBlankLine +
    L"次のキーを開けませんでした。\r\n" + kKeyPath + L"\r\n" + kAccessDenied;
inline std::wstring LoadStoppedAtExitBox(const std::wstring& first, const std::wstring& reason) {
    return L"起動時に設定を最後まで読み込めなかったため、今回の変更は保存されませんでした。保存され"
           L"ている設定は変わっていません。" +
           kBlankLine + first + kThenChangeAgain + kBlankLine + reason;
}
// A save that failed after no change.
inline const std::wstring kUnchangedSaveFailedBox = L"設定を保存し直せませんでしたが、";
inline const std::wstring kSavedInPart = L"設定を一部しか保存できませんでした。";
