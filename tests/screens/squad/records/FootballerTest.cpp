#include "Managers/AppConfigManager.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class FootballerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        AppConfigManager::resetSharedManagerForTesting();
        AppConfigManager::sharedManager().setCDNBaseURL("http://cdn.test/");
        AppConfigManager::sharedManager().setIdMasterTeam(5);
    }
    void TearDown() override
    {
        AppConfigManager::resetSharedManagerForTesting();
        MainLoopTest::TearDown();
    }
    static std::string url(const std::string& name) { return *AppConfigManager::CDNBaseURLWithImageName(name); }

    TempDataDir data;
};

TEST_F(FootballerTest, ReadsTheServerKeysThroughTheNullSafeReaders)
{
    const Json dict = {{"nombre", "Pepe"}, {"id", "321"},        {"id_jugador", 9},   {"id_equipo_real", 3},
                       {"id_equipo", nullptr}, {"posicion", "2"}, {"nivel", 4},      {"ataque", 55.7},
                       {"countdown_mejora", 900}, {"peso", 70}, {"info_partido", {{"x", 1}}}};
    auto f = Footballer::makeFootballerWithDictionary(dict, Footballer::kTypeOwnSquad);
    EXPECT_EQ(f->name(), "Pepe");
    EXPECT_EQ(f->idUserFootballer(), 321);
    EXPECT_EQ(f->idFootballer(), 9);
    EXPECT_EQ(f->idTeam(), 3);
    EXPECT_EQ(f->idUserTeam(), 0);
    EXPECT_EQ(f->position(), 2);
    EXPECT_EQ(f->level(), 4);
    EXPECT_EQ(f->attack(), 55);
    EXPECT_EQ(f->weigh(), 70);
    EXPECT_TRUE(f->arrayPuntos().is_array());
    EXPECT_EQ(f->type(), 0);
}

TEST_F(FootballerTest, LevelAndRangeAreAtLeastOne)
{
    for (const Json& dict : {Json::object(), Json{{"nivel", 0}, {"rango", -3}}, Json(nullptr), Json("junk")}) {
        SCOPED_TRACE(dict.dump());
        auto f = Footballer::makeFootballerWithDictionary(dict, 0);
        EXPECT_EQ(f->level(), 1);
        EXPECT_EQ(f->range(), 1);
        EXPECT_FALSE(f->name().has_value());
    }
}

TEST_F(FootballerTest, ImprovementTimeCountsDownFromTheMomentOfReading)
{
    auto f = Footballer::makeFootballerWithDictionary({{"countdown_mejora", 900}, {"countdown_entrenamiento", 60}}, 0);
    EXPECT_EQ(f->improveingTime(), 900);
    advance(600.7);
    EXPECT_EQ(f->improveingTime(), 300);
    EXPECT_EQ(f->trainingTime(), -540);
}

TEST_F(FootballerTest, ObservedValuesTellOnEverySet)
{
    auto f = Footballer::makeFootballerWithDictionary({{"nivel", 3}}, 0);
    int told = 0;
    f->addObserver(this, "level", [&](const std::string&) { ++told; });
    f->setLevel(3);
    f->setLevel(4);
    EXPECT_EQ(told, 2);
    f->removeObserver(this);
}

TEST_F(FootballerTest, PictureNamesFollowTheRecordType)
{
    struct Case {
        const char* name;
        Json dict;
        int type;
        const char* shirt;
    };
    // No club is licensed in an empty configuration: "_fake" everywhere but
    // for invented clubs (10000 and up).
    const Case cases[] = {
        {"ownOutfield", {{"posicion", 3}, {"id_equipo_real", 8}, {"id_equipo", 40}}, 0, "oficial_5_fake.png"},
        {"ownKeeper", {{"posicion", 1}, {"id_equipo_real", 8}}, 0, "oficial_pt_5_fake.png"},
        {"realTeam", {{"posicion", 3}, {"id_equipo_real", 8}}, 2, "oficial_8_fake.png"},
        {"rivalOfTheEditionsClub", {{"posicion", 3}, {"id_equipo", 5}}, 1, "oficial2_5_fake.png"},
        {"rivalKeeperOfTheEditionsClub", {{"posicion", 1}, {"id_equipo", 5}}, 1, "oficial_pt_5_fake.png"},
        {"inventedClub", {{"posicion", 2}, {"id_equipo", 10001}}, 3, "oficial_10001.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = Footballer::makeFootballerWithDictionary(c.dict, c.type);
        ASSERT_TRUE(f->canLoadShirtImage());
        EXPECT_EQ(f->getShirtImageURL(), url(c.shirt));
    }
    auto f = Footballer::makeFootballerWithDictionary({{"id_jugador", 77}}, 0);
    EXPECT_EQ(f->getFaceImageURL(), url("r_77.png"));
    EXPECT_FALSE(f->isCoorporative());
}

TEST_F(FootballerTest, ARivalsOwnContentBaseComesFirst)
{
    auto f = Footballer::makeFootballerWithDictionary({{"id_jugador", 4}}, Footballer::kTypeRival);
    f->setCdnBase("http://rival.test/");
    EXPECT_EQ(f->getFaceImageURL(), "http://rival.test/" + AppConfigManager::getDeviceImageBaseName() + "r_4.png");
}

TEST_F(FootballerTest, AShirtOfAnImpossibleRecordIsAProgrammingError)
{
    auto f = Footballer::makeFootballerWithDictionary({{"posicion", 7}}, 0);
    EXPECT_FALSE(f->canLoadShirtImage());
    EXPECT_THROW(f->getShirtImageURL(), std::logic_error);
    Footballer plain; // no club id
    EXPECT_FALSE(plain.canLoadShirtImage());
    EXPECT_THROW(plain.getShirtImageURL(), std::logic_error);
}

TEST_F(FootballerTest, DefaultPicturesDependOnThePosition)
{
    EXPECT_EQ(Footballer::makeFootballerWithDictionary({{"posicion", 1}}, 0)->getDefaultShirtImageName(),
              "shirt_default_pt.png");
    EXPECT_EQ(Footballer::makeFootballerWithDictionary({{"posicion", 2}}, 0)->getDefaultShirtImageName(),
              "shirt_default.png");
    EXPECT_EQ(Footballer().getDefaultFaceImageName(), "footballer_default.png");
}

} // namespace
