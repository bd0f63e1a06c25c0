#pragma once

#include "Managers/ManagerStatusPolicy.h"

// The managers' status policy and spinner: the request handler's. Tests that
// record a call derive from it and override that call alone.
class AppManagerStatusPolicy : public ManagerStatusPolicy {
public:
    // Installs its maker as the program's.
    static void install();

    void showAnswer(const Json& answer) override;
    void drawLoadingOverlay() override;
    void hideLoadingOverlay() override;
    void dontShowSpinnerOnNextRequest(const std::string& phpName) override;
    void dropCachedSpinner() override;
};
