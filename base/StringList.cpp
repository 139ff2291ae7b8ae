#include "base/StringList.h"

#include <windows.h>

int CompareText(std::string_view a, std::string_view b) {
    const int result =
        CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                       b.data(), static_cast<int>(b.size()));
    return result == 0 ? -1 : result - CSTR_EQUAL;
}
