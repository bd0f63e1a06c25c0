#include "app/CoreWiring.h"

#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/support/CoreManagersReset.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

class CoreWiringTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        KLBackgroundImageDownloader::setDontShowSpinnerHook({});
        RealTeam::setFootballersListFactory({});
        resetCoreManagersForTesting();
        MainLoopTest::TearDown();
    }

    const Json squad = {{"a", {{"id", 1}, {"posicion", 2}}}, {"b", {{"id", 2}, {"posicion", 1}}}};
    TempDataDir data_;
};

TEST_F(CoreWiringTest, TheOwnSquadAndAClubsFootballersBecomeLists)
{
    EXPECT_FALSE(RealTeam({{"jugadores", squad}}, 1).footballersList()) << "nothing builds them before";

    installCoreWiring();
    UserManager::sharedManager().pharseUser({{"usuario", {{"plantilla", squad}}}});
    ASSERT_TRUE(UserManager::sharedManager().footballersList());
    EXPECT_EQ(UserManager::sharedManager().footballersList()->amountOfFootballers(), 2);

    const RealTeam club({{"jugadores", squad}}, 1);
    ASSERT_TRUE(club.footballersList());
    EXPECT_EQ(club.footballersList()->amountOfFootballers(), 2);
}

TEST_F(CoreWiringTest, HooksInstalledForOtherThingsAreKept)
{
    UserManagerHooks hooks;
    hooks.showLevelUpOverlay = [](const Json&) {};
    UserManager::sharedManager().setHooks(std::move(hooks));

    installCoreWiring();
    EXPECT_TRUE(UserManager::sharedManager().hooks().showLevelUpOverlay);
    EXPECT_TRUE(UserManager::sharedManager().hooks().makeFootballersList);
    EXPECT_TRUE(UserManager::sharedManager().hooks().dontShowSpinnerOnNextRequest);
}

} // namespace
