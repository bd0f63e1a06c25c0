/*
 * Builds match records from dictionaries and reads them back through their getters, so these tests
 * pin down how loose server data is understood. MatchResults::initWithDictionary() takes a whole
 * match and makes the two sides, the goals and the reward; Rival::initWithDictionary() takes one
 * side with its squad and equipment. The shared UserManager is an input as well: its club decides
 * whose squad is read as the user's own, and its user id decides who is the user. The fixture
 * therefore sets both before a test body runs, and a test that needs another id sets it before
 * building the record.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingLocalNotificationScheduler.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MatchRecordsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Club 14 is the one the match tests put at home, away, on both sides or on neither. User
        // 501 matches no side built with the default id of 0.
        UserManager::sharedManager().setIdTeam(14);
        UserManager::sharedManager().setUserId("501");
        // The recorder stays in the fixture so that a test can count the calls made while squads
        // were being read.
        notifications = RecordingLocalNotificationScheduler::install();
    }

    // A side of club `club` whose squad's cards have running countdowns.
    static Json side(int club, int userId = 0)
    {
        // Card ids derive from the club: club 14 gets 141 for the keeper and 142 for the striker,
        // so two clubs' squads do not share ids and a goal can name its scorer by number. The
        // squad is an object keyed "a" and "b", not a list. Both countdowns are above zero, so
        // there is something to schedule if reading a squad ever touched reminders.
        return {{"id", userId},
                {"id_equipo", club},
                {"nombre", "Team " + std::to_string(club)},
                {"cdn_equipo", "http://plain.test/"},
                {"plantilla",
                 {{"a", {{"id", club * 10 + 1}, {"nombre", "Keeper"}, {"posicion", 1}, {"countdown_mejora", 60}}},
                  {"b", {{"id", club * 10 + 2}, {"nombre", "Striker"}, {"posicion", 4}, {"countdown_entrenamiento", 9}}}}}};
    }

    // Looks at the first card and takes it to speak for the whole squad. The side must have a
    // squad with at least one card, as the list is dereferenced unchecked and at(0) throws when it
    // is empty.
    static int squadType(const std::shared_ptr<Rival>& rival)
    {
        return rival->listFootballers()->allFootballers().at(0)->type();
    }

    TempDataDir data_;
    std::shared_ptr<RecordingLocalNotificationScheduler> notifications;
};

// Type 0 is a squad read as the user's, 1 as somebody else's. The types swap in one case, when the
// away club alone is 14. With 14 on both sides, or with clubs 3 and 4, the home squad takes 0 and
// the away squad 1, so one side gets 0 in all four cases.
TEST_F(MatchRecordsTest, TheUsersClubDecidesHowEachSquadIsRead)
{
    struct Case {
        const char* name;
        int home, away;
        int homeType, awayType;
    };
    const Case cases[] = {
        {"userHome", 14, 3, 0, 1},
        {"userAway", 3, 14, 1, 0},
        {"bothOfTheUsersClub", 14, 14, 0, 1},
        {"neither", 3, 4, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = MatchResults::initWithDictionary({{"local", side(c.home)}, {"visitante", side(c.away)}});
        EXPECT_EQ(squadType(result->rivalLocal()), c.homeType);
        EXPECT_EQ(squadType(result->rivalVisitante()), c.awayType);
    }
    // Checked after the loop, so the count covers all four matches, whose squads all carried
    // running countdowns.
    EXPECT_EQ(notifications->calls(), 0u) << "a match's squads never touch the user's reminders";
}

TEST_F(MatchRecordsTest, ASideReadsItsFieldsSquadAndEquipment)
{
    Json dict = side(7, 88);
    // The values come in mixed forms on purpose: the text "12" must read as 12, 70.9 is cut to 70
    // rather than rounded to 71, and a null defence becomes 0. update() adds these keys to those
    // side() already filled in.
    dict.update({{"nivel", "12"}, {"presupuesto", 5000}, {"ataque", 70.9}, {"defensa", nullptr}, {"goles", 2},
                 {"goles_vuelta", 1}, {"titulares", "71:1,72:2"}, {"jugado", "ida"}, {"posicion", 3},
                 {"cdn_equipo_personalizadas", "http://club.test/"},
                 {"equipamientos",
                  {{{"imagen", "personalizada.boots_7.png"}, {"ataque", 3}}, {{"imagen", "gloves.png"}}, {{"id", 9}}, 5}}});
    auto rival = Rival::initWithDictionary(dict);
    EXPECT_EQ(rival->myId(), 88);
    EXPECT_EQ(rival->name(), "Team 7");
    EXPECT_EQ(rival->level(), 12);
    EXPECT_EQ(rival->budget(), 5000);
    EXPECT_EQ(rival->attack(), 70);
    EXPECT_EQ(rival->defense(), 0);
    EXPECT_EQ(rival->goals(), 2);
    EXPECT_EQ(rival->returnGoals(), 1);
    EXPECT_EQ(rival->jugadoIdaVuelta(), "ida");
    EXPECT_EQ(rival->position(), 3);
    EXPECT_EQ(rival->won() + rival->lost() + rival->draw() + rival->partners(), 0);
    EXPECT_EQ(squadType(rival), Rival::kTypeOther);

    // The squad in place order, owned by the side's club, with its base.
    const auto& squad = rival->listFootballers()->allFootballers();
    ASSERT_EQ(squad.size(), 2u);
    EXPECT_TRUE(squad[0]->isKeeper());
    for (const auto& f : squad) {
        // The owner is the side's id_equipo, 7, and not its user id, 88; the two differ here so
        // that a mix-up would show.
        EXPECT_EQ(f->idUserTeam(), 7);
        EXPECT_EQ(f->cdnBase(), "http://plain.test/");
    }

    // Per-club pictures from the per-club base, the others (and none) from
    // the plain base; what is not a record is no item.
    ASSERT_TRUE(rival->equipments());
    const auto& items = *rival->equipments();
    // Four entries went in. The bare number 5 drops out and the other three keep their order, even
    // the one that has an id but no picture.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->type(), 2);
    EXPECT_EQ(items[0]->attack(), 3);
    EXPECT_EQ(items[0]->cdnBase(), "http://club.test/");
    EXPECT_EQ(items[1]->cdnBase(), "http://plain.test/");
    EXPECT_EQ(items[2]->cdnBase(), "http://plain.test/");
}

TEST_F(MatchRecordsTest, AnEmptySideAndAPlainOne)
{
    // Text in place of a squad, and null in place of equipment, leave both lists unset instead of
    // empty. The name and the starters are unset too, whereas a default-built Rival below has
    // empty text for them, so code reading a side must cope with both.
    auto empty = Rival::initWithDictionary({{"plantilla", "none"}, {"equipamientos", nullptr}});
    EXPECT_FALSE(empty->listFootballers());
    EXPECT_FALSE(empty->equipments());
    EXPECT_FALSE(empty->name());
    EXPECT_FALSE(empty->finalTitulars());

    Rival plain;
    EXPECT_EQ(plain.name(), "");
    EXPECT_EQ(plain.finalTitulars(), "");
    EXPECT_EQ(plain.jugadoIdaVuelta(), "");
    EXPECT_FALSE(plain.listFootballers());

    // A list where the squad record belongs reads its first record.
    auto listed = Rival::initWithDictionary({{"plantilla", Json::array({{{"a", {{"id", 4}}}}})}});
    ASSERT_TRUE(listed->listFootballers());
    EXPECT_EQ(listed->listFootballers()->amountOfFootballers(), 1);
}

TEST_F(MatchRecordsTest, TheUserIsFoundByTheDecimalTextOfTheId)
{
    // The match is on text, not on value: the number 1234 and the text "1234" both equal the user
    // id "1234", but "01234" does not, although it is the same number. With no user id set, nobody
    // is the user, not even a side with id 0.
    UserManager::sharedManager().setUserId("1234");
    EXPECT_TRUE(Rival::initWithDictionary({{"id", 1234}})->isTheUser());
    EXPECT_TRUE(Rival::initWithDictionary({{"id", "1234"}})->isTheUser());
    UserManager::sharedManager().setUserId("01234");
    EXPECT_FALSE(Rival::initWithDictionary({{"id", 1234}})->isTheUser());
    UserManager::sharedManager().setUserId(std::nullopt);
    EXPECT_FALSE(Rival::initWithDictionary({{"id", 0}})->isTheUser());
}

// A sprint opponent reads its own keys on top of a side's.
class SprintOpponent : public Rival {
public:
    // The base reads the whole dictionary first, then the state is taken from the same one. vsm()
    // is static, so it can run in the initializer list without relying on a finished object.
    explicit SprintOpponent(const Json& dict) : Rival(dict, kTypeOther), state(vsm(dict)) {}
    int state;

private:
    static int vsm(const Json& dict) { return dict.value("estado", 0); }
};

TEST_F(MatchRecordsTest, ASideCanBeExtended)
{
    // Held as a Rival, as code that knows nothing of the subclass would hold it. The static cast
    // below does no check of its own; it is valid because the object was made as a SprintOpponent
    // here.
    std::shared_ptr<Rival> opponent = std::make_shared<SprintOpponent>(Json{{"estado", 2}, {"posicion", 4}});
    EXPECT_EQ(opponent->position(), 4);
    EXPECT_EQ(std::static_pointer_cast<SprintOpponent>(opponent)->state, 2);
}

TEST_F(MatchRecordsTest, GoalsAreNamedFromTheScoringSidesSquad)
{
    // Scorer 77 is in the away squad alone and 142 in the home squad alone, so a goal looked up on
    // the wrong side would come back without a name. Ids and minutes appear both as numbers and as
    // text.
    const Json payload = {
        {"local", side(14)},
        {"visitante", {{"id_equipo", 3}, {"plantilla", {{"x", {{"id", 77}, {"nombre", "Ruiz"}}}}}}},
        {"recompensa", {{"presupuesto", -300}, {"experiencia", 12}}},
        {"goles",
         {{{"equipo", "visitante"}, {"id_futbolista", 77}, {"minuto", 12}},
          {{"equipo", "local"}, {"id_futbolista", "142"}, {"minuto", "80"}},
          {{"equipo", "Local"}, {"id_futbolista", 77}},
          {{"equipo", "local"}, {"id_futbolista", 999}}}}};
    auto result = MatchResults::initWithDictionary(payload);
    ASSERT_EQ(result->goals().size(), 4u);
    EXPECT_FALSE(result->goals()[0]->isLocal());
    EXPECT_EQ(result->goals()[0]->minute(), 12);
    EXPECT_EQ(result->goals()[0]->footballerName(), "Ruiz");
    EXPECT_TRUE(result->goals()[1]->isLocal());
    EXPECT_EQ(result->goals()[1]->minute(), 80);
    EXPECT_EQ(result->goals()[1]->footballerName(), "Striker");
    EXPECT_FALSE(result->goals()[2]->isLocal()) << "only exactly \"local\" is the home side";
    EXPECT_EQ(result->goals()[2]->footballerName(), "Ruiz");
    // Card 999 is in neither squad; the goal is kept, with no name rather than an empty one.
    EXPECT_EQ(result->goals()[3]->footballerName(), std::nullopt);
    EXPECT_EQ(result->recompensa()["presupuesto"], -300);

    // One goal record counts as a list of one; without a squad no name.
    auto single = MatchResults::initWithDictionary(
        {{"visitante", {{"id_equipo", 3}}}, {"goles", {{"equipo", "visitante"}, {"id_futbolista", 77}}}});
    ASSERT_EQ(single->goals().size(), 1u);
    EXPECT_EQ(single->goals()[0]->footballerName(), std::nullopt);
    EXPECT_TRUE(single->recompensa().is_null());
    EXPECT_TRUE(MatchResults().goals().empty());

    // Entries that are no records score nothing.
    auto odd = MatchResults::initWithDictionary({{"goles", Json::array({"gol", 12, nullptr, {{"minuto", 9}}})}});
    // Of the four entries the text, the number and the null are dropped. The object counts as a
    // goal although it names neither a side nor a scorer.
    ASSERT_EQ(odd->goals().size(), 1u);
    EXPECT_EQ(odd->goals()[0]->minute(), 9);
}

TEST_F(MatchRecordsTest, StartersAreTheCardsBeforeEachColon)
{
    struct Case {
        const char* name;
        Json titulares; // null: no key
        std::vector<int> starters;
        std::vector<int> others;
    };
    // A card's id is the integer at the front of its comma-separated entry: "12:1,15:2,9:3" gives
    // 12, 15 and 9, never the 1, 2 and 3 after the colons. An entry without digits reads as 0, so
    // empty text yields starter 0, and ",:x,12:" yields 0 and 12. Leading spaces, signs and
    // trailing letters do no harm: " 7:1,-3,+4x" gives 7, -3 and 4.
    const Case cases[] = {
        {"plain", "12:1,15:2,9:3", {12, 15, 9}, {1, 2, 3, 0}},
        {"missing", nullptr, {}, {0, 12}},
        {"empty", "", {0}, {1}},
        {"malformed", ",:x,12:", {0, 12}, {1, 2}},
        {"spacesAndSigns", " 7:1,-3,+4x", {7, -3, 4}, {1, 3}},
        {"number", 12, {12}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json home = {{"id_equipo", 14}};
        // The key is left out altogether for a null, so that "missing" tests an absent list, which
        // has no starters, while empty text has the starter 0.
        if (!c.titulares.is_null())
            home["titulares"] = c.titulares;
        // Both sides get the same record, so one list of ids can be checked against the user's
        // side and the rival's.
        auto result = MatchResults::initWithDictionary({{"local", home}, {"visitante", home}});
        for (int id : c.starters) {
            auto f = Footballer::makeFootballerWithDictionary({{"id", id}}, 2);
            EXPECT_TRUE(result->isThisUserFootballerTitular(*f)) << id;
            EXPECT_TRUE(result->isThisRivalFootballerTitular(*f)) << id;
        }
        for (int id : c.others)
            EXPECT_FALSE(result->isThisUserFootballerTitular(*Footballer::makeFootballerWithDictionary({{"id", id}}, 2)))
                << id;
    }
    // The tests are by side.
    auto result = MatchResults::initWithDictionary({{"local", {{"titulares", "1:0"}}}, {"visitante", {{"titulares", "2:0"}}}});
    // Card 1 starts for the home side alone. Neither side names a club here, and the home list is
    // the one that answers for the user.
    auto one = Footballer::makeFootballerWithDictionary({{"id", 1}}, 2);
    EXPECT_TRUE(result->isThisUserFootballerTitular(*one));
    EXPECT_FALSE(result->isThisRivalFootballerTitular(*one));
}

} // namespace
