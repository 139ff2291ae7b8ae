#pragma once
// The one error the settings store raises. Its text is code page 932; the value or section
// name is spliced in as plain data, never used as a format.

#include <string>
#include <string_view>

#include "framework/Exception.h"

class ERegistryException : public Exception {
  public:
    explicit ERegistryException(const std::string& message, long systemCode = 0)
        : Exception(message, systemCode) {}

    // The registry's own code, where it gave one, goes with the message.
    static ERegistryException WrongDataType(std::string_view valueName);
    static ERegistryException ReadFailed(std::string_view valueName, long systemCode = 0);
    static ERegistryException CreateKeyFailed(std::string_view sectionName, long systemCode);
    static ERegistryException SetValueFailed(std::string_view valueName, long systemCode);
};

// A section none of whose values can be known: it is there but cannot be opened, or another
// program deleted it meanwhile. Unlike one unreadable value, a load cannot go on past it, so
// it is no ERegistryException: what catches a value's error lets this one through.
class ESectionReadFailed : public Exception {
  public:
    explicit ESectionReadFailed(std::string_view sectionName, long systemCode = 0)
        : Exception(ERegistryException::ReadFailed(sectionName).what(), systemCode),
          section_(sectionName) {}
    const std::string& Section() const { return section_; }

  private:
    std::string section_;
};
