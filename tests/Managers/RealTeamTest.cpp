/*
 * Checks how club records from loosely typed JSON become RealTeam and FantasyTeam objects. Numbers
 * may arrive as text and text as numbers, and null or missing keys fall back to defaults rather
 * than failing. A RealTeam also takes an id from its caller and, when its record holds players,
 * asks the installed RecordMakers for the squad, which a recording double captures here.
 */
#include "Managers/FantasyTeam.h"
#include "Managers/RealTeam.h"
#include "tests/support/RecordingRecordMakers.h"

#include <gtest/gtest.h>

namespace {

TEST(RealTeamTest, ReadsAClubRecord)
{
    // Types are mixed on purpose: "4" must read as the number 4 and 7 as the text "7", while null
    // becomes an absent description. There is no id_franquicia, so the given id 7 stands.
    const Json record = {{"nombre", "Siete FC"}, {"id_pais", "4"},      {"corporativo", 2}, {"activo", 1},
                         {"no_confeccion", 0},   {"estado", 2},         {"titulo", 7},      {"descripcion", nullptr},
                         {"product_id", "p.7"},  {"descuento", "15"}};
    RealTeam team(record, 7);
    EXPECT_EQ(team.name(), "Siete FC");
    EXPECT_EQ(team.idTeam(), 7);
    EXPECT_EQ(team.idLeague(), 4);
    EXPECT_TRUE(team.isCoorporative());
    EXPECT_TRUE(team.active());
    // The flag is inverted: no_confeccion 0 means the club does appear.
    EXPECT_TRUE(team.appearsInInitialCreation());
    EXPECT_EQ(team.title(), "7");
    EXPECT_EQ(team.description(), std::nullopt);
    EXPECT_EQ(team.productID(), "p.7");
    EXPECT_EQ(team.discount(), 15);
    EXPECT_FALSE(team.isAvailable());
    EXPECT_FALSE(team.isEquiped());
    EXPECT_TRUE(team.isEquipable());
    EXPECT_EQ(team.footballersList(), nullptr);
}

TEST(RealTeamTest, IdsAndFlags)
{
    struct Case {
        Json record;
        int givenId;
        int idTeam;
        bool appears;
    } cases[] = {
        {{{"id_franquicia", 12}}, 0, 12, true},  // the licence list passes 0
        {{{"id_franquicia", 0}}, 5, 5, true},    // 0 keeps the given id
        {Json::object(), 5, 5, true},            // missing keeps it too
        {{{"no_confeccion", 1}}, 1, 1, false},
        {{{"no_confeccion", nullptr}}, 1, 1, true},
        {nullptr, 3, 3, true},                   // not even a record
    };
    for (const Case& c : cases) {
        RealTeam team(c.record, c.givenId);
        EXPECT_EQ(team.idTeam(), c.idTeam) << c.record;
        EXPECT_EQ(team.appearsInInitialCreation(), c.appears) << c.record;
        // None of these records has an estado; it reads as 0, and that counts as available.
        EXPECT_EQ(team.licStatus(), 0) << c.record;
        EXPECT_TRUE(team.isAvailable()) << c.record;
    }
}

TEST(RealTeamTest, DictionaryKeepsTheKeysAndGivesTheirIds)
{
    // The key serves as the given id: "7" becomes 7, but id_franquicia 80 wins over key "8", whose
    // entry stays under "8". A key that is not a number gives 0, and its null record still
    // produces a team.
    RealTeamDictionary teams = RealTeam::makeDictionaryOfRealTeamsWithDictionary(
        {{"7", {{"nombre", "Siete"}}}, {"8", {{"nombre", "Ocho"}, {"id_franquicia", 80}}}, {"x", nullptr}});
    ASSERT_EQ(teams.size(), 3u);
    EXPECT_EQ(teams["7"]->idTeam(), 7);
    EXPECT_EQ(teams["8"]->idTeam(), 80);
    EXPECT_EQ(teams["x"]->idTeam(), 0);
    EXPECT_TRUE(RealTeam::makeDictionaryOfRealTeamsWithDictionary(Json::array({1})).empty());
}

TEST(RealTeamTest, SquadIsBuiltOnlyFromAFilledDictionary)
{
    // Must be installed before the teams are built, because the constructor is what asks for the
    // squad.
    auto makers = RecordingRecordMakers::install();
    RealTeam({{"jugadores", Json::object()}}, 1);
    RealTeam({{"jugadores", nullptr}}, 1);
    RealTeam(Json::object(), 1);
    EXPECT_TRUE(makers->listsAsked().empty());
    const RealTeam club({{"jugadores", {{"10", {{"id_jugador", 10}}}}}}, 1);
    const auto built = makers->listsAsked();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].recordType, RealTeam::kRealTeamPlayerType);
    EXPECT_EQ(built[0].ordering, RealTeam::kFootballersOrdering);
    EXPECT_EQ(built[0].footballers["10"]["id_jugador"], 10);
    EXPECT_TRUE(club.footballersList());
    // Removes the double so that tests running later do not reach it.
    base::Installed<RecordMakers>::replace(nullptr);
}

// A usable "name" wins over "nombre"; null or a list falls through to "nombre", and a number such
// as 9 becomes "9". A missing initial_configuration counts as true, so only an explicit 0 turns it
// off here.
TEST(FantasyTeamTest, ReadsAnOfferedClub)
{
    struct Case {
        Json record;
        int id;
        std::optional<std::string> name;
        bool initial;
    } cases[] = {
        {{{"id", 4}, {"name", "Name"}, {"nombre", "Nombre"}}, 4, "Name", true},
        {{{"id", "5"}, {"name", nullptr}, {"nombre", "Nombre"}}, 5, "Nombre", true},
        {{{"name", Json::array()}, {"nombre", 9}}, 0, "9", true},
        {{{"name", 12}}, 0, "12", true},
        {{{"initial_configuration", 0}}, 0, std::nullopt, false},
        {{{"initial_configuration", "1"}}, 0, std::nullopt, true},
        {nullptr, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        FantasyTeam team(c.record);
        EXPECT_EQ(team.idTeam(), c.id) << c.record;
        EXPECT_EQ(team.name(), c.name) << c.record;
        EXPECT_EQ(team.initialConfiguration(), c.initial) << c.record;
    }
}

} // namespace
