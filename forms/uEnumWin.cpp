#include "forms/uEnumWin.h"

#include "base/ScopeExit.h"
#include "base/Text.h"
#include "settings/SettingsMessages.h"
#include "winlist/uTessevoFunc.h"

TfrmEnumWin* frmEnumWin = nullptr;

namespace {

// In tab order; the list's label leads to it, the name field's label leads nowhere but
// still names the field.
constexpr ControlRow kControls[] = {
    {ControlKind::Label, TfrmEnumWin::idLabel1, 24, 8, 138, 12, L"ウィンドウ名称リスト(&L)"},
    {ControlKind::SortedListBox, TfrmEnumWin::idListBoxEnum, 16, 24, 177, 249, L""},
    {ControlKind::DefaultButton, IDOK, 24, 328, 75, 25, L"&Add", mrOk, GlyphKind::Ok},
    {ControlKind::Button, IDCANCEL, 112, 328, 75, 25, L"&Cancel", mrCancel, GlyphKind::Cancel},
    {ControlKind::PlainLabel, TfrmEnumWin::idLabel2, 16, 280, 102, 12, L"ウィンドウ名称(&N)"},
    {ControlKind::Edit, TfrmEnumWin::idEdName, 16, 296, 177, 20, L""},
};

constexpr FormLayout kLayout{
    .caption = L"ウィンドウ名参照",
    .clientWidth = 211,
    .clientHeight = 360,
    .fontFace = L"ＭＳ ゴシック",
    .fontHeight = -12,
    .listItemHeight = 12,
    .topmost = false,
    .visible = false,
    .controls = kControls,
};

}  // namespace

TfrmEnumWin::TfrmEnumWin(FormHost& host) : Form(host, kLayout) {}

void TfrmEnumWin::FormCreate() {
    ListBoxEnum = ListBox(Item(idListBoxEnum));
    edName = Edit(Item(idEdName));
}

// Runs before the picker is visible, while the program's other windows are disabled: none
// of them is listed.
void TfrmEnumWin::FormShow() {
    ListBoxEnum.Clear();
    EnumWin();
    // WinList is in the sorted list box's order (the same comparison): appended, the entries
    // are not searched for a second time.
    ListBoxEnum.BeginUpdate();
    ListBoxEnum.Reserve(static_cast<size_t>(WinList->Count()));
    for (int i = 0; i < WinList->Count(); ++i)
        ListBoxEnum.Append(AnsiToWide(WinList->Objects(i)->Caption));
    ListBoxEnum.EndUpdate();
    ClearWinList(*WinList);  // no window handles are kept while the user picks
}

void TfrmEnumWin::Command(int id, int notification) {
    if (id == idListBoxEnum && notification == LBN_SELCHANGE) ListBoxEnumClick();
    if (id == idListBoxEnum && notification == LBN_DBLCLK) ListBoxEnumDblClick();
    if (id == IDOK && notification == BN_CLICKED) btnOkClick();
}

// Every change of the selection, by mouse or by keys, fills in the name.
void TfrmEnumWin::ListBoxEnumClick() {
    if (const int index = ListBoxEnum.ItemIndex(); index >= 0)
        edName.SetText(ListBoxEnum.Item(index));
}

void TfrmEnumWin::ListBoxEnumDblClick() {
    if (const int index = ListBoxEnum.ItemIndex(); index >= 0)
        FWinName = WideToAnsi(ListBoxEnum.Item(index));
    SetModalResult(mrOk);
}

// A typed name with characters that Tessevo reads otherwise is added as Tessevo reads it, once
// the user agrees; else the picker stays open to change it.
void TfrmEnumWin::btnOkClick() {
    const std::wstring typed = edName.Text();
    asking_ = true;
    ScopeExit answered([this] { asking_ = false; });
    if (const std::optional<BoxText> asked = TypedNameReadDifferently(typed);
        asked && !App().ShowBox(BoxKind::Question, *asked, Handle())) {
        SetModalResult(mrNone);
        return;
    }
    FWinName = WideToAnsi(typed);
}
