#include "forms/uMain.h"

#include <exception>
#include <utility>

#include "forms/uEnumWin.h"
#include "framework/Exception.h"
#include "framework/ScopeExit.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsMessages.h"
#include "winlist/uTessevoFunc.h"

TfrmMain* frmMain = nullptr;

namespace {

// In tab order; the label leads to the list.
constexpr ControlRow kControls[] = {
    {ControlKind::DefaultButton, IDOK, 184, 232, 57, 25, L"&OK", mrOk},
    {ControlKind::Button, IDCANCEL, 248, 232, 59, 25, L"ｷｬﾝｾﾙ", mrCancel},
    {ControlKind::Label, TfrmMain::idLabel1, 16, 8, 145, 12, L"影響しないウィンドウリスト(&L)"},
    {ControlKind::ListBox, TfrmMain::idListWinCaption, 8, 24, 169, 233, L""},
    {ControlKind::Button, TfrmMain::idBtnAdd, 184, 24, 121, 25, L"リストに追加(&A)"},
    {ControlKind::CheckBox, TfrmMain::idChkAskClose, 184, 96, 121, 17, L"確認無しで閉じる(&N)"},
    {ControlKind::Button, TfrmMain::idBtnDelete, 184, 56, 121, 25, L"リストから削除(&D)"},
};

constexpr FormLayout kLayout{
    .caption = L"ミルトワ",
    .clientWidth = 318,
    .clientHeight = 265,
    .fontFace = L"ＭＳ Ｐゴシック",
    .fontHeight = -12,
    .listItemHeight = 12,
    .topmost = true,
    .visible = true,
    .controls = kControls,
};

}  // namespace

TfrmMain::TfrmMain(FormHost& host, RegistryApi& registry)
    : Form(host, kLayout), registry_(registry) {}

void TfrmMain::FormCreate() {
    listWinCaption = NameListBox(Item(idListWinCaption), AddedRow);
    chkAskClose = CheckBox(Item(idChkAskClose));

    SetCaption(L"Tessevo設定 Ver.3.01");
    CreateWinList();
    // What the load has to say waits until the dialog it speaks of is on screen.
    try {
        if (const std::optional<LoadReport> report = LoadSettings()) startupBox_ = report->Text();
    } catch (...) {
        startupError_ = std::current_exception();
    }
}

void TfrmMain::FormShown() {
    showingStartupBox_ = true;
    ScopeExit shown([this] { showingStartupBox_ = false; });
    if (startupError_) App().ShowException(std::exchange(startupError_, nullptr), Handle());
    if (startupBox_) App().ShowErrorBox(*std::exchange(startupBox_, std::nullopt), Handle());
}

void TfrmMain::FormDestroy() {
    ScopeExit release([this] {
        FreeWinList();
        FSavedList = {};
    });
    SaveSettings();
}

// Once a way out is taken, what it decided is what is saved; while the start's box is up, the
// user's input goes to the box (see OtherPrograms.h).
bool TfrmMain::TakesCommands() const { return !leftWith_ && !showingStartupBox_; }

void TfrmMain::Command(int id, int notification) {
    if (notification != BN_CLICKED) return;
    switch (id) {
        case idBtnAdd:
            btnAddClick();
            break;
        case idBtnDelete:
            btnDeleteClick();
            break;
        case IDOK:
            btnOkClick();
            break;
        case IDCANCEL:
            btnCancelClick();
            break;
    }
}

// The close box, Alt+F4, the system menu, the taskbar: the list is kept, the flag as loaded.
void TfrmMain::Close() {
    if (!leftWith_) leftWith_ = listWinCaption.Rows();
    App().Terminate();
}

// A command sent while the save's error box is up at the exit comes after the picker is gone.
void TfrmMain::btnAddClick() {
    if (frmEnumWin && frmEnumWin->ShowModal() == mrOk)
        listWinCaption.Add(AddedRow(frmEnumWin->WinName()));
}

void TfrmMain::btnDeleteClick() {
    const int index = listWinCaption.ItemIndex();
    if (index >= 0) listWinCaption.Delete(index);
}

void TfrmMain::btnOkClick() {
    leftWith_ = listWinCaption.Rows();
    Hide();
    FNotAsk.value = chkAskClose.State();
    App().Terminate();
}

void TfrmMain::btnCancelClick() {
    leftWith_ = FSavedList.rows;
    chkAskClose.SetState(FNotAsk.value);
    listWinCaption.Assign(FSavedList.rows);
    App().Terminate();
}

void TfrmMain::OpenSettingsKey() {
    FRegIni = std::make_unique<RegIniFile>(HKEY_CURRENT_USER, kSettingsKey, registry_);
}

void TfrmMain::CloseSettingsKey() { FRegIni.reset(); }

void TfrmMain::ShowSettings(const Settings& settings) {
    FNotAsk = settings.notAsk;
    chkAskClose.SetState(FNotAsk.value);
    listWinCaption.Assign(settings.rows);
}

// A value that cannot be read shows a stand-in and the load goes on: the report says so, and
// the value stays as stored unless the user changes it. Settings that can only be read (the
// key or a section of it) are shown as stored, a key that cannot be read either shows the
// defaults, and a load that stops shows what it read by then: from none of them is anything
// saved. A failure outside the read (filling the dialog, say) leaves the list in part and
// the flag not known; saving that at exit would shrink what is stored, so nothing is saved
// then either.
std::optional<LoadReport> TfrmMain::LoadSettings() {
    FNothingSaved = NotSavedBecause::LoadStopped;
    Settings loaded;
    LoadFindings found;
    std::exception_ptr stopped;
    try {
        OpenSettingsKey();
        ScopeExit close([this] { CloseSettingsKey(); });
        found = ReadSettings(*FRegIni, loaded);
    } catch (...) {
        stopped = std::current_exception();  // said once what was read by then is shown
    }
    try {
        ShowSettings(loaded);
        FSavedList = std::move(loaded);
        if (stopped) std::rethrow_exception(stopped);
    } catch (...) {
        if (!stopped) {  // what the dialog shows now is what a change is measured against
            FNotAsk = Stored<bool>();
            chkAskClose.SetState(std::nullopt);
            FSavedList = Settings();
            FSavedList.notAsk = FNotAsk;
            FSavedList.rows = listWinCaption.Rows();
        }
        std::throw_with_nested(Exception(kLoadFailed));
    }
    FNothingSaved = found.nothingSaved;
    return std::move(found.report);
}

// Where nothing may be written, nothing is, not even the key: a change the user made is said
// to be lost.
void TfrmMain::SaveSettings() {
    // Logging off or shutting down takes no way out before: the list as it is.
    const Settings edited{.notAsk = FNotAsk,
                          .length = FSavedList.length,
                          .rows = leftWith_ ? std::move(*leftWith_) : listWinCaption.Rows()};
    if (FNothingSaved) {
        if (ChangesAnything(edited, FSavedList)) throw Exception(ChangesNotSaved(*FNothingSaved));
        return;
    }
    OpenSettingsKey();
    ScopeExit close([this] { CloseSettingsKey(); });
    WriteSettings(*FRegIni, edited);
}
