#pragma once
// The errors the program shows: its own carry their text in code page 932; every other kind
// is said in Japanese by ErrorText.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

// An error whose message is this program's own text, in code page 932. Where a call of the
// system failed with a code, the code goes with it, and the box adds the system's own words.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message, long systemCode = 0)
        : std::runtime_error(message), systemCode_(systemCode) {}
    long SystemCode() const { return systemCode_; }

  private:
    long systemCode_;
};

// A failure that lost nothing the user did: said as a warning, not as an error.
class Notice : public Exception {
  public:
    using Exception::Exception;
};
// Whether the error is one.
bool IsNotice(std::exception_ptr error);

// A call of the system failed: its GetLastError code goes with the error, named after the call.
[[noreturn]] void ThrowLastError(const char* call);

// The text of an error box for the error: ours as written, out of memory in a Japanese
// sentence of its own, a failure of the system with the system's description of its code.
// As in Windows' own boxes, what it means for the user comes first: a nested error's cause
// follows it as the details, after a blank line.
std::wstring ErrorText(std::exception_ptr error);
// The same error as the details below a consequence of the caller's ("could not start").
std::wstring ErrorText(std::wstring_view consequence, std::exception_ptr error);
// The system's description of a Windows error code, and the code on a line of its own;
// a failure without a code is said as unexpected.
std::wstring SystemCodeText(long code);
