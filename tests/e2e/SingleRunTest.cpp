// Two starts of the program: the second brings the first forward and ends without touching
// the settings, and what the user does in the first is what is stored.

#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/SingleRun.h"
#include "base/ScopeExit.h"
#include "forms/uEnumWin.h"
#include "forms/uMain.h"
#include "framework/ApplicationClass.h"
#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/DialogVerbs.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/SettingsKey.h"
#include "tests/support/TestWindows.h"

namespace {

using Names = std::vector<std::wstring>;

// Everything in the store, keys and values, to tell whether anything was touched.
struct Store {
    bool key, main, entries;
    std::map<std::string, RawValue> mainValues, entryValues;
    bool operator==(const Store&) const = default;
};

Store ReadStore() {
    return {KeyExists(kSettingsKey), KeyExists(kMain), KeyExists(kEntries), AllValues(kMain),
            AllValues(kEntries)};
}

void PrintTo(const Store& store, std::ostream* out) {
    *out << (store.key ? "key" : "no key") << "; Main:";
    for (const auto& [name, value] : store.mainValues) *out << " " << name << "=" << value.bytes;
    *out << "; WinCaption:";
    for (const auto& [name, value] : store.entryValues) *out << " " << name << "=" << value.bytes;
}

// The stored names the count covers; plain ASCII in these tests.
Names StoredNames() {
    Names names;
    const auto count = GetRaw(kMain, "num_of_noeffect");
    for (int i = 0; count && i < std::atoi(count->bytes.c_str()); ++i) {
        const auto name = GetRaw(kEntries, std::to_string(i));
        const std::string text = name ? name->bytes.c_str() : "(missing)";
        names.emplace_back(text.begin(), text.end());
    }
    return names;
}

// A window of the test's own takes the foreground from the program.
void ActivateOther(HWND other) {
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }));
}

// What the first run shows when the second start comes.
struct FirstState {
    const char* name;
    bool loadFails;  // the flag stored with a wrong type: the load shows an error box
    // Starts the first run and brings it into the state; the window to come forward.
    HWND (*enter)(Program& first);
    // Back to the settings dialog alone, for the edits.
    void (*leave)(Program& first, HWND front);
    // What changes in the store after the first run has loaded it.
    void (*plant)();
};

void PrintTo(const FirstState& state, std::ostream* out) { *out << state.name; }

// Values that a load and a save would not give back byte for byte: the flag and the count
// as the program never writes them.
void PlantValues() {
    PutRaw(kMain, "btn_not_ask", Sz("2"));
    PutRaw(kMain, "num_of_noeffect", Sz(" 1"));
    PutRaw(kEntries, "0", Sz("planted"));
}

void DeleteStore() { DeleteKeyTree(kSettingsKey); }

const FirstState kFirstStates[] = {
    {"DialogUp", false, [](Program& first) { return first.WaitForDialog(); }, [](Program&, HWND) {},
     PlantValues},
    {"PickerUp", false,
     [](Program& first) {
         first.WaitForDialog();
         return OpenPicker(first);
     },
     [](Program& first, HWND) {
         PressKey(VK_ESCAPE);
         EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(first.Dialog()); }));
     },
     PlantValues},
    // Minimised from the taskbar: the application window goes, and its forms with it.
    {"Minimised", false,
     [](Program& first) {
         first.WaitForDialog();
         PostMessageW(first.ApplicationWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
         EXPECT_TRUE(WaitUntil([&] {
             return IsIconic(first.ApplicationWindow()) && !IsWindowVisible(first.Dialog());
         }));
         return first.Dialog();
     },
     [](Program& first, HWND) {
         EXPECT_FALSE(IsIconic(first.ApplicationWindow())) << "not restored";
         EXPECT_TRUE(IsWindowVisible(first.Dialog()));
     },
     DeleteStore},
    // An error box of the load, over the dialog.
    {"ErrorBoxUp", true,
     [](Program& first) {
         const auto box = first.WaitForMessageBox(Program::kStartTime);
         EXPECT_TRUE(box) << "no error box; " << first.State();
         return box ? box->window : nullptr;
     },
     [](Program& first, HWND box) {
         Click(GetDlgItem(box, IDOK));
         first.WaitForDialog();
     },
     PlantValues},
};

class SingleRunTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }

    UniqueHWnd other_ = MakeWindow("Tessevo single run other");
};

class SecondStartTest : public SingleRunTest, public ::testing::WithParamInterface<FirstState> {};

// The list holds A and B; the user starts the program twice, deletes A and adds C in the
// first and presses OK. A second run closed with its close box afterwards would save A and B
// again.
TEST_P(SecondStartTest, EndsBringsTheFirstForwardAndLeavesTheSettingsAlone) {
    const FirstState& state = GetParam();
    PutRaw(kMain, "btn_not_ask", Sz("1"));
    PutRaw(kMain, "num_of_noeffect", Sz("2"));
    PutRaw(kEntries, "0", Sz("A"));
    PutRaw(kEntries, "1", Sz("B"));
    if (state.loadFails) PutRaw(kMain, "btn_not_ask", Raw(REG_DWORD, "1234"));

    Program first(false);
    const HWND front = state.enter(first);
    ASSERT_TRUE(front) << first.State();
    state.plant();
    const Store planted = ReadStore();
    ActivateOther(other_.get());

    Program second(false);
    EXPECT_EQ(second.WaitForExit(Program::kStartTime), std::optional<DWORD>(0))
        << "the second start did not end by itself; " << second.State();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == front; }))
        << "the first did not come forward; " << first.State();
    EXPECT_EQ(ReadStore(), planted) << "the second start touched the settings";

    state.leave(first, front);
    first.Activate(first.Dialog());
    Names expected = ListItems(MainList(first));
    ASSERT_FALSE(expected.empty());
    ClickListItem(MainList(first), 0);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(MainList(first)) == 0; }));
    Click(first.Item(TfrmMain::idBtnDelete));
    const HWND picker = OpenPicker(first);
    Click(GetDlgItem(picker, TfrmEnumWin::idEdName));
    PressKey('C');
    ASSERT_TRUE(
        WaitUntil([&] { return WindowText(GetDlgItem(picker, TfrmEnumWin::idEdName)) == L"c"; }));
    PressKey(VK_RETURN);
    expected.erase(expected.begin());
    expected.push_back(L"c");
    ASSERT_TRUE(WaitUntil([&] { return ListItems(MainList(first)) == expected; }));
    Ok(first);
    EXPECT_EQ(first.WaitForExit(), std::optional<DWORD>(0)) << first.State();

    // The second window, if there were one, is closed after the OK in the first.
    if (second.Running() && second.WaitForDialog()) {
        CloseBox(second);
        second.WaitForExit();
    }
    EXPECT_EQ(StoredNames(), expected);
}

INSTANTIATE_TEST_SUITE_P(First, SecondStartTest, ::testing::ValuesIn(kFirstStates),
                         [](const auto& info) { return info.param.name; });

TEST_F(SingleRunTest, StartAfterTheFirstEndedRuns) {
    {
        Program first;
        Cancel(first);
        ASSERT_EQ(first.WaitForExit(), std::optional<DWORD>(0));
    }
    Program next;
    EXPECT_TRUE(IsWindowVisible(next.Dialog()));
    Cancel(next);
    EXPECT_EQ(next.WaitForExit(), std::optional<DWORD>(0));
}

// A double double-click: two starts a moment apart, the second maybe before the first has
// shown its window. Whichever claims the run first, one runs and the other ends by itself.
TEST_F(SingleRunTest, TwoStartsAtOnceGiveOneRun) {
    Program a(false), b(false);
    ASSERT_TRUE(WaitUntil([&] { return !a.Running() || !b.Running(); }, Program::kStartTime))
        << a.State() << "; " << b.State();
    Program& ended = a.Running() ? b : a;
    Program& running = a.Running() ? a : b;
    EXPECT_EQ(ended.WaitForExit(), std::optional<DWORD>(0));
    running.WaitForDialog();
    EXPECT_FALSE(KeyExists(kMain)) << "a save before the way out";
    Cancel(running);
    EXPECT_EQ(running.WaitForExit(), std::optional<DWORD>(0));
}

// The user's SID as text, read from this process's token on its own.
std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    ScopeExit close([token] { CloseHandle(token); });
    std::vector<BYTE> user(512);
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size))
        return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text))
        return {};
    ScopeExit free([text] { LocalFree(text); });
    return text;
}

// The name of the user's lock in the global namespace, as the program must build it: the
// application window's class and the user's SID.
std::wstring UsersLockName() {
    return std::wstring(L"Global\\") + kApplicationClass + L"." + UserSid();
}

// While the program runs, the user's lock of that name is there, and held: a wait on it gives
// up at once.
TEST_F(SingleRunTest, TheLockIsNamedAfterTheUser) {
    ASSERT_FALSE(UserSid().empty());
    EXPECT_FALSE(UniqueHandleObject(OpenMutexW(SYNCHRONIZE, FALSE, UsersLockName().c_str())))
        << "the lock is there before the program runs";
    Program program;
    const UniqueHandleObject lock(OpenMutexW(SYNCHRONIZE, FALSE, UsersLockName().c_str()));
    ASSERT_TRUE(lock) << "no lock of the user's name; " << GetLastError();
    EXPECT_EQ(WaitForSingleObject(lock.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the running program does not hold it";
    Cancel(program);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
}

// A window of the program's class and title, hidden, on a thread of its own that shows
// nothing: a run that is starting or ending, as a second start sees it.
class HiddenApplicationWindow {
  public:
    HiddenApplicationWindow() {
        thread_ = std::thread([this] {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof cls;
            cls.lpfnWndProc = DefWindowProcW;
            cls.hInstance = GetModuleHandleW(nullptr);
            cls.lpszClassName = kApplicationClass;
            RegisterClassExW(&cls);
            const HWND window = CreateWindowExW(0, kApplicationClass, L"ミルトワ", WS_POPUP, 0, 0,
                                                0, 0, nullptr, nullptr, cls.hInstance, nullptr);
            window_ = window;
            SetEvent(ready_.get());
            WaitForSingleObject(done_.get(), INFINITE);
            DestroyWindow(window);
        });
        WaitForSingleObject(ready_.get(), INFINITE);
    }
    ~HiddenApplicationWindow() {
        SetEvent(done_.get());
        thread_.join();
    }
    HWND get() const { return window_; }

  private:
    UniqueHandleObject ready_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandleObject done_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HWND window_ = nullptr;
    std::thread thread_;
};

// The run is held, but nothing on this desktop shows it: a run in another session of the
// user, or one that hangs before its window or shows none. The second start waits for a
// window, then says why nothing came forward and ends, the settings untouched.
class HeldWithoutAShownWindowTest : public SingleRunTest,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(HeldWithoutAShownWindowTest, SaysSoAndEnds) {
    const std::wstring sid = UserSid();
    const std::wstring rules = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                                     &descriptor, nullptr));
    ScopeExit free([descriptor] { LocalFree(descriptor); });
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const UniqueHandleObject held(CreateMutexW(&attributes, TRUE, UsersLockName().c_str()));
    ASSERT_TRUE(held) << GetLastError();
    std::optional<HiddenApplicationWindow> hidden;
    if (GetParam()) {
        hidden.emplace();
        ASSERT_TRUE(hidden->get()) << GetLastError();
    }

    Program second(false);
    // Having waited without taking messages, the program counts as hung to the system for a
    // moment after the box is up, and its texts cannot be asked for yet.
    std::optional<MessageBoxSeen> box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            box = second.WaitForMessageBox(0);
            return box && !box->caption.empty();
        },
        SingleRun::kWaitForWindow + Program::kStartTime))
        << second.State();
    EXPECT_EQ(box->caption, L"ミルトワ");
    EXPECT_EQ(
        box->text,
        L"ミルトワはすでに起動しています。今回は設定を読み込みも保存もせずに終了します。\r\n\r\n"
        L"起動しているミルトワを前面に表示できませんでした。リモート デスクトップやユーザーの切り替え"
        L"でサインインしている別のセッションで、ミルトワが起動している可能性があります。そのセッショ"
        L"ンでミルトワを閉じてから、もう一度起動してください。どこにも見当たらないときは、タスク マネ"
        L"ージャーで TessevoSettings.exe を終了してください（そのミルトワでの変更は保存されません）。");
    Dismiss(*box);
    EXPECT_EQ(second.WaitForExit(), std::optional<DWORD>(0)) << second.State();
    EXPECT_FALSE(KeyExists(kSettingsKey)) << "the second start made the settings key";
}

INSTANTIATE_TEST_SUITE_P(Held, HeldWithoutAShownWindowTest, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "OnlyAHiddenWindow" : "NoWindow";
                         });

// The user's global name taken first by someone else, held: the program still starts, and
// still once, within the session.
struct Squatter {
    const char* name;
    const wchar_t* rules;  // the security descriptor the squatter gives the name
};

void PrintTo(const Squatter& squatter, std::ostream* out) { *out << squatter.name; }

class SquattedNameTest : public SingleRunTest, public ::testing::WithParamInterface<Squatter> {};

TEST_P(SquattedNameTest, StillOneRunInTheSession) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        GetParam().rules, SDDL_REVISION_1, &descriptor, nullptr));
    ScopeExit free([descriptor] { LocalFree(descriptor); });
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const UniqueHandleObject squatter(CreateMutexW(&attributes, TRUE, UsersLockName().c_str()));
    ASSERT_TRUE(squatter) << GetLastError();

    Program first;
    DeleteKeyTree(kSettingsKey);
    ActivateOther(other_.get());
    Program second(false);
    EXPECT_EQ(second.WaitForExit(Program::kStartTime), std::optional<DWORD>(0))
        << "the second start did not end by itself; " << second.State();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == first.Dialog(); }));
    EXPECT_FALSE(KeyExists(kSettingsKey)) << "the second start made the settings key";
}

const Squatter kSquatters[] = {
    {"DeniesTheUser", L"D:P"},
    {"OwnedByAnother", L"O:BAD:P(A;;GA;;;WD)"},
};

INSTANTIATE_TEST_SUITE_P(Squatter, SquattedNameTest, ::testing::ValuesIn(kSquatters),
                         [](const auto& info) { return info.param.name; });

}  // namespace
