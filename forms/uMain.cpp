#include "forms/uMain.h"

#include <exception>
#include <utility>

#include "base/Exception.h"
#include "base/ScopeExit.h"
#include "forms/uEnumWin.h"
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
    listWinCaption = NameListBox(Item(idListWinCaption));
    chkAskClose = CheckBox(Item(idChkAskClose));

    SetCaption(L"Tessevo設定 Ver.3.01");
    CreateWinList();
    // What the load has to say waits until the dialog it speaks of is on screen.
    startupBox_ = LoadSettings();
}

void TfrmMain::FormShown() {
    showingStartupBox_ = true;
    ScopeExit shown([this] { showingStartupBox_ = false; });
    if (const std::optional<LoadReport> report = std::exchange(startupBox_, std::nullopt))
        App().ShowBox(report->failure ? BoxKind::Error : BoxKind::Warning, report->text, Handle());
}

void TfrmMain::FormDestroy() {
    ScopeExit release([this] {
        FreeWinList();
        FAsLoaded = {};
    });
    SaveSettings();
}

// Once a way out is taken, what it decided is what is saved; while the start's box is up, the
// user's input goes to the box (see OtherPrograms.h).
bool TfrmMain::TakesCommands() const { return !decided_ && !showingStartupBox_; }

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
// After another way out, a close that another program sends changes nothing.
void TfrmMain::Close() {
    if (!decided_) decided_ = Edited();
    App().Terminate();
}

// A command sent while the save's error box is up at the exit comes after the picker is gone.
void TfrmMain::btnAddClick() {
    if (frmEnumWin && frmEnumWin->ShowModal() == mrOk) listWinCaption.Add(frmEnumWin->WinName());
}

void TfrmMain::btnDeleteClick() {
    const int index = listWinCaption.ItemIndex();
    if (index >= 0) listWinCaption.Delete(index);
}

void TfrmMain::btnOkClick() {
    Hide();
    FNotAsk = chkAskClose.State();
    decided_ = Edited();
    App().Terminate();
}

void TfrmMain::btnCancelClick() {
    decided_ = Unedited(FAsLoaded);
    chkAskClose.SetState(FNotAsk);
    listWinCaption.Show(FAsLoaded.names);
    App().Terminate();
}

void TfrmMain::OpenSettingsKey() {
    FRegIni = std::make_unique<RegIniFile>(HKEY_CURRENT_USER, kSettingsKey, registry_);
}

void TfrmMain::CloseSettingsKey() { FRegIni.reset(); }

void TfrmMain::ShowSettings() {
    chkAskClose.SetState(std::nullopt);
    listWinCaption.Show(FAsLoaded.names);
    chkAskClose.SetState(FNotAsk);
}

EditedSettings TfrmMain::Edited() const {
    return {.notAsk = FNotAsk, .rows = listWinCaption.Rows()};
}

// A value that cannot be read shows a stand-in and the load goes on: the box says so, and the
// value stays as stored unless the user changes it. Settings that can only be read (the key or
// a section of it) are shown as stored, a key that cannot be read either shows the defaults,
// and a load that stops shows what it read by then: from none of them is anything saved. A
// list that cannot be filled whole (out of memory) stops the load too: what the dialog shows
// of it is then what a change is measured against, the flag not known.
std::optional<LoadReport> TfrmMain::LoadSettings() {
    nothingSaved_ = NothingSaved{NotSavedBecause::LoadStopped, Cause::Other, {}};
    LoadResult loaded;
    {
        OpenSettingsKey();
        ScopeExit close([this] { CloseSettingsKey(); });
        loaded = ReadSettings(*FRegIni);
    }
    FAsLoaded = std::move(loaded.settings);
    FNotAsk = FAsLoaded.notAsk.value;
    try {
        ShowSettings();
    } catch (...) {
        const auto shown = static_cast<std::size_t>(listWinCaption.Count());
        FAsLoaded.names.resize(shown);
        FAsLoaded.notAsk = {};
        FNotAsk = std::nullopt;
        SayStopped(loaded,
                   {.cause = Cause::Other,
                    .flagsUnread = {&kNotAsk},
                    .namesUnread = shown == 0,
                    .namesShown = shown},
                   std::current_exception());
    }
    nothingSaved_ = std::move(loaded.nothingSaved);
    return std::move(loaded.report);
}

// Where nothing may be written, nothing is, not even the key: a change the user made is said
// to be lost.
void TfrmMain::SaveSettings() {
    // Logging off or shutting down takes no way out before: the settings as they are.
    std::optional<EditedSettings> now;
    const EditedSettings& edited = decided_ ? *decided_ : now.emplace(Edited());
    if (nothingSaved_) {
        if (!ChangesAnything(edited, FAsLoaded)) return;
        BoxText lost = ChangesNotSaved(nothingSaved_->reason, nothingSaved_->cause);
        lost.rest.push_back(nothingSaved_->details);
        App().ShowBox(BoxKind::Error, lost, Handle());
        return;
    }
    OpenSettingsKey();
    ScopeExit close([this] { CloseSettingsKey(); });
    WriteSettings(*FRegIni, edited, FAsLoaded);
}
