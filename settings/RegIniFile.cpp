#include "settings/RegIniFile.h"

#include "base/Text.h"
#include "settings/IntText.h"
#include "settings/RegistryError.h"

RegIniFile::RegIniFile(HKEY root, const std::string& keyPath, RegistryApi& api)
    : api_(api), keyPath_(keyPath) {
    keyStatus_ = api_.CreateKey(root, keyPath.c_str(), key_.put());
    if (keyStatus_ == ERROR_SUCCESS) return;
    // A user who may only read the key (a policy, a profile copied from elsewhere) still
    // reads what is stored.
    key_.release();
    if (api_.OpenKeyForReading(root, keyPath.c_str(), key_.put()) != ERROR_SUCCESS) key_.release();
}

// When the settings key itself cannot be read, every read gives its default: there is
// nothing to know then.
HKEY RegIniFile::OpenSection(const std::string& section) {
    auto found = sections_.find(section);
    if (found == sections_.end()) {
        Section opened;
        opened.openStatus =
            key_ ? api_.OpenKeyForReading(key_.get(), section.c_str(), opened.key.put())
                 : ERROR_FILE_NOT_FOUND;
        if (opened.openStatus != ERROR_SUCCESS) opened.key.release();
        // A section that could not be opened is remembered too: a load asks it many times.
        found = sections_.emplace(section, std::move(opened)).first;
    }
    const Section& opened = found->second;
    if (!opened.key && opened.openStatus != ERROR_FILE_NOT_FOUND)
        throw ESectionReadFailed(section, SectionPath(section), opened.openStatus);
    return opened.key.get();
}

std::string RegIniFile::SectionPath(const std::string& section) const {
    return keyPath_ + "\\" + section;
}

LSTATUS RegIniFile::SectionWriteStatus(const std::string& section) {
    if (!CanWrite()) return keyStatus_;
    UniqueHKey opened;
    const LSTATUS status = api_.OpenKeyForWriting(key_.get(), section.c_str(), opened.put());
    if (status != ERROR_SUCCESS) opened.release();
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

HKEY RegIniFile::CreateSection(const std::string& section) {
    Section& slot = sections_[section];
    if (!slot.writable) {
        // Nothing is written through a key that could only be opened to read, not even into
        // a section that would let itself be written.
        const LSTATUS status =
            CanWrite() ? api_.CreateKey(key_.get(), section.c_str(), slot.key.put()) : keyStatus_;
        if (status != ERROR_SUCCESS) {
            slot.key.release();
            sections_.erase(section);
            // The key that refused: the settings key itself, where it could only be opened to
            // read.
            throw ERegistryException::CreateKeyFailed(section, status,
                                                      CanWrite() ? SectionPath(section) : keyPath_);
        }
        slot.openStatus = ERROR_SUCCESS;
        slot.writable = true;
    }
    return slot.key.get();
}

std::string RegIniFile::ReadString(const std::string& section, const std::string& ident,
                                   std::string_view defaultValue) {
    std::optional<std::string> text = TryReadString(section, ident);
    return text ? std::move(*text) : std::string(defaultValue);
}

// The one query behind every read of a value. It is asked with the room the buffer has, and
// again with the room the registry says the value needs: a value longer than the buffer, or
// one that another program made longer in between. A value whose bytes cannot be had may
// still have a size: then it is there but cannot be read, unless its size is zero, which
// reads as no bytes whatever its type. Without even a size it counts as missing.
std::optional<StoredBytes> RegIniFile::ReadValue(const std::string& section,
                                                 const std::string& ident) {
    const HKEY key = OpenSection(section);
    if (!key) return std::nullopt;
    const std::wstring wideIdent = AnsiToWide(ident);
    DWORD type = REG_NONE;
    DWORD size = 0;
    const auto ask = [&](bool intoBuffer) {
        BYTE* data = intoBuffer ? reinterpret_cast<BYTE*>(valueBuffer_.data()) : nullptr;
        size = intoBuffer ? static_cast<DWORD>(valueBuffer_.size()) : 0;
        const LSTATUS status = api_.QueryRawValue(key, wideIdent.c_str(), &type, data, &size);
        if (status == ERROR_KEY_DELETED)
            throw ESectionReadFailed(section, SectionPath(section), status);
        return status;
    };

    LSTATUS status = ask(true);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
        if (ask(false) != ERROR_SUCCESS) return std::nullopt;
        if (size == 0) return StoredBytes{type, {}};
        status = ERROR_MORE_DATA;
    }
    for (int attempt = 0; status == ERROR_MORE_DATA && attempt < 4; ++attempt) {
        if (size > valueBuffer_.size()) valueBuffer_.resize(size);
        status = ask(true);
    }
    if (status != ERROR_SUCCESS) throw ERegistryException::ReadFailed(ident, status);
    return StoredBytes{type, valueBuffer_.substr(0, size)};
}

std::optional<std::string> RegIniFile::TryReadString(const std::string& section,
                                                     const std::string& ident) {
    const std::optional<StoredBytes> stored = ReadValue(section, ident);
    if (!stored) return std::nullopt;
    std::optional<std::string> text = TextOf(*stored);
    if (!text) throw ERegistryException::WrongDataType(ident);
    return text;
}

std::int32_t RegIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                     std::int32_t defaultValue) {
    return ParseIntText(ReadString(section, ident, {})).value_or(defaultValue);
}

bool RegIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void RegIniFile::WriteString(const std::string& section, const std::string& ident,
                             const std::string& value) {
    const HKEY key = CreateSection(section);
    // The size counts the terminating zero, so "" is stored as the single zero byte.
    const LSTATUS status =
        api_.SetValue(key, ident.c_str(), REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
    if (status != ERROR_SUCCESS) throw ERegistryException::SetValueFailed(ident, status);
}

void RegIniFile::WriteInteger(const std::string& section, const std::string& ident,
                              std::int32_t value) {
    WriteString(section, ident, IntToText(value));
}

void RegIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void RegIniFile::WriteStoredBytes(const std::string& section, const std::string& ident,
                                  const StoredBytes& value) {
    const HKEY key = CreateSection(section);
    // The system adds a terminator to text it finds unterminated when the character after the
    // data is zero: what follows the data here never is, so exactly the bytes read are kept.
    std::string data = value.bytes;
    data.append(2, '\xFF');
    const LSTATUS status = api_.SetRawValue(key, AnsiToWide(ident).c_str(), value.type,
                                            reinterpret_cast<const BYTE*>(data.data()),
                                            static_cast<DWORD>(value.bytes.size()));
    if (status != ERROR_SUCCESS) throw ERegistryException::SetValueFailed(ident, status);
}

std::uint32_t RegIniFile::ValueCount(const std::string& section) {
    const HKEY key = OpenSection(section);
    if (!key) return 0;
    DWORD values = 0;
    if (const LSTATUS status = api_.QueryValueCount(key, &values); status != ERROR_SUCCESS)
        throw ESectionReadFailed(section, SectionPath(section), status);
    return values;
}

std::vector<std::string> RegIniFile::ReadIdents(const std::string& section) {
    std::vector<std::string> idents;
    const HKEY key = OpenSection(section);
    if (!key) return idents;
    // Room for the longest value name, 16,383 characters, which a double-byte code page may
    // take twice as many bytes to say.
    std::string name(2 * 16384, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        const LSTATUS status = api_.EnumValueName(key, index, name.data(), &length);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // Any other answer would come again for every index that follows.
        if (status != ERROR_SUCCESS)
            throw ESectionReadFailed(section, SectionPath(section), status);
        idents.emplace_back(name.data(), length);
    }
    return idents;
}
