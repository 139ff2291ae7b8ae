/*
 * Turns control messages into C++ values: texts sized by the control's own answer, a tick with a
 * third, unknown state, and a list whose entries keep their original bytes. A name exists twice,
 * as text in the list box and as bytes in kept_, joined by the number in the item's data. Show
 * writes that link, KeptOf follows it, and Read trusts it only after comparing both sides.
 */
#include "framework/Controls.h"

#include <new>

#include "framework/ScopeExit.h"

std::wstring Control::Text() const {
    // One character more than the reported length, for the null that GetWindowTextW writes; the
    // result is then cut to the count copied, since the reported length may be too high.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ListBox::Item(int index) const {
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // LB_ERR is -1, which cast to size_t would ask for a huge string.
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

void ListBox::EndUpdate() const {
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

std::optional<bool> CheckBox::State() const {
    switch (Send(BM_GETCHECK)) {
        case BST_CHECKED:
            return true;
        case BST_UNCHECKED:
            return false;
    }
    return std::nullopt;
}

void CheckBox::SetState(std::optional<bool> state) const {
    // A two-state box would take "neither" as ticked. A three-state one that is left to the
    // control would come back to "neither" on the third click: a click on it is ours to take.
    Send(BM_SETSTYLE, state ? BS_AUTOCHECKBOX : BS_3STATE, TRUE);
    Send(BM_SETCHECK, !state ? BST_INDETERMINATE : *state ? BST_CHECKED : BST_UNCHECKED);
}

void CheckBox::SettleAfterClick() const {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    // A BS_3STATE box does not change by itself on a click, so State() still gives what was shown:
    // none becomes !true, cleared. SetState then makes the box automatic, and later clicks change
    // nothing here.
    if ((style & BS_TYPEMASK) == BS_3STATE) SetState(!State().value_or(true));
}

const NameListBox::Kept* NameListBox::KeptOf(int index) const {
    const LRESULT data = box_.Send(LB_GETITEMDATA, static_cast<WPARAM>(index));
    // Data 0, which an item has until it is set, and LB_ERR (-1) both mean nothing kept. With
    // three entries, 1 to 3 are valid and 4 is not.
    if (data <= 0 || static_cast<std::size_t>(data) > kept_.size()) return nullptr;
    return &kept_[static_cast<std::size_t>(data) - 1];
}

NameListBox::Contents NameListBox::Read() const {
    Contents contents;
    const int count = Count();
    contents.names.reserve(static_cast<std::size_t>(count));
    contents.tags.reserve(static_cast<std::size_t>(count));
    // Item data is anybody's to set: what is kept counts for an item only when it is what the
    // item shows, and only once.
    std::vector<bool> used(kept_.size());
    for (int i = 0; i < count; ++i) {
        const std::wstring shown = box_.Item(i);
        const Kept* kept = KeptOf(i);
        if (kept && (used[static_cast<std::size_t>(kept - kept_.data())] ||
                     AnsiToWide(kept->name) != shown))
            kept = nullptr;
        if (kept) used[static_cast<std::size_t>(kept - kept_.data())] = true;
        contents.names.push_back(kept ? kept->name : WideToAnsi(shown));
        contents.tags.push_back(kept ? kept->tag : kNoTag);
    }
    return contents;
}

// Deleting an item leaves its entry in kept_: taking it out would shift the places that other
// items' data name. Assign empties kept_ together with the box.
void NameListBox::Show(std::string name, std::size_t tag) {
    kept_.push_back({std::move(name), tag});
    const int index = box_.Append(AnsiToWide(kept_.back().name));
    if (index == LB_ERR || index == LB_ERRSPACE) {
        kept_.pop_back();
        throw std::bad_alloc();
    }
    box_.Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(kept_.size()));
}

void NameListBox::Add(std::string name, std::size_t tag) { Show(std::move(name), tag); }

void NameListBox::Assign(std::vector<std::string> names) {
    box_.BeginUpdate();
    ScopeExit redraw([this] { box_.EndUpdate(); });
    box_.Clear();
    kept_.clear();
    box_.Reserve(names.size());
    kept_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) Show(std::move(names[i]), i);
}
