#pragma once
// An INI-style view over one registry key: a section is a subkey, an ident is a value in it,
// and every value is text (REG_SZ). Each section is opened at most once per view.

#include "base/Handle.h"
#include "settings/RegistryApi.h"
#include "settings/StoredBytes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RegIniFile {
  public:
    // Opens or creates root\keyPath to read and write it; when that fails, opens it only to read.
    // No error is raised: when the key cannot be read either, reads give their defaults, and
    // a write fails whenever the key is not open for writing.
    RegIniFile(HKEY root, const std::string& keyPath, RegistryApi& api = RegistryApi::System());

    RegIniFile(const RegIniFile&) = delete;
    RegIniFile& operator=(const RegIniFile&) = delete;

    // How opening or creating the key for writing went: ERROR_SUCCESS, or the registry's code.
    LSTATUS KeyStatus() const { return keyStatus_; }
    bool CanWrite() const { return keyStatus_ == ERROR_SUCCESS; }
    // Open for writing, or at least for reading.
    bool CanRead() const { return static_cast<bool>(key_); }
    // Whether a write into the section could be made: ERROR_SUCCESS when the section may be
    // written, or is missing and the key may be written (the write would make it); otherwise
    // the registry's code. Nothing is made.
    LSTATUS SectionWriteStatus(const std::string& section);
    const std::string& KeyPath() const { return keyPath_; }
    // A section's key below the root key.
    std::string SectionPath(const std::string& section) const;

    // The reads share one contract. Sections are opened only to read. A missing section or
    // value gives the default (or nothing). A value that is there but cannot be read raises
    // ERegistryException, and so does a value of another type than text where text is read.
    // ESectionReadFailed is raised when the section's values cannot be known at all: it is
    // there but cannot be read (it has values, but not none), or another program deleted it
    // meanwhile.
    // Every read is this one: a single query through the wide call, which gives the value's
    // type and bytes as stored; the text reads take from it what Tessevo reads (TextOf).
    std::optional<StoredBytes> ReadValue(const std::string& section, const std::string& ident);
    std::string ReadString(const std::string& section, const std::string& ident,
                           std::string_view defaultValue);
    // The same read, with nothing where the default would be given.
    std::optional<std::string> TryReadString(const std::string& section, const std::string& ident);
    // Text that does not parse as an integer gives the default.
    std::int32_t ReadInteger(const std::string& section, const std::string& ident,
                             std::int32_t defaultValue);
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
    // How many values the section holds, of any type; one query. None when it is missing.
    std::uint32_t ValueCount(const std::string& section);
    // The names of the values of a section, in the registry's order; none when it is missing.
    std::vector<std::string> ReadIdents(const std::string& section);

    // Writes REG_SZ with its terminating zero, creating the section when it is missing.
    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    // Writes the value back as it was read by ReadValue: the same type and bytes.
    void WriteStoredBytes(const std::string& section, const std::string& ident,
                          const StoredBytes& value);

  private:
    struct Section {
        UniqueHKey key;
        LSTATUS openStatus = ERROR_SUCCESS;
        bool writable = false;  // created for writing, not only opened to read
    };

    HKEY OpenSection(const std::string& section);
    HKEY CreateSection(const std::string& section);

    RegistryApi& api_;
    std::string keyPath_;  // below the root key
    LSTATUS keyStatus_ = ERROR_SUCCESS;
    UniqueHKey key_;
    std::map<std::string, Section, std::less<>> sections_;
    // Where values are read: one query each when they fit, which a window name as the system
    // gives it (254 characters and the terminator, in UTF-16) always does. Grown for a longer
    // value, and kept so for the view's other reads.
    static constexpr std::size_t kValueBufferBytes = 512;
    std::string valueBuffer_ = std::string(kValueBufferBytes, '\0');
};
