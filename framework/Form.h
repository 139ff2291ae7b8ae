#pragma once
// A dialog built from an in-memory template and a layout table, with the events of a form:
// FormCreate once its controls exist, FormShow before each showing, FormShown once it is first
// on screen, FormDestroy at the end.
// Being a real dialog, it gets Tab, mnemonics and the default button from the dialog manager.

#include <windows.h>

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Boxes.h"
#include "framework/Dpi.h"
#include "framework/Glyphs.h"
#include "framework/WindowHandles.h"

// What a form needs of the program around it: the application provides it, and the form
// knows nothing else of the application, which sits above it.
class FormHost {
  public:
    // The error box of the event boundary, owned by the form the error came from; the program
    // then goes on.
    virtual void ShowException(std::exception_ptr error, HWND owner) = 0;
    // A box of the caller's, owned by a form: whether the user answered Yes (or OK).
    virtual bool ShowBox(BoxKind kind, const BoxText& text, HWND owner) = 0;
    // One message of a modal loop, through the dialog keys and the dialog manager.
    virtual void ProcessMessage(MSG& message) = 0;
    // The program's topmost forms leave the topmost band while a modal form is up.
    virtual void NormalizeTopmosts() = 0;
    virtual void RestoreTopmosts() = 0;
    // The taskbar button lives while any form is visible.
    virtual void FormVisibilityChanged() = 0;
    // Ends the message loop once the current message is handled.
    virtual void Terminate() = 0;
    // Log-off or shutdown, which any of the program's windows may be told of.
    virtual void EndSession() = 0;

  protected:
    ~FormHost() = default;
};

enum class ControlKind {
    Label,       // a static text; its mnemonic moves the focus to the next control
    PlainLabel,  // a static text whose mnemonic is only drawn, leading nowhere
    ListBox,     // unsorted
    SortedListBox,
    Edit,
    Button,
    DefaultButton,
    CheckBox,  // two states; one set to neither (CheckBox::SetState) keeps to two once clicked
};

// One row of a form's layout, in pixels at 96 DPI. Rows are listed in tab order, and each
// label stands right before the control it names: that is how the dialog manager finds a
// mnemonic's control, and how a screen reader finds a control's name.
struct ControlRow {
    ControlKind kind;
    int id;
    int left, top, width, height;
    const wchar_t* caption;
    int modalResult = 0;  // set on the form before the button's own click handler runs
    GlyphKind glyph = GlyphKind::None;  // a button's image left of its caption
};

// A form's layout in pixels at 96 DPI, as designed; the form draws it at its window's DPI.
struct FormLayout {
    const wchar_t* caption;
    int clientWidth, clientHeight;
    const wchar_t* fontFace;
    int fontHeight;
    int listItemHeight;
    bool topmost;
    bool visible;  // shown as soon as it has been created
    std::span<const ControlRow> controls;
};

inline constexpr int mrNone = 0;
inline constexpr int mrOk = IDOK;
inline constexpr int mrCancel = IDCANCEL;

class Form {
  public:
    Form(FormHost& host, const FormLayout& layout);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    HWND Handle() const { return handle_.get(); }
    bool Visible() const { return handle_ && IsWindowVisible(handle_.get()); }
    bool DesignVisible() const { return layout_.visible; }

    // Builds the window and its controls, then runs FormCreate. The icon is a resource id,
    // or 0 for none.
    void Create(HWND owner, int iconResource);
    void Show();
    void Hide();
    // Hides the form, runs FormDestroy and destroys the window; once.
    void Destroy();

    // Shows the form with the program's other windows disabled until a modal result is set.
    // A form that is up already, or whose window is gone, gives Cancel at once.
    int ShowModal();
    // Any result but none ends a modal showing, also when set by a message sent from another
    // thread or process, which the modal loop's wait handles without returning: so the loop
    // is woken, as the system's own dialogs do.
    void SetModalResult(int result);

    void SetCaption(std::wstring_view caption) const;

  protected:
    FormHost& App() const { return host_; }
    HWND Item(int id) const { return GetDlgItem(handle_.get(), id); }

    virtual void FormCreate() {}
    virtual void FormShow() {}
    // Once, when the form is first on screen: from the message loop, before any input.
    virtual void FormShown() {}
    virtual void FormDestroy() {}
    // A click on a button or another notification of a control.
    virtual void Command(int /*id*/, int /*notification*/) {}
    // Whether the controls' commands are carried out now, the check boxes' clicks too; a form
    // may refuse them for a while (see OtherPrograms.h).
    virtual bool TakesCommands() const { return true; }
    // The close box, Alt+F4, the system menu: a modal form closes with Cancel.
    virtual void Close() { SetModalResult(mrCancel); }

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    // Everything that depends on the DPI, from the layout table: the font, each control's
    // place and size, the list items' height, the glyphs and the icons. Not the frame.
    void LayOut(int dpi);
    SIZE FrameSize(int dpi) const;
    void ChangeDpi(int dpi, const RECT* suggested);
    int Scaled(int pixels) const { return ScaleToDpi(pixels, dpi_); }
    void OnCommand(int id, int notification);
    void DrawPlainLabel(const DRAWITEMSTRUCT& item) const;
    void FitCaption(HWND control, const ControlRow& row, HFONT font) const;
    void MoveToScreenCentre() const;
    const ControlRow* Row(int id) const;

    FormHost& host_;
    const FormLayout& layout_;
    int iconResource_ = 0;
    int dpi_ = kDesignDpi;
    UniqueHFont font_;
    std::vector<UniqueHImageList> glyphs_;  // of the glyph buttons, in the layout's order
    WindowIcons icons_;
    UniqueHWnd handle_;  // after what its windows use, so that it goes first
    HWND lastFocus_ = nullptr;
    bool placed_ = false;  // and so shown once
    bool destroyed_ = false;
    bool inModalLoop_ = false;
    int modalResult_ = mrNone;
};
