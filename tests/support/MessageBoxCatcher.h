#pragma once
// Records and dismisses the message boxes that this thread opens, so that code showing an
// error box can run inside a test. Each is closed as its OK button closes it (a question's
// answer is then OK, taken as yes).

#include <windows.h>

#include "framework/WindowHandles.h"

#include <string>
#include <vector>

struct CaughtBox {
    std::wstring caption;
    std::wstring text;
    HWND owner;
    HICON icon;  // as the system's LoadIconW(nullptr, IDI_...) gives it
    bool operator==(const CaughtBox&) const = default;
};

class MessageBoxCatcher {
  public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return boxes_; }

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    UniqueHHook hook_;
    std::vector<CaughtBox> boxes_;
};
