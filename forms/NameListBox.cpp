#include "forms/NameListBox.h"

#include <algorithm>
#include <new>

#include "base/ScopeExit.h"
#include "base/Text.h"

void NameListBox::Show(const Names& names) {
    box_.BeginUpdate();
    ScopeExit redraw([this] { box_.EndUpdate(); });
    box_.Clear();
    loaded_ = &names;
    deleted_.assign(names.size(), false);
    box_.Reserve(names.size());
    for (std::size_t place = 0; place < names.size(); ++place)
        Append(AnsiToWide(ShownText(names[place])), static_cast<LPARAM>(place + 1));
}

void NameListBox::Add(const std::string& name) { Append(AnsiToWide(name), 0); }

void NameListBox::Append(const std::wstring& text, LPARAM data) const {
    const int index = box_.Append(text);
    if (index == LB_ERR || index == LB_ERRSPACE) throw std::bad_alloc();
    box_.SetItemData(index, data);
}

// The item stands for the loaded name only where no item before it takes that name, as Rows
// reads them: deleting a copy another program made leaves the name to the item it belongs to.
void NameListBox::Delete(int index) {
    const std::optional<std::size_t> place = LoadedAt(index, box_.Item(index));
    std::wstring shown;
    bool takenBefore = false;
    for (int before = 0; place && before < index && !takenBefore; ++before) {
        if (static_cast<std::size_t>(box_.ItemData(before)) != *place + 1) continue;
        box_.ItemInto(before, shown);
        takenBefore = LoadedAt(before, shown) == place;
    }
    if (place && !takenBefore) deleted_[*place] = true;
    box_.Delete(index);
}

std::vector<ListRow> NameListBox::Rows() const {
    const int count = Count();
    std::vector<ListRow> rows(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<bool> taken(deleted_.size());
    std::wstring shown;
    for (int i = 0; i < count; ++i) {
        ListRow& row = rows[static_cast<std::size_t>(i)];
        box_.ItemInto(i, shown);
        const std::optional<std::size_t> place = LoadedAt(i, shown);
        if (place && !taken[*place]) {
            taken[*place] = true;
            row.loadedAt = place;
        } else {
            row.added = WideToAnsi(shown);
        }
    }
    return rows;
}

std::optional<std::size_t> NameListBox::LoadedAt(int index, std::wstring_view shown) const {
    const auto data = static_cast<std::size_t>(box_.ItemData(index));
    if (!loaded_ || data < 1 || data > loaded_->size() || deleted_[data - 1]) return std::nullopt;
    if (AnsiToWide(ShownText((*loaded_)[data - 1])) != shown) return std::nullopt;
    return data - 1;
}
