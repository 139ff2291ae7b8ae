#pragma once
// Thin wrappers over the child controls of a dialog: an HWND plus one-line messages.
// The dialog owns the windows; a wrapper only names them.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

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
    // Data of the caller's beside an item: 0 until set. Anybody may set it (see OtherPrograms.h).
    void SetItemData(int index, LPARAM data) const {
        Send(LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    LPARAM ItemData(int index) const {
        return static_cast<LPARAM>(Send(LB_GETITEMDATA, static_cast<WPARAM>(index)));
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
