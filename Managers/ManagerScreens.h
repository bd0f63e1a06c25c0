#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <memory>
#include <string>

class Mission;

// What the managers put on screen. The screens are built on the managers, so
// the managers cannot include them: the application implements each piece
// once and installs its maker at start-up (a piece left out does not build).
// Main thread.
class ManagerScreens {
public:
    // The one-button message overlay's picture types.
    static constexpr int kMessageError = 1;
    static constexpr int kMessageSuccess = 99;
    // The store's buy types.
    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;

    static constexpr const char* kInstalledName = "ManagerScreens";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Managers, 91};
    static ManagerScreens& shared() { return base::Installed<ManagerScreens>::shared(); }

    virtual ~ManagerScreens() = default;

    // ---- the missions
    // The mission's overlay (showWithMission:).
    virtual void showMissionOverlay(const std::shared_ptr<Mission>& mission) = 0;
    // The overlay listing every mission held.
    virtual void showMissionListOverlay() = 0;
    // The sections a mission's Go leads to: a deep-link action of the
    // newspaper, the shop on its equipment tab, the store (kBuyShields or
    // kBuyCash).
    virtual void doNewsPaperAction(int action) = 0;
    virtual void showShopEquipments() = 0;
    virtual void showBuyShields(int buyType) = 0;

    // ---- the user record's rewards: false when nothing could put the
    // overlay on screen (the record is then kept for a later chance)
    // The level reached, from "sube_nivel".
    virtual bool showLevelUpOverlay(const Json& levelUp) = 0;
    // An item won (type 1 a general item, 2 equipment), from "mensaje".
    virtual bool showCongratulationsOverlay(int type, const Json& message) = 0;

    // ---- messages and offers
    // The one-button message overlay (kMessageError or kMessageSuccess).
    virtual void showMessage(int type, const std::string& message) = 0;
    // The offer to link the social network, made to a user who shares
    // without a linked account.
    virtual void offerLink() = 0;
};
