#pragma once
// The names of the exclusion list's rows, as the list shows them.

#include <string>
#include <vector>

#include "settings/StoredSettings.h"

inline std::vector<std::string> Texts(const std::vector<ListRow>& rows) {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (const ListRow& row : rows) texts.push_back(row.Text());
    return texts;
}
