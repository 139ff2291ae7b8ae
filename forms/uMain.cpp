#include "forms/uMain.h"

#include <algorithm>
#include <optional>

#include "forms/uEnumWin.h"
#include "framework/Application.h"
#include "framework/ScopeExit.h"
#include "settings/IntText.h"
#include "settings/RegistryError.h"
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

// Collects the errors of a load that goes on past them; they are shown together at its end.
class LoadErrors {
  public:
    template <typename T, typename Reader>
    T Read(T fallback, Reader read) {
        try {
            return read();
        } catch (const ERegistryException& e) {
            if (messages_.size() < kShown) messages_.push_back(e.what());
            ++count_;
            return fallback;
        }
    }
    bool Any() const { return count_ > 0; }
    void ThrowIfAny() const {
        if (!count_) return;
        std::string text;
        for (const std::string& message : messages_) text += (text.empty() ? "" : "\r\n") + message;
        if (count_ > messages_.size()) text += "\r\n...";
        throw ERegistryException(text);
    }

  private:
    static constexpr size_t kShown = 10;  // a box, not a report
    std::vector<std::string> messages_;
    size_t count_ = 0;
};

}  // namespace

TfrmMain::TfrmMain(Application& application, RegistryApi& registry)
    : Form(application, kLayout), registry_(registry) {}

void TfrmMain::FormCreate() {
    Label1 = Label(Item(idLabel1));
    listWinCaption = NameListBox(Item(idListWinCaption));
    btnAdd = Button(Item(idBtnAdd));
    btnDelete = Button(Item(idBtnDelete));
    chkAskClose = CheckBox(Item(idChkAskClose));
    btnOk = Button(Item(IDOK));
    btnCancel = Button(Item(IDCANCEL));

    SetCaption(L"Tessevo設定 Ver.3.01");
    CreateWinList();
    // The snapshot for Cancel is taken from whatever the load left, also after an error.
    ScopeExit snapshot([this] { FSavedList = listWinCaption.Items(); });
    LoadSettings();
}

void TfrmMain::FormDestroy() {
    ScopeExit release([this] {
        FreeWinList();
        FSavedList.clear();
    });
    SaveSettings();
}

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
void TfrmMain::Close() { App().Terminate(); }

void TfrmMain::btnAddClick() {
    if (frmEnumWin->ShowModal() == mrOk) listWinCaption.Add(frmEnumWin->WinName());
}

void TfrmMain::btnDeleteClick() {
    if (const int index = listWinCaption.ItemIndex(); index >= 0) listWinCaption.Delete(index);
}

void TfrmMain::btnOkClick() {
    Hide();
    FNotAsk = chkAskClose.Checked();
    App().Terminate();
}

void TfrmMain::btnCancelClick() {
    chkAskClose.SetChecked(FNotAsk);
    listWinCaption.Assign(FSavedList);
    App().Terminate();
}

void TfrmMain::OpenSettingsKey() {
    FRegIni = std::make_unique<RegIniFile>(HKEY_CURRENT_USER, kSettingsKey, registry_);
}

void TfrmMain::CloseSettingsKey() { FRegIni.reset(); }

// A value that cannot be read takes its default and the load goes on, so that the save at
// exit writes back everything that could be read; the errors are raised at the end.
void TfrmMain::LoadSettings() {
    OpenSettingsKey();
    ScopeExit close([this] { CloseSettingsKey(); });
    LoadErrors errors;

    FNotAsk =
        errors.Read(true, [&] { return FRegIni->ReadBool(kMainSection, kNotAskIdent, true); });

    const std::optional<std::int32_t> storedCount =
        errors.Read(std::optional<std::int32_t>(), [&]() -> std::optional<std::int32_t> {
            return FRegIni->ReadInteger(kMainSection, kCountIdent, 0);
        });
    const auto idents = [&] { return FRegIni->ReadIdents(kWinCaptionSection); };
    // An unreadable count: the entries "0", "1", ... that are there. A count beyond belief:
    // only as far as the stored entries reach, so a stray number cannot flood the registry.
    // When its last entry is stored, that reach is the count itself: one query then spares
    // listing every entry, which costs as much again as reading them.
    std::int32_t count = 0;
    if (!storedCount)
        count = StoredRunLength(idents());
    else if (*storedCount <= kTrustedCount)
        count = std::max(*storedCount, 0);
    else if (FRegIni->ValueExists(kWinCaptionSection, IntToText(*storedCount - 1)))
        count = *storedCount;
    else
        count = EntriesStoredBelow(*storedCount, idents());

    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        names.push_back(errors.Read(std::string(), [&] {
            return FRegIni->ReadString(kWinCaptionSection, IntToText(i), "");
        }));

    listWinCaption.Assign(std::move(names));
    chkAskClose.SetChecked(FNotAsk);
    errors.ThrowIfAny();
}

// The order is fixed for the companion's sake: the flag, the entries by ascending index, and
// the count last, so that a save stopped part-way leaves the previous count describing them.
void TfrmMain::SaveSettings() {
    OpenSettingsKey();
    ScopeExit close([this] { CloseSettingsKey(); });
    FRegIni->WriteBool(kMainSection, kNotAskIdent, FNotAsk);
    const std::vector<std::string>& names = listWinCaption.Items();
    for (size_t i = 0; i < names.size(); ++i)
        FRegIni->WriteString(kWinCaptionSection, IntToText(static_cast<std::int32_t>(i)), names[i]);
    FRegIni->WriteInteger(kMainSection, kCountIdent, static_cast<std::int32_t>(names.size()));
}
