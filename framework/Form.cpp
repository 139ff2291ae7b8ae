#include "framework/Form.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/Exception.h"
#include "base/ScopeExit.h"
#include "framework/Controls.h"
#include "framework/OtherPrograms.h"

namespace {

// Posted by the first showing: FormShown runs once the showing is done and the form is on
// screen, before any input that follows it.
constexpr UINT kWmFormShown = WM_APP + 1;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassOf(ControlKind kind) {
    constexpr DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
    switch (kind) {
        case ControlKind::Label:
            return {L"STATIC", SS_LEFT, 0};
        case ControlKind::PlainLabel:
            return {L"STATIC", SS_OWNERDRAW, 0};
        case ControlKind::ListBox:
            return {L"LISTBOX", list, WS_EX_CLIENTEDGE};
        case ControlKind::SortedListBox:
            return {L"LISTBOX", list | LBS_SORT, WS_EX_CLIENTEDGE};
        case ControlKind::Edit:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::DefaultButton:
            return {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    }
    return {L"STATIC", 0, 0};
}

// The caption of a plain label without its "&": the dialog manager then finds no mnemonic
// in it, and the label draws the underline itself.
std::wstring WithoutMnemonic(const wchar_t* caption) {
    std::wstring text;
    for (const wchar_t* p = caption; *p; ++p) {
        if (*p == L'&' && p[1] != L'\0') ++p;
        text += *p;
    }
    return text;
}

// An empty dialog: the controls are created in pixels, not dialog units, once it exists.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

// The program's other windows that a modal form disables: the visible, enabled top-level
// windows of this thread, and the application window, the form's owner, that stands for the
// program in the taskbar.
std::vector<HWND> DisableOtherWindows(HWND modal) {
    struct Search {
        HWND modal;
        HWND application;
        std::vector<HWND> found;
        std::exception_ptr error;
    } search{modal, GetWindow(modal, GW_OWNER), {}, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            try {
                if (window != s.modal && IsWindowEnabled(window) &&
                    (IsWindowVisible(window) || window == s.application))
                    s.found.push_back(window);
                return TRUE;
            } catch (...) {  // never unwind through the system's enumeration
                s.error = std::current_exception();
                return FALSE;
            }
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.error) std::rethrow_exception(search.error);
    for (HWND window : search.found) EnableWindow(window, FALSE);
    return search.found;
}

}  // namespace

Form::Form(FormHost& host, const FormLayout& layout) : host_(host), layout_(layout) {}

Form::~Form() {
    // Past Destroy no message may reach this object any more.
    if (handle_) SetWindowLongPtrW(handle_.get(), DWLP_USER, 0);
}

void Form::Create(HWND owner, int iconResource) {
    iconResource_ = iconResource;
    DWORD exStyle = layout_.topmost ? WS_EX_TOPMOST : 0;
    EmptyDialogTemplate dialog{};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
    dialog.header.dwExtendedStyle = exStyle;
    if (!CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialog.header, owner, DialogProc,
                                    reinterpret_cast<LPARAM>(this)))
        ThrowLastError("CreateDialogIndirectParamW");
    try {
        FormCreate();
    } catch (...) {
        host_.ShowException(std::current_exception(), handle_.get());
    }
}

INT_PTR CALLBACK Form::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form* form = nullptr;
    if (message == WM_INITDIALOG) {
        form = reinterpret_cast<Form*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        form->handle_.reset(window);
    } else {
        form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (!form) return FALSE;
    // The event boundary: an error of a handler is shown, and the program goes on.
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        form->host_.ShowException(std::current_exception(), window);
        return TRUE;
    }
}

INT_PTR Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CreateControls();
            return FALSE;  // the focus is placed when the form is shown
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_CLOSE:  // handled here, so the dialog manager does not turn it into Cancel
            Close();
            return TRUE;
        case WM_DRAWITEM:
            DrawPlainLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case kWmFormShown:
            try {
                FormShown();
            } catch (...) {
                host_.ShowException(std::current_exception(), handle_.get());
            }
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) host_.EndSession();
            return TRUE;
        case kWmGetDpiScaledSize:
            // Only the system's own message carries a pointer that is valid here (see
            // OtherPrograms.h).
            if (SentFromAnotherThread() || !IsPlausibleDpi(LOWORD(wParam))) return FALSE;
            *reinterpret_cast<SIZE*>(lParam) = FrameSize(LOWORD(wParam));
            SetWindowLongPtrW(handle_.get(), DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_DPICHANGED:
            ChangeDpi(LOWORD(wParam),
                      SentFromAnotherThread() ? nullptr : reinterpret_cast<const RECT*>(lParam));
            return TRUE;
    }
    return FALSE;
}

void Form::CreateControls() {
    const HWND dialog = handle_.get();
    // The dialog manager of Windows 10 would scale the controls a second time.
    TurnOffDialogDpiScaling(dialog);
    for (const ControlRow& row : layout_.controls) {
        const ControlClass cls = ClassOf(row.kind);
        const std::wstring text =
            row.kind == ControlKind::PlainLabel ? WithoutMnemonic(row.caption) : row.caption;
        if (!CreateWindowExW(cls.exStyle, cls.name, text.c_str(), WS_CHILD | WS_VISIBLE | cls.style,
                             0, 0, 0, 0, dialog,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                             GetModuleHandleW(nullptr), nullptr))
            ThrowLastError("CreateWindowExW");
    }
    LayOut(WindowDpi(dialog));
    const SIZE frame = FrameSize(dpi_);
    SetWindowPos(dialog, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCaption(layout_.caption);
}

void Form::LayOut(int dpi) {
    const auto scaled = [dpi](int pixels) { return ScaleToDpi(pixels, dpi); };
    // Everything new is made before anything is changed: a failure leaves the form as it was.
    UniqueHFont font(CreateFontW(scaled(layout_.fontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                 FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, layout_.fontFace));
    std::vector<UniqueHImageList> glyphs;
    for (const ControlRow& row : layout_.controls)
        if (row.glyph != GlyphKind::None)
            glyphs.push_back(CreateButtonGlyphs(row.glyph, scaled(kGlyphSize)));
    WindowIcons icons = iconResource_ ? LoadWindowIcons(iconResource_, dpi) : WindowIcons{};

    dpi_ = dpi;
    const HWND dialog = handle_.get();
    const auto fontHandle = reinterpret_cast<WPARAM>(font.get());
    SendMessageW(dialog, WM_SETFONT, fontHandle, FALSE);
    auto glyph = glyphs.begin();
    for (const ControlRow& row : layout_.controls) {
        const HWND control = Item(row.id);
        SendMessageW(control, WM_SETFONT, fontHandle, FALSE);
        SetWindowPos(control, nullptr, scaled(row.left), scaled(row.top), scaled(row.width),
                     scaled(row.height), SWP_NOZORDER | SWP_NOACTIVATE);
        if (row.kind == ControlKind::ListBox || row.kind == ControlKind::SortedListBox)
            SendMessageW(control, LB_SETITEMHEIGHT, 0, scaled(layout_.listItemHeight));
        FitCaption(control, row, font.get());
        if (row.glyph != GlyphKind::None) SetButtonGlyphs(control, (glyph++)->get(), scaled(4));
    }
    if (iconResource_) SetWindowIcons(dialog, icons);
    // The windows have let go of the old font, glyphs and icons: they can go now.
    font_ = std::move(font);
    glyphs_ = std::move(glyphs);
    icons_ = std::move(icons);
}

SIZE Form::FrameSize(int dpi) const {
    const HWND dialog = handle_.get();
    return FrameSizeForClient(
        {ScaleToDpi(layout_.clientWidth, dpi), ScaleToDpi(layout_.clientHeight, dpi)},
        static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
}

// The window moved to a monitor of another scale, or the scale changed: laid out afresh from
// the table, so nothing drifts, into the rectangle that Windows suggests. Windows 10 suggests
// the size the form gave it (WM_GETDPISCALEDSIZE). Windows 8.1 scales the whole window,
// frame and all, but draws the frame at the system's metrics still: the window takes the
// suggested place with the frame around the scaled client area. Without a suggestion (the
// message came from another program) the window keeps its centre and its frame, which
// Windows draws at the scale the window really has.
void Form::ChangeDpi(int dpi, const RECT* suggested) {
    if (!IsPlausibleDpi(dpi)) return;
    const HWND dialog = handle_.get();
    LayOut(dpi);
    RECT frame;
    GetWindowRect(dialog, &frame);
    if (suggested && FrameFollowsWindowDpi()) {
        frame = *suggested;
    } else if (suggested) {
        const SIZE size = FrameSize(dpi);
        frame = {suggested->left, suggested->top, suggested->left + size.cx,
                 suggested->top + size.cy};
    } else {
        RECT client;
        GetClientRect(dialog, &client);
        const SIZE size{frame.right - frame.left - client.right + Scaled(layout_.clientWidth),
                        frame.bottom - frame.top - client.bottom + Scaled(layout_.clientHeight)};
        const POINT centre{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
        frame = {centre.x - size.cx / 2, centre.y - size.cy / 2, 0, 0};
        frame.right = frame.left + size.cx;
        frame.bottom = frame.top + size.cy;
    }
    SetWindowPos(dialog, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Labels and check boxes draw their captions inside their own windows. Text does not grow
// exactly in step with the scale, and the font on this system may be wider than the one the
// layout was made with: where a caption needs more room than its row gives, the control
// grows to the right, within the form, rather than cut it short.
void Form::FitCaption(HWND control, const ControlRow& row, HFONT font) const {
    int extra = 0;  // beside the text
    if (row.kind == ControlKind::CheckBox)
        extra = SystemMetricForDpi(SM_CXMENUCHECK, dpi_) + Scaled(6);
    else if (row.kind != ControlKind::Label && row.kind != ControlKind::PlainLabel)
        return;
    RECT text{};
    {
        const WindowDC dc(control);
        const SelectedObject selected(dc.get(), font);
        DrawTextW(dc.get(), row.caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    }
    const int needed = text.right + extra;
    const int room = Scaled(layout_.clientWidth) - Scaled(row.left) - Scaled(4);
    if (needed > Scaled(row.width))
        SetWindowPos(control, nullptr, 0, 0, std::min(needed, room), Scaled(row.height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const ControlRow* Form::Row(int id) const {
    for (const ControlRow& row : layout_.controls)
        if (row.id == id) return &row;
    return nullptr;
}

void Form::OnCommand(int id, int notification) {
    if (!TakesCommands()) return;
    if (notification == BN_CLICKED) {
        const ControlRow* row = Row(id);
        if (row && row->kind == ControlKind::CheckBox) CheckBox(Item(id)).TakeClick();
        if (row && row->modalResult != mrNone) SetModalResult(row->modalResult);
    }
    Command(id, notification);
}

void Form::DrawPlainLabel(const DRAWITEMSTRUCT& item) const {
    const ControlRow* row = Row(static_cast<int>(item.CtlID));
    if (!row || row->kind != ControlKind::PlainLabel) return;
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    const SelectedObject selected(item.hDC, font_.get());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    const bool hideUnderline = SendMessageW(handle_.get(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL;
    DrawTextW(item.hDC, row->caption, -1, &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | (hideUnderline ? DT_HIDEPREFIX : 0));
}

void Form::SetCaption(std::wstring_view caption) const {
    SetWindowTextW(handle_.get(), std::wstring(caption).c_str());
}

void Form::MoveToScreenCentre() const {
    RECT frame;
    GetWindowRect(handle_.get(), &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(handle_.get(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Show() {
    const bool first = !placed_;
    if (first) {  // centred the first time; later where it was left
        MoveToScreenCentre();
        placed_ = true;
    }
    const HWND dialog = handle_.get();
    ShowWindow(dialog, SW_SHOW);
    HWND focus = lastFocus_ && IsChild(dialog, lastFocus_)
                     ? lastFocus_
                     : GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (focus) SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
    host_.FormVisibilityChanged();
    if (first) PostMessageW(dialog, kWmFormShown, 0, 0);
}

void Form::Hide() {
    const HWND dialog = handle_.get();
    if (const HWND focus = GetFocus(); focus && IsChild(dialog, focus)) lastFocus_ = focus;
    ShowWindow(dialog, SW_HIDE);
    host_.FormVisibilityChanged();
}

void Form::Destroy() {
    if (destroyed_ || !handle_) return;
    destroyed_ = true;
    Hide();
    try {
        FormDestroy();
    } catch (...) {
        host_.ShowException(std::current_exception(), handle_.get());
    }
    SetWindowLongPtrW(handle_.get(), DWLP_USER, 0);
    handle_.reset();
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && handle_) PostMessageW(handle_.get(), WM_NULL, 0, 0);
}

int Form::ShowModal() {
    // Commands can come from other programs at any time: a form already up, or one whose
    // window is gone at the end of the run, is not shown again.
    if (!handle_ || inModalLoop_) return mrCancel;
    inModalLoop_ = true;
    ScopeExit leave([this] { inModalLoop_ = false; });
    const HWND dialog = handle_.get();
    const HWND previous = GetActiveWindow();
    host_.NormalizeTopmosts();
    std::vector<HWND> disabled;
    ScopeExit restore([&] {
        // Enabled again before hiding, so that the activation returns to the program.
        for (HWND window : disabled) EnableWindow(window, TRUE);
        if (IsWindowVisible(dialog)) Hide();
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
        host_.RestoreTopmosts();
    });
    disabled = DisableOtherWindows(dialog);

    FormShow();  // before the form is visible
    Show();
    modalResult_ = mrNone;
    while (modalResult_ == mrNone) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {  // the program is ending: leave the quit message for the main loop
            PostQuitMessage(static_cast<int>(message.wParam));
            modalResult_ = mrCancel;
        } else if (got > 0) {
            host_.ProcessMessage(message);
        } else {
            modalResult_ = mrCancel;
        }
    }
    return modalResult_;
}
