#pragma once

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "screens/leagues/records/Goal.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/screens/framework/ScreenTestSupport.h"

#include "platform/base/Paths.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The match screens' tests: the application's screens with the league and
// squad classes registered, a logged-in manager (id 1234, club 7) and the
// match texts.
class MatchScreenTest : public ScreenTest {
protected:
    static constexpr int kUserId = 1234;
    static constexpr int kUserTeam = 7;

    void SetUp() override
    {
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        Json texts = screenTexts();
        texts["seccion"]["retos"] = "Challenges";
        texts["retos"] = {{"gol_usuario", "GOAL!"},          {"gol_rival", "Their goal"},
                          {"empieza_el_partido", "Kick-off"}, {"detalles_usuario", "Your team"},
                          {"detalles_rival", "Rival"},        {"detalles_partido", "Match details"},
                          {"retar", "Challenge"}};
        texts["comun"]["victoria"] = "Victory";
        texts["comun"]["empate"] = "Draw";
        texts["comun"]["derrota"] = "Defeat";
        texts["comun"]["saltar"] = "Skip";
        texts["comun"]["continuar"] = "Continue";
        texts["comun"]["publish_muro"] = "Publish";
        texts["comun"]["equipamientos"] = "Equipment";
        texts["comun"]["partidos"] = "matches";
        texts["torneos"] = {{"reforzar_equipo", "Reinforce"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
        AppConfigManager::sharedManager().setDirectMatchAnimationTime(30);
    }

    // A side: id, club, name, goals, and optionally a squad and starters.
    static Json side(int id, int idTeam, const std::string& name, int goals, Json extra = Json::object())
    {
        Json dict = {{"id", id}, {"id_equipo", idTeam}, {"nombre", name}, {"goles", goals},
                     {"ataque", 1200},   {"defensa", 900}};
        dict.update(extra);
        return dict;
    }

    // The window drawn into the snapshots folder, with the build's rendered
    // pictures when there are any.
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / name));
    }
    // Call before the screen is made, so that its pictures come from there.
    static void useRenderedPictures()
    {
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    static Json goal(bool local, int minute, int idFootballer = 0)
    {
        return {{"equipo", local ? "local" : "visitante"}, {"minuto", minute}, {"id_futbolista", idFootballer}};
    }

    static std::vector<std::shared_ptr<Goal>> goals(const Json& list)
    {
        std::vector<std::shared_ptr<Goal>> out;
        for (const auto& entry : list)
            out.push_back(Goal::initWithDictionary(entry));
        return out;
    }
};
