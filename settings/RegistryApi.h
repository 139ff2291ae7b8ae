#pragma once
// The registry calls the settings view makes, behind one seam: tests derive from it to make
// a call fail where the real registry cannot be made to.

#include <windows.h>

class RegistryApi {
  public:
    virtual ~RegistryApi() = default;

    // Opens or creates a key to read and write it: its values and its subkeys. No more is asked
    // for (not the right to change its access, say), so that whoever may write may save.
    virtual LSTATUS CreateKey(HKEY parent, const char* subKey, HKEY* result);
    // Opens a key only to read it: what a user who may not write the key may still do.
    virtual LSTATUS OpenKeyForReading(HKEY parent, const char* subKey, HKEY* result);
    // Opens a key that is there with the access that CreateKey asks for.
    virtual LSTATUS OpenKeyForWriting(HKEY parent, const char* subKey, HKEY* result);
    // Writes text through the ANSI call, as the companion reads and writes it.
    virtual LSTATUS SetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
    // A value's bytes as the registry keeps them, with no code page in between: text types
    // stay UTF-16, as another program may have stored them. Every read is this query.
    virtual LSTATUS QueryRawValue(HKEY key, const wchar_t* name, DWORD* type, BYTE* data,
                                  DWORD* size);
    virtual LSTATUS SetRawValue(HKEY key, const wchar_t* name, DWORD type, const BYTE* data,
                                DWORD size);
    virtual LSTATUS EnumValueName(HKEY key, DWORD index, char* name, DWORD* nameLength);
    virtual LSTATUS QueryValueCount(HKEY key, DWORD* values);

    // The real registry.
    static RegistryApi& System();
};
