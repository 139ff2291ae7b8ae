#pragma once
// The names of the exclusion list as the list shows them: of the settings as loaded, or read
// back from a list box.

#include <windows.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "framework/Controls.h"
#include "settings/StoredSettings.h"

inline std::vector<std::string> Texts(const std::vector<Stored<std::string>>& names) {
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (const Stored<std::string>& name : names) texts.push_back(ShownText(name));
    return texts;
}

inline std::vector<std::string> ListTexts(HWND list) {
    const ListBox box(list);
    std::vector<std::string> texts;
    for (int i = 0; i < box.Count(); ++i) texts.push_back(WideToAnsi(box.Item(i)));
    return texts;
}
