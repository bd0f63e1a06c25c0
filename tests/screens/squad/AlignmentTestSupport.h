/*
 * Builds a fixed squad and the fixture with which line-up screens are tested against a local
 * server. The squad is made as the JSON a server answer would hold, turned into a FootballersList
 * and handed to the shared UserManager, where the screens find it. SetUp also queues the answer
 * with the formations, so both are ready before a test opens a screen. Afterwards a test steps the
 * clock with the waiting helpers and reads back from the server what the screens sent.
 */
#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Json.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace alignment_test {

// One footballer dictionary of an answer.
inline Json player(int id, int position, int playing, int place, int weight = 0)
{
    // The values follow from the id, so a test can tell players apart by them. For 201: id_jugador
    // 2010, ataque 201 / 10 = 20, defensa 201 % 100 + 10 = 11, peso 1000 - 201 = 799. By default a
    // higher id therefore weighs less. A weight of 0 means "use the default" and cannot be asked
    // for.
    return {{"id", std::to_string(id)},
            {"id_jugador", id * 10},
            {"nombre", "Player " + std::to_string(id)},
            {"posicion", position},
            {"convocado", playing},
            {"id_pos_campo", place},
            {"ataque", id / 10},
            {"defensa", id % 100 + 10},
            {"peso", weight ? weight : 1000 - id},
            {"id_equipo_real", 3}};
}

// A squad of seventeen: 4-4-2 starters 101, 201-204, 301-304, 401-402 in
// places 1-11; free 102, 205, 306, 404; 206 on the bench; 305 training; 403
// improving.
inline Json squad()
{
    // An object keyed by id, not an array; adding the same id twice would replace the first
    // player.
    Json players = Json::object();
    auto add = [&](Json p) {
        // The id is copied out before the player is moved into the object, since it could not be
        // read from the moved-from value afterwards.
        const std::string key = p["id"].get<std::string>();
        players[key] = std::move(p);
    };
    // The third argument is the player's state: 1 starts, 0 is free, 2 is on the bench, 3 is
    // improving, 4 is training. The fourth is the place, which is 0 for everyone who does not
    // start.
    add(player(101, 1, 1, 1));
    add(player(102, 1, 0, 0));
    // k runs from 0 to 3, giving 201 to 204 the places 2 to 5; the midfielders below take 6 to 9
    // in the same way.
    for (int k = 0; k < 4; ++k)
        add(player(201 + k, 2, 1, 2 + k));
    add(player(205, 2, 0, 0));
    add(player(206, 2, 2, 0));
    for (int k = 0; k < 4; ++k)
        add(player(301 + k, 3, 1, 6 + k));
    add(player(305, 3, 4, 0));
    add(player(306, 3, 0, 0));
    add(player(401, 4, 1, 10));
    add(player(402, 4, 1, 11));
    add(player(403, 4, 3, 0));
    add(player(404, 4, 0, 0));
    return players;
}

// The starters in the order of their places 1 to 11. This has to be kept in step with squad() by
// hand.
inline const std::vector<std::string> kStarters = {"101", "201", "202", "203", "204", "301",
                                                   "302", "303", "304", "401", "402"};

inline Json tactics() { return Json::array({"343:0", "352:0", "433:1", "442:1", "451:0", "532:0", "541:0"}); }

// The card ids of a list, in its order.
inline std::vector<std::string> ids(const FootballersList& list) { return list.getAlignmentArrayWithFootballersIds(); }

} // namespace alignment_test

// The club tab after login against the stand-in server: the status policy
// installed, a session, the user's squad, and the line-up texts.
class AlignmentTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Touches go to the screens through the window.
        root->removeFromSuperview();
        AppNavigator::install();
        AppCardMakers::install();
        Json texts = screenTexts();
        texts["seccion"]["alineacion"] = "Line-up";
        texts["seccion"]["entrenamiento"] = "Training";
        texts["seccion"]["mejorar_jugador"] = "Improve";
        texts["alineacion"] = {{"MSG_error_titulares", "Invalid line-up"},
                               {"alineacion_recomendada", "Recommended"},
                               {"tacticas", "Formation"},
                               {"modificar_alineacion", "Change"},
                               {"guarda_alineacion", "Save"},
                               {"tacticas_posibles", "Formations"},
                               {"seleccione_tactica", "Pick one"},
                               {"te_recomendamos", "We recommend"},
                               {"total_ataque", "Attack"},
                               {"total_defensa", "Defence"},
                               {"utilizar_alineacion", "Use it?"},
                               {"elige_jugador", "Choose"},
                               {"sin_suplentes", "Nobody"},
                               {"cambiar_gk", "Keeper"},
                               {"cambiar_df", "Defender"},
                               {"cambiar_md", "Midfielder"},
                               {"cambiar_fw", "Forward"}};
        texts["alertas"] = {{"salir_sin_guardar", "Leave without saving?"}};
        texts["error"]["msg_ko_alinear_entrenando"] = "$$$ is training";
        texts["error"]["msg_ko_alinear_mejorando"] = "$$$ is improving";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());

        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        // The session is set directly, so no login request shows up among those the server
        // recorded.
        requests.setSession(VSMRequestArgs{{"ticket", "t-1"}, {"dispositivo", "d-1"}});
        requests.setErrorHandler(KLRequestHandler::sharedHandler());

        UserManager& user = UserManager::sharedManager();
        user.setName("Manager");
        user.setIdTeam(1);
        user.setBottles(4);
        setSquad(alignment_test::squad());
        // Queued before any screen opens, so that the first "dame_datos" request finds its answer
        // waiting.
        server.server().enqueue("alineacion", "dame_datos", standin::Answer::json(dameDatos()));
    }

    void TearDown() override
    {
        // Open requests are finished while the window and the screens still exist, so no answer is
        // handled in the middle of the teardown. The result is ignored: a request that stays open
        // does not fail the test here.
        settle();
        ScreenTest::TearDown();
    }

    static void setSquad(const Json& players)
    {
        // Replaces the whole squad, ordered by place. A test that wants another squad calls this
        // before it opens its screen.
        UserManager::sharedManager().setFootballersList(FootballersList::initWithFootballersDictionary(
            players, Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace));
    }

    static Json dameDatos() { return {{"status", 0}, {"datos", {{"tacticas", alignment_test::tactics()}}}}; }

    // Every request answered and its answer handled.
    bool settle()
    {
        return runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0);
    }

    // Steps the clock until the spinner a change of the line-up draws has left
    // the window: it covers the pitch, so a player waits for it.
    bool waitForSpinnerGone()
    {
        // A spinner counts for as long as it hangs in the window, even when it is already fading,
        // because it can still cover the pitch.
        auto spinnerShown = [this] {
            for (const auto& view : window->subviews())
                if (std::dynamic_pointer_cast<LoadingOverlay>(view))
                    return true;
            return false;
        };
        // At most 50 steps of 0.1, so 5 seconds of the clock; a spinner that never leaves gives
        // false instead of an endless loop. With no spinner in the window this returns true at
        // once, so call it after the change that draws one.
        for (int step = 0; step < 50 && spinnerShown(); ++step)
            advance(0.1);
        return !spinnerShown();
    }

    // The requests to "alineacion" with that op.
    std::vector<standin::ReceivedRequest> sent(const std::string& op)
    {
        // The matches keep the order in which the server lists them, so a test can check both how
        // often an op was sent and what each request carried.
        std::vector<standin::ReceivedRequest> found;
        for (const auto& request : server.server().requestsFor("alineacion"))
            if (request.field("op") == op)
                found.push_back(request);
        return found;
    }

    // The ids a save sent, decoded.
    static std::vector<std::string> savedIds(const standin::ReceivedRequest& request)
    {
        // The field holds a JSON array written as text. Decoded, it can be compared directly with
        // kStarters or ids().
        return Json::parse(request.field("alineacion")).get<std::vector<std::string>>();
    }

    // Built before SetUp() runs and destroyed only after TearDown(), so it can still answer the
    // requests that TearDown() waits for.
    TestServer server;
};
