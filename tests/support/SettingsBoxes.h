#pragma once
// The boxes about the settings, as the user reads them: first what happens to the settings,
// then the details after a blank line. Written out here once, in full, for the tests.

#include <string>

// Values that could not be read: how each is shown, and what keeps its stored value. The
// consequence is made of the parts that apply, in this order.
inline const std::wstring kUnreadIntro = L"一部の設定を読み込めませんでした。";
inline const std::wstring kUnreadCountShown =
    L"名前の数を読み込めなかったため、リストには、保存されている名前のうち、先頭から途切れずに"
    L"続く分だけを表示しています。リストに名前を追加したり削除したりしなければ、保存されている"
    L"名前の数は変わりません。";
inline const std::wstring kUnreadEntryShown =
    L"読み込めなかった名前は、リストに空の行として表示しています。空の行を削除しなければ、保存"
    L"されているその値は変わりません。";
// A count beyond trust that the list came out shorter than: said alone, with no details.
inline const std::wstring kCountCutShownKept =
    L"保存されている名前の数が、保存されている名前に比べて大きすぎるため、リストには、最後に保存"
    L"されている名前までを表示しています。リストに名前を追加したり削除したりしなければ、保存され"
    L"ている名前の数は変わりません。";
inline const std::wstring kUnreadFlagShown =
    L"「確認無しで閉じる」は、チェックあり・なしのどちらでもない状態で表示しています。チェック"
    L"を付けるか外すかして「OK」を押さなければ、保存されている値は変わりません。";

inline std::wstring UnreadBox(const std::wstring& shown, const std::wstring& lines) {
    return kUnreadIntro + shown + L"\r\n\r\n" + lines;
}

// The detail lines of each setting that could not be read, as the dialog names it.
inline const std::wstring kFlagTypeLine =
    L"「確認無しで閉じる」: 'btn_not_ask' のデータ型が不正です";
inline const std::wstring kCountTypeLine =
    L"リストの名前の数: 'num_of_noeffect' のデータ型が不正です";
// The second entry, stored as "1".
inline const std::wstring kEntryTypeLine = L"リストの 2 番目の名前: '1' のデータ型が不正です";

// A settings key (or a key below it) the user may read but not write; the system's reason
// follows.
inline std::wstring ReadOnlyKeyBox(const std::wstring& below = L"") {
    return L"保存場所に書き込めないため、設定を変更しても保存されず、保存されている値は変わりませ"
           L"ん。画面には、保存されているとおりの設定を表示しています。設定を変えるときは、書き込"
           L"みの権限を管理者に確かめてもらい、ミルトワを起動し直してください。\r\n\r\n"
           L"キー HKEY_CURRENT_USER\\Software\\Kelmori\\Tessevo300" +
           below + L" に書き込めません。\r\n";
}
// A settings key the user may neither read nor write.
inline const std::wstring kUnreachableKeyBox =
    L"設定を読み込むことも保存することもできません。画面には、保存されている設定ではなく既定の"
    L"設定（リストは空、「確認無しで閉じる」はチェックあり）を表示しています。変更しても保存され"
    L"ません。ミルトワを閉じて、保存場所の権限を管理者に確かめてもらってください。\r\n\r\n"
    L"キー HKEY_CURRENT_USER\\Software\\Kelmori\\Tessevo300 を開けませんでした。\r\n";
// A load that stopped part-way; its reason follows.
inline const std::wstring kLoadFailedBox =
    L"設定を最後まで読み込めませんでした。画面の設定は不完全な可能性があるため、変更しても保存"
    L"されません。ミルトワを閉じて、下の理由を確かめてから、起動し直してください。\r\n\r\n";
// At the exit, where nothing could be saved, after the user changed something.
inline const std::wstring kChangesNotSavedBox =
    L"変更は保存されませんでした。保存されている設定は変わっていません。起動時のメッセージの原因"
    L"を取り除いてから、もう一度変更してください。";
// A save that failed; how far it got follows.
inline const std::wstring kSaveFailedBox = L"設定を保存できませんでした。";
