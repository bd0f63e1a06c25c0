#pragma once

#include "Managers/KLConnectManager.h"
#include "Managers/ReputationManager.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <string>
#include <vector>

// The reputation overlays against the stand-in server: the squad's harness
// (request manager on the server with the status policy, the configuration
// loaded, messages readable), the reputation texts, and the offer panel's
// opener recorded.
class ReputationTest : public SquadScreenTest {
protected:
    struct OfferPanel {
        Json panel;
        int countdown;
        int buttonType;
    };

    void SetUp() override
    {
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        texts["reputacion"] = {{"reputacion_manager", "Manager reputation"},
                               {"calcula_reputacion", "Calculate"},
                               {"debes_conectar", "Link an account first"},
                               {"cash_shields", "Cash & shields"}};
        texts["comun"]["continuar"] = "Continue";
        texts["comun"]["nivel"] = "Level";
        texts["comun"]["jugadores"] = "Players";
        texts["seccion"]["torneos"] = "Tournaments";
        texts["seccion"]["liga"] = "League";
        addTexts(texts);
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        TestNavigator& openers = TestNavigator::install();
        openers.missionOverlay = [this](const Json& panel, int countdown, int type) {
            offerPanels.push_back({panel, countdown, type});
            return std::shared_ptr<ScreenOverlay>();
        };
    }

    // The overlay's own texts, on top of these.
    virtual void addTexts(Json& /*texts*/) {}

    // A maker account linked (a nick, so no name is looked up).
    static void linkAnAccount() { KLConnectManager::sharedManager().setVsmData({{"id_vsm", 51}, {"nick", "Marta"}}); }

    // The answer "recoger_reputacion" of local play has reached the manager.
    bool waitForReputation()
    {
        return runUntil([] { return ReputationManager::sharedManager().myPoints() == 7450; }, 10.0);
    }

    std::vector<OfferPanel> offerPanels;
};
