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
    L"一部の設定を読み込めませんでした。その設定は、変更しない限り、保存されているまま残ります。";
inline const std::wstring kSomeShownOtherwise =
    L"一部の設定を、保存されているとおりには表示していません。その設定は、変更しない限り、保存さ"
    L"れているまま残ります。";
inline const std::wstring kCountKept =
    L"名前の数は、名前を追加するか削除したときだけ保存し直します。";
// The count unreadable: the list is the run of {n} stored names from the first.
inline std::wstring UnreadCountShown(std::size_t listed) {
    return L"名前の数を読み込めなかったため、リストには、先頭から途切れずに保存されている " +
           std::to_wstring(listed) + L" 件の名前を表示しています。" + kCountKept;
}
// A count of {count} beyond trust, {listed} names listed of which {stored} are stored, and
// {beyond} stored past the list, the first at index {first}.
inline std::wstring ListCutShown(long long count, std::size_t stored, std::size_t listed,
                                 std::size_t beyond = 0, long long first = 0) {
    std::wstring text = L"保存されている名前の数は " + std::to_wstring(count) +
                        L" ですが、実際に保存されている名前はそれよりはるかに少ないため、リストには"
                        L"先頭から " +
                        std::to_wstring(listed) + L" 件を表示しています。";
    if (listed > stored)
        text += L"そのうち " + std::to_wstring(listed - stored) +
                L" 件は名前が保存されていないため、空の行です。";
    if (beyond > 0)
        text += L"それより後ろにも、リストに表示していない名前が " + std::to_wstring(beyond) +
                L" 件保存されています（値の名前 '" + std::to_wstring(first) +
                (beyond > 1 ? L"' など）。" : L"'）。");
    return text + kCountKept;
}
// Names that could not be read, with the sentence that they stay as stored where a save can
// keep them.
inline std::wstring EmptyNamesShown(bool kept = true) {
    return L"読み込めなかった名前は、リストに空の行として表示しています。" +
           std::wstring(kept ? L"空の行は、削除しない限り、保存されているまま残ります。" : L"");
}
inline const std::wstring kUnreadFlagShown =
    L"「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェック"
    L"を付けるか外すかして「OK」を押さない限り、保存されているまま残ります。";
// Names that Tessevo reads otherwise than stored: said alone when nothing else is, then a line
// for each name.
inline const std::wstring kReadDifferentlyShownKept =
    L"一部の名前には、Tessevo が別の文字として読み込む文字があるため、リストには Tessevo が読み込む"
    L"とおりに表示しています。その名前は、削除しない限り、保存されているまま残ります。";
inline std::wstring ReadDifferentlyBox(const std::wstring& lines) {
    return kReadDifferentlyShownKept + kBlankLine + lines;
}
// The list's n-th name as stored, and as Tessevo reads it.
inline std::wstring ReadsAsLine(int n, const std::wstring& stored, const std::wstring& reads) {
    return std::to_wstring(n) + L" 番目の名前:\r\n　「" + stored + L"」は、Tessevo では「" + reads +
           L"」になります";
}

// Below a line where a yen sign reads as the backslash, which Japanese fonts draw alike.
inline const std::wstring kYenNote =
    L"\r\n　（日本語の画面では、「\u00A5」と「\\」はどちらも \u00A5 に見えます）";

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
inline const std::wstring kEntryTypeError = UnreadBox(EmptyNamesShown(), kEntryTypeLine);

// The settings key's path, on a line of its own below what happened to it.
inline const std::wstring kKeyPath = L"HKCU\\Software\\Kelmori\\Tessevo300";
// The system's reason for a key nobody may read or write.
inline const std::wstring kAccessDenied = L"アクセスが拒否されました。\r\nエラー コード: 5";

// What to set right first, and then what to do.
inline const std::wstring kFirstAskToRead =
    L"まず、下のキーを読み込めるよう、管理者に依頼してください。";
inline const std::wstring kFirstAskToWrite =
    L"まず、下のキーに書き込めるよう、管理者に依頼してください。";
inline const std::wstring kFirstAskToReadAndWrite =
    L"まず、下のキーを読み書きできるよう、管理者に依頼してください。";
inline const std::wstring kFirstCloseThisAndAskToReadAndWrite =
    L"まず、ミルトワを閉じて、下のキーを読み書きできるよう、管理者に依頼してください。";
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
    return L"設定のキーに書き込めないため、ここで設定を変えても保存されません。画面には、今保存さ"
           L"れている設定をそのまま表示しています。" +
           kBlankLine + L"設定を変えたいときは、" + kFirstAskToWrite + kThenStartAgain +
           kBlankLine + L"次のキーに書き込めません。\r\n" + kKeyPath + below + L"\r\n";
}
// A settings key the user may neither read nor write.
inline const std::wstring kUnreachableKeyBox =
    L"設定のキーを開けないため、設定を読み込むことも保存することもできません。画面には、保存され"
    L"ている設定ではなく、既定の設定（リストは空、「確認無しで閉じる」はチェックあり）を表示して"
    L"います。ここで設定を変えても保存されません。" +
    kBlankLine + kFirstCloseThisAndAskToReadAndWrite + kThenStartAgain + kBlankLine +
    L"次のキーを開けませんでした。\r\n" + kKeyPath + L"\r\n";

// A load that stopped part-way: what the dialog shows, what to set right first, then the
// reason.
inline const std::wstring kLoadStopped =
    L"設定を最後まで読み込めませんでした。ここで設定を変えても保存されず、保存されている設定は変"
    L"わりません。";
inline const std::wstring kFlagNeitherAtStop =
    L"「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。";
inline const std::wstring kNamesUnreadAtStop =
    L"リストの名前を読み込めなかったため、リストを空で表示しています。保存されている名前が消えた"
    L"わけではありません。";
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
    return L"次のキーを読み込めませんでした。\r\n" + kKeyPath + L"\\" + section;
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
// A save that failed after no change: nothing lost, but the next change will not be saved
// either until what failed is set right.
inline const std::wstring kNothingChanged =
    L"保存する内容は以前と変わらないため、保存されている設定は以前のままです（失われた変更はありま"
    L"せん）。";
inline const std::wstring kNextTimeAskToWrite =
    L"ただし、このままでは次に設定を変えても保存できません。変える前に、下のキーに書き込めるよう、"
    L"管理者に依頼してください。";
