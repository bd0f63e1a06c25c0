/*
 * Checks what the sprint records read from the server's JSON and what they work out from it. A
 * round builds its opponents and prize tiers, counts the matches played, marks the user's tier and
 * keeps a countdown that starts at the fill; it also reports collected prizes through the
 * installed analytics. Tiers derive picture names and an order from their code, and a summary
 * copies the figures of one match. The tests start from one sample round and change single keys of
 * it.
 */
#include "platform/services/LocalGameAnalytics.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SprintRecordsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // A new recorder for each test, installed in place of the current one, so events() holds
        // nothing from an earlier test.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
    }

    static Json tier(const std::string& code, int from, int to, Json prizes = Json::array())
    {
        return {{"categoria", code}, {"posicion_inicio", from}, {"posicion_fin", to}, {"premios", prizes}};
    }
    // The sample the tests vary. Its numbers hang together: the user is in B+ at position 12 with
    // 340 points, the middle tier is B+, and three of the four opponents have a state other than
    // 0.
    static Json round()
    {
        return {{"id", 31},
                {"nombre", "sprint de otoño"},
                {"status", 3},
                {"tiempo_comienzo", 0},
                {"categoria", "B+"},
                {"posicion_ranking", 12},
                {"puntos", 340},
                {"partidos_totales", 10},
                {"coste_energia", 15},
                {"rivales",
                 {{{"id", 501}, {"nombre", "Ana"}, {"id_equipo", 4}, {"ataque", 80}, {"defensa", 70}, {"estado", 1},
                   {"posicion", 3}},
                  {{"id", 502}, {"nombre", "Bea"}, {"estado", 0}, {"posicion", 9}},
                  {{"id", 503}, {"nombre", "Cris"}, {"estado", 3}, {"posicion", 14}},
                  {{"id", 504}, {"nombre", "Dani"}, {"estado", 7}}}},
                {"premios",
                 {tier("A", 1, 3, {{{"tipo", 1}, {"cantidad", 50}}}),
                  tier("B+", 4, 20, {{{"tipo", 2}, {"cantidad", 9000}}, {{"tipo", 1}, {"cantidad", 20}},
                                     {{"tipo", 3}, {"cantidad", 1}}}),
                  tier("C", 21, 50)}}};
    }
    std::vector<std::pair<std::string, double>> events() const
    {
        std::vector<std::pair<std::string, double>> found;
        // An event sent without a value is listed as -1, which can't be mistaken for one of the
        // prize amounts.
        for (const auto& event : analytics->queuedEvents())
            found.emplace_back(event.arguments["eventId"].get<std::string>(), event.arguments.value("value", -1.0));
        return found;
    }

    // The same object that is installed, kept here to read back what the records send.
    std::shared_ptr<services::LocalGameAnalytics> analytics;
};

TEST_F(SprintRecordsTest, ReadsARoundWithItsOpponentsTiersAndPlayedCount)
{
    auto r = SprintRound::initWithDictionary(round());
    EXPECT_EQ(r->roundId(), 31);
    // The name is put in capitals, the ñ included, which a conversion of plain ASCII letters would
    // leave small.
    EXPECT_EQ(r->name(), "SPRINT DE OTOÑO");
    EXPECT_EQ(r->state(), SprintRound::kStateEnrolled);
    EXPECT_EQ(r->category(), "B+");
    EXPECT_EQ(r->rankingPosition(), 12);
    EXPECT_EQ(r->points(), 340);
    EXPECT_EQ(r->totalMatches(), 10);
    EXPECT_EQ(r->jointSprintCost(), 15);
    // Any result other than 0 counts as played, a draw and an unknown one too.
    EXPECT_EQ(r->playedMatches(), 3);
    ASSERT_EQ(r->rivals().size(), 4u);
    const auto& ana = *r->rivals()[0];
    EXPECT_EQ(ana.myId(), 501);
    EXPECT_EQ(ana.name(), "Ana");
    EXPECT_EQ(ana.idTeam(), 4);
    EXPECT_EQ(ana.attack(), 80);
    EXPECT_EQ(ana.defense(), 70);
    EXPECT_EQ(ana.state(), SprintUser::kWon);
    EXPECT_EQ(ana.rankingPosition(), 3);
    EXPECT_EQ(r->rivals()[2]->state(), SprintUser::kDrawn);

    ASSERT_EQ(r->rewards().size(), 3u);
    EXPECT_FALSE(r->rewards()[0]->yourPosition());
    // The middle tier's code is B+, like the round's category, so it alone is marked.
    EXPECT_TRUE(r->rewards()[1]->yourPosition());
    EXPECT_FALSE(r->rewards()[2]->yourPosition());
    EXPECT_EQ(r->rewards()[1]->rankingPosInitial(), 4);
    EXPECT_EQ(r->rewards()[1]->rankingPosEnd(), 20);
    EXPECT_EQ(r->rewards()[1]->rewards().size(), 3u);
    // Being the user's tier doesn't select it; the two flags are separate.
    EXPECT_FALSE(r->rewards()[1]->selected());
    EXPECT_FALSE(r->sprintSummary());
}

TEST_F(SprintRecordsTest, RefillingDropsTheLocalChanges)
{
    auto r = SprintRound::initWithDictionary(round());
    r->setState(SprintRound::kStateFinished);
    r->setPlayedMatches(9);
    r->setSprintSummary(std::make_shared<SprintSummary>());
    r->fillWithDictionary(round());
    EXPECT_EQ(r->state(), SprintRound::kStateEnrolled);
    EXPECT_EQ(r->playedMatches(), 3);
    // A fill replaces the lists. Were it to add to them, the second reading would leave 8
    // opponents and 6 tiers.
    EXPECT_EQ(r->rivals().size(), 4u);
    EXPECT_EQ(r->rewards().size(), 3u);
    EXPECT_FALSE(r->sprintSummary());
}

TEST_F(SprintRecordsTest, EdgeCasesOfARound)
{
    struct Case {
        const char* name;
        Json changes;
        std::size_t rivals;
        int played;
        std::size_t tiers;
        int markedTiers;
        std::string badge;
    };
    // The marks show how the user's tier is found. In "one tier as a record" the tier spans 1 to 2
    // while the user stands at 12, yet it is marked: the category code decides, not the positions.
    // Points of 0 leave every tier unmarked, and the text "many" counts as 0, so that case marks
    // none either. A position of 0 changes the badge to X but keeps the mark.
    const Case cases[] = {
        {"no opponents, no tiers", {{"rivales", nullptr}, {"premios", nullptr}}, 0, 0, 0, 0, "button_ranking_B+.png"},
        // One record where a list goes counts as a list of one; a text as none.
        {"one opponent as a record, tiers as a text", {{"rivales", {{"id", 1}}}, {"premios", "x"}}, 1, 0, 0, 0,
         "button_ranking_B+.png"},
        {"one tier as a record", {{"premios", tier("B+", 1, 2)}}, 4, 3, 1, 1, "button_ranking_B+.png"},
        {"no points marks no tier", {{"puntos", 0}}, 4, 3, 3, 0, "button_ranking_B+.png"},
        {"no position: the not-played badge", {{"posicion_ranking", 0}}, 4, 3, 3, 1, "button_ranking_X.png"},
        {"a code off the scale is kept", {{"categoria", "Z"}}, 4, 3, 3, 0, "button_ranking_Z.png"},
        {"a repeated code marks both", {{"premios", {tier("B+", 1, 2), tier("B+", 3, 4)}}}, 4, 3, 2, 2,
         "button_ranking_B+.png"},
        {"huge points", {{"puntos", 1234567}}, 4, 3, 3, 1, "button_ranking_B+.png"},
        {"a text where a number goes", {{"puntos", "many"}, {"status", "x"}}, 4, 3, 3, 0, "button_ranking_B+.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json dict = round();
        // update replaces whole top-level keys, so a case's list takes the place of the sample's
        // and isn't merged with it. A null is stored as null, so the key is still there when the
        // round is read.
        dict.update(c.changes);
        auto r = SprintRound::initWithDictionary(dict);
        EXPECT_EQ(r->rivals().size(), c.rivals);
        EXPECT_EQ(r->playedMatches(), c.played);
        EXPECT_EQ(r->rewards().size(), c.tiers);
        int marked = 0;
        for (const auto& t : r->rewards())
            marked += t->yourPosition() ? 1 : 0;
        EXPECT_EQ(marked, c.markedTiers);
        EXPECT_EQ(r->imageCategoryName(), c.badge);
    }
}

TEST_F(SprintRecordsTest, TheStartCountdownCountsFromTheFillAndNeverGoesBelowZero)
{
    struct Case {
        int sent;
        double waited;
        int left;
    };
    // Part seconds are cut off, not rounded: after 30.4 of 90 seconds 59.6 are left, which reads
    // 59, and the last 0.1 reads 0. A negative start reads 0 from the outset, and the large value
    // shows that a long wait loses only the second that passed.
    const Case cases[] = {{90, 0, 90}, {90, 30.4, 59}, {90, 89.9, 0}, {90, 100, 0},
                          {-5, 0, 0},  {0, 0, 0},      {1000000000, 1, 999999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        Json dict = round();
        dict["tiempo_comienzo"] = c.sent;
        auto r = SprintRound::initWithDictionary(dict);
        advance(c.waited);
        EXPECT_EQ(r->comingSoonTime(), c.left);
    }
    // A refill counts from the new reading.
    Json dict = round();
    dict["tiempo_comienzo"] = 90;
    auto r = SprintRound::initWithDictionary(dict);
    advance(50);
    // Forty seconds were left at this point. The second fill starts the count over, so the result
    // is 90.
    r->fillWithDictionary(dict);
    EXPECT_EQ(r->comingSoonTime(), 90);
}

TEST_F(SprintRecordsTest, CollectedPrizesReportCashAndShieldsOfTheUsersTier)
{
    SprintRound::initWithDictionary(round())->sendAnalyticsEvent();
    // Of the three prizes in the B+ tier, type 2 is reported as cash and type 1 as coins, in the
    // order of the list; type 3 sends nothing. The 50 of tier A is absent because the user isn't
    // in that tier.
    const std::vector<std::pair<std::string, double>> expected = {{"Cash:Road", 9000}, {"Coins:Road", 20}};
    EXPECT_EQ(events(), expected);

    Json noPoints = round();
    noPoints["puntos"] = 0;
    SprintRound::initWithDictionary(noPoints)->sendAnalyticsEvent();
    // The recorder still holds the first two events, so an unchanged list means the second call
    // added none: without points no tier is marked, and there is no prize to report.
    EXPECT_EQ(events(), expected);
}

TEST_F(SprintRecordsTest, TierPicturesByCode)
{
    struct Case {
        const char* code;
        const char* main;
        const char* badge;
        const char* selected;
        const char* halo;
        const char* stroke;
        int order;
    };
    // The badge names use the whole code and the halo only its letter, so D+ gives
    // button_ranking_D+.png but back_ranks_D.png. D, E and F share one stroke picture, while the
    // others have their own. The order runs from 0 for A+ to 11 for F, and a code off the scale,
    // such as Z, gets 12 and so comes after them all.
    const Case cases[] = {
        {"A+", "A", "button_ranking_A+.png", "button_ranking_A+_active.png", "back_ranks_A.png", "stroke_ranks_A.png", 0},
        {"C", "C", "button_ranking_C.png", "button_ranking_C_active.png", "back_ranks_C.png", "stroke_ranks_C.png", 5},
        {"D+", "D", "button_ranking_D+.png", "button_ranking_D+_active.png", "back_ranks_D.png",
         "stroke_ranks_D_E_F.png", 6},
        {"E+", "E", "button_ranking_E+.png", "button_ranking_E+_active.png", "back_ranks_E.png",
         "stroke_ranks_D_E_F.png", 8},
        {"F", "F", "button_ranking_F.png", "button_ranking_F_active.png", "back_ranks_F.png", "stroke_ranks_D_E_F.png",
         11},
        {"Z", "Z", "button_ranking_Z.png", "button_ranking_Z_active.png", "back_ranks_Z.png", "stroke_ranks_Z.png", 12},
        {"", "", "button_ranking_.png", "button_ranking__active.png", "back_ranks_.png", "stroke_ranks_.png", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto t = SprintRanking::initWithDictionary(tier(c.code, 1, 2));
        EXPECT_EQ(t->rankingMainCategory(), c.main);
        EXPECT_EQ(t->imageRankingCategoryName(), c.badge);
        EXPECT_EQ(t->imageRankingCategorySelectedName(), c.selected);
        EXPECT_EQ(t->imageRankingHaloName(), c.halo);
        EXPECT_EQ(t->imageRankingBackName(), c.stroke);
        EXPECT_EQ(t->order(), c.order);
    }
}

TEST_F(SprintRecordsTest, ReadsAMatchSummary)
{
    // The ten numbers all differ, so a field filled from its neighbour's key would fail its check.
    const Json dict = {{"categoria_ranking", "B"},       {"categoria_anterior_ranking", "C+"},
                       {"posicion_ranking", 18},         {"posicion_anterior_ranking", 25},
                       {"ptos_actual", 360},             {"ptos_anterior", 340},
                       {"ptos_victoria", 10},            {"ptos_victorias_seguidas", 6},
                       {"ptos_victorias_totales", 4},    {"num_victoria", 1},
                       {"num_victoria_seguidas", 3},     {"num_victoria_totales", 5}};
    auto s = SprintSummary::initWithDictionary(dict);
    EXPECT_EQ(s->actualRankingCategory(), "B");
    EXPECT_EQ(s->pastRankingCategory(), "C+");
    EXPECT_EQ(s->actualRankingPosition(), 18);
    EXPECT_EQ(s->pastRankingPosition(), 25);
    EXPECT_EQ(s->actualRankingPoints(), 360);
    EXPECT_EQ(s->pastRankingPoints(), 340);
    EXPECT_EQ(s->victoryPoints(), 10);
    EXPECT_EQ(s->streakVictoryPoints(), 6);
    EXPECT_EQ(s->totalVictoryPoints(), 4);
    EXPECT_EQ(s->victoryNumber(), 1);
    EXPECT_EQ(s->streakVictoryNumber(), 3);
    EXPECT_EQ(s->totalVictoryNumber(), 5);

    // A null record still gives a summary, with empty texts and zeros, so callers need no check
    // before reading it.
    auto empty = SprintSummary::initWithDictionary(Json());
    EXPECT_EQ(empty->actualRankingCategory(), "");
    EXPECT_EQ(empty->victoryPoints(), 0);
}

} // namespace
