/*
 * Sets up and reads back registry keys, values and access lists under HKEY_CURRENT_USER, so that
 * tests can compare exact types and bytes. No open key is kept between calls: a path is opened
 * anew each time and a scoped owner closes it. Unexpected statuses become exceptions, while the
 * readers give an empty result for a key they cannot open. The ANSI calls convert text types
 * between the code page and the stored UTF-16, so a second pair of functions reaches the same
 * values without that conversion.
 */
#include "RawRegistry.h"

#include <sddl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Closes the handle on every way out, also when Check throws. Pass it by reference: a copy would
// close the same handle twice.
struct Key {
    HKEY handle = nullptr;
    ~Key() {
        if (handle) RegCloseKey(handle);
    }
};

// The registry calls return their error code instead of setting the last error, so the status
// itself goes into the message.
void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS)
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
}

}  // namespace

// GoogleTest finds this by its name and parameters when a comparison fails. Sz("a") prints as
// "type 1, 2 bytes: 61 00".
void PrintTo(const RawValue& value, std::ostream* out) {
    static constexpr char kHex[] = "0123456789abcdef";
    *out << "type " << value.type << ", " << value.bytes.size() << " bytes:";
    for (std::size_t i = 0; i < std::min<std::size_t>(value.bytes.size(), 32); ++i) {
        // A plain char may be signed; a byte such as 0x83 would then be negative and index before
        // the table.
        const auto byte = static_cast<unsigned char>(value.bytes[i]);
        *out << ' ' << kHex[byte >> 4] << kHex[byte & 15];
    }
    if (value.bytes.size() > 32) *out << " ...";
}

RawValue Sz(const std::string& text) {
    // The extra one takes in the zero that c_str() guarantees: "abc" becomes 4 bytes.
    return {REG_SZ, std::string(text.c_str(), text.size() + 1)};
}

void DeleteKeyTree(const std::string& path) {
    const LSTATUS status = RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    // A missing key is fine here, so tests can clear a path before its first use.
    if (status != ERROR_FILE_NOT_FOUND) Check(status, "RegDeleteTreeA");
    RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

// True only if the key opens for reading; one that denies reading, as under kUnreadable, gives
// false too.
bool KeyExists(const std::string& path) {
    Key key;
    return RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) ==
           ERROR_SUCCESS;
}

namespace {

// The registry adds a terminator to REG_SZ data followed by a zero byte; a non-zero byte
// after the data keeps an unterminated text unterminated.
void SetRaw(HKEY key, const std::string& name, const RawValue& value) {
    std::vector<BYTE> buffer(value.bytes.begin(), value.bytes.end());
    buffer.push_back('x');
    // The size leaves the added byte out, so it is seen but not stored: for "ab" the buffer holds
    // 3 bytes and the size is 2.
    Check(RegSetValueExA(key, name.c_str(), 0, value.type, buffer.data(),
                         static_cast<DWORD>(value.bytes.size())),
          "RegSetValueExA");
}

// Opens the key or creates it; the caller's Key then owns the handle. Full access is asked for, so
// this throws on a key under kReadOnly.
void OpenForWriting(const std::string& path, Key& key) {
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key.handle, nullptr),
          "RegCreateKeyExA");
}

}  // namespace

void PutRaw(const std::string& path, const std::string& name, const RawValue& value) {
    Key key;
    OpenForWriting(path, key);
    SetRaw(key.handle, name, value);
}

void PutRawMany(const std::string& path,
                const std::vector<std::pair<std::string, RawValue>>& values) {
    Key key;
    OpenForWriting(path, key);
    // Written in the order given: a repeated name ends with its last value, and a failure leaves
    // the earlier ones stored.
    for (const auto& [name, value] : values) SetRaw(key.handle, name, value);
}

std::map<std::string, RawValue> AllValues(const std::string& path) {
    std::map<std::string, RawValue> values;
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return values;
    DWORD longestName = 0, longestData = 0;
    Check(RegQueryInfoKeyA(key.handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, &longestName, &longestData, nullptr, nullptr),
          "RegQueryInfoKeyA");
    // The longest name is counted in characters, each up to two bytes here.
    std::string name(2 * longestName + 2, '\0');
    std::string data(longestData + 1, '\0');
    for (DWORD index = 0;; ++index) {
        // Both lengths are set again each round, because the call replaces the buffer sizes with
        // the lengths it found.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD size = static_cast<DWORD>(data.size());
        RawValue value;
        const LSTATUS status =
            RegEnumValueA(key.handle, index, name.data(), &nameLength, nullptr, &value.type,
                          reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_MORE_DATA) {  // the sizes in the key's information may be UTF-16
            name.resize(2 * name.size());
            data.resize(2 * data.size());
            // Cancels the loop's increment so that the same value is read again into the larger
            // buffers. At index 0 the unsigned number wraps round and comes back to 0.
            --index;
            continue;
        }
        Check(status, "RegEnumValueA");
        // Exactly the bytes reported, zeros included; the buffer may still hold more from a longer
        // value before.
        value.bytes.assign(data.data(), size);
        values.emplace(std::string(name.data(), nameLength), std::move(value));
    }
    return values;
}

// Asks for the size first, then for the bytes. A key or value that cannot be read at the first
// step gives nullopt; a failure after that throws.
std::optional<RawValue> GetRaw(const std::string& path, const std::string& name) {
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    if (RegQueryValueExA(key.handle, name.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    Check(RegQueryValueExA(key.handle, name.c_str(), nullptr, &value.type,
                           reinterpret_cast<BYTE*>(value.bytes.data()), &size),
          "RegQueryValueExA");
    value.bytes.resize(size);
    return value;
}

namespace {

// Each byte as the character of that number (Latin-1), so that "\xB9" names U+00B9.
std::wstring WideName(const std::string& name) {
    std::wstring wide;
    // Without the unsigned step a signed char 0xB9 would widen to 0xFFB9 instead of 0x00B9.
    for (const char c : name) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

}  // namespace

void PutRawWide(const std::string& path, const std::string& name, const RawValue& value) {
    Key key;
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key.handle, nullptr),
          "RegCreateKeyExA");
    // As for the ANSI call: a character other than zero after the data keeps unterminated
    // text unterminated.
    std::vector<BYTE> buffer(value.bytes.begin(), value.bytes.end());
    // Two bytes make up one UTF-16 character, and again the size passed below leaves them out.
    buffer.insert(buffer.end(), {'x', 'x'});
    Check(RegSetValueExW(key.handle, WideName(name).c_str(), 0, value.type, buffer.data(),
                         static_cast<DWORD>(value.bytes.size())),
          "RegSetValueExW");
}

// Only the value's name and data go through the UTF-16 calls; the path is still ANSI. For "a" as
// REG_SZ this returns 61 00 00 00 where GetRaw returns 61 00.
std::optional<RawValue> GetRawWide(const std::string& path, const std::string& name) {
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring wideName = WideName(name);
    RawValue value;
    DWORD size = 0;
    if (RegQueryValueExW(key.handle, wideName.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.bytes.resize(size);
    Check(RegQueryValueExW(key.handle, wideName.c_str(), nullptr, &value.type,
                           reinterpret_cast<BYTE*>(value.bytes.data()), &size),
          "RegQueryValueExW");
    value.bytes.resize(size);
    return value;
}

// The size is in bytes: L"ab" gives (2 + 1) * 2 = 6.
RawValue WideSz(const std::wstring& text, DWORD type) {
    return {type, std::string(reinterpret_cast<const char*>(text.c_str()),
                              (text.size() + 1) * sizeof(wchar_t))};
}

// An existing key keeps its values, but it must allow full access or this throws.
void CreateKey(const std::string& path) {
    Key key;
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key.handle, nullptr),
          "RegCreateKeyExA");
}

DWORD ValueCount(const std::string& path) {
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    Check(RegQueryInfoKeyA(key.handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           nullptr, nullptr, nullptr, nullptr),
          "RegQueryInfoKeyA");
    return count;
}

void SetKeyAccess(const std::string& path, const char* sddl) {
    Key key;
    // Asks for nothing but the right to change the access list, which kReadOnly and kUnreadable
    // both still grant; more would fail on such a key.
    Check(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, &key.handle),
          "RegOpenKeyExA(WRITE_DAC)");
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        throw std::runtime_error("bad SDDL");
    const LSTATUS status = RegSetKeySecurity(key.handle, DACL_SECURITY_INFORMATION, descriptor);
    // Freed before the status is checked, since Check may throw.
    LocalFree(descriptor);
    Check(status, "RegSetKeySecurity");
}

void MakeKeyReadOnly(const std::string& path) { SetKeyAccess(path, kReadOnly); }

void MakeKeyWritable(const std::string& path) { SetKeyAccess(path, kWritable); }

void MakeKeyUnreadable(const std::string& path) { SetKeyAccess(path, kUnreadable); }

namespace {

// Returns the names directly below the key, or none if it cannot be listed, which is why
// SetTreeAccess depends on its order.
std::vector<std::string> SubKeys(const std::string& path) {
    std::vector<std::string> names;
    Key key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key.handle) != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key.handle, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

}  // namespace

// For a key A with a subkey B, kWritable is set on A and then on A\B; another list is set on A\B
// first and on A last.
void SetTreeAccess(const std::string& path, const char* sddl) {
    // Downwards while the key can still be listed, upwards when it can be only after.
    const bool opens = std::string(sddl) == kWritable;
    if (opens) {
        Key key;
        // Opened here only to tell a missing key, which is left alone, from a real failure;
        // SetKeyAccess would throw for both.
        const LSTATUS status =
            RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, &key.handle);
        if (status == ERROR_FILE_NOT_FOUND) return;
        Check(status, "RegOpenKeyExA(WRITE_DAC)");
        SetKeyAccess(path, sddl);
    }
    for (const std::string& name : SubKeys(path)) SetTreeAccess(path + "\\" + name, sddl);
    if (!opens) SetKeyAccess(path, sddl);
}
