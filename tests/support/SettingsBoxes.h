#pragma once
// The boxes about the settings, as the user reads them: first what happens to the settings,
// then the details, a paragraph each after a blank line. Written out here once, in full, for
// the tests.

#include <string>

// Between paragraphs.
inline const std::wstring kBlankLine = L"\r\n\r\n";

// Values that could not be read: that they stay as stored, then a paragraph for each kind,
// in this order, then the lines of the values.
inline const std::wstring kUnreadIntro =
    L"一部の設定を読み込めませんでした。読み込めなかった設定は、変更しなければ、保存されている値"
    L"のまま残ります。";
inline const std::wstring kUnreadCountShown =
    L"名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに"
    L"続く分だけを表示しています。リストに名前を追加したり削除したりしなければ、保存されている"
    L"名前の数は変わりません。";
inline const std::wstring kUnreadEntryShown =
    L"読み込めなかった名前は、リストに空の行として表示しています。空の行を削除しなければ、保存"
    L"されているその値は変わりません。下の行の「○ 番目」はリストでの順番、そのあとの '0' などの"
    L"数字はレジストリでの値の名前です。";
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
// A count beyond trust that the list came out shorter than: said alone, with no details.
inline const std::wstring kCountCutShownKept =
    L"保存されている名前の数が、実際に保存されている名前よりはるかに多いため、リストには、最後に"
    L"保存されている名前までを表示しています。リストに名前を追加したり削除したりしなければ、保存"
    L"されている名前の数は変わりません。";

inline std::wstring UnreadBox(const std::wstring& shown, const std::wstring& lines) {
    return kUnreadIntro + kBlankLine + shown + kBlankLine + lines;
}

// The detail lines of each setting that could not be read, as the dialog names it.
inline const std::wstring kFlagTypeLine =
    L"「確認無しで閉じる」:\r\n　'btn_not_ask' のデータ型が不正です";
inline const std::wstring kCountTypeLine =
    L"リストの名前の数:\r\n　'num_of_noeffect' のデータ型が不正です";
// The second entry, stored as "1".
inline const std::wstring kEntryTypeLine = L"2 番目の名前: '1' のデータ型が不正です";

// A settings key (or a key below it) the user may read but not write; the system's reason
// follows.
inline std::wstring ReadOnlyKeyBox(const std::wstring& below = L"") {
    return L"下のキーに書き込めないため、ここで設定を変えても保存されません。画面には、いま保存され"
           L"ている設定をそのまま表示しています。\r\n\r\n"
           L"設定を変えたいときは、このキーへの書き込み権限について管理者に確認してから、ミルトワを"
           L"起動し直してください。\r\n\r\n"
           L"次のキーに書き込めません。\r\nHKCU\\Software\\Kelmori\\Tessevo300" +
           below + L"\r\n";
}
// A settings key the user may neither read nor write.
inline const std::wstring kUnreachableKeyBox =
    L"設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく、既定"
    L"の設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。ここで設定を変え"
    L"ても保存されません。\r\n\r\n"
    L"ミルトワを閉じて、下のキーの権限について管理者に確認してください。\r\n\r\n"
    L"次のキーを開けませんでした。\r\nHKCU\\Software\\Kelmori\\Tessevo300\r\n";
// A load that stopped part-way; its reason follows.
inline const std::wstring kLoadFailedBox =
    L"設定を最後まで読み込めませんでした。画面の設定は一部が欠けているおそれがあるため、ここで設"
    L"定を変えても保存されません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください"
    L"。\r\n\r\n";
// The reason of a load that stops at the names' key.
inline const std::wstring kNamesKeyUnreadLine =
    L"リストの名前:\r\n　'WinCaption' の取得に失敗しました";
// At the exit, where nothing could be saved, after the user changed something: why, again.
inline const std::wstring kNotWritableAtExitBox =
    L"設定のキーに書き込めないため、変更は保存されませんでした。保存されている設定は変わっていま"
    L"せん。書き込み権限について管理者に確認してから、ミルトワを起動し直して、もう一度変更してく"
    L"ださい。";
inline const std::wstring kUnreachableAtExitBox =
    L"設定のキーを開けないため、変更は保存されませんでした。保存されている設定は変わっていません"
    L"。キーの権限について管理者に確認してから、ミルトワを起動し直して、もう一度変更してください"
    L"。";
inline const std::wstring kLoadStoppedAtExitBox =
    L"起動時に設定を最後まで読み込めなかったため、変更は保存されませんでした。保存されている設定"
    L"は変わっていません。ミルトワを起動し直し、メッセージが出ないことを確かめてから、もう一度変"
    L"更してください。";
// A save that failed; how far it got follows.
inline const std::wstring kSaveFailedBox = L"設定を保存できませんでした。";
