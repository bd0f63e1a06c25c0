/*
 * Tests the records built from the server's league JSON: the fixture list with its lookups by
 * round, group and user, the standings rows, the messages and the awards. The tests write a small
 * JSON by hand, often with entries of the wrong kind mixed in, build the record from it and read
 * its fields back. TournamentMatches also takes a layout number, which tells it whether the outer
 * keys are rounds or groups. Which fixtures are the user's own depends on the id in the shared
 * UserManager, set in SetUp.
 */
#include "Managers/UserManager.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class FixturesRecordsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Has to be set before a list is built. From here on fixture(501, 2) has the user at home
        // and fixture(2, 501) has the user away.
        UserManager::sharedManager().setUserId("501");
    }
    void TearDown() override
    {
        MainLoopTest::TearDown();
    }

    // The goals are fixed, 1 to 3 in the first leg and 2 to 4 in the return, and each side has one
    // footballer, enough to read the squad's type. Without a leg argument the "jugado" key is
    // missing altogether, not empty.
    static Json fixture(int home, int away, const char* homeLeg = nullptr, const char* awayLeg = nullptr)
    {
        Json f = {{"local", {{"id", home}, {"goles", 1}, {"goles_vuelta", 2}, {"plantilla", {{"a", {{"id", 1}}}}}}},
                  {"visitante", {{"id", away}, {"goles", 3}, {"goles_vuelta", 4}, {"plantilla", {{"a", {{"id", 2}}}}}}}};
        if (homeLeg)
            f["local"]["jugado"] = homeLeg;
        if (awayLeg)
            f["visitante"]["jugado"] = awayLeg;
        return f;
    }

    // (round, match number) of each fixture, in list order.
    static std::vector<std::pair<int, int>> numbers(const TournamentMatches::Matches& matches)
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& m : matches)
            out.emplace_back(m->round(), m->matchNumber());
        return out;
    }

    TempDataDir data_;
};

TEST_F(FixturesRecordsTest, RoundsLayoutProbesFixturesNumberedFromOne)
{
    const Json lastMatch = {{"datos", {{"local", {{"id_equipo", 1}}}}}};
    // Keys are tried from p1 up to the number of entries in the round, and "fecha" and
    // "ultimo_partido" count as entries too. Round 3 has two entries, so its p3 is never reached;
    // round 5 stops at p2, before its p12. A null or a text in place of a fixture or a round is
    // passed over.
    const Json rounds = {
        {"1", {{"fecha", "12/03"}, {"ultimo_partido", lastMatch}, {"p1", fixture(1, 2)}, {"p2", fixture(3, 4)},
               {"p3", fixture(5, 6)}}},                                   // five keys: p1..p5 tried
        {"2", {{"fecha", 20}, {"p1", fixture(1, 2)}, {"p3", fixture(3, 4)}}}, // p1..p3 tried
        {"3", {{"p2", fixture(1, 2)}, {"p3", fixture(3, 4)}}},               // p1, p2 tried
        {"-3", {{"p1", fixture(1, 2)}, {"p2", "not a fixture"}}},
        {"4", "not a round"},
        {"5", {{"p1", nullptr}, {"p12", fixture(1, 2)}}},
    };
    TournamentMatches list(rounds, TournamentMatches::kLayoutRounds);
    EXPECT_EQ(numbers(list.getMatchesOfRound(1)), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(numbers(list.getMatchesOfRound(2)), (std::vector<std::pair<int, int>>{{2, 1}, {2, 3}}));
    EXPECT_EQ(numbers(list.getMatchesOfRound(3)), (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(numbers(list.getMatchesOfRound(-3)), (std::vector<std::pair<int, int>>{{-3, 1}}));
    EXPECT_TRUE(list.getMatchesOfRound(4).empty());
    EXPECT_TRUE(list.getMatchesOfRound(5).empty());
    // Each match adds its home and its away side, and repeated teams are not merged: seven matches
    // give fourteen rivals, although teams 1 and 2 turn up in four rounds.
    EXPECT_EQ(list.arrayRivals().size(), 2 * list.arrayMatches().size());
    EXPECT_FALSE(list.getGroups());

    // The date and the last match are written once for the round, and each of its matches gets
    // them.
    for (const auto& m : list.getMatchesOfRound(1)) {
        EXPECT_EQ(m->matchDate(), "12/03");
        EXPECT_EQ(m->last_match(), lastMatch);
    }
    const auto second = list.getMatchesOfRound(2);
    // The date came as the number 20 and is read as text. Round 3 has no "fecha" at all, and there
    // the date is absent, not empty.
    EXPECT_EQ(second[0]->matchDate(), "20");
    EXPECT_EQ(second[0]->last_match(), Json::object()) << "no user's match: an empty one";
    EXPECT_EQ(second[0]->localGoals(), 1);
    EXPECT_EQ(second[0]->visitorGoals(), 3);
    EXPECT_EQ(second[0]->localGoalsReturn(), 2);
    EXPECT_EQ(second[0]->visitorGoalsReturn(), 4);
    EXPECT_FALSE(list.getMatchesOfRound(3)[0]->matchDate());
    EXPECT_EQ(second[0]->winner(), 0);
}

TEST_F(FixturesRecordsTest, FixtureKeysAreReadAsNumbers)
{
    // With groups, keys are taken as they come instead of being tried in turn, so p12 is found
    // though the round has only three entries. "p12" gives 12; "x" and the empty key hold no
    // digits and give 0.
    const Json groups = {{"A", {{"1", {{"p12", fixture(1, 2)}, {"x", fixture(1, 2)}, {"", fixture(1, 2)}}}}}};
    TournamentMatches list(groups, TournamentMatches::kLayoutGroups);
    std::vector<int> found;
    for (const auto& m : list.arrayMatches())
        found.push_back(m->matchNumber());
    // Sorted because the order of the fixtures within a round is not what is tested here.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{0, 0, 12}));
}

TEST_F(FixturesRecordsTest, GroupsLayoutSortsGroupsIgnoringCase)
{
    const Json groups = {
        {"b", {{"1", {{"p1", fixture(1, 2)}}}, {"2", {{"p1", fixture(501, 2)}, {"p2", fixture(3, 4)}}}}},
        {"A", {{"1", {{"p1", fixture(5, 6)}, {"p2", fixture(7, 8)}}}, {"3", "not a round"}}},
        {"c", {{"2", {{"p1", fixture(9, 501)}, {"p2", 5}}}}},
        {"d", Json::array()},
    };
    TournamentMatches list(groups, TournamentMatches::kLayoutGroups);
    ASSERT_TRUE(list.getGroups());
    // "d" holds no rounds and is still listed as a group; it just adds no match to the order
    // checked next.
    EXPECT_EQ(*list.getGroups(), (std::vector<std::string>{"A", "b", "c", "d"}));
    std::vector<std::string> order;
    for (const auto& m : list.arrayMatches())
        order.push_back(*m->group());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A", "b", "b", "b", "c"}));

    EXPECT_EQ(list.getMatchesOfRound(1, std::string("A")).size(), 2u);
    // No group means all of them: two matches in "A" and one in "b".
    EXPECT_EQ(list.getMatchesOfRound(1, std::nullopt).size(), 3u);
    EXPECT_EQ(list.getMatchesOfRound(2, std::string("B")).size(), 0u) << "groups compare as texts";
    // Group "b" has two matches in round 2, and the one with 501 is left out.
    EXPECT_EQ(list.getMatchesOfRoundWithoutUser(2, std::string("b")).size(), 1u);
    // Over all groups round 2 has three matches, two in "b" and one in "c". The user plays in one
    // of each, so only 3 against 4 remains.
    EXPECT_EQ(list.getMatchesOfRoundWithoutUser(2).size(), 1u);
    EXPECT_EQ(list.getMatchesOfRoundWithoutUser(1).size(), 3u);
    // The user has a match in round 2 in both "b" and "c"; the first in list order is returned,
    // and "b" sorts before "c".
    EXPECT_EQ(list.getUserMatchInRound(2), list.getMatchesOfRound(2, std::string("b"))[0]);
    EXPECT_EQ(list.getUserMatchInRound(1), nullptr);
}

TEST_F(FixturesRecordsTest, KnockoutCodesReadTheRoundAfterTheGroups)
{
    Json groups;
    // Every group has both a round 4 and a round stored as -2, so the result shows which of the
    // two a code was read as.
    for (const char* g : {"A", "B", "C", "D"})
        groups[g] = {{"4", {{"p1", fixture(1, 2)}}}, {"-2", {{"p1", fixture(3, 4)}}}};
    TournamentMatches list(groups, TournamentMatches::kLayoutGroups);
    for (int code : {-2, -10}) {
        SCOPED_TRACE(code);
        // With these four groups, -2 and -10 both lead to round 4, one match from each group. The
        // matches stored under -2 can't be reached by this call, only by
        // getMatchesOfRoundWithoutUser.
        const auto matches = list.getMatchesOfRound(code, std::nullopt);
        ASSERT_EQ(matches.size(), 4u);
        for (const auto& m : matches)
            EXPECT_EQ(m->round(), 4);
    }
    // The group still narrows the result after the code has been turned into round 4.
    EXPECT_EQ(list.getMatchesOfRound(-2, std::string("C")).size(), 1u);
    const auto without = list.getMatchesOfRoundWithoutUser(-2, std::nullopt);
    ASSERT_EQ(without.size(), 4u) << "without the user, -2 is itself";
    EXPECT_EQ(without[0]->round(), -2);

    // Without groups the codes read round 0.
    TournamentMatches rounds({{"0", {{"p1", fixture(1, 2)}}}}, TournamentMatches::kLayoutRounds);
    EXPECT_EQ(rounds.getMatchesOfRound(-10, std::nullopt).size(), 1u);
}

TEST_F(FixturesRecordsTest, TheUsersSideIsReadAsTheUsersSquad)
{
    struct Case {
        const char* name;
        int home, away;
        int homeType, awayType;
    };
    // The types hang on the home side alone: 0 and 1 if it is the user's, 1 and 0 if not. A match
    // without the user therefore gets the same types as one where the user is away.
    const Case cases[] = {
        {"userHome", 501, 2, 0, 1},
        {"userAway", 2, 501, 1, 0},
        {"neither", 2, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TournamentMatches list({{"1", {{"p1", fixture(c.home, c.away)}}}}, TournamentMatches::kLayoutRounds);
        ASSERT_EQ(list.arrayMatches().size(), 1u);
        const auto& match = list.arrayMatches()[0];
        EXPECT_EQ(match->localRival()->listFootballers()->allFootballers()[0]->type(), c.homeType);
        EXPECT_EQ(match->visitorRival()->listFootballers()->allFootballers()[0]->type(), c.awayType);
        // Must be the very object the match holds, found again by its team id.
        EXPECT_EQ(list.getRivalWithId(c.away), match->visitorRival());
    }
    EXPECT_EQ(TournamentMatches({}, 0).getRivalWithId(501), nullptr);
}

TEST_F(FixturesRecordsTest, TheReturnRoundIsToldByTheHomeSidesLeg)
{
    // A round counts as being on its return as soon as one home side in it has "jugado". In round
    // -5 only a visitor has it, so the answer is no, though that match itself has played its
    // return. In round -4 the second match is enough. The text makes no difference to the round:
    // "ida" and "vuelta" both count.
    const Json rounds = {
        {"-5", {{"p1", fixture(1, 2, nullptr, "vuelta")}, {"p2", fixture(3, 4)}}},
        {"-4", {{"p1", fixture(1, 2)}, {"p2", fixture(3, 4, "ida")}}},
        {"-3", {{"p1", fixture(1, 2, "vuelta", "ida")}}},
    };
    TournamentMatches list(rounds, TournamentMatches::kLayoutRounds);
    EXPECT_FALSE(list.isNowOnReturnRound(-5));
    EXPECT_TRUE(list.getMatchesOfRound(-5)[0]->hasPlayedReturnRound());
    EXPECT_FALSE(list.getMatchesOfRound(-5)[0]->hasPlayedGoneRound());
    EXPECT_TRUE(list.isNowOnReturnRound(-4));
    EXPECT_TRUE(list.isNowOnReturnRound(-3));
    EXPECT_TRUE(list.getMatchesOfRound(-3)[0]->hasPlayedGoneRound());
    EXPECT_TRUE(list.getMatchesOfRound(-3)[0]->hasPlayedReturnRound());
    // A round with no matches is not on its return.
    EXPECT_FALSE(list.isNowOnReturnRound(7));
}

TEST_F(FixturesRecordsTest, OtherLayoutsAndShapesBuildNothing)
{
    const Json rounds = {{"1", {{"p1", fixture(501, 2)}}}};
    for (const Json& dict : {rounds, Json::array({rounds}), Json("x"), Json(nullptr)}) {
        for (int type : {1, 3, -1, 2, 0}) {
            // An object with type 0 or 2 may build matches, so those pairs are skipped. That
            // leaves three types for the object and five for each of the other three shapes, 18
            // pairs in all, and each must give an empty list whose lookups still answer.
            if (dict.is_object() && (type == 0 || type == 2))
                continue;
            SCOPED_TRACE(dict.dump() + " " + std::to_string(type));
            TournamentMatches list(dict, type);
            EXPECT_TRUE(list.arrayMatches().empty());
            EXPECT_TRUE(list.arrayRivals().empty());
            EXPECT_EQ(list.getUserMatchInRound(1), nullptr);
            EXPECT_TRUE(list.getMatchesOfRound(1, std::nullopt).empty());
            EXPECT_FALSE(list.isNowOnReturnRound(1));
            EXPECT_FALSE(list.getGroups());
        }
    }
}

TEST_F(FixturesRecordsTest, StandingsRowsFromAListOrFromListsByGroup)
{
    // Numbers and texts are converted as needed: the team id comes as the text "3" and is read as
    // 3, the group comes as the number 2 and is read as "2".
    const Json row = {{"id", 9},   {"id_equipo", "3"}, {"nombre", "Lions"}, {"ptos", 21}, {"pj", 10}, {"pg", 6},
                      {"pe", 3},   {"pp", 1},          {"gf", 18},          {"gc", 7},    {"grupo", 2}};
    auto player = TournamentScoreBoardPlayer::initWithDictionary(row);
    EXPECT_EQ(player->myId(), 9);
    EXPECT_EQ(player->idTeam(), 3);
    EXPECT_EQ(player->name(), "Lions");
    EXPECT_EQ(player->points(), 21);
    EXPECT_EQ(player->played(), 10);
    EXPECT_EQ(player->won(), 6);
    EXPECT_EQ(player->drawn(), 3);
    EXPECT_EQ(player->lost(), 1);
    EXPECT_EQ(player->scoredGoals(), 18);
    EXPECT_EQ(player->receivedGoals(), 7);
    EXPECT_EQ(player->group(), "2");
    EXPECT_FALSE(TournamentScoreBoardPlayer::initWithDictionary({{"id", 1}})->group());

    // The 4 between the two records is not a record and is dropped, without ending the list.
    EXPECT_EQ(TournamentScoreBoardPlayer::playersWithStandings(Json::array({row, 4, row})).size(), 2u);
    // The lists are joined into one: two rows from "A", then one from "B", so rows[2] is the first
    // of "B". "C" is not a list and adds nothing.
    const Json byGroup = {{"A", Json::array({{{"grupo", "A"}, {"id", 1}}, {{"grupo", "A"}, {"id", 2}}})},
                          {"B", Json::array({{{"grupo", "B"}, {"id", 3}}})},
                          {"C", "not a list"}};
    const auto rows = TournamentScoreBoardPlayer::playersWithStandings(byGroup);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->group(), "B");
    EXPECT_TRUE(TournamentScoreBoardPlayer::playersWithStandings("x").empty());
}

TEST_F(FixturesRecordsTest, MessagesReadEveryField)
{
    // The id is given as a text and "no_borrar" is missing, which leaves the message free to be
    // deleted.
    const Json dict = {{"leido", 1},          {"especial", 4},        {"id", "31"},
                       {"tipo_mensaje", 5},   {"id_remitente", 8},    {"remitente", "Ana"},
                       {"titulo", "Hi"},      {"desc", "<b>Won</b> <i>again</i>"},
                       {"fecha", "1/2/2014"}, {"enlace", "8,14"},     {"imagen", "msg.png"},
                       {"parametros", {"a", "b", "300", "12"}},       {"tipo", 2},
                       {"enlace_seccion", 6}};
    KLMessage message(dict);
    EXPECT_TRUE(message.isReaded());
    EXPECT_TRUE(message.canBeDeleted());
    EXPECT_EQ(message.special(), 4);
    EXPECT_EQ(message.myId(), 31);
    EXPECT_EQ(message.idMessage(), 5);
    EXPECT_EQ(message.idSender(), 8);
    EXPECT_EQ(message.sender(), "Ana");
    EXPECT_EQ(message.title(), "Hi");
    // The tags are taken out, while the words and the space between them stay.
    EXPECT_EQ(message.description(), "Won again");
    EXPECT_EQ(message.date(), "1/2/2014");
    EXPECT_EQ(message.link(), "8,14");
    EXPECT_EQ(message.imageName(), "msg.png");
    EXPECT_EQ(message.paramethers().size(), 4u);
    EXPECT_EQ(message.type(), KLMessage::kTypeTeam);
    EXPECT_EQ(message.linkType(), 6);
    EXPECT_TRUE(message.isReceivedChallenge());
    EXPECT_FALSE(message.isSendedChallenge());

    // A lone parameter is wrapped into a list of one, so callers can treat paramethers() as a list
    // here too.
    KLMessage bare(Json{{"no_borrar", 1}, {"parametros", "one"}});
    EXPECT_FALSE(bare.canBeDeleted());
    EXPECT_EQ(bare.linkType(), 0);
    EXPECT_EQ(bare.paramethers(), Json::array({"one"}));
    EXPECT_FALSE(bare.description());

    using Kind = std::tuple<int, bool, bool>; // kind, sent, received
    // Only "tipo_mensaje" decides. Kind 3 is a sent challenge and 6 a received one, like the 5
    // above; 0 and 7 are neither, and no kind tried here is both.
    for (auto [kind, sent, received] : {Kind{0, false, false}, Kind{3, true, false}, Kind{6, false, true},
                                        Kind{7, false, false}}) {
        KLMessage challenge(Json{{"tipo_mensaje", kind}});
        EXPECT_EQ(challenge.isSendedChallenge(), sent) << kind;
        EXPECT_EQ(challenge.isReceivedChallenge(), received) << kind;
    }
}

TEST_F(FixturesRecordsTest, AnAwardKeepsItsEquipmentPrize)
{
    // Three prizes of which only the one with "tipo" 4 becomes equipment, built from its "datos".
    // The text among them is passed over.
    const Json award = {{"posicion", 2},
                        {"nombre", "Silver"},
                        {"premio",
                         {{{"tipo", 1}, {"cantidad", 50}},
                          {{"tipo", 4}, {"datos", {{"tipo", 2}, {"nombre", "Boots"}, {"ataque", 5}}}},
                          "junk"}}};
    auto built = TournamentAward::initWithDictionary(award);
    EXPECT_EQ(built->name(), "Silver");
    EXPECT_EQ(built->position(), 2);
    // The 50 of the first prize is not carried into the award's own amount.
    EXPECT_EQ(built->amount(), 0);
    ASSERT_TRUE(built->equipment());
    EXPECT_EQ(built->equipment()->name(), "Boots");
    EXPECT_EQ(built->equipment()->type(), 2);
    EXPECT_EQ(built->equipment()->buyType(), 2);
    EXPECT_EQ(built->equipment()->attack(), 5);

    // The same prizes as a bare list: the equipment is found as before, but the name and position
    // stood beside the list, so they come out absent and 0.
    auto tier = TournamentAward::initWithArray(award["premio"]);
    EXPECT_FALSE(tier->name());
    EXPECT_EQ(tier->position(), 0);
    EXPECT_TRUE(tier->equipment());
    // Neither of these gives equipment: a "tipo" of 4 without "datos", and a "tipo" of 3 that has
    // them.
    EXPECT_FALSE(TournamentAward::initWithArray({{"tipo", 4}})->equipment());
    EXPECT_FALSE(TournamentAward::initWithDictionary({{"premio", {{"tipo", 3}, {"datos", {{"tipo", 1}}}}}})->equipment());
}

} // namespace
