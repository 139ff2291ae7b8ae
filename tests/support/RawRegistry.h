#pragma once
// Direct registry access for tests: store any type and bytes, read back exactly what is there.

#include <windows.h>

#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RawValue {
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const RawValue&) const = default;
};

inline RawValue Raw(DWORD type, std::string bytes) { return RawValue{type, std::move(bytes)}; }

// For a failure message: the type and the bytes in hexadecimal, the first 32 of them.
void PrintTo(const RawValue& value, std::ostream* out);

// "abc" as REG_SZ the way a careful writer stores it: with its terminating zero.
RawValue Sz(const std::string& text);

// Everything below works on HKEY_CURRENT_USER\<path>.
void DeleteKeyTree(const std::string& path);
bool KeyExists(const std::string& path);
// Creates the key when it is missing. The bytes are stored as given, even an unterminated
// REG_SZ.
void PutRaw(const std::string& path, const std::string& name, const RawValue& value);
std::optional<RawValue> GetRaw(const std::string& path, const std::string& name);
// Many values through one open key: a hundred thousand take seconds, not minutes.
void PutRawMany(const std::string& path,
                const std::vector<std::pair<std::string, RawValue>>& values);
// Every value directly in the key, by name (none when it is missing).
std::map<std::string, RawValue> AllValues(const std::string& path);
// The same value through the UTF-16 calls: the bytes as the registry keeps them, which a
// program running under another code page reads and writes.
void PutRawWide(const std::string& path, const std::string& name, const RawValue& value);
std::optional<RawValue> GetRawWide(const std::string& path, const std::string& name);
// UTF-16 text as REG_SZ (or another string type) bytes, with the terminating zero.
RawValue WideSz(const std::wstring& text, DWORD type = REG_SZ);
void CreateKey(const std::string& path);
// The number of values directly in the key (0 when it is missing).
DWORD ValueCount(const std::string& path);
// Access lists for a key: everyone may read it (full-access opens then fail), may neither read
// nor write it (only change its access and delete it), or may do anything.
inline constexpr char kReadOnly[] = "D:(A;;KRWDSD;;;WD)";
inline constexpr char kUnreadable[] = "D:(A;;WDSD;;;WD)";
inline constexpr char kWritable[] = "D:(A;;KA;;;WD)";
void SetKeyAccess(const std::string& path, const char* sddl);
void MakeKeyReadOnly(const std::string& path);
void MakeKeyWritable(const std::string& path);
void MakeKeyUnreadable(const std::string& path);
// The key and every key below it, as an administrator's policy sets them; a missing key is
// left alone when access is given back.
void SetTreeAccess(const std::string& path, const char* sddl);
