#pragma once
// The settings dialog: the exclusion list and the close-without-confirmation flag, loaded
// when the dialog is created and saved when it is destroyed, whichever way the run ends.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/Form.h"
#include "settings/RegIniFile.h"
#include "settings/RegistryApi.h"
#include "settings/StoredSettings.h"

using NameListBox = RowListBox<ListRow>;

class TfrmMain : public Form {
  public:
    // Control identifiers; OK and Cancel are the dialog's IDOK and IDCANCEL.
    enum : int { idLabel1 = 100, idListWinCaption, idBtnAdd, idBtnDelete, idChkAskClose };

    explicit TfrmMain(FormHost& host, RegistryApi& registry = RegistryApi::System());

    NameListBox listWinCaption;
    CheckBox chkAskClose;

    // Fills the dialog from the registry and keeps the settings as loaded for Cancel and the
    // save. Returns what the user is to be told of the load, once the dialog is filled.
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
    void ShowSettings(const Settings& settings);

    RegistryApi& registry_;
    std::unique_ptr<RegIniFile> FRegIni;  // only while a load or a save runs
    Stored<bool> FNotAsk;                 // the flag a save writes; none shows neither
    Settings FSavedList;                  // as loaded: Cancel's list, what a change is told by
    // Why nothing may be written, if so: nothing is until a load went to its end.
    std::optional<NotSavedBecause> FNothingSaved = NotSavedBecause::LoadStopped;
    // What the load has to say, once the dialog is on screen: a box, or the load's failure.
    std::optional<std::wstring> startupBox_;
    std::exception_ptr startupError_;
    bool showingStartupBox_ = false;
    // The rows as the way out left them, once one was taken: what other programs do to the
    // list afterwards is not saved (see OtherPrograms.h).
    std::optional<std::vector<ListRow>> leftWith_;
};

extern TfrmMain* frmMain;
