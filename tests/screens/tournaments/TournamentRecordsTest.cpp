/*
 * Checks how tournament and prize records are read from the server's JSON, with no server or
 * screen involved: dictionaries are written by hand, turned into records and compared through the
 * getters. The kind in tipo decides which standings and fixtures a tournament keeps, and together
 * with the round code it decides what the predicates say. The three prize tiers are records of
 * their own inside the tournament and get a name only once a tier is set on them. Tier and round
 * names come from the shared texts loaded before each test.
 */
#include "Managers/I18nManager.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/Tournament.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The base fixture supplies advance(), with which the cooldown test moves time on without waiting
// for it.
class TournamentRecordsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // These words are the names the tables below expect for tiers and rounds, so a change here
        // has to be made there too.
        I18nManager::sharedManager().textsDownloaded({{"torneos",
                                                       {{"oro", "Gold"},
                                                        {"plata", "Silver"},
                                                        {"bronce", "Bronze"},
                                                        {"pasar_eliminatorias", "Draw"},
                                                        {"dieciseisavos_final", "Last 32"},
                                                        {"octavos_final", "Last 16"},
                                                        {"cuartos_final", "Quarter-finals"},
                                                        {"semifinal", "Semi-final"},
                                                        {"final", "Final"}}}},
                                                     Json::array());
    }
};

TEST_F(TournamentRecordsTest, ReadsEveryFieldAndThreePrizeTiers)
{
    // Each prize is told apart by its own tipo: 1 is shields, 2 money, 5 experience and 4 a piece
    // of equipment, whose details sit under datos instead of cantidad.
    const Json dict = {{"tipo", 2},
                       {"estado", 0},
                       {"jornada_actual", 3},
                       {"cooldown", 0},
                       {"total_jornadas", 6},
                       {"id", 41},
                       {"coste_cooldown", 12},
                       {"trofeo", 2},
                       {"nombre", "Winter Cup"},
                       {"imagen", "cup_winter"},
                       {"tipo_txt", "Groups"},
                       {"recompensas",
                        {{"oro", {{{"tipo", 2}, {"cantidad", 5000}}, {{"tipo", 1}, {"cantidad", 20}}}},
                         {"plata", {{{"tipo", 5}, {"cantidad", 300}}}},
                         {"bronce", {{{"tipo", 4}, {"datos", {{"tipo", 3}, {"nombre", "Gloves"}}}}}}}},
                       {"clasificacion", {{"A", {{{"id", 1}}}}, {"B", {{{"id", 2}}}}}},
                       {"jornadas", {{"1", {{{"partido", 1}}}}}}};
    auto t = Tournament::initWithDictionary(dict);
    EXPECT_EQ(t->type(), 2);
    EXPECT_EQ(t->status(), 0);
    EXPECT_EQ(t->currentRound(), 3);
    EXPECT_EQ(t->totalRounds(), 6);
    EXPECT_EQ(t->myId(), 41);
    EXPECT_EQ(t->cooldownCost(), 12);
    EXPECT_EQ(t->trophy(), 2);
    EXPECT_EQ(t->name(), "Winter Cup");
    EXPECT_EQ(t->imageName(), "cup_winter");
    EXPECT_EQ(t->typeName(), "Groups");
    EXPECT_EQ(t->gold()->money(), 5000);
    EXPECT_EQ(t->gold()->shields(), 20);
    EXPECT_EQ(t->silver()->exp(), 300);
    ASSERT_TRUE(t->bronze()->equipment());
    EXPECT_EQ(t->bronze()->equipment()->name(), "Gloves");
    // The tiers are bare prize lists: no name, no tier until a screen sets one.
    EXPECT_FALSE(t->gold()->name());
    EXPECT_EQ(t->gold()->typeAward(), TournamentAward::kTierNone);
    // Group tables arrive as an object keyed by letter, so A and B make two entries and the plain
    // list stays empty.
    EXPECT_EQ(t->dictRankingData().size(), 2u);
    EXPECT_TRUE(t->arrayRankingData().empty());
    EXPECT_EQ(t->dictRounds().size(), 1u);
    EXPECT_FALSE(t->maximumReached());
}

TEST_F(TournamentRecordsTest, StandingsAndFixturesAreKeptOnlyInTheShapeOfTheirKind)
{
    const Json table = Json::array({{{"id", 1}}, {{"id", 2}}});
    const Json groups = {{"A", table}};
    // Goes into every case unchanged, so the last column depends on tipo alone: 0 drops the
    // fixtures, 1 and 2 keep them. The round counts as one key although its list is empty.
    const Json rounds = {{"1", Json::array()}};
    struct Case {
        int type;
        Json standings;
        std::size_t listRows, groupLetters, roundKeys;
    };
    const Case cases[] = {
        {0, table, 2, 0, 0},  // a league: one table; its fixtures are read elsewhere
        {0, groups, 0, 0, 0}, // a league with group tables: none kept
        {2, groups, 0, 1, 1}, // groups: tables by letter
        {2, table, 0, 0, 1},  // groups sent as one list: none kept
        {1, table, 0, 0, 1},  // kind 1 keeps no standings
        {1, groups, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.type << " standings " << c.standings.dump());
        auto t = Tournament::initWithDictionary({{"tipo", c.type}, {"clasificacion", c.standings}, {"jornadas", rounds}});
        EXPECT_EQ(t->arrayRankingData().size(), c.listRows);
        EXPECT_EQ(t->dictRankingData().size(), c.groupLetters);
        EXPECT_EQ(t->dictRounds().size(), c.roundKeys);
    }
}

TEST_F(TournamentRecordsTest, PredicatesFollowTheKindAndTheRoundCode)
{
    struct Case {
        int type, round, total;
        bool award, league, knockout, draw;
    };
    // A league (tipo 0) is ready for its award once the round is past the total: 5 of 4 is, 4 of 4
    // is not. The other kinds are ready at round -10. For tipo 2, round -2 is the draw and -7 to
    // -3 are knockout rounds, tried at both ends and in the middle; 0, -1 and -8 match nothing.
    const Case cases[] = {
        {0, 5, 4, true, true, false, false},
        {0, 4, 4, false, true, false, false},
        {2, 5, 4, false, true, false, false},
        {0, -10, 4, false, false, false, false},
        {2, -10, 4, true, false, false, false},
        {1, -10, 4, true, false, false, false},
        {2, -2, 4, false, false, false, true},
        {0, -2, 4, false, false, false, false},
        {1, -2, 4, false, false, false, false},
        {2, -7, 4, false, false, true, false},
        {2, -5, 4, false, false, true, false},
        {2, -3, 4, false, false, true, false},
        {2, -8, 4, false, false, false, false},
        {2, -1, 4, false, false, false, false},
        {2, 0, 4, false, false, false, false},
        {0, 1, 0, true, true, false, false}, // no rounds at all: nothing left to play
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.type << " round " << c.round << " of " << c.total);
        auto t = Tournament::initWithDictionary({{"tipo", c.type}, {"jornada_actual", c.round}, {"total_jornadas", c.total}});
        EXPECT_EQ(t->isReadyToReceiveAward(), c.award);
        EXPECT_EQ(t->isPlayingLeagueRounds(), c.league);
        EXPECT_EQ(t->isInEliminatoryRound(), c.knockout);
        EXPECT_EQ(t->isReadyToEliminatoryRounds(), c.draw);
    }
}

TEST_F(TournamentRecordsTest, KnockoutRoundsAreNamedAndNoOtherCode)
{
    // From the final at -3, each step down is one round earlier, as far as -7, and -2 is the draw.
    // Other codes give no value at all, not an empty text; that includes -10, where an award can
    // be ready.
    const std::pair<int, std::optional<std::string>> cases[] = {
        {-2, "Draw"},           {-3, "Final"},   {-4, "Semi-final"}, {-5, "Quarter-finals"},
        {-6, "Last 16"},        {-7, "Last 32"}, {-8, std::nullopt}, {-9, std::nullopt},
        {-10, std::nullopt},    {-1, std::nullopt}, {0, std::nullopt}, {3, std::nullopt},
    };
    for (const auto& [round, name] : cases) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Tournament::getChampionsRoundName(round), name);
        // The member form takes the round from the record and has to agree with the static one for
        // the same code.
        EXPECT_EQ(Tournament::initWithDictionary({{"tipo", 2}, {"jornada_actual", round}})->getChampionsRoundName(), name);
    }
}

TEST_F(TournamentRecordsTest, CooldownCountsWholeSecondsSinceReading)
{
    auto t = Tournament::initWithDictionary({{"tipo", 0}, {"estado", 2}, {"cooldown", 90}});
    EXPECT_EQ(t->cooldownTime(), 90);
    // Only whole elapsed seconds count: after 30.7 the rest is 90 - 30 = 60. After 100.7 in all it
    // is 90 - 100 = -10, so the value runs on below zero and a reader has to take a negative one
    // as over.
    advance(30.7);
    EXPECT_EQ(t->cooldownTime(), 60);
    advance(70.0);
    EXPECT_EQ(t->cooldownTime(), -10);
    // Reading again takes the new value from now on.
    t->fillWithDictionary({{"tipo", 0}, {"estado", 2}, {"cooldown", 15}});
    // Filling the record restarts the count. If the earlier 100 seconds still counted, this would
    // be -85.
    EXPECT_EQ(t->cooldownTime(), 15);
    // A negative value from the server is kept, not raised to zero.
    EXPECT_EQ(Tournament::initWithDictionary({{"cooldown", -5}})->cooldownTime(), -5);
}

TEST_F(TournamentRecordsTest, BadOrMissingValuesReadAsNothing)
{
    // The first three are not dictionaries at all. The fourth has known keys with values of the
    // wrong type, and the last breaks the tiers: a text, a list of stray values, and an object
    // where a list belongs.
    const Json cases[] = {
        Json(),
        Json::array({1, 2}),
        Json("torneo"),
        {{"tipo", "x"}, {"recompensas", "none"}, {"clasificacion", 3}, {"jornadas", "x"}, {"nombre", Json()}},
        {{"recompensas", {{"oro", "x"}, {"plata", {1, "a", Json()}}, {"bronce", {{"tipo", 4}}}}}},
    };
    for (const Json& dict : cases) {
        SCOPED_TRACE(dict.dump());
        auto t = Tournament::initWithDictionary(dict);
        EXPECT_EQ(t->type(), 0);
        EXPECT_EQ(t->currentRound(), 0);
        EXPECT_EQ(t->cooldownTime(), 0);
        EXPECT_FALSE(t->name());
        // The tiers exist even when their prizes are missing or unreadable, so code that reads one
        // gets an empty record and not a null pointer.
        for (const auto& tier : {t->gold(), t->silver(), t->bronze()}) {
            ASSERT_TRUE(tier);
            EXPECT_EQ(tier->money() + tier->shields() + tier->exp(), 0);
            EXPECT_FALSE(tier->equipment());
            EXPECT_FALSE(tier->name());
        }
        EXPECT_TRUE(t->arrayRankingData().empty());
        EXPECT_TRUE(t->dictRankingData().empty());
        EXPECT_TRUE(t->dictRounds().empty());
    }
}

TEST_F(TournamentRecordsTest, ALaterPrizeOfATypeReplacesTheEarlierOne)
{
    // Amounts are neither added up nor compared: money 100 then 250 gives 250, not 350, and
    // experience 30 then 10 gives 10, so the last one wins even when it is smaller.
    const Json prizes = {{{"tipo", 2}, {"cantidad", 100}},
                         {{"tipo", 3}, {"cantidad", 7}},
                         {{"tipo", 2}, {"cantidad", 250}},
                         {{"tipo", 1}, {"cantidad", 4}},
                         {{"tipo", 5}, {"cantidad", 30}},
                         {{"tipo", 5}, {"cantidad", 10}}};
    auto award = TournamentAward::initWithArray(prizes);
    EXPECT_EQ(award->money(), 250);
    EXPECT_EQ(award->shields(), 4);
    EXPECT_EQ(award->exp(), 10);
    EXPECT_EQ(award->amount(), 0);
    EXPECT_EQ(award->myID(), 0);

    // The same list is read from premio when the award comes as a dictionary with a position.
    auto placed = TournamentAward::initWithDictionary({{"posicion", 7}, {"nombre", "Spring"}, {"premio", prizes}});
    EXPECT_EQ(placed->position(), 7);
    EXPECT_EQ(placed->money(), 250);
}

TEST_F(TournamentRecordsTest, AKnownTierNamesTheAwardAndAnyOtherKeepsItsName)
{
    // Tiers 1 to 3 replace the name with the text for that tier. Any other number is stored as
    // given and leaves the name alone.
    const std::pair<int, std::optional<std::string>> cases[] = {
        {1, "Gold"}, {2, "Silver"}, {3, "Bronze"}, {0, "Spring"}, {4, "Spring"}, {-1, "Spring"},
    };
    for (const auto& [tier, name] : cases) {
        SCOPED_TRACE(tier);
        // Made anew for each case, because a name replaced by one tier would otherwise still be
        // there when the next case expects "Spring".
        auto award = TournamentAward::initWithDictionary({{"nombre", "Spring"}});
        award->setTypeAward(tier);
        EXPECT_EQ(award->typeAward(), tier);
        EXPECT_EQ(award->name(), name);
    }
}

} // namespace
