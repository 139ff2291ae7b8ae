#pragma once
// One run of the program at a time for the user. Two runs would each save the list they
// loaded at their exit, and the later save would undo what was done in the earlier one. So a
// second start finds the run that is up, asks it to bring forward the window the user works
// in, and ends before it has made any window of its own.
//
// The claim is a named mutex held for the whole run, named after the user's SID in the
// global namespace: runs of the same user in two sessions share the settings key too. A run
// in another session has no window on this desktop to bring forward; a second start then
// ends all the same, after a short wait for the window, and says so.

#include <windows.h>

#include <string>
#include <string_view>

#include "base/Handle.h"

class SingleRun {
  public:
    // Claims the run for this user. When another run holds it, waits for that run's
    // application window (by class and title) to show and asks it to come forward; a run
    // that ends meanwhile leaves the claim to this one.
    explicit SingleRun(std::wstring_view title);

    // True for the run; false in a second start, which must end at once.
    bool Claimed() const { return claimed_; }
    // In a second start: whether the running program was found and asked to come forward.
    // When not (it runs in another session, or shows nothing for too long), the user has
    // seen nothing happen and should be told.
    bool BroughtForward() const { return broughtForward_; }

    // How long a second start waits for the running program to show a window: a start that
    // loads a very long list can take seconds.
    static constexpr DWORD kWaitForWindow = 10000;

  private:
    UniqueHandleObject lock_;
    bool claimed_ = false;
    bool broughtForward_ = false;
};

// What a second start posts to the application window of the run: come forward
// (Application::ComeForwardOn). It carries nothing, and the run only restores and activates
// what it already shows.
UINT BringForwardMessage();
