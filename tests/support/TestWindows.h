#pragma once
// Real windows for tests: this process's own, and one shown by another process.

#include "framework/WindowHandles.h"

#include <string>

constexpr DWORD kShown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// A window of a class of the tests' own; for a child or an owned pop-up pass its parent or
// owner.
UniqueHWnd MakeWindow(const std::string& caption, DWORD style = kShown, HWND parent = nullptr);

// A shown top-level window with the given caption bytes, owned by a helper process; the
// helper ends with the object.
class ForeignWindow {
  public:
    explicit ForeignWindow(const std::string& caption);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    HWND get() const { return window_; }

  private:
    UniqueHandleObject process_;
    HWND window_ = nullptr;
};
