#pragma once
// The display scale of this prefix for the programs started while it lives; Wine reads it from
// both places, and a process keeps the scale it started at.

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "base/Handle.h"

// The scale before is restored afterwards.
class ScopedDpi {
  public:
    explicit ScopedDpi(DWORD dpi) : before_(Read(HKEY_CURRENT_USER, kDesktop)) { Write(dpi); }
    ~ScopedDpi() { Write(before_); }
    ScopedDpi(const ScopedDpi&) = delete;
    ScopedDpi& operator=(const ScopedDpi&) = delete;

  private:
    static constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
    static constexpr wchar_t kFonts[] =
        L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts";

    static DWORD Read(HKEY root, const wchar_t* path) {
        DWORD dpi = 0, size = sizeof dpi;
        if (RegGetValueW(root, path, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &dpi, &size))
            return 96;
        return dpi;
    }
    static void Write(DWORD dpi) {
        for (auto [root, path] :
             {std::pair{HKEY_CURRENT_USER, kDesktop}, std::pair{HKEY_LOCAL_MACHINE, kFonts}}) {
            UniqueHKey key;
            ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                                      nullptr),
                      ERROR_SUCCESS);
            ASSERT_EQ(RegSetValueExW(key.get(), L"LogPixels", 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&dpi), sizeof dpi),
                      ERROR_SUCCESS);
        }
    }

    DWORD before_;
};
