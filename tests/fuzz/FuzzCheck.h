#pragma once
// A failed property aborts, which libFuzzer reports as a crash and saves the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void PrintEscaped(std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
}

inline void Check(bool holds, const char* property, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\ninput: \"", property);
    PrintEscaped(input);
    std::fprintf(stderr, "\"\n");
    std::abort();
}
