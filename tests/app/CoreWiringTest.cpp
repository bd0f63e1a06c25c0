#include "app/CoreWiring.h"

#include "Libraries/VSMContentNetwork.h"
#include "Libraries/VSMTextProvider.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/InternetReachability.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationHooks.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/MissionManager.h"
#include "Managers/RealTeam.h"
#include "Managers/RecordMakers.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AppInternetReachability.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/HookSetCheck.h"
#include "app/HelpView.h"
#include "app/KLLocalNotificationsSon.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/StoreStandIn.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/ScreenOverlayHost.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/app/WindowTaps.h"
#include "tests/support/KeyWindowFixture.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Leaves the maker of one of the managers' upward interfaces out (the next
// installCoreWiring() puts it back).
template <class Interface>
std::function<void()> uninstalled()
{
    return [] { base::Installed<Interface>::installMaker(nullptr); };
}

// Reaches the interface with no maker installed and no object made, then
// puts the maker back.
template <class Interface>
std::function<void()> reachWithoutMaker()
{
    return [] {
        const auto installed = base::Installed<Interface>::installMaker(nullptr);
        base::SharedRegistry::reset<Interface>();
        try {
            Interface::shared();
        } catch (...) {
            base::Installed<Interface>::installMaker(installed);
            throw;
        }
        base::Installed<Interface>::installMaker(installed);
    };
}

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

    const Json squad = {{"a", {{"id", 1}, {"posicion", 2}}}, {"b", {{"id", 2}, {"posicion", 1}}}};
    TempDataDir data_;
};

TEST_F(CoreWiringTest, TheOwnSquadAndAClubsFootballersBecomeLists)
{
    installCoreWiring();
    UserManager::sharedManager().pharseUser({{"usuario", {{"plantilla", squad}}}});
    ASSERT_TRUE(UserManager::sharedManager().footballersList());
    EXPECT_EQ(UserManager::sharedManager().footballersList()->amountOfFootballers(), 2);

    const RealTeam club({{"jugadores", squad}}, 1);
    ASSERT_TRUE(club.footballersList());
    EXPECT_EQ(club.footballersList()->amountOfFootballers(), 2);
}

TEST_F(CoreWiringTest, TheUtilityLibraryReadsTheTextsAndTheContentNetworkRuleOfTheCore)
{
    EXPECT_EQ(VSMContentNetwork::CDNBaseURLWithImageName("x.png"), std::nullopt) << "nothing installed before";
    installCoreWiring();
    I18nManager::sharedManager().textsDownloaded({{"comun", {{"p_dia", "d"}}}}, Json::array());
    EXPECT_EQ(VSMTextProvider::getTextWithSection("comun", "p_dia"), "d");

    // Without a base the rule answers none, so the background downloader
    // falls back on its own base.
    EXPECT_EQ(VSMContentNetwork::CDNBaseURLWithImageName("x.png"), std::nullopt);
    AppConfigManager::sharedManager().setCDNBaseURL("http://cdn.test/shared/");
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://cdn.test/club");
    for (const char* name : {"x.png", "personalizada.x.png"})
        EXPECT_EQ(VSMContentNetwork::CDNBaseURLWithImageName(name), AppConfigManager::CDNBaseURLWithImageName(name))
            << name;
}

// A set of hooks with fields that are not hooks: those are not read, and
// the first empty hook is named by its place among all the fields.
struct MixedHooks {
    std::function<void()> first;
    int count = 0;
    std::function<int(const std::string&)> second;
    bool flag = false;
    std::function<void(int)> third;
};

TEST(HookSetCheckTest, TheFirstEmptyHookIsFoundAndOtherFieldsAreSkipped)
{
    MixedHooks hooks{[] {}, 0, [](const std::string&) { return 1; }, false, [](int) {}};
    EXPECT_EQ(HookSetCheck::firstEmptyHook(hooks), -1);
    EXPECT_NO_THROW(HookSetCheck::requireEveryHook("Mixed", hooks));
    hooks.third = nullptr;
    EXPECT_EQ(HookSetCheck::firstEmptyHook(hooks), 4);
    hooks.first = nullptr;
    EXPECT_EQ(HookSetCheck::firstEmptyHook(hooks), 0);
    EXPECT_THROW(HookSetCheck::requireEveryHook("Mixed", hooks), std::logic_error);
    EXPECT_EQ(HookSetCheck::firstEmptyHook(MixedHooks{}), 0);
}

TEST_F(CoreWiringTest, TheInstalledWiringHasEveryHook)
{
    EXPECT_THROW(validateCoreWiring(), std::logic_error) << "nothing is installed before";
    EXPECT_NO_THROW(installCoreWiring());
    EXPECT_NO_THROW(validateCoreWiring());
}

// Each set of hooks installed with one left out: the start is refused at
// install, naming the set.
TEST_F(CoreWiringTest, AWiringMissingOneHookIsRefused)
{
    struct Case {
        const char* owner;
        std::function<void()> dropOne;
    };
    const Case cases[] = {
        {"ManagerScreens", uninstalled<ManagerScreens>()},
        {"ManagerStatusPolicy", uninstalled<ManagerStatusPolicy>()},
        {"RecordMakers", uninstalled<RecordMakers>()},
        {"InternetReachability", uninstalled<InternetReachability>()},
        {"ScreenOverlayHost",
         [] {
             ScreenOverlayHost host = ScreenOverlayHost::installed();
             host.sessionRegenerator = nullptr;
             ScreenOverlayHost::install(std::move(host));
         }},
        {"LocalNotificationHooks",
         [] {
             LocalNotificationHooks hooks = LocalNotificationHooks::installed();
             hooks.cancelLocalNotificationsWithPrefix = nullptr;
             LocalNotificationHooks::install(std::move(hooks));
         }},
        {"CardMakers",
         [] {
             CardMakers makers = CardMakers::installed();
             makers.cardLabels = nullptr;
             CardMakers::install(std::move(makers));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        try {
            installCoreWiring(c.dropOne);
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.owner), std::string::npos) << e.what();
        }
    }
    installCoreWiring(); // every maker back for the tests after this one
}

TEST_F(CoreWiringTest, TheScreensOpenEverythingThroughTheApplicationsNavigator)
{
    installCoreWiring();
    EXPECT_TRUE(dynamic_cast<AppNavigator*>(&Navigator::shared()));
}

TEST_F(CoreWiringTest, ReachingTheNavigatorBeforeItIsInstalledFailsAtOnce)
{
    const Navigator::Make installed = Navigator::installMaker(nullptr);
    base::SharedRegistry::reset<Navigator>();
    EXPECT_THROW(Navigator::shared(), std::logic_error);
    Navigator::installMaker(installed);
    installCoreWiring();
    EXPECT_NO_THROW(Navigator::shared());
}

// A screen that places a footballer card without the squad's makers would
// show an empty place: the wiring refuses to start without them, and a card
// asked for before they are installed, or of a maker a set leaves out,
// fails at once.
TEST_F(CoreWiringTest, FootballerCardsWithoutTheirMakersFailAtOnce)
{
    installCoreWiring();
    const CardMakers::Make installed = CardMakers::installMaker(nullptr);
    base::SharedRegistry::reset<CardMakers>();
    EXPECT_THROW(CardMakers::makeCard("FootballerCardAlignGK", nullptr, {}), std::logic_error);
    try {
        validateCoreWiring();
        ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("CardMakers"), std::string::npos) << e.what();
    }
    CardMakers::installMaker(installed);

    CardMakers onlyCards = CardMakers::installed();
    onlyCards.miniCard = nullptr;
    onlyCards.cardLabels = nullptr;
    CardMakers::install(std::move(onlyCards));
    EXPECT_THROW(CardMakers::makeMiniCard("FootballerCardAlignGK", nullptr, {}), std::logic_error);
    auto view = ui::View::make({0, 0, 10, 10});
    EXPECT_THROW(CardMakers::readCardLabels(*view), std::logic_error);

    installCoreWiring();
    EXPECT_NO_THROW(validateCoreWiring());
}

TEST_F(CoreWiringTest, LevelUpAndItemRecordsWaitWhileNothingShowsThem)
{
    installCoreWiring();
    UserManager& user = UserManager::sharedManager();
    user.pharseUser({{"usuario", {{"sube_nivel", {{"nivel", 5}}}, {"mensaje", {{"tipo", 4}}}}}});
    EXPECT_EQ(user.levelUpDictionary(), (Json{{"nivel", 5}}));
    EXPECT_EQ(user.dictEquipmentInfo(), (Json{{"tipo", 4}}));
}

// Installing the wiring puts makers in place and leaves an object a test put
// in place of the program's until the shared objects are next dropped.
TEST_F(CoreWiringTest, ADoubleInPlaceOfTheManagersScreensIsKept)
{
    auto screens = RecordingManagerScreens::install();
    installCoreWiring();
    EXPECT_EQ(&ManagerScreens::shared(), screens.get());
    EXPECT_TRUE(dynamic_cast<AppManagerStatusPolicy*>(&ManagerStatusPolicy::shared()));
    EXPECT_TRUE(dynamic_cast<AppRecordMakers*>(&RecordMakers::shared()));
    EXPECT_TRUE(dynamic_cast<AppInternetReachability*>(&InternetReachability::shared()));
    resetSharedObjects();
    EXPECT_TRUE(dynamic_cast<AppManagerScreens*>(&ManagerScreens::shared()));
}

// What the managers need from above, reached before its maker is installed,
// fails at once and names what is missing.
TEST_F(CoreWiringTest, ReachingAManagersUpwardInterfaceWithoutItsMakerFailsAtOnce)
{
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"ManagerScreens", reachWithoutMaker<ManagerScreens>()},
        {"ManagerStatusPolicy", reachWithoutMaker<ManagerStatusPolicy>()},
        {"RecordMakers", reachWithoutMaker<RecordMakers>()},
        {"InternetReachability", reachWithoutMaker<InternetReachability>()},
    };
    for (const auto& [name, reach] : cases) {
        SCOPED_TRACE(name);
        try {
            reach();
            ADD_FAILURE() << "reached";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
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
        resetSharedObjects();
    }
};

TEST_F(CoreWiringWindowTest, TheLanguageWarningsPolicyButtonOpensThePrivacyPolicyOverIt)
{
    installCoreWiring();
    auto warning = LanguageSupportWarningOverlay::make();
    warning->show();
    advance(0.35);
    EXPECT_TRUE(tapThroughWindow(*window, *warning->btnPolicy()));
    advance(0.35);
    std::shared_ptr<HelpView> help;
    for (const auto& view : window->subviews())
        if (auto found = std::dynamic_pointer_cast<HelpView>(view))
            help = found;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->section(), HelpView::kSectionPrivacyPolicy);
    EXPECT_TRUE(warning->isShowing());
}

TEST_F(CoreWiringWindowTest, AStoreToldToAskPutsABuyOrCancelQuestionOnScreen)
{
    installCoreWiring();
    using device::StoreStandIn;
    StoreStandIn::shared().setOutcome(StoreStandIn::Outcome::Ask);
    for (const std::string answer : {"Buy", "Cancel"}) {
        device::PaymentQueue::defaultQueue().addPayment({"com.kolvane.local.escudos1", 1});
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        std::shared_ptr<ui::AlertView> question;
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(view))
                question = alert;
        ASSERT_NE(question, nullptr);
        int index = -1;
        for (int i = 0; i < question->numberOfButtons(); ++i)
            if (question->buttonTitleAtIndex(i) == answer)
                index = i;
        ASSERT_GE(index, 0);
        EXPECT_TRUE(tapThroughWindow(*window, *question->buttons()[index]));
        advance(1.0);
        const auto queued = device::PaymentQueue::defaultQueue().transactions();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].transactionState,
                  answer == "Buy" ? device::TransactionState::Purchased : device::TransactionState::Failed);
        device::PaymentQueue::defaultQueue().finishTransaction(queued[0]);
    }
}

} // namespace
