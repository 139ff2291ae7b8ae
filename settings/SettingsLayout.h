#pragma once
// Where the companion tool finds its settings: HKEY_CURRENT_USER\<kSettingsKey>. And each
// setting as declared once: its value's name, and the label the boxes name it by.

#include <cstdint>
#include <string>

inline const std::string kSettingsKey = "Software\\Kelmori\\Tessevo300";
inline const std::string kMainSection = "Main";
inline const std::string kNotAskIdent = "btn_not_ask";       // "1" or "0"
inline const std::string kCountIdent = "num_of_noeffect";    // number of entries
inline const std::string kWinCaptionSection = "WinCaption";  // entries "0", "1", ...

// A setting the dialog shows by a check box: stored under Main as "1" or "0", and read as a
// number, any but 0 meaning set. The label is code page 932, in the dialog's words.
struct FlagSetting {
    const std::string& ident;
    const char* label;
    bool defaultValue;  // when nothing is stored
};

inline const FlagSetting kNotAsk{kNotAskIdent, "「確認無しで閉じる」", true};

// Every flag, in the order a save writes them.
inline const FlagSetting* const kFlags[] = {&kNotAsk};

// Counts up to this many are believed as stored, missing entries loading as empty names.
inline constexpr std::int32_t kTrustedCount = 65536;
