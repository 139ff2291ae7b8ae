#include "app/SingleRun.h"

#include <aclapi.h>
#include <sddl.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "base/Exception.h"
#include "base/ScopeExit.h"
#include "framework/ApplicationClass.h"

namespace {

// How often a second start looks for the running program's window while it waits.
constexpr DWORD kPollInterval = 50;

// The user this process runs as: the TOKEN_USER record of its token.
class ProcessUser {
  public:
    ProcessUser() {
        UniqueHandleObject token;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put()))
            ThrowLastError("OpenProcessToken");
        DWORD size = 0;
        GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        record_.resize(size);
        if (!GetTokenInformation(token.get(), TokenUser, record_.data(), size, &size))
            ThrowLastError("GetTokenInformation");
    }
    PSID Sid() const { return reinterpret_cast<const TOKEN_USER*>(record_.data())->User.Sid; }
    std::wstring SidText() const {
        wchar_t* text = nullptr;
        if (!ConvertSidToStringSidW(Sid(), &text)) ThrowLastError("ConvertSidToStringSidW");
        ScopeExit free([text] { LocalFree(text); });
        return text;
    }

  private:
    std::vector<BYTE> record_;
};

std::wstring LockName(std::wstring_view scope, const std::wstring& sid) {
    return std::wstring(scope) + L"\\" + kApplicationClass + L"." + sid;
}

bool OwnedBy(HANDLE object, PSID user) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    ScopeExit free([descriptor] { LocalFree(descriptor); });
    return owner && EqualSid(owner, user);
}

// The user's lock under this name, created when it is missing. Only the user may use it, from
// any session and elevated or not; it is owned by the user, so that one that another user made
// first can be told apart. Empty when the name is taken by anything else: an object of another
// kind, one the user may not open, or one another user owns.
UniqueHandleObject OpenLock(const std::wstring& name, PSID user, const std::wstring& sid) {
    const std::wstring rules = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        ThrowLastError("ConvertStringSecurityDescriptorToSecurityDescriptorW");
    ScopeExit free([descriptor] { LocalFree(descriptor); });
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    UniqueHandleObject lock(CreateMutexW(&attributes, FALSE, name.c_str()));
    if (!lock || !OwnedBy(lock.get(), user)) return {};
    return lock;
}

// True when this thread now holds the lock; a run that ended without letting go of it (it
// was killed) leaves it to us all the same.
bool Take(HANDLE lock, DWORD milliseconds) {
    const DWORD result = WaitForSingleObject(lock, milliseconds);
    if (result == WAIT_FAILED) ThrowLastError("WaitForSingleObject");
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

BOOL CALLBACK StopAtVisible(HWND window, LPARAM found) {
    if (!IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// The running program's application window on this desktop, once the program shows a
// window: its dialog, or an error box before the dialog is up. Starting or ending, with
// nothing shown, it does not count yet.
HWND ShownApplicationWindow(const std::wstring& title) {
    for (HWND window = nullptr;
         (window = FindWindowExW(nullptr, window, kApplicationClass, title.c_str()));) {
        bool shown = false;
        EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), StopAtVisible,
                          reinterpret_cast<LPARAM>(&shown));
        if (shown) return window;
    }
    return nullptr;
}

}  // namespace

SingleRun::SingleRun(std::wstring_view title) {
    const ProcessUser user;
    const std::wstring sid = user.SidText();
    // The session's own namespace when the global name is taken by another user: one run at
    // a time in this session at least. When both are taken the program runs as it would
    // without the lock, rather than let another user keep this one from the settings.
    for (const wchar_t* scope : {L"Global", L"Local"})
        if ((lock_ = OpenLock(LockName(scope, sid), user.Sid(), sid))) break;
    if (!lock_ || Take(lock_.get(), 0)) {
        claimed_ = true;
        return;
    }

    // Another run holds the lock. It may be starting, its window not yet shown, or ending,
    // its windows gone and its save under way: whichever comes first decides, its window
    // shown or the lock let go.
    const std::wstring shownTitle(title);
    for (DWORD waited = 0;; waited += kPollInterval) {
        if (const HWND running = ShownApplicationWindow(shownTitle)) {
            DWORD process = 0;
            GetWindowThreadProcessId(running, &process);
            // This start came from the user and may pass the foreground on to the run.
            AllowSetForegroundWindow(process);
            broughtForward_ = PostMessageW(running, BringForwardMessage(), 0, 0) != FALSE;
            break;
        }
        if (waited >= kWaitForWindow) break;
        if (Take(lock_.get(), kPollInterval)) {
            claimed_ = true;
            return;
        }
    }
    lock_.reset();
}

UINT BringForwardMessage() {
    static const UINT message =
        RegisterWindowMessageW((std::wstring(kApplicationClass) + L".BringForward").c_str());
    return message;
}
