#include "forms/uMain.h"

#include <cstddef>
#include <exception>

#include "forms/uEnumWin.h"
#include "framework/Exception.h"
#include "framework/ScopeExit.h"
#include "settings/SettingsLayout.h"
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
    LoadSettings().ThrowIfAny();
}

void TfrmMain::FormDestroy() {
    ScopeExit release([this] {
        FreeWinList();
        FSavedList.clear();
    });
    SaveSettings();
}

void TfrmMain::Command(int id, int notification) {
    // Once a way out is taken, what it decided is what is saved: commands that other programs
    // posted meanwhile, still queued before the end of the loop, are not carried out.
    if (notification != BN_CLICKED || leaving_) return;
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
    if (!leaving_) leftWith_ = listWinCaption.Read();
    leaving_ = true;
    App().Terminate();
}

// A command sent while the load's error box is up comes before the picker exists.
void TfrmMain::btnAddClick() {
    if (frmEnumWin && frmEnumWin->ShowModal() == mrOk) listWinCaption.Add(frmEnumWin->WinName());
}

void TfrmMain::btnDeleteClick() {
    const int index = listWinCaption.ItemIndex();
    if (index >= 0) listWinCaption.Delete(index);
}

void TfrmMain::btnOkClick() {
    leaving_ = true;
    Hide();
    FNotAsk = chkAskClose.State();
    leftWith_ = listWinCaption.Read();
    App().Terminate();
}

void TfrmMain::btnCancelClick() {
    leaving_ = true;
    chkAskClose.SetState(FNotAsk);
    listWinCaption.Assign(FSavedList);
    leftWith_ = listWinCaption.Read();
    App().Terminate();
}

void TfrmMain::OpenSettingsKey() {
    FRegIni = std::make_unique<RegIniFile>(HKEY_CURRENT_USER, kSettingsKey, registry_);
}

void TfrmMain::CloseSettingsKey() { FRegIni.reset(); }

// A value that cannot be read shows a stand-in and the load goes on: its error is handed
// back, to be shown once the dialog is filled, and the value stays as stored unless the user
// changes it. Settings that can only be read (the key or a section of it) are shown as
// stored, a key that cannot be read either shows the defaults, and a load that stops shows
// what it read by then: from none of them is anything saved. A failure outside the load
// (filling the dialog, say) leaves the list in part and the flag not known; saving that at
// exit would shrink what is stored, so nothing is saved then either.
ReadErrors TfrmMain::LoadSettings() {
    asLoaded_ = {.writable = false};
    try {
        OpenSettingsKey();
        ScopeExit close([this] { CloseSettingsKey(); });
        LoadedSettings loaded = ReadSettings(*FRegIni);
        FNotAsk = loaded.asLoaded.notAsk;
        FSavedList = loaded.names;  // for Cancel
        listWinCaption.Assign(std::move(loaded.names));
        chkAskClose.SetState(FNotAsk);
        asLoaded_ = std::move(loaded.asLoaded);
        return std::move(loaded.errors);
    } catch (...) {
        FNotAsk = asLoaded_.notAsk = std::nullopt;
        chkAskClose.SetState(FNotAsk);
        asLoaded_.count = static_cast<std::size_t>(listWinCaption.Count());
        std::throw_with_nested(Exception(kLoadFailed));
    }
}

// Where nothing may be written, nothing is, not even the key: a change the user made is said
// to be lost.
void TfrmMain::SaveSettings() {
    // Logging off or shutting down takes no way out before: the list as it is.
    const NameListBox::Contents list = leftWith_ ? *leftWith_ : listWinCaption.Read();
    const EditedSettings edited{.notAsk = FNotAsk, .names = list.names, .loadedAt = list.tags};
    if (!asLoaded_.writable) {
        ThrowIfChangesUnsaved(edited, asLoaded_);
        return;
    }
    OpenSettingsKey();
    ScopeExit close([this] { CloseSettingsKey(); });
    WriteSettings(*FRegIni, edited, asLoaded_);
}
