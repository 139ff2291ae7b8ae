#pragma once
// One move-only owner for every kind of Win32 handle; each kind is a one-line alias. The
// kinds of the window layer are in framework/WindowHandles.h.

#include <windows.h>

#include <utility>

template <typename T, auto Close, T Invalid = T{}>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(T handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    T get() const { return handle_; }
    explicit operator bool() const { return handle_ != Invalid; }

    // For out-parameters of creating calls: frees what was held first.
    T* put() {
        reset();
        return &handle_;
    }
    T release() { return std::exchange(handle_, Invalid); }
    void reset(T handle = Invalid) {
        if (handle_ != Invalid) Close(handle_);
        handle_ = handle;
    }

  private:
    T handle_ = Invalid;
};

using UniqueHKey = UniqueHandle<HKEY, &RegCloseKey>;
using UniqueHandleObject = UniqueHandle<HANDLE, &CloseHandle>;
