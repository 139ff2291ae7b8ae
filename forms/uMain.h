#pragma once
// The settings dialog: the exclusion list and the close-without-confirmation flag, loaded
// when the dialog is created and saved when it is destroyed, whichever way the run ends.

#include <memory>
#include <optional>
#include <string>

#include "forms/NameListBox.h"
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

    // Fills the dialog from the registry and keeps the settings as loaded for Cancel and the
    // save. Returns what the user is to be told of the load, once the dialog is on screen.
    std::optional<LoadReport> LoadSettings();
    void SaveSettings();

  protected:
    void FormCreate() override;
    void FormShown() override;
    void FormDestroy() override;
    void Command(int id, int notification) override;
    bool TakesCommands() const override;
    void Close() override;

  private:
    void btnAddClick();
    void btnDeleteClick();
    void btnOkClick();
    void btnCancelClick();

    void OpenSettingsKey();
    void CloseSettingsKey();
    // The list first, then the check box, which shows neither state until the list is whole.
    void ShowSettings();
    // The settings as the dialog holds them now.
    EditedSettings Edited() const;

    RegistryApi& registry_;
    std::unique_ptr<RegIniFile> FRegIni;  // only while a load or a save runs
    std::optional<bool> FNotAsk;          // the flag a save writes; none: not known
    SettingsAsLoaded FAsLoaded;           // Cancel's list, and what the list's rows refer to
    // Why a save may write nothing, if it may not: nothing is written until a load went to its
    // end.
    std::optional<NothingSaved> nothingSaved_ =
        NothingSaved{NotSavedBecause::LoadStopped, Cause::Other, {}};
    // What the load has to say, once the dialog is on screen.
    std::optional<LoadReport> startupBox_;
    bool showingStartupBox_ = false;
    // What the way out decided, once one was taken: what other programs do to the dialog
    // afterwards is not saved (see OtherPrograms.h).
    std::optional<EditedSettings> decided_;
};

extern TfrmMain* frmMain;
