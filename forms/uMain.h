#pragma once
// The settings dialog: the exclusion list and the close-without-confirmation flag, loaded
// when the dialog is created and saved when it is destroyed, whichever way the run ends.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/Form.h"
#include "settings/RegIniFile.h"
#include "settings/RegistryApi.h"
#include "settings/StoredSettings.h"

class TfrmMain : public Form {
  public:
    // Control identifiers; OK and Cancel are the dialog's IDOK and IDCANCEL.
    enum : int { idLabel1 = 100, idListWinCaption, idBtnAdd, idBtnDelete, idChkAskClose };

    explicit TfrmMain(FormHost& host, RegistryApi& registry = RegistryApi::System());

    NameListBox listWinCaption;
    CheckBox chkAskClose;

    // Fills the dialog from the registry, keeps the list as loaded for Cancel, and returns the
    // errors of the values that could not be read, to be shown once the dialog is filled.
    ReadErrors LoadSettings();
    void SaveSettings();

  protected:
    void FormCreate() override;
    void FormDestroy() override;
    void Command(int id, int notification) override;
    void Close() override;

  private:
    void btnAddClick();
    void btnDeleteClick();
    void btnOkClick();
    void btnCancelClick();

    void OpenSettingsKey();
    void CloseSettingsKey();

    RegistryApi& registry_;
    std::unique_ptr<RegIniFile> FRegIni;  // only while a load or a save runs
    std::optional<bool> FNotAsk;          // none: not known, shown neither ticked nor cleared
    std::vector<std::string> FSavedList;  // the list as loaded, for Cancel
    // What the save must know of the load; nothing is written until a load went to its end.
    AsLoaded asLoaded_{.writable = false};
    bool leaving_ = false;  // OK, Cancel or a close has ended the run
    // The list as the way out left it: what other programs do to the list box afterwards,
    // still queued before the end of the loop, is not saved.
    std::optional<NameListBox::Contents> leftWith_;
};

extern TfrmMain* frmMain;
