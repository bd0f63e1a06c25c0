#include "screens/squad/records/FootballersList.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using FootballersListTest = MainLoopTest;

std::vector<int> ids(const FootballersList& list)
{
    std::vector<int> out;
    for (const auto& f : list.allFootballers())
        out.push_back(f->idUserFootballer());
    return out;
}

const Json kSquad = {
    {"a", {{"id", 1}, {"posicion", 3}, {"id_pos_campo", 2}, {"inicio_entrenamiento", 100}, {"peso", 5}}},
    {"b", {{"id", 2}, {"posicion", 2}, {"id_pos_campo", 9}, {"inicio_entrenamiento", 300}, {"peso", 1}}},
    {"c", {{"id", 3}, {"posicion", 1}, {"id_pos_campo", 11}, {"inicio_entrenamiento", 200}, {"peso", 9}}},
    {"d", {{"id", 4}, {"posicion", 2}, {"id_pos_campo", 3}, {"inicio_entrenamiento", 50}, {"peso", 7}}},
    {"junk", "not a footballer"},
};

TEST_F(FootballersListTest, OrdersTheDictionarysValues)
{
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 1)), (std::vector<int>{3, 4, 2, 1}));
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 2)), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(ids(*FootballersList::initWithFootballersDictionary(kSquad, 0, 3)), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(FootballersListTest, AnUnknownOrderingOrNoDictionaryGivesAnEmptyList)
{
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(kSquad, 0, 5)->amountOfFootballers(), 0);
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(Json::array({1, 2}), 0, 1)->amountOfFootballers(), 0);
    EXPECT_EQ(FootballersList::initWithFootballersDictionary(nullptr, 0, 1)->amountOfFootballers(), 0);
}

TEST_F(FootballersListTest, RecordsTakeTheListsType)
{
    auto list = FootballersList::initWithFootballersDictionary(kSquad, 2, 1);
    for (const auto& f : list->allFootballers())
        EXPECT_EQ(f->type(), 2);
}

} // namespace
