// TessevoSettings: edits the exclusion list and the close-without-confirmation flag that the
// companion tool reads from the registry.

#include <windows.h>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Application application;
    application.SetTitle(L"ミルトワ");
    // The settings dialog loads the settings as it is created and is shown at once.
    application.CreateForm(frmMain);
    // The picker is created once, hidden, and shown by each Add.
    application.CreateForm(frmEnumWin);
    // The loop leaves the dialog alone; at its end the forms are destroyed and the settings
    // saved.
    application.Run();
    return 0;
}
