#pragma once
// Thin wrappers over the child controls of a dialog: an HWND plus one-line messages.
// The dialog owns the windows; a wrapper only names them.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class Button : public Control {
    using Control::Control;
};

// Ticked, cleared, or neither (none) for a setting whose value is not known. A box shown as
// neither takes the user's first click to cleared (one that another program ticked meanwhile,
// to cleared too, and one it cleared, to ticked), and from then on keeps to two states.
class CheckBox : public Control {
  public:
    using Control::Control;
    std::optional<bool> State() const;
    void SetState(std::optional<bool> state) const;
    // The box reported a click: a box shown as neither takes its next state.
    void SettleAfterClick() const;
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
    // Filling with redraw on repaints the scroll bar per item: bracket bulk changes.
    void BeginUpdate() const { Send(WM_SETREDRAW, FALSE); }
    void EndUpdate() const;
};

// A list box whose items are ANSI names kept byte for byte beside the text it shows: what
// the control cannot show faithfully, or give back whole, is still kept unchanged. Each item
// also carries a tag of the caller's, which stays with it as items before it come and go.
// The control itself holds the items and their order, each tied by its item data to what is
// kept of it: what another program does to the list is what the list holds, and an item it
// added is read back as the control shows it, without a tag.
class NameListBox {
  public:
    static constexpr std::size_t kNoTag = SIZE_MAX;

    NameListBox() = default;
    explicit NameListBox(HWND handle) : box_(handle) {}

    int ItemIndex() const { return box_.ItemIndex(); }
    int Count() const { return box_.Count(); }
    // The items as the control holds them now: their names, and their tags.
    struct Contents {
        std::vector<std::string> names;
        std::vector<std::size_t> tags;
    };
    Contents Read() const;
    std::vector<std::string> Items() const { return Read().names; }

    void Add(std::string name, std::size_t tag = kNoTag);
    void Delete(int index) const { box_.Delete(index); }
    // Replaces every item, with redraw off; each is tagged with its index in `names`.
    void Assign(std::vector<std::string> names);

  private:
    struct Kept {
        std::string name;
        std::size_t tag;
    };
    // What is kept of the item at this index; none for an item another program added.
    const Kept* KeptOf(int index) const;
    void Show(std::string name, std::size_t tag);

    ListBox box_;
    std::vector<Kept> kept_;  // an item's data is its place here plus one
};
