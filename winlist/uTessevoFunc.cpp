#include "winlist/uTessevoFunc.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// The caption as the window shows it, at most 254 bytes.
std::string ReadCaption(HWND window) {
    std::array<char, 256> buffer;
    const int length = GetWindowTextA(window, buffer.data(), 255);
    std::string text(buffer.data(), length > 0 ? length : 0);
    DropLoneLeadByte(text);
    return text;
}

}  // namespace

std::unique_ptr<TWinList> WinList;

MWindata::MWindata(std::string caption, HWND handle)
    : Caption(std::move(caption)), Handle(handle) {}

void CreateWinList() { WinList = std::make_unique<TWinList>(); }

void FreeWinList() {
    if (WinList) ClearWinList(*WinList);
    WinList.reset();
}

void ClearWinList(TWinList& list) { list.Clear(); }

void EnumWin() {
    if (!WinList) throw std::logic_error("EnumWin: the window list has not been created");
    ClearWinList(*WinList);  // the list is always sorted and ignores duplicates
    std::exception_ptr failure;
    EnumChildWindows(GetDesktopWindow(), EnumWinProc, reinterpret_cast<LPARAM>(&failure));
    if (failure) std::rethrow_exception(failure);
}

BOOL CALLBACK EnumWinProc(HWND window, LPARAM failure) {
    try {
        if (!IsWindow(window)) return TRUE;
        // A child or owned window stands for its outermost window: that one is judged and named.
        const HWND top = GetTopParent(window);
        if (!IsWindowVisible(top)) return TRUE;
        std::string caption = ReadCaption(top);
        if (!caption.empty() && IsWindowEnabled(top)) {
            auto record = std::make_unique<MWindata>(std::move(caption), top);
            const std::string_view text = record->Caption;
            WinList->Add(text, std::move(record));
        }
        return TRUE;
    } catch (...) {  // an exception must not unwind through user32
        *reinterpret_cast<std::exception_ptr*>(failure) = std::current_exception();
        return FALSE;
    }
}

HWND GetTopParent(HWND window) {
    HWND top = window;
    while (window) {
        top = window;
        window = GetParent(top);
    }
    return top;
}

void DropLoneLeadByte(std::string& text) {
    // Only a text that ends in a lead byte can be cut; a trail byte may look like a lead
    // byte, so the characters are walked from the start. A lone lead byte is no character in
    // any code page, so dropping it is right on Windows too, whatever cut the text there.
    if (text.empty() || !IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text.back()))) return;
    std::size_t i = 0;
    while (i + 1 < text.size()) {
        i += IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[i])) ? 2 : 1;
    }
    if (i == text.size() - 1) text.pop_back();
}
