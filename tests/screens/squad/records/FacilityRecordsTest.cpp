/*
 * Checks two records built from JSON: a facility, whose levels sit in an array indexed by level
 * number, and a table that turns a quality figure into a star rating. Facility results also depend
 * on state shared through the managers, the number of fans and the master team id, so the test
 * sets both before it builds the record. The fixture's advance moves the clock, which lets a
 * countdown run past zero within one test.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "screens/squad/records/Facility.h"
#include "screens/squad/records/FacilityLevel.h"
#include "screens/squad/records/StarsDictionary.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

class FacilityRecordsTest : public MainLoopTest {
protected:
    TempDataDir data;
};

// The entry with estado 1 is the owned level, here level 1. Only level 2 is personalizable, and
// its map image name is the one that ends in the master team id.
Json levels()
{
    return Json::array({{{"estado", 2}},
                        {{"estado", 1}, {"nombre", "Stand"}, {"id", 31}, {"beneficio", 500}, {"coste", 1000},
                         {"escudos", 5}, {"min_nivel", 3}, {"min_socios", 2}, {"bonus_max", 50}, {"bonus", 2},
                         {"diferencia_tiempo", 120}},
                        {{"estado", 0}, {"nombre", "Big stand"}, {"personalizable", 1}}});
}

TEST_F(FacilityRecordsTest, AFacilityKnowsItsOwnedLevelAndItsTime)
{
    UserManager::sharedManager().setFans(30);
    AppConfigManager::sharedManager().setIdMasterTeam(9);
    Facility facility(levels(), 4);
    EXPECT_EQ(facility.currentLevel(), 1);
    EXPECT_TRUE(facility.isOwned());
    EXPECT_TRUE(facility.canBeUpgraded());
    const auto owned = facility.getCurrentLevel();
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->name(), "Stand");
    EXPECT_EQ(owned->budgetCost(), 1000);
    EXPECT_EQ(owned->bonus(), 50) << "2 a partner for 30, held at the maximum";
    // Image names count facilities from one, so index 4 gives 5, and the level number follows.
    EXPECT_EQ(facility.getCurrentLevelImageName(), "instalacion.5_1.png");
    EXPECT_EQ(owned->getDetailMenuImageName(), "instalaciones.inst_mini_5_1.jpg");
    EXPECT_EQ(facility.getLevel(2)->getMapImageName(), "instalacion.5_2_9.png");
    EXPECT_FALSE(facility.getLevel(0)->name()) << "level 0 reads its state only";
    EXPECT_FALSE(facility.getLevel(3));
    // The countdown is not held at zero: 120 - 150 gives -30. The setter used further down does
    // hold it, turning -5 into 0.
    EXPECT_EQ(facility.timeToCollect(), 120);
    advance(150);
    EXPECT_EQ(facility.timeToCollect(), -30);
    facility.levelUp();
    EXPECT_EQ(facility.currentLevel(), 2);
    EXPECT_TRUE(facility.getLevel(2)->isOwned());
    EXPECT_EQ(facility.timeToCollect(), 0);
    facility.setTimeToCollectAfterCollection(-5);
    EXPECT_EQ(facility.timeToCollect(), 0);
    // The first facility has no level above 1.
    EXPECT_FALSE(Facility(levels(), 0).getLevel(2));
    EXPECT_FALSE(Facility(Json::array({{{"estado", 4}}}), 3).isOwned());
}

TEST_F(FacilityRecordsTest, StarRatingsAreLookedUpByQuality)
{
    StarsDictionary stars({{"1", {{"calidad_minima", 0}, {"estrellas_minimas", 1}}},
                           {"2.5", {{"calidad_minima", 40}, {"estrellas_minimas", 2}}},
                           {"3", {{"calidad_minima", 55}, {"estrellas_minimas", 2.5}}},
                           {"5", {{"calidad_minima", 90}, {"estrellas_minimas", 4}}}});
    // A rating applies from its calidad_minima up to the next one: 39 still gives 1, 40 gives 2.5.
    // Below the lowest threshold the answer is 0.
    const std::pair<int, double> cases[] = {{-1, 0}, {0, 1}, {39, 1}, {40, 2.5}, {60, 3}, {95, 5}};
    for (const auto& [quality, rating] : cases)
        EXPECT_EQ(stars.whatStarIsThisQuality(quality), rating) << quality;
    EXPECT_EQ(StarsDictionary::keyForStars(3), "3");
    EXPECT_EQ(StarsDictionary::keyForStars(2.5), "2.5");
    EXPECT_EQ(stars.getMinimQualityForStars(2.5), 40);
    EXPECT_EQ(stars.getMinimumStarsToFusionWithThisStar(3), 2.5);
    EXPECT_EQ(stars.getMaximumQuality(), 90);
    // No entry has the key "4", and a missing rating answers 0 instead of failing.
    EXPECT_EQ(stars.getMinimQualityForStars(4), 0);
    EXPECT_EQ(StarsDictionary(Json::array()).whatStarIsThisQuality(50), 0);
}

} // namespace
