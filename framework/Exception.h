#pragma once
// The errors the program shows: its own carry their text in code page 932; every other kind
// is said in Japanese by ErrorText.

#include <exception>
#include <stdexcept>
#include <string>

// An error whose message is this program's own text, in code page 932.
class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of an error box for the error: ours as written, out of memory in a Japanese
// sentence of its own, a failure of the system with the system's description of its code.
// As in Windows' own boxes, what it means for the user comes first: a nested error's cause
// follows it as the details, after a blank line.
std::wstring ErrorText(std::exception_ptr error);
