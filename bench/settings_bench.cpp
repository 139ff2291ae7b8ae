// The settings program beside the bare platform work of the same size, for 10,000 and
// 100,000 stored entries: its start-up until the dialog is visible, and its load plus save.
// The bare work reads each value twice over, its size and then its data, and once more with
// one query per value into a buffer that fits. Prints medians, their ratios, and how each
// grows from the smaller size to the larger. Given the Windows path of another build of the
// program, it also times that build's start beside this one's, in turns.

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "forms/uMain.h"
#include "framework/Application.h"
#include "settings/SettingsLayout.h"

namespace {

constexpr char kMainKey[] = "Software\\Kelmori\\Tessevo300\\Main";
constexpr char kEntriesKey[] = "Software\\Kelmori\\Tessevo300\\WinCaption";
constexpr wchar_t kDialogCaption[] = L"Tessevo設定 Ver.3.01";
constexpr wchar_t kBareCaption[] = L"bare dialog";

struct Size {
    int entries;
    int runs;
};
constexpr Size kSizes[] = {{10000, 30}, {100000, 6}};

// Window captions as users list them: mostly 10 to 40 bytes, many in Japanese.
std::string EntryName(int index) {
    static const char* const kStems[] = {
        "無題 - メモ帳",         "Untitled - Notepad",   "電卓",
        "売上集計.xlsx - Excel", "受信トレイ - Outlook", "コマンド プロンプト",
        "Windows PowerShell",    "エクスプローラー",
    };
    return std::string(kStems[index % 8]) + " (" + std::to_string(index) + ")";
}

HKEY CreateKey(const char* path) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error(std::string("cannot create ") + path);
    return key;
}

void SetText(HKEY key, const char* name, const std::string& text) {
    if (RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        throw std::runtime_error(std::string("cannot write ") + name);
}

void StoreSettings(int count) {
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey.c_str());
    const HKEY main = CreateKey(kMainKey);
    SetText(main, "btn_not_ask", "1");
    SetText(main, "num_of_noeffect", std::to_string(count));
    RegCloseKey(main);
    const HKEY entries = CreateKey(kEntriesKey);
    for (int i = 0; i < count; ++i) SetText(entries, std::to_string(i).c_str(), EntryName(i));
    RegCloseKey(entries);
}

std::wstring SiblingPath(const wchar_t* program) {
    wchar_t path[MAX_PATH];
    const std::wstring self(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return self.substr(0, self.find_last_of(L"\\/") + 1) + program;
}

HWND VisibleWindow(DWORD processId, const wchar_t* caption) {
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, caption));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// How often the window is looked for. Each look is several questions to the system, which
// answers the program's registry calls too: looking every millisecond doubled what was
// measured, and charged ours more, whose dialog has its caption while it loads.
constexpr DWORD kLookEveryMs = 10;

// From CreateProcess until the window with this caption is visible; then the program is closed
// with WM_CLOSE (its close box) and awaited, untimed.
double LaunchToVisible(const std::wstring& commandLine, const wchar_t* caption) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    Stopwatch watch;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        throw std::runtime_error("cannot start a program");
    HWND window = nullptr;
    while (!(window = VisibleWindow(process.dwProcessId, caption)) &&
           WaitForSingleObject(process.hProcess, kLookEveryMs) == WAIT_TIMEOUT &&
           watch.Milliseconds() < 300000) {
    }
    const double elapsed = watch.Milliseconds();
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (!window || WaitForSingleObject(process.hProcess, 300000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        throw std::runtime_error("a program did not show its window or did not exit");
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(200);  // what an exit leaves the system to finish is no part of the next launch
    return elapsed;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// The bare platform work of a load and a save: one open key per section, a size and a read
// query per entry (or one query into a buffer that fits), the list box refilled with redraw
// off, then the flag, the entries and the count written.
void BareLoadSave(HWND list, int count, bool oneCall) {
    const HKEY entries = CreateKey(kEntriesKey);
    std::vector<std::string> names(static_cast<size_t>(count));
    BYTE buffer[256];
    for (int i = 0; i < count; ++i) {
        const std::string name = std::to_string(i);
        DWORD type, size = 0;
        if (oneCall) {
            size = sizeof buffer;
            RegQueryValueExA(entries, name.c_str(), nullptr, &type, buffer, &size);
            names[i].assign(reinterpret_cast<const char*>(buffer), size ? size - 1 : 0);
            continue;
        }
        RegQueryValueExA(entries, name.c_str(), nullptr, &type, nullptr, &size);
        names[i].assign(size, '\0');
        RegQueryValueExA(entries, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(names[i].data()), &size);
        names[i].resize(size ? size - 1 : 0);
    }
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SendMessageW(list, LB_INITSTORAGE, names.size(), 32 * names.size());
    for (const std::string& name : names)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);

    const HKEY main = CreateKey(kMainKey);
    SetText(main, "btn_not_ask", "1");
    for (int i = 0; i < count; ++i) SetText(entries, std::to_string(i).c_str(), names[i]);
    SetText(main, "num_of_noeffect", std::to_string(count));
    RegCloseKey(main);
    RegCloseKey(entries);
}

Medians2 StartUp(const Size& size) {
    const std::wstring ours = L"\"" + SiblingPath(L"TessevoSettings.exe") + L"\"";
    const std::wstring bare =
        L"\"" + SiblingPath(L"bare_dialog.exe") + L"\" " + std::to_wstring(size.entries);
    const std::wstring bareOneCall = bare + L" one-call";
    return TimeInTurns(
        size.runs, [&] { return LaunchToVisible(ours, kDialogCaption); },
        [&] { return LaunchToVisible(bare, kBareCaption); },
        [&] { return LaunchToVisible(bareOneCall, kBareCaption); });
}

Medians2 LoadSave(const Size& size) {
    Application application;
    application.SetTitle(L"ミルトワ");
    TfrmMain& form = application.CreateForm(frmMain);  // loads once and shows the dialog
    if (form.listWinCaption.Count() != size.entries)
        throw std::runtime_error("the dialog did not load every entry");

    const HWND window = CreateWindowExW(0, L"STATIC", L"bare", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                        260, nullptr, nullptr, nullptr, nullptr);
    const HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 8,
                                      24, 169, 233, window, nullptr, nullptr, nullptr);
    // The repaints that follow each side are left out of the time.
    const auto timeBare = [&](bool oneCall) {
        const double ms = Milliseconds([&] { BareLoadSave(list, size.entries, oneCall); });
        PumpMessages();
        return ms;
    };
    const Medians2 medians = TimeInTurns(
        size.runs,
        [&] {
            const double ms = Milliseconds([&] {
                form.LoadSettings();
                form.SaveSettings();
            });
            PumpMessages();
            return ms;
        },
        [&] { return timeBare(false); }, [&] { return timeBare(true); });
    DestroyWindow(window);
    application.DestroyForms();  // saves once more, untimed
    return medians;
}

// This build's start beside another build's (a baseline given by its Windows path), timed in
// turns from the same stored settings: what a change did to the start as a user sees it.
Medians StartUpBeside(const Size& size, const std::wstring& baseline) {
    const std::wstring ours = L"\"" + SiblingPath(L"TessevoSettings.exe") + L"\"";
    const std::wstring other = L"\"" + baseline + L"\"";
    return TimeInTurns(
        size.runs, [&] { return LaunchToVisible(ours, kDialogCaption); },
        [&] { return LaunchToVisible(other, kDialogCaption); });
}

// How the medians grow with ten times the entries: about ten when the time is linear.
void PrintGrowth(const char* figure, const Medians2& small, const Medians2& large) {
    PrintFigure(figure, large.ours / small.ours, large.bare / small.bare);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string baseline = argc > 1 ? argv[1] : "";
        // With nothing stored, start-up is what the program adds to a bare dialog's: the
        // window list, the picker, fonts, glyphs and icons at the screen's scale.
        StoreSettings(0);
        StartUp({0, 1});  // warm-up: first loads of the files
        PrintFigure("start-up to visible, no entries (bare: dialog exe)", StartUp({0, 20}));

        std::vector<Medians2> startUps, loadSaves;
        for (const Size& size : kSizes) {
            StoreSettings(size.entries);
            if (startUps.empty()) StartUp({size.entries, 1});  // warm-up: first loads of the files
            startUps.push_back(StartUp(size));
            loadSaves.push_back(LoadSave(size));
            char figure[160];
            std::snprintf(figure, sizeof figure,
                          "start-up to visible, %d entries (bare: dialog exe, reads, list; "
                          "bare2: one query per value)",
                          size.entries);
            PrintFigure(figure, startUps.back());
            std::snprintf(figure, sizeof figure,
                          "load+save in-process, %d entries (bare: reads, list, writes; "
                          "bare2: one query per value)",
                          size.entries);
            PrintFigure(figure, loadSaves.back());
            if (baseline.empty()) continue;
            std::snprintf(figure, sizeof figure,
                          "start-up to visible, %d entries (bare: the baseline build)",
                          size.entries);
            PrintFigure(figure,
                        StartUpBeside(size, std::wstring(baseline.begin(), baseline.end())));
        }
        PrintGrowth("start-up growth 10k->100k entries (factor, not ms)", startUps[0], startUps[1]);
        PrintGrowth("load+save growth 10k->100k entries (factor, not ms)", loadSaves[0],
                    loadSaves[1]);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "settings_bench: %s\n", e.what());
        return 1;
    }
}
