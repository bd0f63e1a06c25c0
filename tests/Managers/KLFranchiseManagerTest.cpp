/*
 * Checks how KLFranchiseManager builds its club lists from a dictionary and how it keeps the
 * chosen club in a property list copy under the documents path. The manager comes into being at
 * the first franchise() call, and that is when the copy is made, so a test sets its edition or
 * resource directory before that call. Storing a club writes the copy, passes the id on to
 * AppConfigManager and UserManager and posts a notification when the id changes. restart() drops
 * the shared objects but not the files, which separates what is remembered in memory from what is
 * stored.
 */
#include "tests/Managers/AppConfigTestSupport.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class KLFranchiseManagerTest : public AppConfigTest {
protected:
    static KLFranchiseManager& franchise() { return KLFranchiseManager::sharedManager(); }

    // A new start of the process over the same data root.
    static void restart()
    {
        // The next franchise() call builds a new manager, so its creation step runs again over the
        // files already there.
        resetSharedObjects();
    }

    static std::vector<int> ids(const std::vector<std::shared_ptr<FantasyTeam>>& clubs)
    {
        std::vector<int> result;
        for (const auto& club : clubs)
            result.push_back(club->idTeam());
        return result;
    }
};

TEST_F(KLFranchiseManagerTest, LoadsTheOfferedClubs)
{
    franchise().loadWithDictionary({
        {"equipos_reales", Json::array({{{"id", 3}, {"name", "Cedros"}},
                                        {{"id", 1}, {"name", "alameda"}},
                                        {{"id", 2}, {"name", "Bosque"}, {"initial_configuration", 0}},
                                        {{"id", 3}, {"name", "Cedros bis"}}, // same id: the later wins
                                        {{"name", "Sin id"}}})},
        {"equipos_fantasy", Json::array({{{"id", 10001}, {"nombre", "Inventado"}}})},
    });
    // Five records give four clubs: the two with id 3 fall together, and the one without an id
    // still counts.
    EXPECT_EQ(franchise().realClubs().size(), 4u);
    ASSERT_TRUE(franchise().fantasyTeamById(3));
    EXPECT_EQ(franchise().fantasyTeamById(3)->name(), "Cedros bis");
    ASSERT_TRUE(franchise().fantasyTeamById(0)); // filed under "0"
    EXPECT_EQ(franchise().fantasyTeamById(0)->name(), "Sin id");
    EXPECT_EQ(franchise().fantasyTeamById(10001)->name(), "Inventado");
    EXPECT_EQ(franchise().fantasyTeamById(99), nullptr);
    // By name, plain byte order (upper case first); "Bosque" is not offered.
    EXPECT_EQ(ids(franchise().initialRealClubs()), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(ids(franchise().initialFantasyClubs()), (std::vector<int>{10001}));

    // A later dictionary without the lists empties both.
    franchise().loadWithDictionary(nullptr);
    EXPECT_TRUE(franchise().realClubs().empty());
    EXPECT_TRUE(franchise().fantasyClubs().empty());
}

TEST_F(KLFranchiseManagerTest, RealClubWinsOverInventedOfTheSameId)
{
    franchise().loadWithDictionary({{"equipos_reales", Json::array({{{"id", 5}, {"name", "Real"}}})},
                                    {"equipos_fantasy", Json::array({{{"id", 5}, {"name", "Fantasy"}}})}});
    // Both lists hold id 5, so the lookup has to try the real clubs first.
    EXPECT_EQ(franchise().fantasyTeamById(5)->name(), "Real");
}

TEST_F(KLFranchiseManagerTest, MultiClubEditionCopiesThePlistAtCreation)
{
    // Has to come before the first franchise() call, because creation decides there and then
    // whether a copy is made.
    useEdition(10000);
    franchise();
    auto copy = base::PropertyList::read(KLFranchiseManager::documentsPlistPath());
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["licencia"], 10000);
    // The fresh copy has the edition's values but no club yet, which reads as 0.
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 0);
}

TEST_F(KLFranchiseManagerTest, SingleClubEditionMakesNoCopy)
{
    franchise();
    EXPECT_FALSE(std::filesystem::exists(KLFranchiseManager::documentsPlistPath()));
}

TEST_F(KLFranchiseManagerTest, StoringAClubTellsEveryoneOnceForEachChange)
{
    useEdition(10000);
    int observed = 0;
    // The handle keeps the subscription alive; the count stops once it is reset below.
    auto observer = franchise().observe("idFranchise", [&](const std::string&) { ++observed; });

    franchise().storeFranchise(25);
    EXPECT_EQ(franchise().idFranchise(), 25);
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 25);
    EXPECT_EQ(AppConfigManager::sharedManager().idMasterTeam(), 25);
    EXPECT_EQ(UserManager::sharedManager().idTeam(), 25);
    EXPECT_EQ(franchiseNotifications, 1);
    EXPECT_EQ(observed, 1);

    franchise().storeFranchise(25); // the same club again: nothing posted
    EXPECT_EQ(franchiseNotifications, 1);

    // Going from 25 to no club is a change too, so both counters move from 1 to 2.
    franchise().storeFranchise(0); // no club: 10000 everywhere
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), KLFranchiseManager::kNoFranchise);
    EXPECT_EQ(franchise().idFranchise(), 10000);
    EXPECT_EQ(AppConfigManager::sharedManager().idMasterTeam(), 10000);
    EXPECT_EQ(UserManager::sharedManager().idTeam(), 10000);
    EXPECT_EQ(franchiseNotifications, 2);
    EXPECT_EQ(observed, 2);
    observer.reset();

    // The edition values of the copy stay beside the club id.
    EXPECT_EQ((*base::PropertyList::read(KLFranchiseManager::documentsPlistPath()))["url_game"], "127.0.0.1:8080");
}

TEST_F(KLFranchiseManagerTest, FirstStoreOfAProcessPostsEvenForTheSameId)
{
    useEdition(10000);
    franchise().storeFranchise(25);
    restart();
    // The file holds 25 at this point, but the new manager starts from 0. Storing 25 is therefore
    // a change from 0 to 25 and posts again, which makes two notifications over both runs.
    EXPECT_EQ(franchise().idFranchise(), 0); // learnt again, not read at start
    franchise().storeFranchise(25);
    EXPECT_EQ(franchiseNotifications, 2);
}

TEST_F(KLFranchiseManagerTest, ChosenClubSurvivesARestartWhenTheCopyWasMissing)
{
    // The copy could not be made at creation (no edition plist at all).
    std::filesystem::path empty = dataPath() / "no-resources";
    std::filesystem::create_directories(empty);
    // Pointed at an empty directory before the manager exists, so creation finds nothing to copy.
    base::setResourcesDirectory(empty);
    franchise();
    ASSERT_FALSE(std::filesystem::exists(KLFranchiseManager::documentsPlistPath()));

    franchise().storeFranchise(31);
    EXPECT_EQ(franchise().idFranchise(), 31);
    EXPECT_EQ(franchiseNotifications, 1);

    restart();
    // The value can only come from the file, so storing the club must have created it.
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 31);
}

TEST_F(KLFranchiseManagerTest, UnreadableCopyIsMadeAgainWithTheEditionValues)
{
    useEdition(10000);
    franchise();
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the club is stored.
    std::ofstream(KLFranchiseManager::documentsPlistPath()) << "not a property list";
    franchise().storeFranchise(12);
    auto copy = base::PropertyList::read(KLFranchiseManager::documentsPlistPath());
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["id_franquicia"], 12);
    // The broken file held no values, so this one must have been taken again from the edition's
    // property list.
    EXPECT_EQ((*copy)["licencia"], 10000);
    restart();
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 12);
}

TEST_F(KLFranchiseManagerTest, ExistingCopyIsNotReplaced)
{
    useEdition(10000);
    franchise().storeFranchise(44);
    restart();
    // If creation copied over the existing file, the stored 44 would be lost.
    franchise(); // creation copies only when there is no copy
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 44);
}

} // namespace
