#pragma once
// The sections of the real settings key, which the load and save tests and the end-to-end
// tests work in, one test at a time.

#include <string>

#include "settings/SettingsLayout.h"

inline const std::string kMain = kSettingsKey + "\\" + kMainSection;
inline const std::string kEntries = kSettingsKey + "\\" + kWinCaptionSection;
