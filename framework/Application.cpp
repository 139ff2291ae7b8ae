#include "framework/Application.h"

#include "base/Exception.h"
#include "base/ScopeExit.h"
#include "framework/ApplicationClass.h"
#include "framework/ZOrder.h"

namespace {

bool ModifierHeld() {
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// Clicks a dialog's button the way the button itself reports a click.
void ClickButton(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (!button || !IsWindowEnabled(button)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

Application::Application() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.lpszClassName = kApplicationClass;
    RegisterClassExW(&cls);  // fails harmlessly when a second object registers it again

    // A window of no size, shown while a form is: it holds the title and the taskbar button.
    handle_.reset(
        CreateWindowExW(0, kApplicationClass, L"",
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, instance, this));
    if (!handle_) ThrowLastError("CreateWindowExW");
}

Application::~Application() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        it->form.reset();
        it->forgetReference();
    }
    SetWindowLongPtrW(handle_.get(), GWLP_USERDATA, 0);
}

void Application::SetTitle(std::wstring_view title) {
    title_ = title;
    SetWindowTextW(handle_.get(), title_.c_str());
}

void Application::SetIcon(int resource) {
    iconResource_ = resource;
    SetIcons(WindowDpi(handle_.get()));
}

void Application::SetIcons(int dpi) {
    WindowIcons icons = LoadWindowIcons(iconResource_, dpi);
    SetWindowIcons(handle_.get(), icons);
    icons_ = std::move(icons);
}

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* application = reinterpret_cast<Application*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!application) return DefWindowProcW(window, message, wParam, lParam);
    try {
        if (message != 0 && message == application->comeForwardMessage_) {
            application->BringForward();  // a second start of the program
            return 0;
        }
        switch (message) {
            case WM_QUERYENDSESSION:
                return TRUE;
            case WM_ENDSESSION:
                if (wParam) application->EndSession();
                return 0;
            case WM_CLOSE:  // the taskbar's Close: the main form's close box
                if (Form* main = application->MainForm())
                    PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
                return 0;
            case WM_SYSCOMMAND:
                if ((wParam & 0xFFF0) == SC_CLOSE) {
                    if (Form* main = application->MainForm())
                        PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
                    return 0;
                }
                break;
            case WM_DPICHANGED:  // the taskbar button's icon at the new scale
                if (application->iconResource_ && IsPlausibleDpi(LOWORD(wParam)))
                    application->SetIcons(LOWORD(wParam));
                return 0;
            case WM_ACTIVATE:  // a click on the taskbar button: the form in use comes up
                if (LOWORD(wParam) != WA_INACTIVE) {
                    for (auto it = application->forms_.rbegin(); it != application->forms_.rend();
                         ++it) {
                        const HWND form = it->form->Handle();
                        if (form && IsWindowVisible(form) && IsWindowEnabled(form)) {
                            SetActiveWindow(form);
                            return 0;
                        }
                    }
                }
                break;
        }
    } catch (...) {
        application->ShowException(std::current_exception(), window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Application::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
    DestroyForms();
}

void Application::DestroyForms() {
    if (formsDestroyed_) return;
    formsDestroyed_ = true;
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) it->form->Destroy();
}

void Application::EndSession() {
    if (endingSession_) return;  // every top-level window of the process is told
    endingSession_ = true;
    DestroyForms();
    ExitProcess(0);
}

void Application::BringForward() const {
    const HWND application = handle_.get();
    // Restored as the taskbar button does it: the system's restore command shows again the
    // forms that minimising hid, where a bare ShowWindow would leave them hidden.
    if (IsIconic(application)) SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    const DWORD thread = GetCurrentThreadId();
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == application || GetWindowThreadProcessId(window, nullptr) != thread) continue;
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            SetForegroundWindow(window);
            return;
        }
    }
}

bool Application::IsForm(HWND window) const {
    for (const OwnedForm& owned : forms_)
        if (owned.form->Handle() == window) return true;
    return false;
}

// Enter and Esc as a dialog should treat them, where the system's dialog manager does not:
// never with Shift, Ctrl or Alt held; Esc clicks Cancel; Enter clicks the focused push
// button, or else the default one.
bool Application::HandleDialogKey(const MSG& message) const {
    if (message.message != WM_KEYDOWN) return false;
    if (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE) return false;
    const HWND dialog = GetAncestor(message.hwnd, GA_ROOT);
    if (ModifierHeld()) return true;
    if (message.wParam == VK_ESCAPE) {
        ClickButton(dialog, IDCANCEL);
        return true;
    }
    const HWND focus = GetFocus();
    const bool onPushButton =
        focus && IsChild(dialog, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    ClickButton(dialog, onPushButton ? GetDlgCtrlID(focus) : IDOK);
    return true;
}

void Application::ProcessMessage(MSG& message) {
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && IsForm(root)) {
        if (HandleDialogKey(message)) return;
        if (IsDialogMessageW(root, &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Application::ShowException(std::exception_ptr error, HWND owner) {
    // Shown through UTF-16, our code page 932 messages read right on any system.
    ShowBox(IsNotice(error) ? BoxKind::Warning : BoxKind::Error, {.lead = ErrorText(error)}, owner);
}

bool Application::ShowBox(BoxKind kind, const BoxText& text, HWND owner) {
    if (!owner) owner = handle_.get();
    const UINT type = kind == BoxKind::Error     ? MB_OK | MB_ICONERROR
                      : kind == BoxKind::Warning ? MB_OK | MB_ICONWARNING
                                                 : MB_YESNO | MB_ICONWARNING;
    NormalizeTopmosts();
    ScopeExit restore([this] { RestoreTopmosts(); });
    const int answer = MessageBoxW(owner, FittedText(text, owner).c_str(), title_.c_str(), type);
    return answer == IDOK || answer == IDYES;
}

void Application::NormalizeTopmosts() {
    if (normalizeDepth_++ > 0) return;
    for (const OwnedForm& owned : forms_) {
        const HWND window = owned.form->Handle();
        if (!window || !IsWindowVisible(window)) continue;
        if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
        LeaveTopmostBand(window);
        lowered_.push_back(window);
    }
}

void Application::RestoreTopmosts() {
    if (--normalizeDepth_ > 0) return;
    for (HWND window : lowered_)
        if (IsWindow(window)) ReturnToTopmostBand(window);
    lowered_.clear();
}

void Application::FormVisibilityChanged() {
    bool anyVisible = false;
    for (const OwnedForm& owned : forms_) anyVisible = anyVisible || owned.form->Visible();
    // Only a change: showing it again would raise it and its owned windows in the z-order.
    if (anyVisible == static_cast<bool>(IsWindowVisible(handle_.get()))) return;
    ShowWindow(handle_.get(), anyVisible ? SW_SHOWNA : SW_HIDE);
}
