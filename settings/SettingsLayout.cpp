/*
 * Picks the list entries out of a listing of value names and measures how far they reach, without
 * touching the registry. Both measures rest on EntryIndexOf, so they agree on which names count.
 */
#include "settings/SettingsLayout.h"

#include <algorithm>

#include "settings/IntText.h"

std::optional<std::int32_t> EntryIndexOf(std::string_view ident) {
    // One spelling per index: "0" and "10" pass, "07" does not.
    if (ident.empty() || (ident.size() > 1 && ident.front() == '0')) return std::nullopt;
    if (!std::all_of(ident.begin(), ident.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return ParseIntText(ident);  // nothing beyond the 32-bit range
}

// Gaps do not matter: "0", "2" and "9" with limit 5 give 3.
std::int32_t EntriesStoredBelow(std::int32_t limit, const std::vector<std::string>& idents) {
    std::int32_t reach = 0;
    for (const std::string& ident : idents)
        if (auto index = EntryIndexOf(ident); index && *index < limit)
            reach = std::max(reach, *index + 1);
    return reach;
}

std::int32_t StoredRunLength(const std::vector<std::string>& idents) {
    // A run cannot be longer than the listing, so higher indices are ignored: "0", "1", "5" give
    // 2.
    std::vector<bool> present(idents.size(), false);
    for (const std::string& ident : idents)
        if (auto index = EntryIndexOf(ident);
            index && *index < static_cast<std::int32_t>(present.size()))
            present[static_cast<size_t>(*index)] = true;
    const auto gap = std::find(present.begin(), present.end(), false);
    return static_cast<std::int32_t>(gap - present.begin());
}
