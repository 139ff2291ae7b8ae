// TessevoSettings: edits the exclusion list and the close-without-confirmation flag that the
// companion tool reads from the registry.

#include <windows.h>

#include <exception>
#include <string>

#include "app/DllSearch.h"
#include "app/SingleRun.h"
#include "app/resource.h"
#include "base/Exception.h"
#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Application.h"

namespace {

constexpr wchar_t kTitle[] = L"ミルトワ";
constexpr wchar_t kRunningElsewhere[] =
    L"ミルトワはすでに起動しています。今回は設定を読み込みも保存もせずに終了します。\r\n\r\n"
    L"起動しているミルトワを前面に表示できませんでした。リモート デスクトップやユーザーの切り替え"
    L"でサインインしている別のセッションで、ミルトワが起動している可能性があります。そのセッショ"
    L"ンでミルトワを閉じてから、もう一度起動してください。どこにも見当たらないときは、タスク マネ"
    L"ージャーで TessevoSettings.exe を終了してください（そのミルトワでの変更は保存されません）。";
// Nothing is saved before the dialog has been up, so a start that fails leaves the settings.
constexpr wchar_t kCouldNotStart[] =
    L"ミルトワを起動できませんでした。保存されている設定は変わっていません。ほかのプログラムを閉"
    L"じるか、Windows を再起動してから、もう一度起動してください。";

int Run() {
    // One run at a time for the user: a second start brings the running one forward and ends
    // here, before any form exists, so it neither reads nor writes the settings.
    const SingleRun run(kTitle);
    if (!run.Claimed()) {
        if (!run.BroughtForward())
            MessageBoxW(nullptr, kRunningElsewhere, kTitle, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    Application application;
    application.SetTitle(kTitle);
    application.ComeForwardOn(BringForwardMessage());
    application.SetIcon(IDI_APP);
    // The settings dialog loads the settings as it is created and is shown at once.
    application.CreateForm(frmMain);
    // The picker is created once, hidden, and shown by each Add.
    application.CreateForm(frmEnumWin);
    // The loop leaves the dialog alone; at its end the forms are destroyed and the settings
    // saved.
    application.Run();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // First of all, so that no later load by name takes a DLL from the program's folder.
    RestrictDllSearchToSystem();
    // Errors of the event handlers are shown where they happen; this is for the rest, such
    // as a window the system could not create: said once, then the program ends.
    try {
        return Run();
    } catch (...) {
        const std::wstring text = ErrorText(kCouldNotStart, std::current_exception());
        MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
