#pragma once
// Thin wrappers over the child controls of a dialog: an HWND plus one-line messages.
// The dialog owns the windows; a wrapper only names them.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ScopeExit.h"
#include "framework/Text.h"

class Control {
  public:
    Control() = default;
    explicit Control(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(handle_, message, wParam, lParam);
    }
    std::wstring Text() const;
    void SetText(std::wstring_view text) const {
        SetWindowTextW(handle_, std::wstring(text).c_str());
    }

  private:
    HWND handle_ = nullptr;
};

// Ticked, cleared, or neither (none) for a setting whose value is not known. A box shown as
// neither takes the user's first click to cleared (one that another program ticked meanwhile,
// to cleared too, and one it cleared, to ticked), and from then on keeps to two states.
class CheckBox : public Control {
  public:
    using Control::Control;
    std::optional<bool> State() const;
    void SetState(std::optional<bool> state) const;
    // The box reported a click: a box shown as neither takes the state that click gives it.
    void TakeClick() const;
};

class Edit : public Control {
  public:
    using Control::Control;
    std::string AnsiText() const { return WideToAnsi(Text()); }
};

class ListBox : public Control {
  public:
    using Control::Control;
    // What a window caption takes on average, for reserving room.
    static constexpr size_t kTextBytesPerItem = 32;
    int Count() const { return static_cast<int>(Send(LB_GETCOUNT)); }
    // The selected entry, or -1.
    int ItemIndex() const { return static_cast<int>(Send(LB_GETCURSEL)); }
    void Clear() const { Send(LB_RESETCONTENT); }
    void Delete(int index) const { Send(LB_DELETESTRING, static_cast<WPARAM>(index)); }
    int Add(const std::wstring& text) const {
        return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // At the end, even in a sorted list box, which then skips its own search: for texts that
    // come in the list's order already.
    int Append(const std::wstring& text) const {
        return static_cast<int>(
            Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    }
    // Room for this many more items, ahead of a bulk fill.
    void Reserve(size_t items) const { Send(LB_INITSTORAGE, items, kTextBytesPerItem * items); }
    std::wstring Item(int index) const;
    // The same into the caller's buffer, which keeps its room for the next item.
    void ItemInto(int index, std::wstring& text) const;
    // Filling with redraw on repaints the scroll bar per item: bracket bulk changes.
    void BeginUpdate() const { Send(WM_SETREDRAW, FALSE); }
    void EndUpdate() const;
};

// A list box whose items are rows of the caller's type, each shown by its ANSI text
// (`row.Text()`) and kept whole behind the item's data: what the control cannot show
// faithfully, or give back whole, is still kept unchanged, and so is whatever else a row
// carries. The control holds the items and their order: what another program does to the list
// is what the list holds (see OtherPrograms.h), and an item it added is read back as the
// control shows it, made into a row by `rowOfText`.
template <typename Row>
class RowListBox {
  public:
    using RowOfText = Row (*)(std::string text);

    RowListBox() = default;
    RowListBox(HWND handle, RowOfText rowOfText) : box_(handle), rowOfText_(rowOfText) {}

    int ItemIndex() const { return box_.ItemIndex(); }
    int Count() const { return box_.Count(); }
    // The rows in the control's order, in one pass over it.
    std::vector<Row> Rows() const;

    void Add(Row row) { Show(std::move(row)); }
    // A row deleted is not brought back by another program pointing an item at it.
    void Delete(int index);
    // Replaces every item, with redraw off.
    void Assign(std::vector<Row> rows);

  private:
    struct Kept {
        Row row;
        std::wstring shown;  // the text the control was given
        bool deleted = false;
    };
    // What is kept of the item at this index, when its data is ours and it shows it.
    const Kept* KeptOf(int index, const std::wstring& shown) const;
    void Show(Row row);

    ListBox box_;
    RowOfText rowOfText_ = nullptr;
    std::vector<Kept> kept_;  // an item's data is its place here plus one
};

template <typename Row>
std::vector<Row> RowListBox<Row>::Rows() const {
    const int count = Count();
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    // Item data is anybody's to set: what is kept counts for an item only when it is what the
    // item shows, and only once.
    std::vector<bool> used(kept_.size());
    std::wstring shown;
    for (int i = 0; i < count; ++i) {
        box_.ItemInto(i, shown);
        const Kept* kept = KeptOf(i, shown);
        if (kept && !used[static_cast<std::size_t>(kept - kept_.data())]) {
            used[static_cast<std::size_t>(kept - kept_.data())] = true;
            rows.push_back(kept->row);
        } else {
            rows.push_back(rowOfText_(WideToAnsi(shown)));
        }
    }
    return rows;
}

template <typename Row>
const typename RowListBox<Row>::Kept* RowListBox<Row>::KeptOf(int index,
                                                              const std::wstring& shown) const {
    const auto data = static_cast<std::size_t>(box_.Send(LB_GETITEMDATA, index));
    if (data < 1 || data > kept_.size()) return nullptr;
    const Kept& kept = kept_[data - 1];
    return !kept.deleted && kept.shown == shown ? &kept : nullptr;
}

template <typename Row>
void RowListBox<Row>::Delete(int index) {
    if (const Kept* kept = KeptOf(index, box_.Item(index)))
        kept_[static_cast<std::size_t>(kept - kept_.data())].deleted = true;
    box_.Delete(index);
}

template <typename Row>
void RowListBox<Row>::Show(Row row) {
    std::wstring shown = AnsiToWide(row.Text());
    kept_.push_back({std::move(row), std::move(shown)});
    const int index = box_.Append(kept_.back().shown);
    if (index == LB_ERR || index == LB_ERRSPACE) {
        kept_.pop_back();
        throw std::bad_alloc();
    }
    box_.Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(kept_.size()));
}

template <typename Row>
void RowListBox<Row>::Assign(std::vector<Row> rows) {
    box_.BeginUpdate();
    ScopeExit redraw([this] { box_.EndUpdate(); });
    box_.Clear();
    kept_.clear();
    box_.Reserve(rows.size());
    kept_.reserve(rows.size());
    for (Row& row : rows) Show(std::move(row));
}
