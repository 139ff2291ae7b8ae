#pragma once
// The application object: its title on a hidden window that stands for the program in the
// taskbar, the forms it owns, the message loop, and the error box at the event boundary.

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Dpi.h"
#include "framework/Form.h"
#include "framework/WindowHandles.h"

class Application : public FormHost {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    void SetTitle(std::wstring_view title);
    // The message that another start of the program posts to the application window: the
    // window the user works in comes forward.
    void ComeForwardOn(UINT message) { comeForwardMessage_ = message; }
    // The program's icon, from its resources: on the taskbar button and on every form made
    // after this.
    void SetIcon(int resource);

    // Creates a form owned by the application; the first one is the main form. A form that
    // is visible by design is shown as part of its creation. The reference is cleared when
    // the application destroys the form.
    template <typename T, typename... Args>
    T& CreateForm(T*& reference, Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& created = *form;
        forms_.push_back({std::move(form), [&reference] { reference = nullptr; }});
        reference = &created;
        created.Create(handle_.get(), iconResource_);
        if (created.DesignVisible()) created.Show();
        return created;
    }
    Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().form.get(); }

    // Runs the message loop until Terminate, then destroys the forms, newest first.
    void Run();
    void Terminate() override { PostQuitMessage(0); }
    // Destroys the forms, newest first; each runs its FormDestroy. Once.
    void DestroyForms();

    void ProcessMessage(MSG& message) override;
    // The title as caption; the box owned by the window given, or else by the application's.
    void ShowException(std::exception_ptr error, HWND owner) override;
    bool ShowBox(BoxKind kind, const BoxText& text, HWND owner) override;
    void NormalizeTopmosts() override;
    void RestoreTopmosts() override;
    void FormVisibilityChanged() override;
    // The forms are destroyed (and so the settings saved) before the process can be ended,
    // once, then the process exits.
    void EndSession() override;

  private:
    struct OwnedForm {
        std::unique_ptr<Form> form;
        std::function<void()> forgetReference;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleDialogKey(const MSG& message) const;
    // The application window is restored if minimised (which shows its forms again), then the
    // window the user works in is made the foreground window: the foremost visible, enabled
    // top-level window of this thread other than the application window (the dialog, or the
    // modal form or the message box that disables it).
    void BringForward() const;
    // The taskbar button's icons at this DPI.
    void SetIcons(int dpi);
    bool IsForm(HWND window) const;

    int iconResource_ = 0;
    UINT comeForwardMessage_ = 0;
    UniqueHHook postedScaleFilter_ = DropPostedScaleMessages();
    UniqueHWnd handle_;
    WindowIcons icons_;
    std::wstring title_;
    std::vector<OwnedForm> forms_;
    std::vector<HWND> lowered_;
    int normalizeDepth_ = 0;
    bool formsDestroyed_ = false;
    bool endingSession_ = false;
};
