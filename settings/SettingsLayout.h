#pragma once
// Where the companion tool finds its settings: HKEY_CURRENT_USER\<kSettingsKey>.

#include <cstdint>
#include <string>

inline const std::string kSettingsKey = "Software\\Kelmori\\Tessevo300";
inline const std::string kMainSection = "Main";
inline const std::string kNotAskIdent = "btn_not_ask";       // "1" or "0"
inline const std::string kCountIdent = "num_of_noeffect";    // number of entries
inline const std::string kWinCaptionSection = "WinCaption";  // entries "0", "1", ...

// Counts up to this many are believed as stored, missing entries loading as empty names.
inline constexpr std::int32_t kTrustedCount = 65536;
