#include "RegistryError.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

std::string Splice(std::string_view before, std::string_view argument, std::string_view after) {
    std::string message;
    message.reserve(before.size() + argument.size() + after.size());
    message.append(before).append(argument).append(after);
    return message;
}

}  // namespace

Cause CauseOfCode(long systemCode) {
    if (systemCode == ERROR_ACCESS_DENIED) return Cause::AccessDenied;
    if (systemCode == ERROR_KEY_DELETED) return Cause::AnotherProgram;
    return Cause::Other;
}

Cause CauseOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& ours) {
        return CauseOfCode(ours.SystemCode());
    } catch (const std::bad_alloc&) {
        return Cause::OutOfMemory;
    } catch (...) {
        return Cause::Other;
    }
}

// The literals below are compiled to code page 932 bytes.
ERegistryException ERegistryException::WrongDataType(std::string_view valueName) {
    // No code is passed, so it stays 0: the read itself succeeded, and only the type was refused.
    return ERegistryException(Splice("'", valueName, "' のデータ型が不正です"));
}

ERegistryException ERegistryException::ReadFailed(std::string_view valueName, long systemCode) {
    return ERegistryException(Splice("'", valueName, "' の取得に失敗しました"), systemCode);
}

ERegistryException ERegistryException::CreateKeyFailed(std::string_view sectionName,
                                                       long systemCode, std::string keyPath) {
    return ERegistryException(Splice("キー ", sectionName, " の作成に失敗しました"), systemCode,
                              std::move(keyPath));
}

ERegistryException ERegistryException::SetValueFailed(std::string_view valueName, long systemCode) {
    return ERegistryException(Splice("'", valueName, "' の設定に失敗しました"), systemCode);
}
