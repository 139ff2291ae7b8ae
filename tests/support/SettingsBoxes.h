#pragma once
// The first lines of the boxes about the settings, as the user reads them: what happens to
// the settings, before the details.

inline constexpr wchar_t kUnreadValuesKeptBox[] =
    L"一部の設定を読み込めませんでした。読み込めなかった設定は、変更しない限りそのまま残ります。"
    L"\r\n\r\n";
inline constexpr wchar_t kSaveFailedBox[] = L"設定を保存できませんでした。";
