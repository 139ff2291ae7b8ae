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

void NameListBox::Show(const std::string& name) const {
    const int index = box_.Add(AnsiToWide(name));
    if (index == LB_ERR || index == LB_ERRSPACE) throw std::bad_alloc();
}

void NameListBox::Add(std::string name) {
    Show(name);
    names_.push_back(std::move(name));
}

void NameListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    box_.Delete(index);
    names_.erase(names_.begin() + index);
}

void NameListBox::Assign(std::vector<std::string> names) {
    box_.BeginUpdate();
    ScopeExit redraw([this] { box_.EndUpdate(); });
    box_.Clear();
    names_.clear();
    box_.Reserve(names.size());
    names_.reserve(names.size());
    for (std::string& name : names) {
        Show(name);
        names_.push_back(std::move(name));
    }
}
