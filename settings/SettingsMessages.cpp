#include "settings/SettingsMessages.h"

// The literals below are compiled to code page 932 bytes.

std::string MoreLines(std::size_t count) { return "ほか " + std::to_string(count) + " 件"; }

std::string SettingsKeyNotOpened(const std::string& keyPath) {
    return "キー HKEY_CURRENT_USER\\" + keyPath + " を開けませんでした。";
}

std::string SaveFailed(const SaveProgress& progress) {
    std::string text = "設定を保存できませんでした。";
    if (!progress.anyWritten) return text + "保存されていた設定は変わっていません。";
    const std::string flag = "「確認無しで閉じる」の設定";
    if (progress.entriesReached == 0)
        return text + "書き込めたのは" + flag + "だけで、リストは以前のままです。";
    const std::string entries = "リストの先頭 " + std::to_string(progress.entriesReached) + " 件";
    return text + "書き込めたのは" + (progress.flagWritten ? flag + "と" : "") + entries +
           "だけで、リストの件数は以前のままです。";
}
