#pragma once
// What a user does to the settings dialog of a running program, as the end-to-end tests
// script it: each verb waits for its own effect where it has one to wait for.

#include <windows.h>

#include "tests/e2e/Driver.h"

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
