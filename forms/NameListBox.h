#pragma once
// The exclusion list's list box. Each item stands for a row of the list: a name as loaded, by
// its place among the names as loaded (the item's data, less one), or a name the user added,
// by the text it shows. What the control cannot show as stored is kept once, with the settings
// as loaded; the items only refer to it.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Controls.h"
#include "settings/StoredSettings.h"

class NameListBox {
  public:
    using Names = std::vector<Stored<std::string>>;

    NameListBox() = default;
    explicit NameListBox(HWND handle) : box_(handle) {}

    int ItemIndex() const { return box_.ItemIndex(); }
    int Count() const { return box_.Count(); }
    // Replaces every item by the names as loaded, with redraw off. The names stay the caller's,
    // and the list refers to them until it is shown again.
    void Show(const Names& names);
    void Add(const std::string& name);
    // A loaded name deleted is not brought back by another program pointing an item at it.
    // Deleting a copy of an item that another program pointed at a loaded name deletes the
    // copy, not the name.
    void Delete(int index);
    // The rows in the control's order, in one pass over it. Another program may add, delete
    // or retag items (see OtherPrograms.h): an item stands for a loaded name only when its data
    // points at one that it shows, not deleted and not taken by an item before it; any other
    // item is the text it shows.
    std::vector<ListRow> Rows() const;

  private:
    // The place of the loaded name that the item showing `shown` stands for, if any.
    std::optional<std::size_t> LoadedAt(int index, std::wstring_view shown) const;
    void Append(const std::wstring& text, LPARAM data) const;

    ListBox box_;
    const Names* loaded_ = nullptr;
    std::vector<bool> deleted_;  // of the loaded names, by place
};
