#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <string>

// The status policy the managers' requests go through: it shows an answer's
// message and keeps the request spinner. It lives with the screens, above
// the managers: the application implements it once and installs its maker at
// start-up (a piece left out does not build).
class ManagerStatusPolicy {
public:
    static constexpr const char* kInstalledName = "ManagerStatusPolicy";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Managers, 92};
    static ManagerStatusPolicy& shared() { return base::Installed<ManagerStatusPolicy>::shared(); }

    virtual ~ManagerStatusPolicy() = default;

    // Shows by hand an answer taken without default handling; the manager has
    // had it applied (its user record) just before.
    virtual void showAnswer(const Json& answer) = 0;
    // The request spinner, drawn and hidden around a request of the manager.
    virtual void drawLoadingOverlay() = 0;
    virtual void hideLoadingOverlay() = 0;
    // The next request of that script shows no spinner. Any thread.
    virtual void dontShowSpinnerOnNextRequest(const std::string& phpName) = 0;
    // Forgets the cached spinner, so the next one is made afresh (the
    // multi-club edition's spinner shows the club left behind).
    virtual void dropCachedSpinner() = 0;
};
