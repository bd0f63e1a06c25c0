#pragma once

#include "Managers/MissionManager.h"
#include "app/AppManagerScreens.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/progress/MissionOverlay.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <memory>
#include <string>
#include <vector>

// The mission screens against the stand-in server: the squad's harness
// (status policy, spinner, analytics) with the missions wired as the
// application wires them, and the sections they lead to recorded.
// The program's mission screens; the sections a mission's Go leads to are
// written down instead of opened.
class SectionRecordingScreens final : public AppManagerScreens {
public:
    explicit SectionRecordingScreens(std::vector<std::string>& opened) : opened_(opened) {}
    void doNewsPaperAction(int action) override { opened_.push_back("action:" + std::to_string(action)); }
    void showShopEquipments() override { opened_.push_back("shop-equipment"); }
    void showBuyShields(int buyType) override { opened_.push_back("store:" + std::to_string(buyType)); }

private:
    std::vector<std::string>& opened_;
};

class MissionScreenTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        texts["misiones"] = {{"en_otro_momento", "Later"},
                             {"ir_ya", "Go now"},
                             {"recoger_ahora", "Collect now"},
                             {"tareas_disponibles", "$$$ tasks available"}};
        texts["subasta"]["duracion"] = "Duration";
        texts["torneos"] = {{"recompensa", "Reward"}};
        texts["levelup"] = {{"has_conseguido", "You got"}};
        texts["comun"]["recoger"] = "Collect";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());

        base::Installed<ManagerScreens>::replace(std::make_shared<SectionRecordingScreens>(opened));
        TestNavigator& market = TestNavigator::install();
        market.buyShieldsOffer = [this](int buyType) { opened.push_back("offer:" + std::to_string(buyType)); };
        market.shopEquipments = [this] { opened.push_back("shop-equipment"); };
        TestNavigator& social = TestNavigator::install();
        social.myAccount = [this](int section) { opened.push_back("account:" + std::to_string(section)); };
    }

    static Json mission(int type, int state, int progress, int total, int secondsLeft, int rewards = 2)
    {
        Json awards = Json::array();
        const int kinds[] = {1, 2, 5, 1};
        for (int i = 0; i < rewards; ++i)
            awards.push_back({{"tipo", kinds[i % 4]}, {"cantidad", 1500 * (i + 1)}});
        return {{"id", type * 10},  {"id_mision", type}, {"estado", state},        {"titulo", "Win three challenges"},
                {"texto", "Beat three managers in challenges before the time runs out."},
                {"progreso", progress}, {"total", total}, {"tiempo_restante", secondsLeft}, {"recompensa", awards}};
    }

    // The mission overlays on the window, oldest first.
    std::vector<std::shared_ptr<MissionOverlay>> missionOverlays() const
    {
        std::vector<std::shared_ptr<MissionOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<MissionOverlay>(view))
                found.push_back(overlay);
        return found;
    }

    // Entrance done: 0.6 s wait, manager, panel, seal (two steps), buttons.
    void finishEntrance() { advance(0.6 + 5 * MissionOverlay::kStepDuration + 0.05); }

    std::vector<std::string> opened;
};
