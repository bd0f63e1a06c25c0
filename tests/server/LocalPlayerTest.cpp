// The stand-in server's local player: actions change the record it keeps for
// the run, and every record it sends is whole. Played over HTTP against the
// shipped fixtures, as local play uses them.

#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/device/StoreStandIn.h"
#include "platform/net/HttpClient.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

class LocalPlayerTest : public StandInServerTest {
protected:
    void SetUp() override
    {
        StandInServerTest::SetUp();
        server().setPlayerClock([now = now_] { return now->load(); });
    }

    Json post(const std::string& script, const std::string& body = {})
    {
        net::HttpRequest request;
        request.method = "POST";
        request.url = scriptUrl(script);
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}};
        request.body = body;
        request.timeout = 30.0;
        auto response = net::HttpClient().perform(request);
        EXPECT_EQ(response.status, 200) << script << " " << body;
        return base::tryParseJson(response.body);
    }

    // A store receipt holding one paid product, checked as the client sends it.
    Json payFor(const std::string& productId)
    {
        const Json purchase = {{"transaction_id", "t-" + productId}, {"original_transaction_id", "t-" + productId},
                               {"product_id", productId}};
        std::string escaped;
        for (char c : base::base64Encode(device::StoreStandIn::signedReceipt(Json::array({purchase}))))
            escaped += c == '+' ? std::string("%2B") : c == '/' ? std::string("%2F") : c == '=' ? std::string("%3D")
                                                                                                  : std::string(1, c);
        return post("verifying_receipt", "user_rm=1&subscription=0&receipt=" + escaped);
    }

    Json user() { return post("usuario_refresh")["usuario"]; }
    // A sprint round as the rounds' list shows it now.
    Json sprintRound(int roundId)
    {
        const Json answer = post("sprints", "op=dame_datos");
        for (const auto& round : answer["datos"]["rondas"])
            if (round["id"] == roundId)
                return round;
        return Json();
    }
    Json footballer(const std::string& id) { return user()["plantilla"][id]; }
    long long balance(const char* key) { return user()[key].get<long long>(); }
    void advance(long long seconds) { *now_ += seconds; }

private:
    std::shared_ptr<std::atomic<long long>> now_ = std::make_shared<std::atomic<long long>>(1'800'000'000);
};

TEST_F(LocalPlayerTest, EveryAnswerCarriesTheWholeRecord)
{
    const struct {
        const char* script;
        const char* body;
    } requests[] = {
        {"misiones", "op=asignar"},      {"entrenar", "op=entrena&jugador=1007"}, {"escritorio", ""},
        {"session_check", ""},           {"usuario_refresh", ""},                 {"torneos", "op=disputar_jornada&id_torneo=1011"},
        {"banco", "op=ingresar&cantidad=5000"}, {"usuario_login", "tipo_login=1"},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.script + std::string(" ") + request.body);
        Json answer = post(request.script, request.body);
        EXPECT_EQ(answer["status"], 0);
        Json record = answer["usuario"];
        for (const char* key : {"id", "nivel", "presupuesto", "escudos", "energia", "energia_maxima", "id_equipo",
                                "max_nivel", "ataque", "defensa"})
            EXPECT_GT(record.value(key, Json(0)).get<long long>(), 0) << key;
        EXPECT_EQ(record["plantilla"].size(), 18u);
        EXPECT_TRUE(record["misiones"].is_object());
    }
}

TEST_F(LocalPlayerTest, TheDynamicMissionJoinsTheRunningOnes)
{
    post("entrenar", "op=entrena&jugador=1007"); // completes the training mission
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 0);
    const Json missions = post("misiones", "op=asignar")["usuario"]["misiones"];
    EXPECT_TRUE(missions.contains("501"));
    EXPECT_TRUE(missions.contains("502"));
    EXPECT_TRUE(missions.contains("503"));
    EXPECT_FALSE(missions.contains("504"));
}

TEST_F(LocalPlayerTest, TrainingPutsTheFootballerInAndTakesHimOut)
{
    Json answer = post("entrenar", "op=entrena&jugador=1007");
    EXPECT_EQ(answer["usuario"]["plantilla"]["1007"]["convocado"], 4);
    const long long left = answer["usuario"]["plantilla"]["1007"]["countdown_entrenamiento"].get<long long>();
    EXPECT_GT(left, 0);

    advance(left / 2);
    EXPECT_EQ(footballer("1007")["countdown_entrenamiento"], left - left / 2);
    post("entrenar", "op=quita&jugador=1007");
    Json out = footballer("1007");
    EXPECT_EQ(out["convocado"], 0);
    EXPECT_GT(out["ef"].get<int>(), 69) << "the fitness gained so far stays";
    EXPECT_LT(out["ef"].get<int>(), 100);

    post("entrenar", "op=entrena&jugador=1014");
    advance(24 * 3600);
    Json trained = footballer("1014");
    EXPECT_EQ(trained["convocado"], 0);
    EXPECT_EQ(trained["ef"], 100);
}

TEST_F(LocalPlayerTest, FinishingNowCostsShieldsByTheTimeLeft)
{
    const long long shields = balance("escudos");
    const long long left = post("entrenar", "op=entrena&jugador=1007")["usuario"]["plantilla"]["1007"]["countdown_entrenamiento"];
    const Json answer = post("entrenar", "op=termina&jugador=1007");
    EXPECT_EQ(answer["usuario"]["plantilla"]["1007"]["convocado"], 0);
    EXPECT_EQ(answer["usuario"]["plantilla"]["1007"]["ef"], 100);
    EXPECT_EQ(answer["usuario"]["escudos"], shields - (left + 1799) / 1800);

    const Json improving = post("mejorar_jugador", "op=mejora&jugador=1002")["usuario"]["plantilla"]["1002"];
    EXPECT_EQ(improving["convocado"], 3);
    const Json improved = post("mejorar_jugador", "op=termina&jugador=1002")["usuario"]["plantilla"]["1002"];
    EXPECT_EQ(improved["nivel"], improving["nivel"].get<int>() + 1);
    EXPECT_EQ(improved["convocado"], 0);
    EXPECT_GE(improved["nuevo_rango"].get<int>(), 1);
}

TEST_F(LocalPlayerTest, ASavedLineUpStaysAndSetsTheTeamStrength)
{
    const std::string lineUp = R"(["1001","1003","1004","1005","1006","1009","1010","1011","1012","1015","1018"])";
    EXPECT_EQ(post("alineacion", "op=guarda_alineacion&alineacion=" + lineUp)["status"], 0);
    const Json record = user();
    EXPECT_EQ(record["plantilla"]["1018"]["convocado"], 1);
    EXPECT_EQ(record["plantilla"]["1018"]["id_pos_campo"], 11);
    EXPECT_EQ(record["plantilla"]["1016"]["convocado"], 0);
    long long attack = 0;
    for (const auto& [id, member] : record["plantilla"].items())
        if (member["convocado"] == 1)
            attack += member["ataque"].get<long long>();
    EXPECT_EQ(record["ataque"], attack);

    const char* invalid[] = {R"(["1001"])", R"(["1001","1002","1004","1005","1006","1009","1010","1011","1012","1015","1018"])",
                             R"(["1001","1003","1004","1005","1006","1009","1010","1011","1013","1015","1018"])"};
    for (const char* refused : invalid) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(post("alineacion", std::string("op=guarda_alineacion&alineacion=") + refused)["status"], 1);
        EXPECT_EQ(footballer("1018")["convocado"], 1);
    }
}

TEST_F(LocalPlayerTest, AFormationChangeFieldsItsShape)
{
    const Json players = post("alineacion", "op=cambia_tactica&tactica=433")["datos"]["jugadores"];
    int counts[5] = {0, 0, 0, 0, 0};
    for (const auto& [id, member] : players.items())
        if (member["convocado"] == 1)
            ++counts[member["posicion"].get<int>()];
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 3);
    EXPECT_EQ(counts[4], 3);
}

TEST_F(LocalPlayerTest, BalancesFollowWhatThePlayerSpendsAndWins)
{
    // Shields for the bid's fee and the shop's items both.
    ASSERT_TRUE(server().setFixtureVariant("rich"));
    const Json start = user();
    const struct {
        const char* script;
        const char* body;
        const char* balance;
        long long change;
    } cases[] = {
        {"subastas", "op=pujar&id_jugador=40&banco=0&cantidad=100000", "presupuesto", -100000},
        {"banco", "op=ingresar&cantidad=10000", "presupuesto", -10000},
        {"banco", "op=retirar&cantidad=5000", "banco", -5000},
        {"tienda", "op=comprar&id=2&tipo=1", "escudos", -10},
        {"tienda", "op=comprar&id=101&tipo=3", "manten_ef", 10},
        {"retos", "op=lanzar_reto&rival=21&equipo_rival=2&equipo_enemigo_elegido=1", "energia", -5},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.script + std::string(" ") + step.body);
        const long long before = balance(step.balance);
        EXPECT_EQ(post(step.script, step.body)["status"], 0);
        EXPECT_EQ(balance(step.balance), before + step.change);
    }
    EXPECT_EQ(balance("banco"), start["banco"].get<long long>() + 9000 - 5000) << "a deposit pays the commission";
}

TEST_F(LocalPlayerTest, WhatThePlayerCannotPayIsRefusedWithItsStatus)
{
    const struct {
        const char* script;
        const char* body;
        int status;
    } cases[] = {
        {"subastas", "op=pujar&id_jugador=51&banco=0&cantidad=560000", 2},
        {"banco", "op=ingresar&cantidad=99000000", 2},
        {"tienda", "op=comprar&id=103&tipo=2", 2},
        {"subastas", "op=comprar&id_jugador=44", 3},
        {"liga", "op=compra_vacante&division=2&escudos=5000", 3},
    };
    const Json before = user();
    for (const auto& step : cases) {
        SCOPED_TRACE(step.script + std::string(" ") + step.body);
        EXPECT_EQ(post(step.script, step.body)["status"], step.status);
    }
    const Json after = user();
    for (const char* key : {"presupuesto", "banco", "escudos"})
        EXPECT_EQ(after[key], before[key]) << key;
}

TEST_F(LocalPlayerTest, EnergyRunsOutAndComesBack)
{
    const long long energy = balance("energia");
    for (long long spent = 5; spent <= energy; spent += 5)
        EXPECT_EQ(post("retos", "op=lanzar_reto&rival=21&equipo_rival=2")["status"], 0);
    EXPECT_EQ(post("retos", "op=lanzar_reto&rival=21&equipo_rival=2")["status"], 4);
    const Json drained = user();
    EXPECT_GT(drained["countdown"].get<int>(), 0);
    advance(drained["countdown"].get<int>());
    EXPECT_EQ(balance("energia"), drained["energia"].get<long long>() + 1);
}

TEST_F(LocalPlayerTest, AChallengePlaysTheChosenRivalAgainstTheSquad)
{
    const Json match = post("retos", "op=lanzar_reto&rival=34&equipo_rival=3")["datos"];
    EXPECT_EQ(match["visitante"]["nombre"], "Northbridge Rovers");
    EXPECT_EQ(match["local"]["nombre"], "Kolvane FC");
    EXPECT_TRUE(match["local"]["plantilla"].contains("1001"));
    EXPECT_TRUE(match["local"]["equipamientos"].is_array());
    EXPECT_TRUE(match["visitante"]["equipamientos"].is_array());
    for (const auto& goal : match["goles"]) {
        if (goal["equipo"] != "local")
            continue;
        EXPECT_TRUE(match["local"]["plantilla"].contains(std::to_string(goal["id_futbolista"].get<int>())));
    }
}

TEST_F(LocalPlayerTest, ACompleteMissionPaysOnce)
{
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 1) << "not complete yet";
    const Json trained = post("entrenar", "op=entrena&jugador=1007")["usuario"]["misiones"]["504"];
    EXPECT_EQ(trained["estado"], 3) << "putting a footballer into training completes it";
    const long long shields = balance("escudos");
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10);
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 1);
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=4")["status"], 1) << "still running";
    EXPECT_EQ(balance("escudos"), shields + 10);
}

TEST_F(LocalPlayerTest, PlayingAMissionsActionAdvancesIt)
{
    post("retos", "op=lanzar_reto&rival=21&equipo_rival=2");
    EXPECT_EQ(user()["misiones"]["501"]["progreso"], 2);
}

TEST_F(LocalPlayerTest, TheAccountScriptsAnswerAndErasureStartsAFreshPlayer)
{
    post("tienda", "op=comprar&id=2&tipo=1");
    const long long spent = balance("escudos");
    for (const char* script : {"session_check", "usuario_logout"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(post(script)["status"], 0);
    }
    EXPECT_FALSE(post("usuario_logout").contains("usuario")) << "the session ends without a record";
    EXPECT_EQ(balance("escudos"), spent) << "a logout keeps the player";
    EXPECT_EQ(post("usuario_baja")["status"], 0);
    EXPECT_EQ(balance("escudos"), spent + 10) << "an erased account starts again from the fixtures";
}

TEST_F(LocalPlayerTest, MessagesAndPartnersFollowTheActions)
{
    EXPECT_EQ(post("escritorio")["datos"]["num_mensajes_no_leidos"], 2);
    post("mensajes", "op=lee_mensaje&id_mensaje=1");
    EXPECT_EQ(post("escritorio")["datos"]["num_mensajes_no_leidos"], 1);
    const Json left = post("mensajes", "op=eliminar_mensaje&id_mensaje=2")["datos"]["mensajes"];
    for (const auto& message : left)
        EXPECT_NE(message["id"], 2);

    const long long partners = balance("socios");
    const Json lists = post("socios", "op=aceptar_invitacion&id_usuario=41230")["datos"];
    EXPECT_EQ(lists["recibidas"].size(), 1u);
    EXPECT_EQ(balance("socios"), partners + 1);
    const long long shields = balance("escudos");
    EXPECT_EQ(post("socios", "op=recoger_premio&id_premio=p2")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10);
}

TEST_F(LocalPlayerTest, APackOpensAtThePageAsked)
{
    EXPECT_EQ(post("torneos", "op=dame_datos&id_pack=101&ultimo_torneo=2")["datos"]["ultimo_torneo"], 2);
    EXPECT_EQ(post("torneos", "op=dame_datos&id_pack=101&ultimo_torneo=99")["datos"]["ultimo_torneo"], 2);
}

TEST_F(LocalPlayerTest, TheHomeShowsTheFootballerBeingImprovedAndTheDaysNewsOnce)
{
    const Json home = post("escritorio")["datos"];
    EXPECT_EQ(home["jugador_mejorando"]["id"], "1017");
    EXPECT_FALSE(home["noticias"].empty());
    post("mejorar_jugador", "op=termina&jugador=1017");
    const Json later = post("escritorio")["datos"];
    EXPECT_FALSE(later.contains("jugador_mejorando"));
    EXPECT_FALSE(later.contains("noticias"));
}

TEST_F(LocalPlayerTest, ALinkedAccountStaysLinkedInEveryRecordAndPaysOnce)
{
    const long long shields = balance("escudos");
    const std::string profile = R"({"id_fb":"100000000000777","name":"Local Manager"})";
    EXPECT_EQ(post("mi_cuenta", "op=conectar&tipo=2&datos=" + profile)["status"], 0);
    EXPECT_EQ(post("mi_cuenta", "op=conectar&tipo=2&datos=" + profile)["status"], 0);
    const Json home = post("escritorio")["usuario"];
    EXPECT_EQ(home["connect"]["2"]["id_fb"], "100000000000777");
    EXPECT_EQ(home["escudos"], shields + 10);
}

TEST_F(LocalPlayerTest, TheMissionCompleteVariantsPlayerHasAMissionToCollect)
{
    ASSERT_TRUE(server().setFixtureVariant("mission-complete"));
    const long long shields = balance("escudos");
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10);
}

TEST_F(LocalPlayerTest, AClubChosenInTheMultiClubEditionEndsTheCreation)
{
    ASSERT_TRUE(server().setFixtureVariant("multi-club-new"));
    EXPECT_TRUE(post("escritorio")["datos"].contains("equipos_iniciales"));
    const Json chosen = post("usuario_select_team", "id_franquicia=3");
    EXPECT_EQ(chosen["status"], 0);
    EXPECT_EQ(chosen["usuario"]["id_equipo"], 3);
    EXPECT_EQ(chosen["usuario"]["id_franquicia"], 3);
    EXPECT_FALSE(chosen["datos"].contains("equipos_iniciales")) << "the home, without the creation";
    EXPECT_FALSE(chosen["datos"]["plantilla"].empty()) << "the new club's squad, for the welcome animation";
    EXPECT_EQ(chosen["datos"]["plantilla"], chosen["usuario"]["plantilla"]);
    EXPECT_FALSE(post("escritorio")["datos"].contains("equipos_iniciales"));
}

TEST_F(LocalPlayerTest, HiringTheEmployeeOnOfferChargesItAndKeepsHimHired)
{
    ASSERT_TRUE(server().setFixtureVariant("rich"));
    const long long shields = balance("escudos");
    const Json offered = post("empleados", "op=dame_datos&tipo=1")["datos"]["empleados"];
    ASSERT_EQ(offered.size(), 2u);
    ASSERT_EQ(offered[1]["mejorable"], 0) << "the fixtures' level on offer";
    const long long price = offered[1]["coste"]["cantidad"].get<long long>();

    const Json hired = post("empleados", "op=mejora&tipo=1");
    EXPECT_EQ(hired["status"], 0);
    EXPECT_EQ(hired["usuario"]["escudos"], shields - price) << "the offer's price, not the list price";
    EXPECT_EQ(hired["empleados"]["1"]["nivel"], offered[1]["nivel"]) << "the employees the client refills";
    EXPECT_EQ(hired["empleados"]["2"]["nombre"], "Ondina Ferrer") << "the others stay";
    EXPECT_EQ(hired["datos"]["empleados"][0]["nivel"], offered[1]["nivel"]);
    EXPECT_EQ(hired["datos"]["empleados"][0]["mejorable"], 1) << "the level hired is the one held";

    EXPECT_EQ(post("empleados", "op=dame_datos&tipo=1")["datos"]["empleados"], hired["datos"]["empleados"]);
    EXPECT_EQ(post("usuario_login", "tipo_login=1")["datos"]["empleados"]["1"]["nivel"], offered[1]["nivel"])
        << "a later login brings the coach hired";
}

TEST_F(LocalPlayerTest, AnEmployeeThePlayerCannotPayOrWhoHasNoLevelsOnSaleIsNotHired)
{
    const struct {
        const char* variant;
        const char* type;
        int status;
    } cases[] = {
        {"", "1", 3},     // 40 shields for a level of 400
        {"rich", "2", 1}, // the fixtures sell no level of the financial consultant
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(std::string(step.variant) + " tipo " + step.type);
        ASSERT_TRUE(server().setFixtureVariant(step.variant));
        const Json before = user();
        EXPECT_EQ(post("empleados", std::string("op=mejora&tipo=") + step.type)["status"], step.status);
        EXPECT_EQ(user()["escudos"], before["escudos"]);
        EXPECT_EQ(post("empleados", "op=dame_datos&tipo=1")["datos"]["empleados"][1]["mejorable"], 0)
            << "the level is still on offer";
        EXPECT_EQ(post("usuario_login", "tipo_login=1")["datos"]["empleados"]["2"]["nombre"], "Ondina Ferrer")
            << "the employees stay as they were";
    }
}

TEST_F(LocalPlayerTest, AVacancyBoughtTakesItsShieldsAndLeavesNoneOnSale)
{
    ASSERT_TRUE(server().setFixtureVariant("league-vacancies,rich"));
    const Json before = post("escritorio")["usuario"];
    ASSERT_EQ(before["ligas"]["datos"]["vacantes"].size(), 3u);
    const long long shields = before["escudos"].get<long long>();

    const struct {
        const char* body;
        int status;
    } refused[] = {
        {"op=compra_vacante&division=2&escudos=100", 1},  // not the listed price
        {"op=compra_vacante&division=5&escudos=1500", 1}, // no place in that division
    };
    for (const auto& step : refused) {
        SCOPED_TRACE(step.body);
        EXPECT_EQ(post("liga", step.body)["status"], step.status);
        EXPECT_EQ(balance("escudos"), shields);
    }

    const Json bought = post("liga", "op=compra_vacante&division=2&escudos=1500");
    EXPECT_EQ(bought["status"], 0);
    EXPECT_EQ(bought["usuario"]["escudos"], shields - 1500);
    EXPECT_EQ(bought["datos"]["estado"], 3);
    EXPECT_TRUE(bought["datos"]["vacantes"].empty());
    EXPECT_GT(bought["usuario"]["ligas_last_update"], before["ligas_last_update"]) << "the client redraws the league";
    EXPECT_EQ(bought["usuario"]["ligas"]["usuario_ligas"]["division"], 2) << "the next league is played there";

    const Json home = post("escritorio")["usuario"];
    EXPECT_TRUE(home["ligas"]["datos"]["vacantes"].empty()) << "the home's fixture no longer puts them back";
    EXPECT_EQ(home["ligas_last_update"], bought["usuario"]["ligas_last_update"]);
    EXPECT_EQ(post("liga", "op=compra_vacante&division=2&escudos=1500")["status"], 1);
}

TEST_F(LocalPlayerTest, EveryBidCostsItsFeeInShields)
{
    const Json before = user();
    const Json bid = post("subastas", "op=pujar&id_jugador=40&banco=0&cantidad=100000");
    EXPECT_EQ(bid["status"], 0);
    EXPECT_EQ(bid["usuario"]["escudos"], before["escudos"].get<long long>() - 1);
    EXPECT_EQ(bid["usuario"]["presupuesto"], before["presupuesto"].get<long long>() - 100000);

    const Json refused = post("subastas", "op=pujar&id_jugador=51&banco=0&cantidad=560000");
    EXPECT_EQ(refused["status"], 2);
    EXPECT_EQ(balance("escudos"), before["escudos"].get<long long>() - 1) << "a refused bid costs no fee";
}

TEST_F(LocalPlayerTest, ALicencePaidForStaysBoughtAndEquipsTheClub)
{
    auto stateOf = [](const Json& answer, int club) {
        for (const auto& licence : answer["datos"]["franquicias"])
            if (licence["id_franquicia"] == club)
                return licence["estado"].get<int>();
        return -1;
    };
    EXPECT_EQ(stateOf(post("licencias", "op=dame_datos"), 2), 0);
    EXPECT_EQ(post("licencias", "op=equipar&id_franquicia=2")["status"], 1) << "not bought yet";

    EXPECT_EQ(payFor("com.kolvane.local.licencia2")["status"], 0);
    EXPECT_EQ(stateOf(post("licencias", "op=dame_datos"), 2), 2) << "bought, not worn yet";
    const Json worn = post("licencias", "op=equipar&id_franquicia=2");
    EXPECT_EQ(worn["status"], 0);
    EXPECT_EQ(stateOf(worn, 2), 1);
    EXPECT_EQ(stateOf(worn, 1), 2) << "the licence worn before stays owned";
    EXPECT_EQ(worn["usuario"]["id_equipo"], 2);

    const Json again = post("licencias", "op=dame_datos");
    EXPECT_EQ(stateOf(again, 2), 1) << "a second look shows it bought";
    EXPECT_EQ(stateOf(again, 4), 0);
    EXPECT_EQ(user()["id_equipo"], 2);
}

TEST_F(LocalPlayerTest, EnrollingInASprintChargesItsCostAndLeavesEnoughToPlayItsMatch)
{
    const long long energy = balance("energia");
    const Json open = sprintRound(45);
    ASSERT_EQ(open["status"], 2) << "running, the player not enrolled";
    const long long cost = open["coste_energia"].get<long long>();

    const Json enrolled = post("sprints", "op=inscribir&id_sprint=45");
    EXPECT_EQ(enrolled["status"], 0);
    EXPECT_EQ(enrolled["usuario"]["energia"], energy - cost);
    bool shown = false;
    for (const auto& round : enrolled["datos"]["rondas"])
        if (round["id"] == 45)
            shown = round["status"] == 3;
    EXPECT_TRUE(shown) << "the answer lists the round entered";
    EXPECT_EQ(post("sprints", "op=inscribir&id_sprint=45")["status"], 1) << "entered once";

    const Json played = post("sprints", "op=jugar_partido&id_rival=701&id_sprint=45");
    EXPECT_EQ(played["status"], 0);
    EXPECT_EQ(played["usuario"]["energia"], energy - cost - 5) << "the match charges a challenge's energy";
    EXPECT_EQ(post("sprints", "op=jugar_partido&id_rival=702&id_sprint=46")["status"], 1) << "a round not entered";
}

TEST_F(LocalPlayerTest, ASprintMatchMovesTheRoundsPointsAndPosition)
{
    const Json before = sprintRound(44);
    const Json first = post("sprints", "op=jugar_partido&id_rival=702&id_sprint=44")["datos"]["sprint"];
    const Json& summary = first["resumen_sprint"];
    EXPECT_EQ(summary["ptos_anterior"], before["puntos"]);
    EXPECT_EQ(summary["posicion_anterior_ranking"], before["posicion_ranking"]);

    const Json after = sprintRound(44);
    EXPECT_EQ(after["puntos"], summary["ptos_actual"]);
    EXPECT_EQ(after["posicion_ranking"], summary["posicion_ranking"]);
    EXPECT_EQ(after["categoria"], summary["categoria_ranking"]);
    for (const auto& rival : after["rivales"]) {
        if (rival["id"] == 702) {
            EXPECT_EQ(rival["estado"], first["resultado_status"]) << "the opponent carries the result";
        }
    }

    advance(3600); // the energy for another match comes back
    const Json second = post("sprints", "op=jugar_partido&id_rival=701&id_sprint=44")["datos"]["sprint"];
    EXPECT_EQ(second["resumen_sprint"]["ptos_anterior"], after["puntos"])
        << "the next match starts where this one left";
    EXPECT_EQ(sprintRound(44)["puntos"], second["resumen_sprint"]["ptos_actual"]);
}

TEST_F(LocalPlayerTest, APrizeCollectedReachesTheBalancesOnceAndIsNoLongerOffered)
{
    const struct {
        const char* script;
        const char* body;
        long long cash;
        long long shields;
    } prizes[] = {
        {"sprints", "op=recoger_premio&id_sprint=42", 20000, 40},    // the sprint round's category B+
        {"torneos", "op=terminar_torneo&id_torneo=1041", 10000, 10}, // the league's second place
    };
    for (const auto& prize : prizes) {
        const std::string script = prize.script;
        SCOPED_TRACE(prize.body);
        const Json before = user();
        const Json collected = post(script, prize.body);
        EXPECT_EQ(collected["status"], 0);
        EXPECT_EQ(collected["usuario"]["presupuesto"], before["presupuesto"].get<long long>() + prize.cash)
            << "the answer itself carries the new budget";
        EXPECT_EQ(collected["usuario"]["escudos"], before["escudos"].get<long long>() + prize.shields);
        EXPECT_EQ(post(script, prize.body)["status"], 1) << "collected once";
        EXPECT_EQ(balance("presupuesto"), before["presupuesto"].get<long long>() + prize.cash);
    }

    EXPECT_EQ(sprintRound(42)["status"], 5) << "the round's prize shows collected";
    EXPECT_EQ(user()["plantilla"].size(), 19u) << "the category's footballer joined the squad";
    Json finished;
    const Json pack = post("torneos", "op=dame_datos&id_pack=104");
    for (const auto& tournament : pack["datos"]["torneos"])
        if (tournament["id"] == 1041)
            finished = tournament;
    EXPECT_EQ(finished["estado"], 2) << "open to enter again";
    EXPECT_LE(finished["jornada_actual"], finished["total_jornadas"]) << "no award waits any more";
    EXPECT_EQ(finished["trofeo"], 2) << "the silver cup won";
}

} // namespace

TEST_F(LocalPlayerTest, TheDailyGiftIsCollectedOnceAndTheHomeThenShowsItReceived)
{
    ASSERT_TRUE(server().setFixtureVariant("daily-gift"));
    const Json offered = post("escritorio")["datos"]["daily"];
    ASSERT_EQ(offered["hasRecibidoHoy"], "0");
    ASSERT_EQ(offered["bonus"][2]["recogido"], 0) << "the third day waits to be collected";
    const long long shields = balance("escudos");

    const Json collected = post("daily_bonus", "op=recoger");
    EXPECT_EQ(collected["status"], 0);
    EXPECT_EQ(collected["usuario"]["escudos"], shields + 20) << "the third day's 20 shields";

    const Json after = post("escritorio")["datos"]["daily"];
    EXPECT_EQ(after["hasRecibidoHoy"], "1") << "the home no longer offers the gift";
    EXPECT_EQ(after["bonus"][2]["recogido"], 1) << "the row as the collection left it";
    EXPECT_EQ(post("daily_bonus", "op=recoger")["status"], 1) << "collected once";
    EXPECT_EQ(balance("escudos"), shields + 20);
}

namespace {

class LocalTournamentTest : public LocalPlayerTest {
protected:
    Json packOf(const std::string& packId)
    {
        const Json worlds = post("torneos", "op=dame_datos")["datos"]["mundos"];
        for (const auto& world : worlds)
            for (const auto& pack : world["packs"])
                if (pack["id"] == packId)
                    return pack;
        return Json();
    }
    Json listed(const std::string& packId, int tournamentId)
    {
        const Json list = post("torneos", "op=dame_datos&ultimo_torneo=0&id_pack=" + packId)["datos"]["torneos"];
        for (const auto& tournament : list)
            if (tournament["id"] == tournamentId)
                return tournament;
        return Json();
    }
};

// Every fixture of a round ("p1", "p2"...) with its two sides, wherever the
// rounds nest them (by group for a group stage).
void eachMatch(const Json& rounds, const std::function<void(const Json&)>& visit)
{
    for (const auto& [key, value] : rounds.items()) {
        if (!value.is_object())
            continue;
        if (value.contains("local") && value.contains("visitante"))
            visit(value);
        else
            eachMatch(value, visit);
    }
}

TEST_F(LocalTournamentTest, AnAwardCollectedCountsItsCupAndTheTournamentIsEnteredAfresh)
{
    const struct {
        const char* pack;
        int tournament;
        const char* cupsBefore;
        const char* cupsAfter;
        int cup;
        std::size_t groups; // 0 for a league
    } cases[] = {
        {"104", 1041, "0,0,0", "2,0,0", 2, 0}, // the amateurs' league, second place
        {"103", 1032, "1,0", "1,1", 1, 4},     // the legends' knockout, won
    };
    for (const auto& tournament : cases) {
        SCOPED_TRACE(tournament.tournament);
        const std::string id = std::to_string(tournament.tournament);
        EXPECT_EQ(packOf(tournament.pack)["trofeos"], tournament.cupsBefore);
        ASSERT_EQ(post("torneos", "op=terminar_torneo&id_torneo=" + id)["status"], 0);
        EXPECT_EQ(packOf(tournament.pack)["trofeos"], tournament.cupsAfter) << "the pack counts the cup won";
        EXPECT_EQ(listed(tournament.pack, tournament.tournament)["estado"], 2) << "open to enter";

        const Json entered = post("torneos", "op=dame_datos&id_torneo=" + id);
        ASSERT_EQ(entered["status"], 0);
        const Json& fresh = entered["datos"]["torneo"];
        EXPECT_EQ(fresh["id"], tournament.tournament);
        EXPECT_EQ(fresh["estado"], 0) << "under way";
        EXPECT_EQ(fresh["jornada_actual"], 1) << "its first round to play";
        EXPECT_EQ(fresh["trofeo"], tournament.cup) << "the cup won stays shown";
        int matches = 0;
        eachMatch(fresh["jornadas"], [&matches](const Json& match) {
            ++matches;
            EXPECT_EQ(match["local"]["goles"], 0);
            EXPECT_EQ(match["visitante"]["goles"], 0);
        });
        EXPECT_GT(matches, 0) << "the rounds to play are drawn";
        const Json& standings = fresh["clasificacion"];
        const Json rows = standings.is_array() ? standings : standings.begin().value();
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows)
            EXPECT_EQ(row["ptos"], 0) << row["nombre"];
        if (tournament.groups > 0) {
            EXPECT_EQ(fresh["jornadas"].size(), tournament.groups) << "it starts over in its groups";
            for (const auto& [group, rounds] : fresh["jornadas"].items())
                EXPECT_EQ(rounds.size(), standings[group].size() - 1) << "every side meets every other once";
        }

        const Json page = listed(tournament.pack, tournament.tournament);
        EXPECT_EQ(page["estado"], 0) << "the list shows it under way";
        EXPECT_EQ(page["jornada_actual"], 1);
        EXPECT_EQ(packOf(tournament.pack)["trofeos"], tournament.cupsAfter) << "entering again keeps the cup";
        EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=" + id)["status"], 1) << "no second award";

        EXPECT_EQ(post("torneos", "op=abandonar_torneo&id_torneo=" + id)["status"], 0);
        EXPECT_EQ(listed(tournament.pack, tournament.tournament)["estado"], 2) << "left: open to enter again";
    }
}

TEST_F(LocalTournamentTest, ALeagueEnteredAgainPlaysItsRoundsAsTheyEndedAndPaysItsAwardAgain)
{
    const Json ended = post("torneos", "op=terminar_torneo&id_torneo=1041")["datos"]["torneo"];
    ASSERT_EQ(post("torneos", "op=dame_datos&id_torneo=1041")["status"], 0);
    const long long budget = balance("presupuesto");

    const Json first = post("torneos", "op=disputar_jornada&id_torneo=1041");
    ASSERT_EQ(first["status"], 0);
    const Json& round1 = first["datos"]["torneo"];
    EXPECT_EQ(round1["jornada_actual"], 2);
    EXPECT_EQ(round1["jornadas"]["1"], ended["jornadas"]["1"]) << "the round ends as it did";
    Json own;
    for (const auto& row : round1["clasificacion"])
        if (row["nombre"] == "Kolvane FC")
            own = row;
    EXPECT_EQ(own["pj"], 1);
    EXPECT_EQ(own["ptos"], 3) << "3-2 at home";
    EXPECT_EQ(round1["clasificacion"][0]["nombre"], "Atlético Ribera") << "2-0: ahead on goal difference";
    const Json& match = first["datos"]["mi_partido"];
    EXPECT_EQ(match["visitante"]["nombre"], "CF Puerto");
    EXPECT_EQ(match["local"]["goles"], 3);
    EXPECT_EQ(match["goles"].size(), 5u) << "one event per goal";
    EXPECT_EQ(first["usuario"]["presupuesto"], budget + match["recompensa"]["presupuesto"].get<long long>());
    EXPECT_EQ(listed("104", 1041)["jornada_actual"], 2) << "the list follows the entry";
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1041")["status"], 1) << "no award before the end";

    Json last = first;
    for (int round = 2; round <= 10; ++round) {
        advance(3600); // the energy for the next match comes back
        last = post("torneos", "op=disputar_jornada&id_torneo=1041");
        ASSERT_EQ(last["status"], 0) << "round " << round;
    }
    EXPECT_EQ(last["datos"]["torneo"]["jornada_actual"], 11) << "the award is ready";
    EXPECT_EQ(last["datos"]["torneo"]["clasificacion"], ended["clasificacion"]) << "the standings its award was given for";
    EXPECT_EQ(post("torneos", "op=disputar_jornada&id_torneo=1041")["status"], 1) << "no round left";

    const long long shields = balance("escudos");
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1041")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10) << "the second place's award, paid again";
    EXPECT_EQ(listed("104", 1041)["estado"], 2) << "open to enter once more";
}

TEST_F(LocalPlayerTest, EquipmentWonOrBoughtJoinsTheOwnTeamSheet)
{
    auto sheetItems = [this](const std::string& body) {
        std::set<long long> ids;
        const Json items = post("ficha_equipo", body)["datos"]["usuario"]["equipamientos"];
        for (const auto& item : items)
            ids.insert(item["id"].get<long long>());
        return ids;
    };
    const std::set<long long> before = sheetItems("op=dame_datos");
    ASSERT_FALSE(before.empty()) << "the sheet's own equipment";

    EXPECT_EQ(post("sprints", "op=recoger_premio&id_sprint=41")["status"], 0);        // category A: boots
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1032")["status"], 0);     // gold: boots
    EXPECT_EQ(post("tienda", "op=comprar&id=203")["status"], 0);                      // the shop's shin guards
    EXPECT_EQ(post("tienda", "op=comprar&id=203")["status"], 0);                      // twice
    std::set<long long> expected = before;
    expected.insert({401, 501, 203});
    const Json sheet = post("ficha_equipo", "op=dame_datos")["datos"]["usuario"];
    std::set<long long> listed;
    for (const auto& item : sheet["equipamientos"])
        listed.insert(item["id"].get<long long>());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(sheet["equipamientos"].size(), expected.size()) << "an item bought twice is listed once";
    EXPECT_EQ(sheet["presupuesto"], balance("presupuesto")) << "the sheet's budget is the record's";
    EXPECT_EQ(sheetItems("op=dame_datos&id_usuario=200&id_juego=10"), before) << "another manager's sheet is his own";
}

TEST_F(LocalPlayerTest, AMatchDaysPointsComeWithOneHomeAnswer)
{
    ASSERT_TRUE(server().setFixtureVariant("match-day-points"));
    EXPECT_TRUE(post("escritorio")["datos"].contains("ptos"));
    EXPECT_FALSE(post("escritorio")["datos"].contains("ptos")) << "the summary is not sent again";
    EXPECT_TRUE(post("escritorio")["datos"].contains("num_mensajes_no_leidos")) << "the rest of the home still comes";
}

} // namespace
