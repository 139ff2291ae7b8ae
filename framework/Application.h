#pragma once
// The application object: its title on a hidden window that stands for the program in the
// taskbar, the forms it owns, the message loop, and the error box at the event boundary.

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Form.h"
#include "framework/Handle.h"

class Application {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    HWND Handle() const { return handle_.get(); }
    // The program's icon (resource 1), shared by the application window and its forms.
    HICON Icon() const { return icon_; }
    const std::wstring& Title() const { return title_; }
    void SetTitle(std::wstring_view title);

    // Creates a form owned by the application; the first one is the main form. A form that
    // is visible by design is shown as part of its creation.
    template <typename T, typename... Args>
    T& CreateForm(T*& reference, Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& created = *form;
        reference = &created;
        forms_.push_back(std::move(form));
        created.Create(handle_.get());
        if (created.DesignVisible()) created.Show();
        return created;
    }
    Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Runs the message loop until Terminate, then destroys the forms, newest first.
    void Run();
    void Terminate() { PostQuitMessage(0); }
    // Destroys the forms, newest first; each runs its FormDestroy. Once.
    void DestroyForms();

    // One message through the dialog keys, the dialog manager and the window procedure.
    void ProcessMessage(MSG& message);

    // The error box: OK, error icon, the title as caption; the program then goes on.
    void ShowException(std::exception_ptr error);

    // Our topmost forms leave the topmost band while a modal form or a message box is up.
    void NormalizeTopmosts();
    void RestoreTopmosts();

    // The taskbar button lives while any form is visible.
    void FormVisibilityChanged();

    // Log-off or shutdown: the forms are destroyed (and so the settings saved) before the
    // process can be ended, once, then the process exits.
    void EndSession();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleDialogKey(const MSG& message) const;
    Form* FormOf(HWND window) const;

    HICON icon_ = nullptr;  // a shared resource icon: never destroyed
    UniqueHWnd handle_;
    std::wstring title_;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<HWND> lowered_;
    int normalizeDepth_ = 0;
    bool formsDestroyed_ = false;
    bool endingSession_ = false;
};
