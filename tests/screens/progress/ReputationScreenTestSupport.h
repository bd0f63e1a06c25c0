/*
 * Prepares the state the reputation overlays read and builds the JSON they are fed. SetUp() fixes
 * the number format, runs the base fixture, then sets the club and the texts; TearDown() undoes
 * the locale last. The record builders nest: season() assembles a whole answer from part() and
 * allCategories(), which in turn uses awards(). A test can hand the result to fill(), which puts
 * it straight into the shared manager without a request.
 */
#pragma once

#include "Managers/I18nManager.h"
#include "Managers/ReputationManager.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"

#include <unicode/locid.h>

#include <string>

// The reputation's overlays against the stand-in server (its content network
// serves the club's shield), on the manual clock, with the reputation texts.
class ReputationScreenTest : public SquadScreenTest {
protected:
    static constexpr int kClub = 2;

    // A derived fixture that overrides this has to call it first, since the server, club and texts
    // are ready only afterwards.
    void SetUp() override
    {
        // Numbers grouped as in English ("12,345"), whatever the machine's locale.
        UErrorCode status = U_ZERO_ERROR;
        // ICU calls do nothing when handed a status that already holds a failure, so it must start
        // as U_ZERO_ERROR. The locale is set before the base SetUp() so that formatters created
        // there use it too.
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        SquadScreenTest::SetUp();
        // A club whose shield the stand-in's content network draws.
        UserManager::sharedManager().setIdTeam(kClub);
        I18nManager::sharedManager().textsDownloaded(reputationTexts(), Json::array());
    }

    // The default locale belongs to the whole process, so it is given back for tests outside this
    // fixture, after the base has finished with it.
    void TearDown() override
    {
        SquadScreenTest::TearDown();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
    }

    // Builds on screenTexts(), so the texts of the base screens remain available beside these.
    static Json reputationTexts()
    {
        Json texts = screenTexts();
        texts["comun"]["continuar"] = "Continue";
        texts["comun"]["detalles"] = "Details";
        // Assigning a whole object replaces the section, whereas the "comun" lines above add
        // single keys and keep the rest of theirs.
        texts["clasificacion"] = {{"ptos", "pts"}};
        texts["liga"] = {{"division", "division"}};
        texts["torneos"] = {{"bronze", "Bronze"}, {"silver", "Silver"}, {"gold", "Gold"}};
        // "$$$" marks the place of a single value and "&PARAM1&" onwards those of several: "Step
        // $$$" appears as "Step 1", and "With $$$" as "With marta77".
        texts["reputacion"] = {
            {"reputacion_manager", "Manager reputation"},
            {"logros_tempoarada", "Season achievements"},
            {"bonus_next_season", "Your awards next season"},
            {"ver_todas_reputaciones", "Every reputation"},
            {"bronze_reputation", "Bronze reputation"},
            {"silver_reputation", "Silver reputation"},
            {"gold_reputation", "Gold reputation"},
            {"champion_reputation", "Champion reputation"},
            {"master_reputation", "Master reputation"},
            {"bonus_cash", "$$$ cash"},
            {"bonus_shields", "$$$ shields"},
            {"bonus_player", "$$$ players"},
            {"nivel_value", "Level $$$"},
            {"sin_liga", "No league"},
            {"torneos_value", "Pack $$$"},
            {"players_value", "Your players"},
            {"cash_shields", "Cash and shields"},
            {"champion", "Champion"},
            {"master", "Master"},
            {"less_2m", "Under 2,000 points"},
            {"from_Xm_Ym", "From &PARAM1& to &PARAM2& points"},
            {"more_15m", "Over 15,000 points"},
            {"bronze_medal", "Bronze medal"},
            {"silver_medal", "Silver medal"},
            {"gold_medal", "Gold medal"},
            {"champion_medal", "Champion medal"},
            {"master_medal", "Master medal"},
            {"reputations", "Reputations"},
            {"all_rewards_type", "&PARAM1& players, &PARAM2& shields and &PARAM3& cash"},
            {"medal_info", "Your medal goes with your club into the next season."},
            {"reputation_step", "Step $$$"},
            {"descarga_nuevo_juego", "Download the new season's game"},
            {"login_misma", "Log in there with the same account"},
            {"con_cuenta", "With $$$"},
            {"creando_vsm", "With your maker account"},
            {"conectando_fb", "With your social account"},
            {"disfruta_premios", "Enjoy your awards"},
        };
        return texts;
    }

    // A part record as "user_reputacion" holds it.
    static Json part(int value, int rango, double porcentaje = 0.5)
    {
        return {{"valor", value}, {"rango", rango}, {"porcentaje", porcentaje}, {"rangos", Json::object()}};
    }

    // An "all_categorias" entry.
    static Json awards(int cash, int shields, int players)
    {
        return {{"premios", {{"cash", cash}, {"shields", shields}, {"num_jugadores", players}}}};
    }

    // The five categories' awards, keys scrambled as a server may send them.
    static Json allCategories()
    {
        // The keys count from 1 like "categoria", so season(3, points) goes with the entry of
        // 250000 cash, 1500 shields and 2 players.
        return {{"5", awards(900000, 5000, 5)}, {"1", awards(10000, 100, 1)}, {"3", awards(250000, 1500, 2)},
                {"2", awards(50000, 500, 1)},   {"4", awards(500000, 3000, 3)}};
    }

    // A whole answer's "datos": the five parts (level 23, division 2, pack 4),
    // the user's category (1-based) and points.
    static Json season(int categoria, int points)
    {
        // part() gives the keys the parts have in common; level, leagues and tournaments each get
        // one more of their own before being placed in the answer.
        Json level = part(3100, 1);
        level["nivel"] = 23;
        Json leagues = part(2400, 2);
        leagues["division"] = 2;
        Json tournaments = part(4200, 5);
        tournaments["pack"] = 4;
        // The total is the caller's and is not worked out from the parts. Their values add up to
        // 3100 + 2400 + 4200 + 900 + 1745 = 12345, so pass that where total and parts must agree.
        return {{"user_reputacion",
                 {{"cash_shields", part(900, 3)},
                  {"ligas", leagues},
                  {"nivel", level},
                  {"torneos", tournaments},
                  {"jugadores", part(1745, 4)}}},
                {"mi_categoria", {{"categoria", categoria}}},
                {"all_categorias", allCategories()},
                {"valor_total", points}};
    }

    // Goes around the server, so the data is in place when the call returns; call it before
    // opening an overlay that reads it.
    static void fill(const Json& datos) { ReputationManager::sharedManager().fillReputationDataWithDictionary(datos); }

private:
    // Initialised when the fixture object is built, which is before SetUp() changes the default,
    // so it holds the locale to restore.
    icu::Locale savedLocale_ = icu::Locale::getDefault();
};
