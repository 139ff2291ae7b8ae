#pragma once
// The window-name picker: offers the captions of the windows open now and hands back one
// name, picked from the list or typed.

#include <string>

#include "framework/Controls.h"
#include "framework/Form.h"

class TfrmEnumWin : public Form {
  public:
    // Control identifiers; Add and Cancel are the dialog's IDOK and IDCANCEL.
    enum : int { idLabel1 = 100, idListBoxEnum, idLabel2, idEdName };

    explicit TfrmEnumWin(FormHost& host);

    ListBox ListBoxEnum;
    Edit edName;

    // The chosen name; kept from one showing to the next.
    const std::string& WinName() const { return FWinName; }

  protected:
    void FormCreate() override;
    void FormShow() override;
    void Command(int id, int notification) override;
    // While the question about a typed name is up, the user's input goes to it: commands and
    // closes that reach the picker then are another program's (see OtherPrograms.h).
    bool TakesCommands() const override { return !asking_; }
    void Close() override {
        if (!asking_) Form::Close();
    }

  private:
    void ListBoxEnumClick();
    void ListBoxEnumDblClick();
    void btnOkClick();

    std::string FWinName;
    bool asking_ = false;
};

extern TfrmEnumWin* frmEnumWin;
