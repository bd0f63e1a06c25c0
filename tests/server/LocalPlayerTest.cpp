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
        // The lambda holds its own copy of the shared pointer, so the clock lives as long as the
        // server keeps the function. The value is atomic because a request may be served on
        // another thread than the one that advances it.
        server().setPlayerClock([now = now_] { return now->load(); });
    }

    // Sends one form body and returns the parsed answer. Two statuses are in play: the HTTP one,
    // which has to be 200 even when the game refuses the action, and the answer's own "status",
    // which the tests compare. The check is an EXPECT because gtest's ASSERT macros need a
    // function returning void.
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
        // Base64 uses '+', '/' and '=', which have a meaning of their own in a form body. An
        // unescaped '+' would be decoded as a space and the signed receipt would arrive altered,
        // so the three are written as %2B, %2F and %3D.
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
        // The answer gets a name before the loop: before C++23, iterating over
        // post(...)["datos"]["rondas"] directly would walk into a temporary already destroyed. A
        // round that isn't listed comes back as a null Json.
        const Json answer = post("sprints", "op=dame_datos");
        for (const auto& round : answer["datos"]["rondas"])
            if (round["id"] == roundId)
                return round;
        return Json();
    }
    Json footballer(const std::string& id) { return user()["plantilla"][id]; }
    // Reads any count of the record, not just money: energia, socios and manten_ef go through it
    // too. A missing key gives null, whose get<long long>() throws, so a misspelt key fails the
    // test instead of reading as 0.
    long long balance(const char* key) { return user()[key].get<long long>(); }
    // Only the clock moves; nothing is sent. Finished trainings, refilled energy and expired
    // offers show up in the next answer, which the server works out from the new time.
    void advance(long long seconds) { *now_ += seconds; }

private:
    // Each test gets its own fixture object, hence a fresh clock starting at the same second. Time
    // stands still between posts unless a test advances it.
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
        // A key the record lacks reads as 0 and fails just as a real zero does. The eight requests
        // share one player, so no balance may run down to zero along the way either.
        for (const char* key : {"id", "nivel", "presupuesto", "escudos", "energia", "energia_maxima", "id_equipo",
                                "max_nivel", "ataque", "defensa"})
            EXPECT_GT(record.value(key, Json(0)).get<long long>(), 0) << key;
        // The plain fixtures give the player 18 footballers. Training one changes his state but
        // leaves him in the squad; a footballer won makes it 19, as the test of the collected
        // prizes shows.
        EXPECT_EQ(record["plantilla"].size(), 18u);
        EXPECT_TRUE(record["misiones"].is_object());
    }
}

TEST_F(LocalPlayerTest, TheDynamicMissionJoinsTheRunningOnes)
{
    post("entrenar", "op=entrena&jugador=1007"); // completes the training mission
    // The reward is asked for by id_mision 2, while the record files the same mission under the
    // key 504, so the two numbers must not be mixed up. Once paid, 504 is gone from the next
    // assignment.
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
    // convocado tells what a footballer is doing: 0 nothing, 1 playing in the starting eleven, 3
    // being improved, 4 training. The tests below read these states throughout.
    EXPECT_EQ(answer["usuario"]["plantilla"]["1007"]["convocado"], 4);
    const long long left = answer["usuario"]["plantilla"]["1007"]["countdown_entrenamiento"].get<long long>();
    EXPECT_GT(left, 0);

    advance(left / 2);
    // Written as left - left / 2 because the division rounds down. With 7201 seconds left the
    // clock moves 3600 and 3601 remain, where left / 2 would expect one second too few.
    EXPECT_EQ(footballer("1007")["countdown_entrenamiento"], left - left / 2);
    // Taken out halfway, he keeps a share of the fitness: it has to lie from 70 to 99, short of
    // the 100 a completed training gives.
    post("entrenar", "op=quita&jugador=1007");
    Json out = footballer("1007");
    EXPECT_EQ(out["convocado"], 0);
    EXPECT_GT(out["ef"].get<int>(), 69) << "the fitness gained so far stays";
    EXPECT_LT(out["ef"].get<int>(), 100);

    post("entrenar", "op=entrena&jugador=1014");
    // No request ends this training. A day is longer than it lasts, and the next record read
    // already shows him free and fully fit, so finished trainings are settled by the clock alone.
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
    // One shield for each half hour begun, rounded up by adding 1799 before dividing: 1800 seconds
    // cost (1800 + 1799) / 1800 = 1 shield, 1801 seconds cost 2. The clock stands still between
    // the two posts, so the countdown read above is the one charged.
    EXPECT_EQ(answer["usuario"]["escudos"], shields - (left + 1799) / 1800);

    const Json improving = post("mejorar_jugador", "op=mejora&jugador=1002")["usuario"]["plantilla"]["1002"];
    EXPECT_EQ(improving["convocado"], 3);
    const Json improved = post("mejorar_jugador", "op=termina&jugador=1002")["usuario"]["plantilla"]["1002"];
    EXPECT_EQ(improved["nivel"], improving["nivel"].get<int>() + 1);
    EXPECT_EQ(improved["convocado"], 0);
    EXPECT_GE(improved["nuevo_rango"].get<int>(), 1);
}

// The improvement's preview promises the attack and defence the footballer
// has once it ends, and so does the promise of his next improvement and
// that of a footballer the fixtures have improving already.
TEST_F(LocalPlayerTest, AnImprovementEndsWithTheStrengthItsPreviewPromised)
{
    // Footballer 1017 is being improved in the fixtures from the start, so no post begins it here.
    // His promised values have to be read before the clock moves, as the later record is compared
    // with them.
    const Json improving = footballer("1017");
    ASSERT_EQ(improving["convocado"], 3);
    advance(24 * 3600);
    EXPECT_EQ(footballer("1017")["ataque"], improving["nuevo_ataque"]);
    EXPECT_EQ(footballer("1017")["defensa"], improving["nueva_defensa"]);

    for (const std::string id : {"1002", "1016"}) {
        // The second round starts from the strength the first one left, so its preview has to be
        // worked out from the improved values. One round alone wouldn't show a preview that stands
        // still.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(id + " round " + std::to_string(round));
            const Json promised = post("mejorar_jugador", "op=simula_mejora&jugador=" + id)["datos"]["jugador"];
            ASSERT_TRUE(promised.contains("nuevo_ataque"));
            EXPECT_EQ(post("mejorar_jugador", "op=mejora&jugador=" + id)["status"], 0);
            EXPECT_EQ(footballer(id)["convocado"], 3);
            advance(24 * 3600);
            const Json improved = footballer(id);
            EXPECT_EQ(improved["convocado"], 0);
            EXPECT_EQ(improved["ataque"], promised["nuevo_ataque"]);
            EXPECT_EQ(improved["defensa"], promised["nueva_defensa"]);
        }
    }
}

TEST_F(LocalPlayerTest, ASavedLineUpStaysAndSetsTheTeamStrength)
{
    // Order matters: a footballer's place in this list, counted from 1, becomes his id_pos_campo.
    // 1018 stands eleventh and gets 11; 1016 isn't named and ends with convocado 0.
    const std::string lineUp = R"(["1001","1003","1004","1005","1006","1009","1010","1011","1012","1015","1018"])";
    EXPECT_EQ(post("alineacion", "op=guarda_alineacion&alineacion=" + lineUp)["status"], 0);
    const Json record = user();
    EXPECT_EQ(record["plantilla"]["1018"]["convocado"], 1);
    EXPECT_EQ(record["plantilla"]["1018"]["id_pos_campo"], 11);
    EXPECT_EQ(record["plantilla"]["1016"]["convocado"], 0);
    // The team's attack has to be the sum over the footballers with convocado 1. It is added up
    // from the same record, so the check holds whatever strengths the fixtures give the eleven.
    long long attack = 0;
    for (const auto& [id, member] : record["plantilla"].items())
        if (member["convocado"] == 1)
            attack += member["ataque"].get<long long>();
    EXPECT_EQ(record["ataque"], attack);

    // The first list names a single footballer. The other two name eleven, each with one id
    // changed from the valid list (1002 for 1003, 1013 for 1012), so the number of names isn't the
    // only rule a line-up must keep.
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
    // Indexed by posicion, which the checks read from 1 to 4, so slot 0 isn't used. The digits of
    // "433" are the counts for positions 2, 3 and 4; position 1 has one footballer besides, which
    // makes 1 + 4 + 3 + 3 = 11.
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
        // Read anew for each step because the steps share one player: the bid also takes a shield
        // as its fee, which would spoil the shop's -10 if both were measured from the start.
        const long long before = balance(step.balance);
        EXPECT_EQ(post(step.script, step.body)["status"], 0);
        EXPECT_EQ(balance(step.balance), before + step.change);
    }
    // The two bank steps add up: 10000 leave the budget but only 9000 reach the bank, a commission
    // of a tenth, and the withdrawal takes 5000. The bank ends 4000 above its start.
    EXPECT_EQ(balance("banco"), start["banco"].get<long long>() + 9000 - 5000) << "a deposit pays the commission";
}

// The status says what ran short: 2 for money, 3 for shields, and 4 for energy in a test further
// down. Footballer 44 shows the difference, refused with 3 when bought for shields and with 2 when
// cash=1 asks for the money price.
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
        {"subastas", "op=comprar&id_jugador=44&cash=1", 2}, // 475000 dinero, more than the budget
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

TEST_F(LocalPlayerTest, AFeaturedFootballerBoughtForCashIsPaidFromTheBudgetByHisCashPrice)
{
    // Footballer 44 costs 475000, more than the plain fixtures' budget: there the same purchase
    // ends with status 2. This variant is what lets it go through.
    ASSERT_TRUE(server().setFixtureVariant("rich"));
    const Json before = user();
    const Json bought = post("subastas", "op=comprar&id_jugador=44&cash=1");
    ASSERT_EQ(bought["status"], 0) << bought.dump();
    EXPECT_EQ(bought["usuario"]["presupuesto"], before["presupuesto"].get<long long>() - 475000);
    EXPECT_EQ(bought["usuario"]["escudos"], before["escudos"]) << "the shields price is not taken as well";
    EXPECT_EQ(bought["usuario"]["plantilla"].size(), before["plantilla"].size() + 1);
    for (const auto& offer : bought["datos"]["subastas_actuales"])
        EXPECT_NE(offer["id_jugador"], 44) << "signed, he is on sale no more";

    // A footballer of a plain auction has no cash price to buy him by.
    EXPECT_EQ(post("subastas", "op=comprar&id_jugador=40&cash=1")["status"], 1);
    EXPECT_EQ(user()["presupuesto"], bought["usuario"]["presupuesto"]);
}

TEST_F(LocalPlayerTest, EnergyRunsOutAndComesBack)
{
    const long long energy = balance("energia");
    // Each challenge takes 5 energy and the clock stands still, so the loop plays as many as the
    // energy pays for. With 23 it would run at 5, 10, 15 and 20, leave 3, and the next challenge
    // would be refused with 4.
    for (long long spent = 5; spent <= energy; spent += 5)
        EXPECT_EQ(post("retos", "op=lanzar_reto&rival=21&equipo_rival=2")["status"], 0);
    EXPECT_EQ(post("retos", "op=lanzar_reto&rival=21&equipo_rival=2")["status"], 4);
    const Json drained = user();
    EXPECT_GT(drained["countdown"].get<int>(), 0);
    // countdown holds the seconds until the next point of energy. Advancing by exactly that many
    // has to bring back one point, neither none nor two.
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
        // Goal events name the scorer by number while the squad is keyed by text, hence the
        // conversion. The player's side is "local" and the rival he chose "visitante", so only his
        // own goals are looked up here.
        EXPECT_TRUE(match["local"]["plantilla"].contains(std::to_string(goal["id_futbolista"].get<int>())));
    }
}

TEST_F(LocalPlayerTest, ACompleteMissionPaysOnce)
{
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 1) << "not complete yet";
    // Mission 2 of the reward requests is the one kept under 504. Its estado becomes 3 as soon as
    // the footballer is put into training; the training needn't end.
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
    // This purchase costs 10 shields. Without it the kept player and the erased one would have the
    // same balance, and a logout couldn't be told from an erasure.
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
    // An invitation is named as the client sends it: the manager's server and user id.
    for (const char* stranger : {"41230", "5:41230", "41230:3"}) {
        SCOPED_TRACE(stranger);
        EXPECT_EQ(post("socios", std::string("op=aceptar_invitacion&id_usuario=") + stranger)["status"], 1);
    }
    // %3A is an escaped colon, so the id sent is "3:41230". The three refused before it lack the
    // server, name another one, or turn the order round.
    const Json accepted = post("socios", "op=aceptar_invitacion&id_usuario=3%3A41230");
    ASSERT_EQ(accepted["status"], 0);
    EXPECT_EQ(accepted["datos"]["recibidas"].size(), 1u);
    // Three places have to agree on the new partner: the list, where he is added at the end, the
    // record's count, and the invitations still waiting, now down to one. The rejection below
    // empties those.
    EXPECT_EQ(accepted["datos"]["socios"].size(), static_cast<std::size_t>(partners + 1));
    EXPECT_EQ(accepted["datos"]["socios"].back()["nombre"], "Paolo Greco");
    EXPECT_EQ(accepted["usuario"]["socios"], partners + 1) << "the record counts the new partner";
    const Json rejected = post("socios", "op=rechazar_invitacion&id_usuario=3%3A12345");
    ASSERT_EQ(rejected["status"], 0);
    EXPECT_TRUE(rejected["datos"]["recibidas"].empty());
    EXPECT_EQ(rejected["usuario"]["socios"], partners + 1) << "a rejection makes no partner";
    EXPECT_EQ(post("escritorio")["datos"]["num_solicitudes_socios"], 0);
    const long long shields = balance("escudos");
    EXPECT_EQ(post("socios", "op=recoger_premio&id_premio=p2")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10);
}

TEST_F(LocalPlayerTest, APackOpensAtThePageAsked)
{
    EXPECT_EQ(post("torneos", "op=dame_datos&id_pack=101&ultimo_torneo=2")["datos"]["ultimo_torneo"], 2);
    // ultimo_torneo is the index of a page, counted from 0. 99 is past the end of pack 101, so the
    // answer falls back to 2 instead of refusing or echoing 99.
    EXPECT_EQ(post("torneos", "op=dame_datos&id_pack=101&ultimo_torneo=99")["datos"]["ultimo_torneo"], 2);
}

TEST_F(LocalPlayerTest, TheHomeShowsTheFootballerBeingImprovedAndTheDaysNewsOnce)
{
    // Asking for the home uses up the day's news: this answer carries them and the next one
    // doesn't, so they have to be checked on this first one.
    const Json home = post("escritorio")["datos"];
    EXPECT_EQ(home["jugador_mejorando"]["id"], "1017");
    EXPECT_FALSE(home["noticias"].empty());
    post("mejorar_jugador", "op=termina&jugador=1017");
    const Json later = post("escritorio")["datos"];
    EXPECT_FALSE(later.contains("jugador_mejorando"));
    EXPECT_FALSE(later.contains("noticias"));
}

// What linking an account pays is what its slot offered, paid once and
// said with it; a login with that account afterwards pays and says nothing.
TEST_F(LocalPlayerTest, ALinkPaysWhatItsSlotOfferedOnceAndSaysSo)
{
    const struct {
        const char* type;
        const char* account;
        const char* idKey;
        long long offered;
    } links[] = {
        {"2", R"({"id_fb":"100000000000777","name":"Local Manager"})", "id_fb", 10},
        {"3", R"({"status":0,"id_vsm":4242,"validado":1,"nick":"Kolvane"})", "id_vsm", 50},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.type);
        ASSERT_EQ(post("usuario_baja")["status"], 0); // a fresh player, linked to nothing
        const Json before = user();
        EXPECT_EQ(before["connect"][link.type]["escudos"], link.offered) << "offered before any link";

        const Json linked = post("mi_cuenta", std::string("op=conectar&tipo=") + link.type + "&datos=" + link.account);
        // A link that pays answers with 99, not 0, and carries the message to show. The same
        // request sent again is an ordinary success: status 0, no message, no shields.
        EXPECT_EQ(linked["status"], 99);
        EXPECT_NE(linked.value("mensaje", "").find(std::to_string(link.offered) + " escudos"), std::string::npos)
            << linked.value("mensaje", "");
        EXPECT_EQ(linked["usuario"]["escudos"], before["escudos"].get<long long>() + link.offered);
        EXPECT_TRUE(linked["usuario"]["connect"][link.type].contains(link.idKey));
        EXPECT_EQ(linked["usuario"]["connect"][link.type]["escudos"], 0) << "nothing more offered once linked";

        const Json again = post("mi_cuenta", std::string("op=conectar&tipo=") + link.type + "&datos=" + link.account);
        EXPECT_EQ(again["status"], 0);
        EXPECT_FALSE(again.contains("mensaje"));
        post("usuario_logout");
        const Json back = post("usuario_login", std::string("tipo_login=") + link.type + "&datos=" + link.account);
        EXPECT_EQ(back["status"], 0);
        EXPECT_FALSE(back.contains("mensaje"));
        EXPECT_EQ(back["usuario"]["escudos"], linked["usuario"]["escudos"]) << "paid once";
        EXPECT_EQ(post("escritorio")["usuario"]["connect"], back["usuario"]["connect"]) << "linked in every record after";
    }
}

TEST_F(LocalPlayerTest, ALoginWithAnAccountLinksItInTheRecordWithoutItsShields)
{
    const struct {
        const char* body;
        const char* slot;  // "connect" slot linked; null: none
        const char* idKey; // its id, as the slot names it
        // Held as Json because the two slots store their ids as different types, text for id_fb
        // and a number for id_vsm, and a text never equals a number. The type 2 login sends its
        // value as "id"; the slot files it as "id_fb".
        Json id;
        const char* other; // the slot that still offers its link
    } logins[] = {
        {R"(tipo_login=2&datos={"id":"100000000000777","name":"Local Manager"})", "2", "id_fb", "100000000000777", "3"},
        {R"(tipo_login=3&datos={"id_vsm":4242,"nick":"Kolvane"})", "3", "id_vsm", 4242, "2"},
        {"tipo_login=1&nombre=Nuevo&pais=es", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& login : logins) {
        SCOPED_TRACE(login.body);
        ASSERT_EQ(post("usuario_baja")["status"], 0); // a fresh player, linked to nothing
        const Json before = user();
        const Json answer = post("usuario_login", login.body);
        ASSERT_EQ(answer["status"], 0);
        const Json connect = answer["usuario"]["connect"];
        EXPECT_EQ(answer["usuario"]["escudos"], before["escudos"]) << "a login earns no linking shields";
        // A null slot marks the manager made by form, type 1. He links no account, so the whole
        // connect object has to equal the fresh player's, and there is no slot for the checks
        // below.
        if (!login.slot) {
            EXPECT_EQ(connect, before["connect"]) << "linked to nothing, offered both";
            continue;
        }
        EXPECT_EQ(connect[login.slot][login.idKey], login.id);
        // Shields left in the slot would read as still offered for linking it.
        EXPECT_EQ(connect[login.slot]["escudos"], 0);
        EXPECT_EQ(connect[login.other], before["connect"][login.other]);
        EXPECT_EQ(post("escritorio")["usuario"]["connect"], connect) << "linked in every record after";
    }
    EXPECT_EQ(post("usuario_login", "tipo_login=2&datos={}")["status"], 1) << "no account to sign in with";
}

TEST_F(LocalPlayerTest, ANewManagerIsTheOneTheFormMadeInEveryRecordAfter)
{
    // The last player was linked and rich in shields; he logs out.
    post("mi_cuenta", R"(op=conectar&tipo=2&datos={"id_fb":"100000000000777","name":"Local Manager"})");
    post("tienda", "op=comprar&id=2&tipo=1");
    post("usuario_logout");
    // The name travels as escaped UTF-8: %20 is the space and %C3%AD the two bytes of "í". It has
    // to come back as the same text in each record compared below.
    const Json fresh = post("usuario_login", "tipo_login=1&nombre=Nuevo%20M%C3%ADster&pais=gb&idioma=es&optin1=0");
    ASSERT_EQ(fresh["status"], 0);
    const Json home = post("escritorio")["usuario"];
    const Json automatic = post("app_configuration")["login"]["usuario"];
    // Three sources are compared: the login's own answer, the home asked for afterwards, and the
    // automatic login the configuration brings at the next start. An id_fb of "0" stands for no
    // link.
    for (const Json& record : {fresh["usuario"], home, automatic}) {
        EXPECT_EQ(record["nombre"], "Nuevo Míster");
        EXPECT_EQ(record["pais"], "gb");
        EXPECT_EQ(record["idioma"], "es");
        EXPECT_EQ(record["escudos"], 40) << "a new player starts from the fixtures";
        EXPECT_EQ(record["connect"]["2"]["id_fb"], "0") << "the last player's link is not his";
    }
}

// Every record the stand-in builds from who the player is names the new
// manager: his own team sheet too, as it is shown and after a sale.
TEST_F(LocalPlayerTest, ANewManagersOwnTeamSheetNamesHim)
{
    post("usuario_baja");
    ASSERT_EQ(post("usuario_login", "tipo_login=1&nombre=Nuevo%20M%C3%ADster&pais=gb&idioma=es")["status"], 0);
    const Json sheet = post("ficha_equipo", "op=dame_datos");
    ASSERT_EQ(sheet["status"], 0);
    EXPECT_EQ(sheet["datos"]["usuario"]["nombre"], "Nuevo Míster");
    EXPECT_EQ(sheet["datos"]["usuario"]["id"], post("usuario_refresh")["usuario"]["id"]);
}

// A logout or an erasure leaves the device nobody's: the configuration
// answer carries no automatic login, on any later start, until the device
// logs in again by any road; then it carries that player's.
TEST_F(LocalPlayerTest, ALoggedOutOrErasedDeviceIsOfferedTheLoginChoicesUntilItLogsInAgain)
{
    // Each row pairs a way of ending the session with a way of logging in again, which covers both
    // endings and the login types 0 to 3. The rows share one server, so each starts from the login
    // the row before it left.
    const struct {
        const char* ending;
        const char* login;
    } cases[] = {
        {"usuario_logout", R"(tipo_login=2&datos={"id_fb":"100000000000777","name":"Local Manager"})"},
        {"usuario_baja", "tipo_login=1&nombre=Nuevo&pais=es"},
        {"usuario_logout", R"(tipo_login=3&datos={"id_vsm":4242,"nick":"Kolvane"})"},
        {"usuario_baja", "tipo_login=0"},
    };
    ASSERT_TRUE(post("app_configuration").contains("login")) << "a known device logs in by itself";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ending) + " then " + c.login);
        ASSERT_EQ(post(c.ending)["status"], 0);
        // Started twice because the first configuration answer must not itself bring the login
        // back: the device still belongs to nobody on the second start.
        for (int start = 0; start < 2; ++start) {
            const Json configuration = post("app_configuration");
            EXPECT_EQ(configuration["status"], 0);
            EXPECT_FALSE(configuration.contains("login"));
        }
        const Json back = post("usuario_login", c.login);
        ASSERT_EQ(back["status"], 0);
        const Json automatic = post("app_configuration")["login"]["usuario"];
        EXPECT_EQ(automatic["nombre"], back["usuario"]["nombre"]);
        EXPECT_EQ(automatic["id"], back["usuario"]["id"]);
    }
}

TEST_F(LocalPlayerTest, TheBeginnerOfferCountsDownOnTheServersClockAndIsGoneOnceBought)
{
    ASSERT_TRUE(server().setFixtureVariant("beginner-offer"));
    const auto secondsLeft = [this] {
        const Json home = post("escritorio")["datos"];
        return home.contains("promo") ? home["promo"]["time_megapremio"].get<long long>() : -1;
    };
    ASSERT_EQ(secondsLeft(), 86400);
    advance(3600);
    EXPECT_EQ(secondsLeft(), 82800) << "its countdown runs on, not afresh";

    const long long shields = balance("escudos");
    // Buying pack2 first shows that the offer is tied to its own product: the countdown must still
    // stand at 86400 - 3600 = 82800, and only pack1 takes it away.
    ASSERT_EQ(payFor("com.kolvane.pack2.escudos")["status"], 0);
    EXPECT_EQ(secondsLeft(), 82800) << "another pack bought leaves the offer";
    ASSERT_EQ(payFor("com.kolvane.pack1.escudos")["status"], 0); // the offer's 50 shields and 25 free
    // The sum covers both purchases: 150 shields from pack2, then 75 from pack1, the 50 and 25 of
    // the offer.
    EXPECT_EQ(balance("escudos"), shields + 150 + 75);
    EXPECT_EQ(secondsLeft(), -1) << "bought, the offer is gone";
    advance(3600);
    EXPECT_EQ(secondsLeft(), -1);
}

TEST_F(LocalPlayerTest, TheBeginnerOfferEndsWithItsCountdown)
{
    ASSERT_TRUE(server().setFixtureVariant("beginner-offer"));
    ASSERT_TRUE(post("escritorio")["datos"].contains("promo"));
    // The full 86400 seconds leave exactly 0, and that already counts as over: the offer has to be
    // missing, not shown with no time left.
    advance(86400);
    EXPECT_FALSE(post("escritorio")["datos"].contains("promo"));
}

TEST_F(LocalPlayerTest, TheMissionCompleteVariantsPlayerHasAMissionToCollect)
{
    ASSERT_TRUE(server().setFixtureVariant("mission-complete"));
    const long long shields = balance("escudos");
    // No training comes before this request, unlike with the plain fixtures, where mission 2 is
    // refused until a footballer has been put into training. The variant itself has to ship the
    // mission complete.
    EXPECT_EQ(post("misiones", "op=recompensa&id_mision=2")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 10);
}

TEST_F(LocalPlayerTest, AClubChosenInTheMultiClubEditionEndsTheCreation)
{
    ASSERT_TRUE(server().setFixtureVariant("multi-club-new"));
    // equipos_iniciales in the home's answer is the sign that the club is still to be chosen. It
    // has to vanish both from the answer to the choice and from the next home.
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
    // In this list mejorable is 0 for the level on offer and 1 for the level held, so entry 1 is
    // the one to hire. Its price is read beforehand, because after the hiring that level stands at
    // entry 0 as the one held.
    const long long price = offered[1]["coste"]["cantidad"].get<long long>();

    const Json hired = post("empleados", "op=mejora&tipo=1");
    EXPECT_EQ(hired["status"], 0);
    EXPECT_EQ(hired["usuario"]["escudos"], shields - price) << "the offer's price, not the list price";
    EXPECT_EQ(hired["empleados"]["1"]["nivel"], offered[1]["nivel"]) << "the employees the client refills";
    EXPECT_EQ(hired["empleados"]["2"]["nombre"], "Ondina Ferrer") << "the others stay";
    EXPECT_EQ(hired["datos"]["empleados"][0]["nivel"], offered[1]["nivel"]);
    EXPECT_EQ(hired["datos"]["empleados"][0]["mejorable"], 1) << "the level hired is the one held";

    // Asked again in a request of its own, the list must equal the one the hiring answered with,
    // so the level has to be stored with the player and not just written into that one answer.
    EXPECT_EQ(post("empleados", "op=dame_datos&tipo=1")["datos"]["empleados"], hired["datos"]["empleados"]);
    EXPECT_EQ(post("app_configuration")["login"]["datos"]["empleados"]["1"]["nivel"], offered[1]["nivel"])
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
    ASSERT_EQ(before["ligas"]["usuario_ligas"]["division"], 3);
    // A set, so the order of the places doesn't matter. Lower numbers are better divisions: for a
    // club in division 3 only 1 and 2 are a step up, and the fixtures' place in the 11th has to be
    // filtered out.
    std::set<long long> offered;
    for (const auto& place : before["ligas"]["datos"]["vacantes"])
        offered.insert(place["division"].get<long long>());
    EXPECT_EQ(offered, (std::set<long long>{1, 2})) << "a 3rd-division club is offered places above his, not the 11th";
    const long long shields = before["escudos"].get<long long>();

    const struct {
        const char* body;
        int status;
    } refused[] = {
        {"op=compra_vacante&division=2&escudos=100", 1},  // not the listed price
        {"op=compra_vacante&division=5&escudos=1500", 1}, // no place in that division
        {"op=compra_vacante&division=11&escudos=150", 1}, // the fixtures' place below his division
    };
    // The shields named in a request must match the listed price: 100 for division 2 is refused
    // although the player could pay it, since the place costs 1500. The balance is checked after
    // each refusal.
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
    // The stamp has to grow, not just differ. The home asked for below must carry the same value,
    // so the purchase moves it once and not at each look.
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
    // A bid is paid from two balances: the amount, 100000, from the budget, and a fee of one
    // shield. The bid refused below for lack of money must leave the shields alone too.
    EXPECT_EQ(bid["usuario"]["escudos"], before["escudos"].get<long long>() - 1);
    EXPECT_EQ(bid["usuario"]["presupuesto"], before["presupuesto"].get<long long>() - 100000);

    const Json refused = post("subastas", "op=pujar&id_jugador=51&banco=0&cantidad=560000");
    EXPECT_EQ(refused["status"], 2);
    EXPECT_EQ(balance("escudos"), before["escudos"].get<long long>() - 1) << "a refused bid costs no fee";
}

TEST_F(LocalPlayerTest, ALicencePaidForStaysBoughtAndEquipsTheClub)
{
    // Reads one club's estado from the licence list: 0 is not bought, 2 bought but not worn, 1
    // worn. -1 means the list doesn't name the club, which matches none of the values expected
    // below.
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
    // Equipping club 2 moves club 1 from worn to owned, state 2, and not back to 0, which would
    // mean buying it again.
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
    // Read from the round, so the test follows the fixtures' price. What matters is the sum: this
    // cost plus 5 for the match must fit into the player's energy with no time passing, or the
    // match below couldn't be paid.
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
    // Taken before the match because the summary speaks of both ends: its earlier points and
    // position have to equal this reading, its present ones the list asked for afterwards.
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
    // The previous points of this second match must be those the list showed after the first. If
    // each match were worked out from the fixtures, they would be the old ones again.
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
        {"torneos", "op=terminar_torneo&id_torneo=1041", 20000, 30}, // the league won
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
    // A tournament played to its end stands one round past its last, for example 11 of 10. Once
    // the award is collected it must be back within its rounds.
    EXPECT_LE(finished["jornada_actual"], finished["total_jornadas"]) << "no award waits any more";
    EXPECT_EQ(finished["trofeo"], 1) << "the gold cup won";
}

TEST_F(LocalPlayerTest, TheDailyGiftIsCollectedOnceAndTheHomeThenShowsItReceived)
{
    ASSERT_TRUE(server().setFixtureVariant("daily-gift"));
    const Json offered = post("escritorio")["datos"]["daily"];
    // The day's mark is text, "0" or "1", while recogido in the rows is a number, so the two are
    // compared with different types. bonus counts from 0, which makes entry 2 the third day.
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

// Adds lookups by id, each reading the present state from the server. Packs are named by text and
// tournaments by number, and the comparisons depend on that. Something not found comes back as a
// null Json.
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
    // Stops descending where a value has both sides, since that is a match. Any other object is
    // taken for a level in between and searched in turn, so one walk serves a league (round,
    // match) and a group stage (group, round, match). Values that are no objects are skipped.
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
        // One figure per tournament of the pack, separated by commas. Winning 1041 turns "0,0,0"
        // into "1,0,0" and 1032 turns "1,0" into "1,1": only the place of the tournament won
        // changes.
        const char* cupsBefore;
        const char* cupsAfter;
        int cup;
        std::size_t groups; // 0 for a league
    } cases[] = {
        {"104", 1041, "0,0,0", "1,0,0", 1, 0}, // the amateurs' league, won
        {"103", 1032, "1,0", "1,1", 1, 4},     // the legends' knockout, won
    };
    for (const auto& tournament : cases) {
        SCOPED_TRACE(tournament.tournament);
        const std::string id = std::to_string(tournament.tournament);
        EXPECT_EQ(packOf(tournament.pack)["trofeos"], tournament.cupsBefore);
        ASSERT_EQ(post("torneos", "op=terminar_torneo&id_torneo=" + id)["status"], 0);
        EXPECT_EQ(packOf(tournament.pack)["trofeos"], tournament.cupsAfter) << "the pack counts the cup won";
        EXPECT_EQ(listed(tournament.pack, tournament.tournament)["estado"], 2) << "open to enter";

        // This looks like a plain read, but for a tournament with estado 2 it is also what enters
        // it: the answer comes with estado 0 and round 1. Asking for its details just to check
        // them would start it.
        const Json entered = post("torneos", "op=dame_datos&id_torneo=" + id);
        ASSERT_EQ(entered["status"], 0);
        const Json& fresh = entered["datos"]["torneo"];
        EXPECT_EQ(fresh["id"], tournament.tournament);
        EXPECT_EQ(fresh["estado"], 0) << "under way";
        EXPECT_EQ(fresh["jornada_actual"], 1) << "its first round to play";
        EXPECT_EQ(fresh["trofeo"], tournament.cup) << "the cup won stays shown";
        // Counts the matches visited, because the checks inside the callback pass silently if the
        // rounds are empty and it is never called.
        int matches = 0;
        eachMatch(fresh["jornadas"], [&matches](const Json& match) {
            ++matches;
            EXPECT_EQ(match["local"]["goles"], 0);
            EXPECT_EQ(match["visitante"]["goles"], 0);
        });
        EXPECT_GT(matches, 0) << "the rounds to play are drawn";
        const Json& standings = fresh["clasificacion"];
        // A league's standings are an array of rows, a group stage's an object with one array per
        // group. In the second case the first group stands for the rest.
        const Json rows = standings.is_array() ? standings : standings.begin().value();
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows)
            EXPECT_EQ(row["ptos"], 0) << row["nombre"];
        if (tournament.groups > 0) {
            EXPECT_EQ(fresh["jornadas"].size(), tournament.groups) << "it starts over in its groups";
            // Sides meet once, so a group of n plays n - 1 rounds: 4 sides need 3. This holds for
            // groups with an even number of sides; an odd number needs one round more, with a side
            // resting in each.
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

TEST_F(LocalTournamentTest, ATournamentLeftAnswersWithItsOwnPackOnItsPage)
{
    const struct {
        int tournament;
        const char* pack;
    } cases[] = {{1051, "105"}, {1011, "101"}, {1042, "104"}};
    for (const auto& left : cases) {
        SCOPED_TRACE(left.tournament);
        const Json answer = post("torneos", "op=abandonar_torneo&id_torneo=" + std::to_string(left.tournament));
        ASSERT_EQ(answer["status"], 0);
        const Json expected = post("torneos", std::string("op=dame_datos&id_pack=") + left.pack)["datos"]["torneos"];
        const Json& list = answer["datos"]["torneos"];
        EXPECT_EQ(list, expected) << "the pack of the tournament left";
        // The index comes from the answer and is used on the list right below. The library doesn't
        // check an index into a const array, so the test has to stop here if it is too large.
        ASSERT_LT(answer["datos"]["ultimo_torneo"].get<std::size_t>(), list.size());
        EXPECT_EQ(list[answer["datos"]["ultimo_torneo"].get<std::size_t>()]["id"], left.tournament) << "on its page";
        EXPECT_EQ(listed(left.pack, left.tournament)["estado"], 2) << "open to enter again";
    }
    EXPECT_EQ(post("torneos", "op=abandonar_torneo&id_torneo=9999")["status"], 1) << "no pack lists it";
}

TEST_F(LocalTournamentTest, ALeagueEnteredAgainPlaysItsRoundsAsTheyEndedAndPaysItsAwardAgain)
{
    // The finished tournament as the award's answer shows it, kept as the model for the rest of
    // the test: the replayed first round and, after ten rounds, the final standings have to equal
    // it.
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
    // Both sides have 3 points after a win. 2-0 gives a goal difference of +2 and the player's 3-2
    // only +1, so the other side leads the table.
    EXPECT_EQ(round1["clasificacion"][0]["nombre"], "Atlético Ribera") << "2-0: ahead on goal difference";
    const Json& match = first["datos"]["mi_partido"];
    EXPECT_EQ(match["visitante"]["nombre"], "CF Puerto");
    EXPECT_EQ(match["local"]["goles"], 3);
    EXPECT_EQ(match["goles"].size(), 5u) << "one event per goal";
    EXPECT_EQ(first["usuario"]["presupuesto"], budget + match["recompensa"]["presupuesto"].get<long long>());
    EXPECT_EQ(listed("104", 1041)["jornada_actual"], 2) << "the list follows the entry";
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1041")["status"], 1) << "no award before the end";

    Json last = first;
    long long shields = 0;
    for (int round = 2; round <= 10; ++round) {
        advance(3600); // the energy for the next match comes back
        // Read before each round, so after the loop it holds the balance just before round 10, and
        // the 30 shields checked below are what that round alone paid.
        shields = balance("escudos");
        last = post("torneos", "op=disputar_jornada&id_torneo=1041");
        ASSERT_EQ(last["status"], 0) << "round " << round;
    }
    // After ten rounds the counter points to an eleventh that doesn't exist. The pack's list, on
    // the other hand, already shows the tournament as open again.
    EXPECT_EQ(last["datos"]["torneo"]["jornada_actual"], 11) << "played to its end";
    EXPECT_EQ(last["datos"]["torneo"]["clasificacion"], ended["clasificacion"]) << "the standings its award was given for";
    EXPECT_EQ(last["datos"]["recompensa"]["posicion"], 1) << "the last round brings the award the play screen shows";
    EXPECT_EQ(last["usuario"]["escudos"], shields + 30) << "the first place's award, paid again";
    EXPECT_EQ(post("torneos", "op=disputar_jornada&id_torneo=1041")["status"], 1) << "no round left";
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1041")["status"], 1) << "paid once";
    EXPECT_EQ(balance("escudos"), shields + 30);
    EXPECT_EQ(listed("104", 1041)["estado"], 2) << "open to enter once more";
}

TEST_F(LocalPlayerTest, EquipmentWonOrBoughtJoinsTheOwnTeamSheet)
{
    // Gathers the ids into a set, which makes sheets comparable whatever their order. A set also
    // hides repeats, so the item bought twice is checked on the length of the raw list.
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
    for (long long gained : {401, 501, 203})
        EXPECT_EQ(sheetItems("op=dame_datos&id_usuario=200&id_juego=10").count(gained), 0u)
            << "another manager's sheet is his own";
}

TEST_F(LocalPlayerTest, AMatchDaysPointsComeWithOneHomeAnswer)
{
    ASSERT_TRUE(server().setFixtureVariant("match-day-points"));
    // The first home answer uses the summary up, so the order of these posts is the test itself.
    // Asking for the home beforehand would take the points away.
    EXPECT_TRUE(post("escritorio")["datos"].contains("ptos"));
    EXPECT_FALSE(post("escritorio")["datos"].contains("ptos")) << "the summary is not sent again";
    EXPECT_TRUE(post("escritorio")["datos"].contains("num_mensajes_no_leidos")) << "the rest of the home still comes";
}

TEST_F(LocalPlayerTest, ANewSquadIsWelcomedOnce)
{
    ASSERT_TRUE(server().setFixtureVariant("welcome-squad"));
    const Json first = post("escritorio")["datos"];
    EXPECT_FALSE(first["plantilla"].empty()) << "the squad to welcome";
    for (int again = 0; again < 2; ++again) {
        const Json later = post("escritorio")["datos"];
        EXPECT_FALSE(later.contains("plantilla")) << "the welcome would start over";
        EXPECT_TRUE(later.contains("num_mensajes_no_leidos")) << "the rest of the home still comes";
    }
}

TEST_F(LocalPlayerTest, AChallengePlayedJoinsTheHistoryAndDeletionsStay)
{
    const Json history = post("retos", "op=historico")["datos"]["historico"];
    ASSERT_EQ(history.size(), 5u);

    post("retos", "op=lista_rivales&equipo_elegido=1");
    const Json match = post("retos", "op=lanzar_reto&rival=21&equipo_rival=2&equipo_enemigo_elegido=1")["datos"];
    ASSERT_EQ(match["visitante"]["nombre"], "Ribera Atlètic");
    const Json after = post("retos", "op=historico")["datos"]["historico"];
    ASSERT_EQ(after.size(), 6u);
    // The newest entry comes first: the match just played is at 0 and the former first entry moves
    // to 1, unchanged.
    const Json& played = after[0];
    EXPECT_EQ(played["tipo_mensaje"], 1) << "sent and won, 2-1";
    EXPECT_EQ(played["enlace"], "21,2") << "the rematch's rival";
    // The braces build a Json array of four texts: the rival, the result and the two amounts. The
    // amounts are text as well, so numbers wouldn't compare equal.
    EXPECT_EQ(played["parametros"], (Json{"Ribera Atlètic", "2-1", "1200", "15"})) << "what it paid";
    EXPECT_NE(played["desc"].get<std::string>().find("Ribera Atlètic"), std::string::npos);
    EXPECT_NE(played["id"], after[1]["id"]);
    EXPECT_EQ(after[1], history[0]) << "the older entries follow";

    advance(3600);
    EXPECT_EQ(post("retos", "op=lanzar_revancha&rival=58&equipo_rival=4&id_mensaje=903")["status"], 0);
    const Json rematched = post("retos", "op=historico")["datos"]["historico"];
    ASSERT_EQ(rematched.size(), 7u);
    EXPECT_EQ(rematched[0]["enlace"], "58,4") << "a rematch joins it too";

    // dump() writes the id as JSON, which suits a form field as long as it is a number; text would
    // come with quotes. The entry removed is one added by this test's own match, and 7 entries
    // become 6.
    const Json left = post("retos", "op=borrar_mensaje&id_mensaje=" + played["id"].dump())["datos"]["historico"];
    EXPECT_EQ(left.size(), 6u);
    EXPECT_EQ(post("retos", "op=historico")["datos"]["historico"], left) << "the deletion stays";
    EXPECT_EQ(post("retos", "op=borrar_historico")["status"], 0);
    EXPECT_TRUE(post("retos", "op=historico")["datos"]["historico"].empty());
}

TEST_F(LocalPlayerTest, AClubMadeInTheMultiClubEditionIsTheOneItsLeagueAndTournamentsShow)
{
    ASSERT_TRUE(server().setFixtureVariant("multi-club-new"));
    const long long stamp = user()["ligas_last_update"].get<long long>();
    const Json chosen = post("usuario_select_team", "id_franquicia=3&nombre_equipo=Rayo%20Local");
    ASSERT_EQ(chosen["status"], 0);
    EXPECT_GT(chosen["usuario"]["ligas_last_update"].get<long long>(), stamp) << "the client reads the league again";
    EXPECT_EQ(post("escritorio")["usuario"]["ligas_last_update"], chosen["usuario"]["ligas_last_update"])
        << "and only once";
    // Every side of the player (his manager id) in the league and in a
    // tournament's play wears the club made.
    std::vector<Json> sides;
    // Declared as std::function because a lambda held in auto can't call itself by name. It keeps
    // each object that has id 1, a name and a club, and then still looks inside it.
    const std::function<void(const Json&)> collect = [&](const Json& value) {
        if (value.is_array())
            for (const auto& inner : value)
                collect(inner);
        if (!value.is_object())
            return;
        if (value.value("id", Json(0)) == 1 && value.contains("nombre") && value.contains("id_equipo"))
            sides.push_back(value);
        // Squads are left out: footballers carry a name and a club too, so one with id 1 could be
        // taken for the player's side.
        for (const auto& [key, inner] : value.items())
            if (key != "plantilla")
                collect(inner);
    };
    collect(post("escritorio")["usuario"]["ligas"]);
    const std::size_t inLeague = sides.size();
    EXPECT_GT(inLeague, 10u) << "his rounds, the standings and the next match";
    collect(post("torneos", "op=disputar_jornada&id_torneo=1011")["datos"]["torneo"]);
    EXPECT_GT(sides.size(), inLeague);
    for (const auto& side : sides) {
        EXPECT_EQ(side["nombre"], "Rayo Local");
        EXPECT_EQ(side["id_equipo"], 3);
    }
}

TEST_F(LocalPlayerTest, EveryRivalsSheetShowsHisOwnClubSquadAndFigures)
{
    post("retos", "op=lista_rivales&equipo_elegido=1"); // the rivals the player sees
    const struct {
        int id;
        int club;
        const char* clubName; // as the answers showed him; empty: not shown
        long long level;      // from the rivals' list; 0: a figure of his own
        long long attack;
    } rivals[] = {
        {21, 2, "Ribera Atlètic", 5, 312},
        {34, 3, "Northbridge Rovers", 4, 270},
        {5, 2, "Deportivo Río", 0, 0}, // a side of his league
        {200, 10, "", 0, 0},           // a tournament's, never shown yet
    };
    const Json ownSquad = user()["plantilla"];
    // Holds name and id together. Four rivals with 16 footballers each have to leave 64 different
    // entries; one shared by two rivals would be stored once and make the set smaller.
    std::set<std::string> footballersSeen;
    for (const auto& rival : rivals) {
        SCOPED_TRACE(rival.id);
        const Json answer = post("ficha_equipo", "op=dame_datos&id_usuario=" + std::to_string(rival.id) +
                                                     "&id_juego=" + std::to_string(rival.club));
        ASSERT_EQ(answer["status"], 0);
        const Json sheet = answer["datos"].value("usuario", Json::object());
        ASSERT_TRUE(sheet.contains("plantilla") && sheet["plantilla"].is_object()) << "his squad";
        EXPECT_EQ(sheet["id"], rival.id);
        EXPECT_EQ(sheet["id_equipo"], rival.club) << "his shield";
        EXPECT_NE(sheet["nombre"], "Manager") << "his own manager";
        if (*rival.clubName) {
            EXPECT_EQ(sheet["nombre_equipo"], rival.clubName);
        }
        if (rival.level > 0) {
            EXPECT_EQ(sheet["nivel"], rival.level);
            EXPECT_EQ(sheet["ataque"], rival.attack);
        }
        EXPECT_GT(sheet["nivel"].get<long long>(), 0);
        EXPECT_GT(sheet["presupuesto"].get<long long>(), 0);
        ASSERT_EQ(sheet["plantilla"].size(), 16u);
        int starters = 0;
        long long attack = 0;
        for (const auto& [id, footballer] : sheet["plantilla"].items()) {
            EXPECT_FALSE(ownSquad.contains(id)) << "not one of the player's";
            EXPECT_EQ(footballer["id_equipo"], rival.club) << "in his kit";
            footballersSeen.insert(footballer["nombre"].get<std::string>() + "/" + id);
            if (footballer["convocado"] == 1) {
                ++starters;
                attack += footballer["ataque"].get<long long>();
            }
        }
        EXPECT_EQ(starters, 11);
        // The sum needn't match to the point: the margin of 11 allows each of the eleven starters
        // to be one off, as can happen when a total is shared out and rounded.
        EXPECT_NEAR(static_cast<double>(attack), sheet["ataque"].get<double>(), 11.0) << "his starters make his attack";
        // The sheet is asked for a second time and compared whole. One made up at random for each
        // request could pass the checks above and would fail here.
        EXPECT_EQ(post("ficha_equipo", "op=dame_datos&id_usuario=" + std::to_string(rival.id) + "&id_juego=" +
                                           std::to_string(rival.club))["datos"]["usuario"],
                  sheet)
            << "the same each time";
    }
    EXPECT_EQ(footballersSeen.size(), 4u * 16u) << "no two rivals share a squad";

    // A challenge against a rival plays the starters his sheet shows.
    const Json sheet = post("ficha_equipo", "op=dame_datos&id_usuario=21&id_juego=2")["datos"]["usuario"];
    const Json match = post("retos", "op=lanzar_reto&rival=21&equipo_rival=2")["datos"];
    for (const auto& [id, footballer] : match["visitante"]["plantilla"].items())
        EXPECT_TRUE(sheet["plantilla"].contains(id)) << footballer["nombre"];
    EXPECT_EQ(match["visitante"]["plantilla"].size(), 11u);
}

TEST_F(LocalTournamentTest, ARoundPlayedMovesTheTournamentOnAndALeagueIsPlayedToItsAward)
{
    const Json before = user();
    const Json third = post("torneos", "op=disputar_jornada&id_torneo=1011");
    ASSERT_EQ(third["status"], 0);
    // jornada_actual is the next round to play, so playing round 3 gives 4. The pack's page and
    // the tournament's details have to agree with this answer.
    EXPECT_EQ(third["datos"]["torneo"]["jornada_actual"], 4);
    EXPECT_EQ(listed("101", 1011)["jornada_actual"], 4) << "the page reads the next round";
    EXPECT_EQ(post("torneos", "op=dame_datos&id_torneo=1011")["datos"]["torneo"]["jornada_actual"], 4);
    const long long energy = third["usuario"]["energia"].get<long long>();
    EXPECT_EQ(energy, before["energia"].get<long long>() - 3);

    advance(3600);
    const long long budget = balance("presupuesto");
    // Taken after the hour has passed, as energy comes back with time. Measured from the balance
    // before it, the charge of 3 could be hidden by the points regained.
    const long long energyBack = balance("energia");
    const Json fourth = post("torneos", "op=disputar_jornada&id_torneo=1011");
    ASSERT_EQ(fourth["status"], 0);
    const Json& tournament = fourth["datos"]["torneo"];
    EXPECT_EQ(tournament["jornada_actual"], 5) << "round 4 is played, not round 3 again";
    EXPECT_EQ(tournament["jornadas"]["3"], third["datos"]["torneo"]["jornadas"]["3"]) << "round 3 stays as it ended";
    EXPECT_EQ(fourth["datos"]["mi_partido"]["visitante"]["nombre"], "Real Montaña") << "round 4's rival";
    EXPECT_EQ(fourth["usuario"]["energia"], energyBack - 3) << "one round, one charge";
    EXPECT_EQ(fourth["usuario"]["presupuesto"],
              budget + fourth["datos"]["mi_partido"]["recompensa"]["presupuesto"].get<long long>());
    long long played = 0;
    for (const auto& row : tournament["clasificacion"])
        played += row["pj"].get<long long>();
    // Each side plays once a round, so with six sides the pj column adds up to 6 * 4 = 24. Round 3
    // counted again or round 4 left out would give another total.
    EXPECT_EQ(played, 6 * 4) << "the standings count four rounds";

    Json last = fourth;
    long long shields = 0;
    for (int round = 5; round <= 10; ++round) {
        advance(3600);
        shields = balance("escudos");
        last = post("torneos", "op=disputar_jornada&id_torneo=1011");
        ASSERT_EQ(last["status"], 0) << "round " << round;
    }
    const Json award = last["datos"]["recompensa"];
    ASSERT_TRUE(award.is_object()) << "the last round brings the award";
    long long place = 0;
    const Json rows = last["datos"]["torneo"]["clasificacion"];
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k]["id"] == 1)
            place = static_cast<long long>(k) + 1;
    EXPECT_EQ(award["posicion"], place);
    const Json tiers = listed("101", 1011)["recompensas"];
    long long prizeShields = 0;
    // The final place depends on the fixtures, so both outcomes are handled. Places 1 to 3 pick
    // the tier by place - 1, for example 2 gives "plata"; from the 4th on prizeShields stays 0.
    if (place >= 1 && place <= 3) {
        const char* tier[] = {"oro", "plata", "bronce"};
        EXPECT_EQ(award["premio"], tiers[tier[place - 1]]);
        for (const auto& prize : award["premio"])
            if (prize["tipo"] == 1)
                prizeShields += prize["cantidad"].get<long long>();
    } else {
        EXPECT_TRUE(award["premio"].empty()) << "no trophy";
    }
    EXPECT_EQ(last["usuario"]["escudos"], shields + prizeShields);
    EXPECT_EQ(post("torneos", "op=disputar_jornada&id_torneo=1011")["status"], 1) << "no round left";
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=1011")["status"], 1) << "paid once";
    EXPECT_EQ(listed("101", 1011)["estado"], 2) << "open to enter again";
}

TEST_F(LocalTournamentTest, AKnockoutFinalBringsItsAwardAndAGroupRoundTheFixturesLackIsRefused)
{
    ASSERT_TRUE(server().setFixtureVariant("tournament-knockout"));
    const Json before = user();
    const Json final = post("torneos", "op=disputar_jornada&id_torneo=2065");
    ASSERT_EQ(final["status"], 0);
    // The counter is below zero in these knockouts: -10 once this final is played, -6 for the
    // other tournament further down. It can't be compared with a number of rounds the way a
    // league's can.
    EXPECT_EQ(final["datos"]["torneo"]["jornada_actual"], -10);
    ASSERT_TRUE(final["datos"].contains("recompensa")) << "else the play screen shows an empty award";
    EXPECT_EQ(final["datos"]["recompensa"]["posicion"], 1);
    EXPECT_EQ(final["usuario"]["escudos"], before["escudos"].get<long long>() + 50);
    EXPECT_EQ(listed("206", 2065)["trofeo"], 1) << "the cup won";
    EXPECT_EQ(listed("206", 2065)["estado"], 2);
    EXPECT_EQ(packOf("206")["trofeos"], "0,0,0,0,1,0");
    EXPECT_EQ(post("torneos", "op=terminar_torneo&id_torneo=2065")["status"], 1) << "paid once";
    EXPECT_EQ(balance("escudos"), before["escudos"].get<long long>() + 50);

    EXPECT_EQ(post("torneos", "op=disputar_jornada&id_torneo=2061")["status"], 0);
    advance(3600);
    const long long energy = balance("energia");
    // This second attempt has to be free of charge as well as refused: the energy was read after
    // the hour had passed, and neither it nor the counter may move.
    EXPECT_EQ(post("torneos", "op=disputar_jornada&id_torneo=2061")["status"], 1) << "no replay of the round played";
    EXPECT_EQ(balance("energia"), energy);
    EXPECT_EQ(listed("206", 2061)["jornada_actual"], -6);
}

TEST_F(LocalTournamentTest, SkippingACooldownCostsItsPriceAndIsRefusedWithTooFewShields)
{
    const Json cooling = listed("101", 1012);
    // These ASSERTs fix the ground the test stands on: a cooldown running, a price of 1500 and a
    // player who can't pay it. Without them the refusal with 3 could come from changed fixtures.
    ASSERT_EQ(cooling["cooldown"], 3600);
    ASSERT_EQ(cooling["coste_cooldown"], 1500);
    const long long shields = balance("escudos");
    ASSERT_LT(shields, 1500);
    EXPECT_EQ(post("torneos", "op=eliminar_cooldown&id_torneo=1012")["status"], 3) << "too few shields";
    EXPECT_EQ(balance("escudos"), shields);
    EXPECT_EQ(listed("101", 1012)["cooldown"], 3600);

    ASSERT_TRUE(server().setFixtureVariant("rich"));
    const long long rich = balance("escudos");
    const Json skipped = post("torneos", "op=eliminar_cooldown&id_torneo=1012");
    ASSERT_EQ(skipped["status"], 0);
    EXPECT_EQ(skipped["usuario"]["escudos"], rich - 1500);
    EXPECT_EQ(skipped["datos"]["ultimo_torneo"], 1) << "the list stays on its page";
    EXPECT_EQ(skipped["datos"]["torneos"][1]["cooldown"], 0);
    EXPECT_EQ(listed("101", 1012)["cooldown"], 0) << "and stays skipped";
    EXPECT_EQ(post("torneos", "op=eliminar_cooldown&id_torneo=1012")["status"], 1) << "nothing left to skip";
    EXPECT_EQ(balance("escudos"), rich - 1500);
}

TEST_F(LocalPlayerTest, OnlyAValidPromotionCodePaysAndOnlyOnce)
{
    const long long shields = balance("escudos");
    for (const char* code : {"WRONG", "", "%20%20%20", "%F0%9F%8E%81", "kolvane50", "KOLVANE50%20"}) {
        SCOPED_TRACE(code);
        // The code has to match to the letter: "kolvane50" in lower case and "KOLVANE50" with a
        // space after it are both refused. Blank codes and an emoji must end in the same ordinary
        // refusal.
        EXPECT_EQ(post("codigo_promocional", std::string("op=validar&codigo=") + code)["status"], 1);
        EXPECT_EQ(post("codigo_promocional", std::string("op=recoger&codigo=") + code)["status"], 1);
    }
    // Validating and collecting are two steps, and the server remembers the first. This check has
    // to stand before the validation below, since afterwards the same request is the one that
    // pays.
    EXPECT_EQ(post("codigo_promocional", "op=recoger&codigo=KOLVANE50")["status"], 1) << "collected before validated";
    EXPECT_EQ(balance("escudos"), shields);

    const Json valid = post("codigo_promocional", "op=validar&codigo=KOLVANE50");
    ASSERT_EQ(valid["status"], 0);
    EXPECT_EQ(valid["datos"]["premio"]["cantidad"], 50);
    EXPECT_EQ(post("codigo_promocional", "op=recoger&codigo=KOLVANE50")["status"], 0);
    EXPECT_EQ(balance("escudos"), shields + 50);
    EXPECT_EQ(post("codigo_promocional", "op=validar&codigo=KOLVANE50")["status"], 1) << "used";
    EXPECT_EQ(post("codigo_promocional", "op=recoger&codigo=KOLVANE50")["status"], 1);
    EXPECT_EQ(balance("escudos"), shields + 50);
}

TEST_F(LocalPlayerTest, AnInvitationGoesOnlyToAnotherManagersCode)
{
    const std::size_t sent = post("socios", "op=dame_datos")["datos"]["enviadas"].size();
    for (const char* code : {"KOLV-0001", "kolv-0001", "%20KOLV-0001%20", "", "%20"}) {
        SCOPED_TRACE(code);
        // The first three are one code, plain, in lower case and with spaces round it, and none of
        // these forms may get through. Blank input is refused the same way.
        EXPECT_EQ(post("socios", std::string("op=enviar_invitacion&codigo_amigo=") + code)["status"], 1);
    }
    EXPECT_EQ(post("socios", "op=dame_datos")["datos"]["enviadas"].size(), sent);
    // One invitation is added in the whole test: the refusals before it leave the list at its old
    // length, and the same code sent again is refused.
    EXPECT_EQ(post("socios", "op=enviar_invitacion&codigo_amigo=KOLV-0002")["datos"]["enviadas"].size(), sent + 1);
    EXPECT_EQ(post("socios", "op=enviar_invitacion&codigo_amigo=KOLV-0002")["status"], 1) << "invited already";
}

} // namespace
