/*
 * Checks the list of footballers and the line-up built on it: filling from JSON or from other
 * lists, ordering, counting, comparing, and deciding whether a line-up may be saved. Lists hold
 * shared pointers, so copying a list gives a new array over the same records, and a change to a
 * record shows in each list that holds it. Comparison of two lists goes by card id and order,
 * whereas removal and updates look for the very same record object. The helpers below build
 * records and reduce a list to its ids, so that an expected order reads as plain numbers.
 */
#include "Managers/AppConfigManager.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/UserAlignment.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class FootballersListTest : public MainLoopTest {
protected:
    TempDataDir data_;
};

std::vector<int> ids(const FootballersList& list)
{
    std::vector<int> out;
    for (const auto& f : list.allFootballers())
        out.push_back(f->idUserFootballer());
    return out;
}

// The three sort keys give three different orders, none of them the order of the ids, so a wrong
// key cannot pass unnoticed. The last entry is no dictionary and is skipped.
const Json kSquad = {
    {"a", {{"id", 1}, {"posicion", 3}, {"id_pos_campo", 2}, {"inicio_entrenamiento", 100}, {"peso", 5}}},
    {"b", {{"id", 2}, {"posicion", 2}, {"id_pos_campo", 9}, {"inicio_entrenamiento", 300}, {"peso", 1}}},
    {"c", {{"id", 3}, {"posicion", 1}, {"id_pos_campo", 11}, {"inicio_entrenamiento", 200}, {"peso", 9}}},
    {"d", {{"id", 4}, {"posicion", 2}, {"id_pos_campo", 3}, {"inicio_entrenamiento", 50}, {"peso", 7}}},
    {"junk", "not a footballer"},
};

TEST_F(FootballersListTest, OrdersTheDictionarysValues)
{
    // Ordering 1 goes by position and then place: keeper 3, defenders 4 (place 3) and 2 (place 9),
    // midfielder 1. Ordering 2 puts the latest inicio_entrenamiento first, and 3 the highest peso.
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 1)), (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 2)), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 3)), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(FootballersListTest, AnUnknownOrderingOrNoDictionaryGivesAnEmptyList)
{
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(kSquad, 0, 5)->amountOfFootballers(), 0);
    // An array is refused here even though other functions fill a list from one. The caller still
    // gets a list, never a null pointer, and can ask for its size.
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(Json::array({1, 2}), 0, 1)->amountOfFootballers(), 0);
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(nullptr, 0, 1)->amountOfFootballers(), 0);
}

TEST_F(FootballersListTest, RecordsTakeTheListsType)
{
    auto list = FootballersList::initWithFootballersDictionary(kSquad, 2, 1);
    for (const auto& f : list->allFootballers())
        EXPECT_EQ(f->type(), 2);
}

std::shared_ptr<Footballer> card(int id, int position, int place = 0)
{
    // The real team type keeps these records away from the reminders, which only the own squad
    // uses.
    return Footballer::makeFootballerWithDictionary({{"id", id}, {"posicion", position}, {"id_pos_campo", place}},
                                                    Footballer::kTypeRealTeam);
}

// A line-up of `keepers`-`defenders`-`midfielders`-`forwards`.
UserAlignment lineUp(int keepers, int defenders, int midfielders, int forwards)
{
    // Ids run on across the groups, so each card in a line-up has its own. Places stay at 0,
    // because the check of the shape goes by position alone.
    UserAlignment alignment;
    int id = 0;
    using Group = std::pair<int, int>; // count, position
    for (auto [count, position] : {Group{keepers, 1}, Group{defenders, 2}, Group{midfielders, 3}, Group{forwards, 4}})
        for (int i = 0; i < count; ++i)
            alignment.addFootballer(card(++id, position));
    return alignment;
}

TEST_F(FootballersListTest, OnlyElevenWithOneKeeperInAnAllowedShapeMaySave)
{
    struct Case {
        int k, d, m, f;
        bool valid;
    };
    // The seven valid shapes are exactly those with one keeper, 3 to 5 defenders, 3 to 5
    // midfielders and 1 to 3 forwards that add up to eleven. Each rejected one breaks a limit:
    // 1-4-4-3 has twelve players, 1-4-4-1 has ten, and 0-4-4-3 has eleven but no keeper.
    const Case cases[] = {
        {1, 4, 4, 2, true},  {1, 3, 4, 3, true},  {1, 3, 5, 2, true},  {1, 4, 3, 3, true},  {1, 4, 5, 1, true},
        {1, 5, 3, 2, true},  {1, 5, 4, 1, true},  {1, 4, 4, 3, false}, {2, 4, 3, 2, false}, {1, 3, 3, 4, false},
        {1, 6, 3, 1, false}, {1, 4, 4, 1, false}, {0, 4, 4, 3, false}, {1, 2, 5, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + "-" + std::to_string(c.d) + "-" + std::to_string(c.m) + "-" +
                     std::to_string(c.f));
        EXPECT_EQ(lineUp(c.k, c.d, c.m, c.f).isValidAlignment(), c.valid);
    }
    // Eleven of which one has no position of the four.
    UserAlignment odd = lineUp(1, 4, 4, 1);
    // Ten regular players and this one make eleven, so the total alone would pass.
    odd.addFootballer(card(99, 5));
    EXPECT_FALSE(odd.isValidAlignment());
}

TEST_F(FootballersListTest, LineUpTotalsAndItsCopy)
{
    UserAlignment alignment;
    EXPECT_EQ(alignment.getTotalAttack(), 0);
    using Figures = std::pair<int, int>;
    for (auto [attack, defense] : {Figures{10, 3}, Figures{20, 4}}) {
        auto f = card(attack, 2);
        f->setAttack(attack);
        f->setDefense(defense);
        alignment.addFootballer(f);
    }
    EXPECT_EQ(alignment.getTotalAttack(), 30);
    EXPECT_EQ(alignment.getTotalDefense(), 7);

    // Changed from outside the list to show that the copy takes the line-up's own factor along
    // with the records.
    alignment.middleDefenseFactor = 6;
    UserAlignment saved;
    saved.fillwithUserAlignment(alignment);
    EXPECT_EQ(saved.middleDefenseFactor, 6);
    EXPECT_TRUE(saved.compareIdenticFootballerListWithFootballerList(alignment));
    EXPECT_EQ(saved.allFootballers()[0], alignment.allFootballers()[0]) << "records are shared, not copied";
    // Only the source is emptied. The copy keeps the records alive through its own pointers.
    alignment.removeAllFootballers();
    EXPECT_EQ(saved.amountOfFootballers(), 2) << "the copy has its own array";
}

TEST_F(FootballersListTest, InsertionByPlaceGoesAfterEqualPlaces)
{
    FootballersList list;
    // Each id equals its place, so the expected list can be read as places. Only 50 and 80 differ,
    // with places 5 and 8.
    for (int place : {1, 3, 5, 7})
        list.addFootballer(card(place, 2, place));
    // The new card goes behind the existing one at place 5. Position plays no part here, unlike in
    // the full ordering: midfielder 0 ends up before the defenders because its place is lowest.
    list.addFootballer(card(50, 3, 5), 99); // the argument is not used
    list.addFootballer(card(80, 3, 8), 0);
    list.addFootballer(card(0, 3, 0), 0);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 3, 5, 50, 7, 80}));
}

TEST_F(FootballersListTest, PlaceOrderPutsKeepersFirstAndStaysConsistent)
{
    // Keepers (however many, wherever placed) first; a defender placed 9
    // before a midfielder placed 2.
    const Json squad = {
        {"a", {{"id", 1}, {"posicion", 3}, {"id_pos_campo", 2}}},  {"b", {{"id", 2}, {"posicion", 2}, {"id_pos_campo", 9}}},
        {"c", {{"id", 3}, {"posicion", 1}, {"id_pos_campo", 11}}}, {"d", {{"id", 4}, {"posicion", 1}, {"id_pos_campo", 0}}},
        {"e", {{"id", 5}, {"posicion", 0}, {"id_pos_campo", 1}}},  {"f", {{"id", 6}, {"posicion", 9}, {"id_pos_campo", 1}}},
    };
    // Keepers 4 and 3 come first by place, even before position 0. The others follow by rising
    // position, 0, 2, 3 and 9, and place decides only within one position.
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(squad, 2, 1)), (std::vector<int>{4, 3, 5, 2, 1, 6}));

    // A strict weak ordering over every pair of the squad.
    auto list = FootballersList::initWithFootballersDictionary(squad, 2, 1);
    // Standard sorting requires that no record comes before itself and that no two records each
    // come before the other. With a comparison that breaks this, the behaviour of std::sort is
    // undefined.
    for (const auto& a : list->allFootballers()) {
        EXPECT_FALSE(FootballersList::compareFootballersByPlace(*a, *a));
        for (const auto& b : list->allFootballers())
            EXPECT_FALSE(FootballersList::compareFootballersByPlace(*a, *b) &&
                         FootballersList::compareFootballersByPlace(*b, *a));
    }
}

TEST_F(FootballersListTest, FillingCountingAndFinding)
{
    // The bare 7 is skipped and leaves no gap, so record 8 sits at index 2.
    const Json array = Json::array({{{"id", 5}, {"posicion", 2}, {"convocado", 1}, {"rango", 3}},
                                    {{"id", 6}, {"posicion", 2}, {"convocado", 1}, {"rango", 1}},
                                    7,
                                    {{"id", 8}, {"posicion", 3}, {"convocado", 2}, {"rango", 4}}});
    auto list = FootballersList::initWithFootballersArray(array, 2);
    EXPECT_EQ(ids(*list), (std::vector<int>{5, 6, 8}));
    EXPECT_EQ(list->getNumberOfFootballersAtPosition(2), 2);
    // The further arguments narrow the count by convocado and rango. With 1 and 2, record 5 (rango
    // 3) counts and record 6 (rango 1) does not. In the next line record 8 drops out because its
    // convocado is 2.
    EXPECT_EQ(list->getNumberOfFootballersAtPosition(2, 1, 2), 1);
    EXPECT_EQ(list->getNumberOfFootballersAtPosition(3, 1, 0), 0);
    EXPECT_EQ(list->getFootballerWithId(8), list->allFootballers()[2]);
    EXPECT_EQ(list->getFootballerWithId(9), nullptr);
    EXPECT_EQ(list->getAlignmentArrayWithFootballersIds(), (std::vector<std::string>{"5", "6", "8"}));

    FootballersList other;
    other.fillWithFootballersArray(list->allFootballers());
    EXPECT_EQ(other.allFootballers(), list->allFootballers());
    // Filling replaces the earlier contents instead of adding to them, whichever of the three
    // sources is used.
    other.fillWithFootballersArray(Json::array({{{"id", 1}}}), 0);
    EXPECT_EQ(ids(other), (std::vector<int>{1}));
    other.fillwithFootballersList(*list);
    EXPECT_EQ(ids(other), (std::vector<int>{5, 6, 8}));

    // Only this first call has an effect. A null record, an index equal to the size and a negative
    // index are ignored, so the list never holds a null or grows this way.
    other.replaceObjectInAllFootballersAtIndex(1, card(42, 4));
    other.replaceObjectInAllFootballersAtIndex(1, nullptr);
    other.replaceObjectInAllFootballersAtIndex(3, card(43, 4));
    other.replaceObjectInAllFootballersAtIndex(-1, card(44, 4));
    EXPECT_EQ(ids(other), (std::vector<int>{5, 42, 8}));
}

TEST_F(FootballersListTest, ListsAreIdenticalOnlyWithTheSameCardsInTheSameOrder)
{
    auto list = FootballersList::initWithFootballersArray(Json::array({{{"id", 1}}, {{"id", 2}}}), 2);
    // Built separately from equal data: the records are different objects, and the lists still
    // count as identical.
    auto same = FootballersList::initWithFootballersArray(Json::array({{{"id", 1}}, {{"id", 2}}}), 2);
    auto swapped = FootballersList::initWithFootballersArray(Json::array({{{"id", 2}}, {{"id", 1}}}), 2);
    auto shorter = FootballersList::initWithFootballersArray(Json::array({{{"id", 1}}}), 2);
    EXPECT_TRUE(list->compareIdenticFootballerListWithFootballerList(*same));
    EXPECT_FALSE(list->compareIdenticFootballerListWithFootballerList(*swapped));
    EXPECT_FALSE(list->compareIdenticFootballerListWithFootballerList(*shorter));
    // The shorter list is a prefix of the longer one, so the sizes must be compared whichever side
    // the call is made on.
    EXPECT_FALSE(shorter->compareIdenticFootballerListWithFootballerList(*list));
}

TEST_F(FootballersListTest, RemovalAndUpdatesGoByTheRecordItself)
{
    const Json improving = {{"id", 3}, {"convocado", 3}, {"countdown_mejora", 0}, {"nivel", 2}, {"nuevo_ataque", 9}};
    auto list = FootballersList::initWithFootballersArray(Json::array({improving}), 2);
    // Same id and same values, but not the object in the list. Neither the update nor the removal
    // may touch the listed record on its account.
    auto twin = Footballer::makeFootballerWithDictionary(improving, 2);

    list->updateFootballersListWithFootballer(twin);
    list->removeFootballer(twin);
    EXPECT_EQ(list->amountOfFootballers(), 1);
    EXPECT_EQ(list->allFootballers()[0]->level(), 2);

    // The listed record itself is found. Its state is 3 and its countdown is over, so the
    // improvement completes: level 2 to 3, attack to the 9 of nuevo_ataque, state to 0.
    list->updateFootballersListWithFootballer(list->allFootballers()[0]);
    EXPECT_EQ(list->allFootballers()[0]->level(), 3);
    EXPECT_EQ(list->allFootballers()[0]->attack(), 9);
    EXPECT_EQ(list->allFootballers()[0]->playing(), 0);

    // A training record gets its fitness instead.
    auto trainee = Footballer::makeFootballerWithDictionary({{"convocado", 4}, {"ef", 70}, {"ataque_ptos", 30}}, 2);
    list->addFootballer(trainee);
    list->updateFootballersListWithFootballer(trainee);
    // Fitness 70 adds a tenth of the 30 points. No time has passed since reading, so the
    // configured training speed has no influence.
    EXPECT_EQ(trainee->attack(), 33);

    list->removeFootballer(list->allFootballers()[0]);
    EXPECT_EQ(list->allFootballers(), FootballersList::Records{trainee});
}

} // namespace
