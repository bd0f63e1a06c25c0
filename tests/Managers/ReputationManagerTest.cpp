/*
 * Feeds server-style answers to the shared reputation manager and checks what it exposes. One fill
 * call replaces the reputation parts, the sorted award categories, the user's own category and the
 * points; lookups by type or category then read from that state. Categories and ranges are sent
 * counting from 1 and kept counting from 0, with -1 standing for unknown. Malformed input must
 * read as missing rather than fail.
 */
#include "Managers/ReputationManager.h"

#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReputationManagerTest : public MainLoopTest {
protected:
    static ReputationManager& manager() { return ReputationManager::sharedManager(); }

    // Builds one reputation part. A null rango leaves the key out altogether, which is how the
    // tests produce a part without a range.
    static Json part(double fraction, int points, const Json& rango, const char* extraKey = nullptr, int extra = 0)
    {
        Json record = {{"porcentaje", fraction}, {"valor", points}, {"rangos", {{"1", 0}, {"2", 1000}}}};
        if (!rango.is_null())
            record["rango"] = rango;
        if (extraKey)
            record[extraKey] = extra;
        return record;
    }

    static Json premios(int cash, int shields, int players)
    {
        return {{"premios", {{"cash", cash}, {"shields", shields}, {"num_jugadores", players}}}};
    }

    // The five parts, each with its own fraction, and the five categories.
    static Json answer()
    {
        // The fractions and points all differ, so a lookup that returned the wrong part would show
        // up in the values.
        Json parts = Json::object();
        parts["cash_shields"] = part(0.4, 400, 2);
        parts["ligas"] = part(1.0, 1000, 3, "division", 2);
        parts["nivel"] = part(0.5, 500, 5, "nivel", 23);
        parts["torneos"] = part(0.2, 200, 1, "pack", 4);
        parts["jugadores"] = part(0.8, 800, nullptr);
        // Added out of order, so the tests do not lean on the order in which they are written
        // here.
        Json categories = Json::object();
        categories["5"] = premios(500000, 150, 5);
        categories["1"] = premios(10000, 10, 1);
        categories["3"] = premios(250000, 1500, 2);
        categories["2"] = premios(50000, 50, 1);
        categories["4"] = premios(400000, 100, 3);
        return {{"user_reputacion", parts},
                {"mi_categoria", {{"categoria", 3}}},
                {"all_categorias", categories},
                {"valor_total", 12345}};
    }
};

// Before the first fill, lookups must be harmless: null for objects, 0 for a percentage and -1 for
// the category.
TEST_F(ReputationManagerTest, AFreshManagerHoldsNothingAndLooksUpNothing)
{
    EXPECT_TRUE(manager().reputationArray().empty());
    EXPECT_TRUE(manager().categoriesArray().empty());
    EXPECT_EQ(manager().myCategory(), -1);
    EXPECT_EQ(manager().myAwards(), nullptr);
    EXPECT_EQ(manager().getReputationWithType(0), nullptr);
    EXPECT_EQ(manager().getPercentageFromType(4), 0.0f);
}

TEST_F(ReputationManagerTest, PartsAreFoundByTypeWhateverTheKeyOrder)
{
    manager().fillReputationDataWithDictionary(answer());

    struct Expected {
        int type;
        float fraction;
        int points;
        int range;
    };
    // The last column is the sent rango less one: "nivel" sends 5 and expects 4. "jugadores" sends
    // none and expects -1.
    const std::vector<Expected> table = {
        {Reputation::kLevel, 0.5f, 500, 4},       {Reputation::kLeagues, 1.0f, 1000, 2},
        {Reputation::kTournaments, 0.2f, 200, 0}, {Reputation::kPlayers, 0.8f, 800, -1},
        {Reputation::kCashShields, 0.4f, 400, 1},
    };
    ASSERT_EQ(manager().reputationArray().size(), 5u);
    for (const auto& row : table) {
        SCOPED_TRACE(row.type);
        const auto reputation = manager().getReputationWithType(row.type);
        ASSERT_NE(reputation, nullptr);
        EXPECT_EQ(reputation->type(), row.type);
        EXPECT_FLOAT_EQ(reputation->percentage(), row.fraction);
        EXPECT_FLOAT_EQ(manager().getPercentageFromType(row.type), row.fraction);
        EXPECT_EQ(reputation->value(), row.points);
        EXPECT_EQ(reputation->range(), row.range);
        EXPECT_EQ(reputation->rangesDict().value("2", 0), 1000);
    }
    EXPECT_EQ(manager().getReputationWithType(Reputation::kLevel)->level(), 23);
    EXPECT_EQ(manager().getReputationWithType(Reputation::kLeagues)->division(), 2);
    EXPECT_EQ(manager().getReputationWithType(Reputation::kTournaments)->pack(), 4);
    // This part was sent without extra fields, so its level stays at the default 0.
    EXPECT_EQ(manager().getReputationWithType(Reputation::kPlayers)->level(), 0);
    // Types outside 0 to 4 give null, or 0 as a percentage. A caller that sees 0 cannot tell an
    // absent part from one whose fraction is zero.
    EXPECT_EQ(manager().getReputationWithType(5), nullptr);
    EXPECT_EQ(manager().getPercentageFromType(-1), 0.0f);
    EXPECT_EQ(manager().myPoints(), 12345);
}

TEST_F(ReputationManagerTest, RangeIsRangoLessOneAndExtraFieldsFollowTheKey)
{
    struct Case {
        const char* key;
        Json rango;
        int type;
        int range;
        int level;
        int division;
        int pack;
    };
    // Every record carries all three extra fields, so a zero in the table proves that the field
    // was ignored because of the key and not because it was missing.
    const Json extras = {{"nivel", 7}, {"division", 3}, {"pack", 9}};
    // The range has no upper limit (9 gives 8), text is accepted ("4" gives 3), and a rango of 0
    // gives the same -1 as a missing one. An unknown key gets type 0, the type of "nivel", but no
    // level.
    const std::vector<Case> table = {
        {"nivel", 1, 0, 0, 7, 0, 0},         {"ligas", 3, 1, 2, 0, 3, 0},        {"torneos", 5, 2, 4, 0, 0, 9},
        {"jugadores", 0, 3, -1, 0, 0, 0},    {"cash_shields", 9, 4, 8, 0, 0, 0}, {"nivel", nullptr, 0, -1, 7, 0, 0},
        {"nivel", "4", 0, 3, 7, 0, 0},       {"desconocido", 2, 0, 1, 0, 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.key) + " " + row.rango.dump());
        Json record = extras;
        record["porcentaje"] = 0.5;
        if (!row.rango.is_null())
            record["rango"] = row.rango;
        const auto reputation = Reputation::initWithDictionary(record, row.key);
        EXPECT_EQ(reputation->type(), row.type);
        EXPECT_EQ(reputation->range(), row.range);
        EXPECT_EQ(reputation->level(), row.level);
        EXPECT_EQ(reputation->division(), row.division);
        EXPECT_EQ(reputation->pack(), row.pack);
    }
}

// Since an unknown key reads as type 0, the manager has to drop such parts while filling. One key
// sorts before "nivel" and one after it, and the count must stay at 5 rather than rise to 7.
TEST_F(ReputationManagerTest, UnknownPartKeysNeverHideTheLevelPart)
{
    Json datos = answer();
    // "aaa" sorts before "nivel": kept as a type-0 part, it would be found first.
    datos["user_reputacion"]["aaa"] = part(0.9, 900, 2);
    datos["user_reputacion"]["zzz"] = part(0.1, 100, 2);
    manager().fillReputationDataWithDictionary(datos);

    EXPECT_EQ(manager().reputationArray().size(), 5u);
    EXPECT_FLOAT_EQ(manager().getPercentageFromType(Reputation::kLevel), 0.5f);
    EXPECT_EQ(manager().getReputationWithType(Reputation::kLevel)->level(), 23);
}

// Nothing is clamped: 2.5 and -1.0 come back unchanged, so code that needs a value from 0 to 1
// must limit it itself.
TEST_F(ReputationManagerTest, FractionsAreKeptAsSent)
{
    for (const double fraction : {2.5, -1.0, 0.0, 1.0}) {
        SCOPED_TRACE(fraction);
        Json datos = answer();
        datos["user_reputacion"]["torneos"]["porcentaje"] = fraction;
        manager().fillReputationDataWithDictionary(datos);
        EXPECT_FLOAT_EQ(manager().getPercentageFromType(Reputation::kTournaments), static_cast<float>(fraction));
    }
}

TEST_F(ReputationManagerTest, CategoriesAreSortedAndTheUsersAwardsAreThoseOfItsCategory)
{
    manager().fillReputationDataWithDictionary(answer());

    const auto& categories = manager().categoriesArray();
    ASSERT_EQ(categories.size(), 5u);
    // Listed in category order: key "1" becomes category 0 with 10000, and key "5" becomes
    // category 4 with 500000. The user's categoria 3 becomes 2, hence the 250000 expected below.
    const std::vector<int> cash = {10000, 50000, 250000, 400000, 500000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(categories[static_cast<std::size_t>(i)]->category(), i);
        EXPECT_EQ(categories[static_cast<std::size_t>(i)]->cash(), cash[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(manager().myCategory(), 2);
    ASSERT_NE(manager().myAwards(), nullptr);
    EXPECT_EQ(manager().myAwards()->category(), 2);
    EXPECT_EQ(manager().myAwards()->cash(), 250000);
    EXPECT_EQ(manager().myAwards()->shields(), 1500);
    EXPECT_EQ(manager().myAwards()->num_players(), 2);
}

// The category number is kept even when no awards match it: 7 gives 6, beyond the known 0 to 4,
// and 3 gives 2 although the list is gone. A 0, a missing key or a list instead of an object gives
// -1.
TEST_F(ReputationManagerTest, UnknownCategoriesGiveNoAwards)
{
    struct Case {
        const char* name;
        Json miCategoria; // null: the key is missing
        bool dropCategories;
        int category;
    };
    const std::vector<Case> table = {
        {"category missing", nullptr, false, -1},
        {"category 7", {{"categoria", 7}}, false, 6},
        {"category 0", {{"categoria", 0}}, false, -1},
        {"categories missing", {{"categoria", 3}}, true, 2},
        {"category as a list", Json::array({1, 2}), false, -1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Json datos = answer();
        // Removed first so that a row with a null miCategoria is really tested without the key.
        datos.erase("mi_categoria");
        if (!row.miCategoria.is_null())
            datos["mi_categoria"] = row.miCategoria;
        if (row.dropCategories)
            datos.erase("all_categorias");
        manager().fillReputationDataWithDictionary(datos);
        EXPECT_EQ(manager().myCategory(), row.category);
        EXPECT_EQ(manager().myAwards(), nullptr);
        // A bad user category must not affect the list: it stays filled unless the row itself
        // dropped it.
        EXPECT_EQ(manager().categoriesArray().empty(), row.dropCategories);
    }
}

// Awards must be matched by their category number, not by position. Without key "2" the list holds
// categories 0, 2, 3 and 4, so using the user's category 2 as an index would return category 3.
TEST_F(ReputationManagerTest, AMissingCategoryNeverLendsTheUserAnotherCategorysAwards)
{
    Json datos = answer();
    datos["all_categorias"].erase("2");
    manager().fillReputationDataWithDictionary(datos);

    // Position 2 now holds category 3 (champion); the user is gold.
    ASSERT_EQ(manager().categoriesArray().size(), 4u);
    ASSERT_NE(manager().myAwards(), nullptr);
    EXPECT_EQ(manager().myAwards()->category(), 2);
    EXPECT_EQ(manager().myAwards()->shields(), 1500);
}

TEST_F(ReputationManagerTest, ANewAnswerReplacesEverythingAndResetKeepsThePoints)
{
    manager().fillReputationDataWithDictionary(answer());
    // An answer holding only the points still clears the rest; a fill never merges with the
    // previous data.
    manager().fillReputationDataWithDictionary({{"valor_total", 7}});
    EXPECT_TRUE(manager().reputationArray().empty());
    EXPECT_TRUE(manager().categoriesArray().empty());
    EXPECT_EQ(manager().myCategory(), -1);
    EXPECT_EQ(manager().myPoints(), 7);

    manager().fillReputationDataWithDictionary(answer());
    manager().resetClass();
    EXPECT_TRUE(manager().reputationArray().empty());
    EXPECT_EQ(manager().myAwards(), nullptr);
    EXPECT_EQ(manager().myCategory(), -1);
    // resetClass clears the parts, awards and category but leaves the points of the last fill in
    // place.
    EXPECT_EQ(manager().myPoints(), 12345);
}

TEST_F(ReputationManagerTest, WrongShapesReadAsMissing)
{
    // The inputs go wrong at growing depth: the whole answer, then its two containers, then the
    // entries inside them.
    for (const Json& datos : {Json(nullptr), Json::array(), Json("datos"),
                              Json{{"user_reputacion", "x"}, {"all_categorias", Json::array({1})}},
                              Json{{"user_reputacion", {{"nivel", 3}}}, {"all_categorias", {{"1", "x"}}}}}) {
        SCOPED_TRACE(datos.dump());
        manager().fillReputationDataWithDictionary(datos);
        EXPECT_EQ(manager().myCategory(), -1);
        EXPECT_EQ(manager().myAwards(), nullptr);
        // These loops allow a malformed entry to be either dropped or kept, as long as a kept one
        // holds only zeros.
        for (const auto& reputation : manager().reputationArray())
            EXPECT_EQ(reputation->percentage(), 0.0f);
        for (const auto& awards : manager().categoriesArray())
            EXPECT_EQ(awards->cash(), 0);
    }
}

// Indexes count from 0 like category(), and values outside 0 to 4 give an empty string, so the
// unknown category -1 can be passed in directly.
TEST_F(ReputationManagerTest, CategoryNamesAndMedals)
{
    EXPECT_EQ(ReputationAwards::categoryName(0), "bronze");
    EXPECT_EQ(ReputationAwards::categoryName(4), "master");
    EXPECT_EQ(ReputationAwards::medalImageName(3), "medal_champion");
    EXPECT_EQ(ReputationAwards::categoryName(5), "");
    EXPECT_EQ(ReputationAwards::medalImageName(-1), "");
}

} // namespace
