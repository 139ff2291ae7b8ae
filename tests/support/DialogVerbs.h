#pragma once
// What a user does to the settings dialog of a running program, as the end-to-end tests
// script it: each verb waits for its own effect where it has one to wait for.

#include <windows.h>

#include "tests/e2e/Driver.h"

inline constexpr wchar_t kDialogCaption[] = L"Tessevo設定 Ver.3.01";
inline constexpr wchar_t kPickerCaption[] = L"ウィンドウ名参照";

HWND MainList(const Program& program);
int CheckState(HWND checkBox);

void Ok(Program& program);
void Cancel(Program& program);
// The close box, as the system menu's Close.
void CloseBox(Program& program);
// Selects the entry and presses Delete.
void Delete(Program& program, int index);
// Clicks on the check box, each waited for: from neither, the first clears it.
void ClickCheckBox(Program& program, int times);
// Presses Add and waits until the picker is up, with the settings dialog in its modal loop.
HWND OpenPicker(Program& program);
// Presses a box's OK.
void Dismiss(const MessageBoxSeen& box);
// A box of the start comes once the dialog it speaks of is on screen: owned by the dialog,
// which has left the topmost band so as not to cover it.
void ExpectOverTheDialog(const Program& program, const MessageBoxSeen& box);
// The box the start shows over the dialog, once it appears; checked to be over the dialog.
std::optional<MessageBoxSeen> WaitForStartupBox(const Program& program);
// Waits for the settings dialog to take input, then says whether the start showed a box.
std::optional<MessageBoxSeen> StartupBoxOnceReady(Program& program);
