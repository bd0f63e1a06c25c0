#pragma once

#include "Managers/ManagerScreens.h"

// The screens the managers put up, as the program shows them. Tests that
// record one derive from it and override that call alone.
class AppManagerScreens : public ManagerScreens {
public:
    // Installs its maker as the program's.
    static void install();

    void showMissionOverlay(const std::shared_ptr<Mission>& mission) override;
    void showMissionListOverlay() override;
    void doNewsPaperAction(int action) override;
    void showShopEquipments() override;
    void showBuyShields(int buyType) override;
    bool showLevelUpOverlay(const Json& levelUp) override;
    bool showCongratulationsOverlay(int type, const Json& message) override;
    void showMessage(int type, const std::string& message) override;
    void offerLink() override;
};
