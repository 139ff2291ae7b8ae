#pragma once
// Conversions at the edge between the ANSI data path and the UTF-16 controls.

#include <string>
#include <string_view>

// The system's ANSI code page (code page 932 on the target system).
std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
// Code page 932 whatever the system's ANSI code page, for our own fixed messages.
std::wstring Cp932ToWide(std::string_view text);
