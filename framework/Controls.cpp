#include "framework/Controls.h"

#include <new>

#include "framework/ScopeExit.h"

std::wstring Control::Text() const {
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
    if ((style & BS_TYPEMASK) == BS_3STATE) SetState(!State().value_or(true));
}

void NameListBox::Show(const std::string& name) const {
    const int index = box_.Add(AnsiToWide(name));
    if (index == LB_ERR || index == LB_ERRSPACE) throw std::bad_alloc();
}

void NameListBox::Add(std::string name, std::size_t tag) {
    tags_.push_back(tag);
    try {
        names_.push_back(std::move(name));
        Show(names_.back());
    } catch (...) {  // all three as they were
        names_.resize(tags_.size() - 1);
        tags_.pop_back();
        throw;
    }
}

void NameListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    box_.Delete(index);
    names_.erase(names_.begin() + index);
    tags_.erase(tags_.begin() + index);
}

void NameListBox::Assign(std::vector<std::string> names) {
    box_.BeginUpdate();
    ScopeExit redraw([this] { box_.EndUpdate(); });
    box_.Clear();
    names_.clear();
    tags_.clear();
    box_.Reserve(names.size());
    names_.reserve(names.size());
    tags_.reserve(names.size());
    for (std::string& name : names) {
        Show(name);
        tags_.push_back(names_.size());
        names_.push_back(std::move(name));
    }
}
