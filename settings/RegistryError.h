#pragma once
// The one error the settings store raises. Its text is code page 932; the value or section
// name is spliced in as plain data, never used as a format.

#include <exception>
#include <string>
#include <string_view>

#include "base/Exception.h"

class ERegistryException : public Exception {
  public:
    explicit ERegistryException(const std::string& message, long systemCode = 0,
                                std::string keyPath = {})
        : Exception(message, systemCode), keyPath_(std::move(keyPath)) {}

    // The registry's own code, where it gave one, goes with the message.
    static ERegistryException WrongDataType(std::string_view valueName);
    static ERegistryException ReadFailed(std::string_view valueName, long systemCode = 0);
    // A key that could not be made or written to: its path below HKCU goes with the message.
    static ERegistryException CreateKeyFailed(std::string_view sectionName, long systemCode,
                                              std::string keyPath);
    static ERegistryException SetValueFailed(std::string_view valueName, long systemCode);

    // The key the failure is on, below HKCU; empty where it is on one value.
    const std::string& KeyPath() const { return keyPath_; }

  private:
    std::string keyPath_;
};

// Why a failure happened, as far as it tells the user what to set right first.
enum class Cause {
    AccessDenied,    // the user may not read or write the key: the administrator
    AnotherProgram,  // another program deleted the key meanwhile: close it
    OutOfMemory,     // close other programs
    Other,           // the reason said with it tells what
};
Cause CauseOfCode(long systemCode);
Cause CauseOf(std::exception_ptr error);

// A section none of whose values can be known: it is there but cannot be opened, or another
// program deleted it meanwhile. Unlike one unreadable value, a load cannot go on past it, so
// it is no ERegistryException: what catches a value's error lets this one through.
class ESectionReadFailed : public Exception {
  public:
    ESectionReadFailed(std::string_view sectionName, std::string keyPath, long systemCode)
        : Exception(ERegistryException::ReadFailed(sectionName).what(), systemCode),
          keyPath_(std::move(keyPath)) {}
    // The section's key, below HKCU.
    const std::string& KeyPath() const { return keyPath_; }

  private:
    std::string keyPath_;
};
