#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The in-game message tray. Its subsystem is not built yet: this least form is
// made by name and opens as the real one will (see PendingOverlay).
class MessagesOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "MessagesOverlay";
    static constexpr const char* kInterstitialLocation = "Ver Mensajes";

    MessagesOverlay() : PendingOverlay(kNibName, "seccion", "mensajes") {}
    // A new one from its interface file.
    static std::shared_ptr<MessagesOverlay> make();

    // Shown; then, for users who see interstitials, the interstitial of
    // "Ver Mensajes" is shown and the next one cached.
    void show() override;
};
