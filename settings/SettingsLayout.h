#pragma once
// Where the companion tool finds its settings: HKEY_CURRENT_USER\<kSettingsKey>.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline const std::string kSettingsKey = "Software\\Kelmori\\Tessevo300";
inline const std::string kMainSection = "Main";
inline const std::string kNotAskIdent = "btn_not_ask";       // "1" or "0"
inline const std::string kCountIdent = "num_of_noeffect";    // number of entries
inline const std::string kWinCaptionSection = "WinCaption";  // entries "0", "1", ...

// Counts up to this many are believed as stored, missing entries loading as empty names.
inline constexpr std::int32_t kTrustedCount = 65536;

// The index an entry ident stands for: plain decimal digits without leading zeros.
std::optional<std::int32_t> EntryIndexOf(std::string_view ident);

// How far the stored entries below a limit reach: the highest such index plus one.
std::int32_t EntriesStoredBelow(std::int32_t limit, const std::vector<std::string>& idents);

// How many entries are stored without a gap from "0" on, for when the count is unreadable.
std::int32_t StoredRunLength(const std::vector<std::string>& idents);
