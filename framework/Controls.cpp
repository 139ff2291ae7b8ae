#include "framework/Controls.h"

std::wstring Control::Text() const {
    // One character more than the reported length, for the null that GetWindowTextW writes; the
    // result is then cut to the count copied, since the reported length may be too high.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ListBox::Item(int index) const {
    std::wstring text;
    ItemInto(index, text);
    return text;
}

void ListBox::ItemInto(int index, std::wstring& text) const {
    // LB_GETTEXT takes no size: the buffer must hold what LB_GETTEXTLEN says, and its zero.
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length == LB_ERR) return text.clear();
    text.resize(static_cast<size_t>(length) + 1);
    const LRESULT copied =
        Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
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

void CheckBox::TakeClick() const {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    if ((style & BS_TYPEMASK) == BS_3STATE) SetState(!State().value_or(true));
}
