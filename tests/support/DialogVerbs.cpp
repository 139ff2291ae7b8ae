#include "tests/support/DialogVerbs.h"

#include <gtest/gtest.h>

#include "forms/uMain.h"

HWND MainList(const Program& program) { return program.Item(TfrmMain::idListWinCaption); }

int CheckState(HWND checkBox) {
    return static_cast<int>(SendMessageW(checkBox, BM_GETCHECK, 0, 0));
}

void Ok(Program& program) { Click(program.Item(IDOK)); }

void Cancel(Program& program) { Click(program.Item(IDCANCEL)); }

void CloseBox(Program& program) { PostMessageW(program.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }

void Delete(Program& program, int index) {
    const HWND list = MainList(program);
    const size_t before = ListItems(list).size();
    ClickListItem(list, index);
    ASSERT_TRUE(WaitUntil([&] { return ListSelection(list) == index; }));
    Click(program.Item(TfrmMain::idBtnDelete));
    ASSERT_TRUE(WaitUntil([&] { return ListItems(list).size() == before - 1; }));
}

void ClickCheckBox(Program& program, int times) {
    const HWND check = program.Item(TfrmMain::idChkAskClose);
    for (int i = 0; i < times; ++i) {
        const int before = CheckState(check);
        Click(check);
        ASSERT_TRUE(WaitUntil([&] { return CheckState(check) != before; }));
        EXPECT_NE(CheckState(check), BST_INDETERMINATE) << "click " << i + 1;
    }
}

HWND OpenPicker(Program& program) {
    Click(program.Item(TfrmMain::idBtnAdd));
    const HWND picker = program.WaitForWindow(kPickerCaption);
    EXPECT_TRUE(picker) << "the picker did not open";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(program.Dialog()); }));
    return picker;
}

void Dismiss(const MessageBoxSeen& box) { Click(GetDlgItem(box.window, IDOK)); }

void ExpectOverTheDialog(const Program& program, const MessageBoxSeen& box) {
    const HWND dialog = program.WaitForWindow(kDialogCaption, 0);
    ASSERT_TRUE(dialog) << "the box came before the dialog was on screen";
    EXPECT_EQ(GetWindow(box.window, GW_OWNER), dialog) << "the box is not the dialog's";
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST)
        << "the dialog stays in the topmost band above its box";
}

std::optional<MessageBoxSeen> WaitForStartupBox(const Program& program) {
    std::optional<MessageBoxSeen> box = program.WaitForMessageBox(Program::kStartTime);
    if (box) ExpectOverTheDialog(program, *box);
    return box;
}

std::optional<MessageBoxSeen> StartupBoxOnceReady(Program& program) {
    program.WaitForDialog();  // and until the program waits for input: any box is up by then
    std::optional<MessageBoxSeen> box = program.WaitForMessageBox(0);
    if (box) ExpectOverTheDialog(program, *box);
    return box;
}
