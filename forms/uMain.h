#pragma once
// The settings dialog: the exclusion list and the close-without-confirmation flag, loaded
// when the dialog is created and saved when it is destroyed, whichever way the run ends.

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // errors of the values that took their defaults; the settings are then saved at exit, as
    // they are by then.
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
    bool FNotAsk = false;
    std::vector<std::string> FSavedList;  // the list as loaded, for Cancel
    bool settingsLoaded_ = false;         // whole: only then is there something to save
    bool leaving_ = false;                // OK, Cancel or a close has ended the run
    // What the user changed of what was loaded, for the values the load could not read.
    UnreadValues unread_;
    bool notAskChanged_ = false;                // by OK, from what the check box showed
    std::size_t listAsLoadedBelow_ = SIZE_MAX;  // entries below it stand where loaded
};

extern TfrmMain* frmMain;
