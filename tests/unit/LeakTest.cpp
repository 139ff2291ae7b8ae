// Repeated showings of the picker and repeated loads and saves keep the process's objects and
// memory flat: whatever an iteration makes, it releases.

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/Application.h"
#include "settings/SettingsLayout.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/SettingsKey.h"
#include "tests/support/ShownNames.h"
#include "tests/support/TestWindows.h"
#include "winlist/uTessevoFunc.h"

namespace {

constexpr int kWarmUp = 20;
constexpr int kIterations = 200;

// --- what the process holds ---

// GetGuiResources, where the system keeps the count. Wine reports 0; there the live entries
// of this process's GDI handle table are counted instead: GetObjectType takes an index
// without its generation bits.
long GdiObjects(const char*& source) {
    if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) {
        source = "GetGuiResources";
        return static_cast<long>(reported);
    }
    source = "GDI handle table";
    long live = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++live;
    return live;
}

// GetGuiResources, or under Wine the windows of this thread with all their descendants:
// the USER objects that this program makes and releases.
long UserObjects(const char*& source) {
    if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)) {
        source = "GetGuiResources";
        return static_cast<long>(reported);
    }
    source = "windows of this thread";
    long windows = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) -> BOOL {
            ++*reinterpret_cast<long*>(count);
            EnumChildWindows(
                window,
                [](HWND, LPARAM count) -> BOOL {
                    ++*reinterpret_cast<long*>(count);
                    return TRUE;
                },
                count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Kernel handles (registry keys among them). Wine's GetProcessHandleCount reports 0: there
// the handle values in use are probed; a leaked handle takes the lowest free one.
long KernelHandles(const char*& source) {
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) {
        source = "GetProcessHandleCount";
        return static_cast<long>(count);
    }
    source = "handle values probed";
    long live = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++live;
    return live;
}

// PrivateUsage, where the system reports it (Wine reports 0); else the committed private
// pages of the address space.
long long PrivateBytes(const char*& source) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters) &&
        counters.PrivateUsage) {
        source = "PrivateUsage";
        return static_cast<long long>(counters.PrivateUsage);
    }
    source = "committed private pages";
    long long total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region);) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += static_cast<long long>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return total;
}

// One figure of the process, with how far it may grow over all the iterations.
struct Figure {
    const char* name;
    long long value;
    const char* source;
    long long allowedGrowth;
};

// Objects and handles: no more than the system's own caches may take; one lost per iteration
// would be 200. Heap: exact to the byte, so 20 bytes lost per iteration (less than a record
// or a string) is too much. Private pages: room for the heap to take a new region.
std::array<Figure, 5> Measure() {
    std::array<Figure, 5> figures = {{
        {"gdi_objects", 0, nullptr, 2},
        {"user_objects", 0, nullptr, 2},
        {"kernel_handles", 0, nullptr, 2},
        {"heap_bytes", HeapBytesInUse(), "HeapWalk", 4 * 1024},
        {"private_bytes", 0, nullptr, 1024 * 1024},
    }};
    figures[0].value = GdiObjects(figures[0].source);
    figures[1].value = UserObjects(figures[1].source);
    figures[2].value = KernelHandles(figures[2].source);
    figures[4].value = PrivateBytes(figures[4].source);
    return figures;
}

// Runs the step for the warm-up, measures, runs it kIterations times, measures again; prints
// both and checks the growth.
void ExpectFlat(const char* what, const std::function<void()>& step) {
    for (int i = 0; i < kWarmUp; ++i) step();
    const std::array<Figure, 5> before = Measure();
    for (int i = 0; i < kIterations; ++i) step();
    const std::array<Figure, 5> after = Measure();

    std::cout << what << ", " << kIterations << " times:\n";
    for (size_t i = 0; i < before.size(); ++i) {
        const long long growth = after[i].value - before[i].value;
        std::ostringstream line;
        line << before[i].value << " -> " << after[i].value << " (" << before[i].source << ")";
        std::cout << "  " << before[i].name << ": " << line.str() << "\n";
        ::testing::Test::RecordProperty(before[i].name, line.str());
        EXPECT_LE(growth, before[i].allowedGrowth) << before[i].name << " grew by " << growth;
    }
    EXPECT_EQ(WinList->Count(), 0) << "window records outlive the showing";
}

// --- the program's forms in this process ---

class LeakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKeyTree(kSettingsKey);
        PutRaw(kMain, "btn_not_ask", Sz("0"));
        PutRaw(kMain, "num_of_noeffect", Sz("3"));
        for (const char* index : {"0", "1", "2"})
            PutRaw(kEntries, index, Sz(std::string("entry ") + index));
        application_ = std::make_unique<Application>();
        application_->SetTitle(L"ミルトワ");
        application_->CreateForm(frmMain);
        application_->CreateForm(frmEnumWin);
    }
    void TearDown() override {
        application_->DestroyForms();
        application_.reset();
        EXPECT_TRUE(boxes_.Boxes().empty()) << "an error box came up";
        DeleteKeyTree(kSettingsKey);
    }

    MessageBoxCatcher boxes_;
    std::unique_ptr<Application> application_;
};

TEST_F(LeakTest, PickerShowingsReleaseWhatTheyMake) {
    // Windows of another process: this thread's own are disabled while the picker is up.
    ForeignWindow first("Tessevo Leak first"), second("Tessevo Leak second"),
        third("Tessevo Leak third");
    const HWND pickerList = GetDlgItem(frmEnumWin->Handle(), TfrmEnumWin::idListBoxEnum);
    int shown = 0;
    // Add, as the button reports a click; the picker's close box is already waiting in the
    // queue, so the picker lists the windows, comes up and closes with Cancel.
    ExpectFlat("picker shown and closed", [&] {
        SendMessageW(pickerList, LB_RESETCONTENT, 0, 0);  // so that each showing must refill it
        PostMessageW(frmEnumWin->Handle(), WM_CLOSE, 0, 0);
        SendMessageW(frmMain->Handle(), WM_COMMAND, MAKEWPARAM(TfrmMain::idBtnAdd, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(frmMain->Handle(), TfrmMain::idBtnAdd)));
        const bool listed = SendMessageW(pickerList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(L"Tessevo Leak third")) >= 0;
        if (listed && !IsWindowVisible(frmEnumWin->Handle())) ++shown;
    });
    EXPECT_EQ(shown, kWarmUp + kIterations) << "showings that listed the windows and closed";
    EXPECT_EQ(frmMain->listWinCaption.Count(), 3) << "Cancel adds nothing";
}

TEST_F(LeakTest, LoadsAndSavesReleaseWhatTheyMake) {
    ExpectFlat("settings loaded and saved", [&] {
        frmMain->LoadSettings();
        frmMain->SaveSettings();
    });
    EXPECT_EQ(ListTexts(GetDlgItem(frmMain->Handle(), TfrmMain::idListWinCaption)),
              (std::vector<std::string>{"entry 0", "entry 1", "entry 2"}));
    EXPECT_EQ(GetRaw(kEntries, "2"), Sz("entry 2"));
    EXPECT_EQ(GetRaw(kMain, "num_of_noeffect"), Sz("3"));
}

}  // namespace
