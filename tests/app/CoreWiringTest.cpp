#include "app/CoreWiring.h"

#include "app/HelpView.h"
#include "app/KLLocalNotificationsSon.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/ScreenOverlayHost.h"
#include "tests/support/KeyWindowFixture.h"
#include "platform/base/UserDefaults.h"

#include "Managers/I18nManager.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationHooks.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/device/LocalNotificationCenter.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class CoreWiringTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The account screen's defaults: every switch on but energy's.
        auto& defaults = base::UserDefaults::standard();
        for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague"})
            defaults.setBool(true, key);
    }

    void TearDown() override
    {
        KLLocalNotificationsSon::resetSharedInstanceForTesting();
        KLBackgroundImageDownloader::setDontShowSpinnerHook({});
        RealTeam::setFootballersListFactory({});
        LocalNotificationHooks::install({});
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

// Pending notifications by "type", with their fire dates.
std::map<std::string, double> pendingByType()
{
    std::map<std::string, double> pending;
    for (const auto& n : device::LocalNotificationCenter::shared().scheduledLocalNotifications())
        pending[n.userInfo.value("type", "?")] = n.fireDate;
    return pending;
}

TEST_F(CoreWiringTest, FootballerRemindersAreScheduledReplacedAndCancelledByExactType)
{
    installCoreWiring();
    const double now = base::now();
    auto card = [](int id, int improving, int training) {
        return Footballer::makeFootballerWithDictionary(
            {{"id", id}, {"countdown_mejora", improving}, {"countdown_entrenamiento", training}},
            Footballer::kTypeOwnSquad);
    };
    card(12, 600, 60);
    card(123, 900, 0);
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"improvement_notification_12", now + 600},
                                                              {"training_notification_12", now + 60},
                                                              {"improvement_notification_123", now + 900}}));

    card(12, 300, 60); // replaced, not doubled
    EXPECT_EQ(device::LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 3u);
    EXPECT_EQ(pendingByType()["improvement_notification_12"], now + 300);

    card(12, 0, 0); // both of card 12 cancelled; card 123's spared
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"improvement_notification_123", now + 900}}));

    // A whole family goes by its prefix.
    card(7, 0, 30);
    LocalNotificationHooks::cancelPrefix("improvement_notification_");
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"training_notification_7", now + 30}}));
}

TEST_F(CoreWiringTest, TheUsersNotificationsReachTheDevice)
{
    installCoreWiring();
    I18nManager::sharedManager().textsDownloaded({{"notif_push", {{"energia_ok", "Full"}}}}, Json::array());
    UserManager::sharedManager().pharseUser({{"usuario", {{"energia", 5}, {"energia_maxima", 10}, {"countdown", 30}}}});
    const auto pending = device::LocalNotificationCenter::shared().scheduledLocalNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].userInfo["type"], "energy_notification");
    EXPECT_EQ(pending[0].alertBody, "Full");
    EXPECT_EQ(pending[0].soundName, device::kLocalNotificationDefaultSoundName);

    UserManager::sharedManager().pharseUser({{"usuario", {{"energia", 10}, {"energia_maxima", 10}}}});
    EXPECT_TRUE(device::LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
}

TEST_F(CoreWiringTest, TheLeagueCalendarReachesTheDevice)
{
    installCoreWiring();
    LeagueManager::sharedManager().fillLeagueDataWithDictionary(
        {{"datos", {{"calendario", {{{"contador", 120}, {"key", "j4"}, {"texto", "Round 4"}}}}}}});
    const auto pending = device::LocalNotificationCenter::shared().scheduledLocalNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].userInfo["type"], "push_ligas_j4");
    EXPECT_EQ(pending[0].alertBody, "Round 4");
    EXPECT_EQ(pending[0].soundName, device::kLocalNotificationDefaultSoundName);

    // The next fill says the round started: cancelled.
    LeagueManager::sharedManager().fillLeagueDataWithDictionary(
        {{"datos", {{"calendario", {{{"contador", 0}, {"key", "j4"}}}}}}});
    EXPECT_TRUE(device::LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
}

TEST_F(CoreWiringTest, TheLastLeagueMatchBecomesAMatchRecord)
{
    installCoreWiring();
    LeagueManager::sharedManager().fillLeagueDataWithDictionary(
        {{"datos",
          {{"estado", 2},
           {"subestado", 2},
           {"jornada_actual", 2},
           {"jornadas", {{"1", {{"ultimo_partido", {{"datos", {{"local", {{"nombre", "Home"}}}}}}}}}}}}}});
    ASSERT_TRUE(LeagueManager::sharedManager().matchResults());
    EXPECT_EQ(LeagueManager::sharedManager().matchResults()->rivalLocal()->name(), "Home");
}

class CoreWiringWindowTest : public KeyWindowTest {
protected:
    void resetSharedState() override
    {
        LanguageSupportWarningOverlay::setHelpOpener(nullptr);
        ScreenOverlayHost::reset();
        resetCoreManagersForTesting();
    }
};

TEST_F(CoreWiringWindowTest, TheLanguageWarningsPolicyButtonOpensThePrivacyPolicyOverIt)
{
    installCoreWiring();
    auto warning = LanguageSupportWarningOverlay::make();
    warning->show();
    advance(0.35);
    warning->policyTapped();
    advance(0.35);
    std::shared_ptr<HelpView> help;
    for (const auto& view : window->subviews())
        if (auto found = std::dynamic_pointer_cast<HelpView>(view))
            help = found;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->section(), HelpView::kSectionPrivacyPolicy);
    EXPECT_TRUE(warning->isShowing());
}

} // namespace
