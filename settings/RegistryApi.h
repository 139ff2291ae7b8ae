#pragma once
// The registry calls the settings view makes, behind one seam: tests derive from it to make
// a call fail where the real registry cannot be made to.

#include <windows.h>

class RegistryApi {
  public:
    virtual ~RegistryApi() = default;

    virtual LSTATUS CreateKey(HKEY parent, const char* subKey, HKEY* result);
    virtual LSTATUS OpenKey(HKEY parent, const char* subKey, HKEY* result);
    virtual LSTATUS QueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
    virtual LSTATUS SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
    virtual LSTATUS EnumValueName(HKEY key, DWORD index, char* name, DWORD* nameLength);
    virtual LSTATUS QueryValueCount(HKEY key, DWORD* values);

    // The real registry.
    static RegistryApi& System();
};
