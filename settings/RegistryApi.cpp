#include "RegistryApi.h"

namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

}  // namespace

// Missing keys along the path are created too, so a nested path takes one call.
LSTATUS RegistryApi::CreateKey(HKEY parent, const char* subKey, HKEY* result) {
    return RegCreateKeyExA(parent, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr,
                           result, nullptr);
}

LSTATUS RegistryApi::OpenKeyForReading(HKEY parent, const char* subKey, HKEY* result) {
    return RegOpenKeyExA(parent, subKey, 0, KEY_READ, result);
}

LSTATUS RegistryApi::OpenKeyForWriting(HKEY parent, const char* subKey, HKEY* result) {
    return RegOpenKeyExA(parent, subKey, 0, kReadWrite, result);
}

LSTATUS RegistryApi::SetValue(HKEY key, const char* name, DWORD type, const BYTE* data,
                              DWORD size) {
    return RegSetValueExA(key, name, 0, type, data, size);
}

LSTATUS RegistryApi::QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                                   DWORD* size) {
    return RegQueryValueExW(key, name, nullptr, type, data, size);
}

LSTATUS RegistryApi::SetRawValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data,
                                 DWORD size) {
    return RegSetValueExW(key, name, 0, type, data, size);
}

// `nameLength` goes in counting the terminator and comes back without it.
LSTATUS RegistryApi::EnumValueName(HKEY key, DWORD index, char* name, DWORD* nameLength) {
    return RegEnumValueA(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegistryApi::QueryValueCount(HKEY key, DWORD* values) {
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, values,
                            nullptr, nullptr, nullptr, nullptr);
}

RegistryApi& RegistryApi::System() {
    static RegistryApi system;
    return system;
}
