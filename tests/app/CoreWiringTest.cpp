/*
 * Checks that installCoreWiring() connects the lower layers to the application, and what happens
 * when a connection is absent. Each upward interface has a process-wide maker and a shared object
 * made from it on first use, so a test of the absent state has to take away both and put the maker
 * back afterwards. One group of tests expects a std::logic_error that names the interface; the
 * other feeds JSON to the managers and looks at the far end, in records, scheduled notifications,
 * overlays on the window or store transactions.
 */
#include "app/CoreWiring.h"

#include "Libraries/RequestAnswerApplier.h"
#include "Libraries/VSMCoreProvider.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/InternetReachability.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/MissionManager.h"
#include "Managers/RealTeam.h"
#include "Managers/RecordMakers.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppInternetReachability.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/AppScreenHost.h"
#include "app/HelpView.h"
#include "app/KLLocalNotificationsSon.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/StorePurchaseAsker.h"
#include "platform/device/StoreStandIn.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/ScreenHost.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/progress/LevelUpOverlay.h"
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
    // Nothing is removed until the returned function is called, so a table of cases can be built
    // first and each maker dropped at its own turn.
    return [] { base::Installed<Interface>::installMaker(nullptr); };
}

// Reaches the interface with no maker installed and no object made, then
// puts the maker back.
template <class Interface>
std::function<void()> reachWithoutMaker()
{
    return [] {
        // installMaker() hands back the maker it replaces, which is what makes the restoring below
        // possible.
        const auto installed = base::Installed<Interface>::installMaker(nullptr);
        // Taking the maker away is not enough: an object made earlier would still be handed out by
        // shared().
        base::SharedRegistry::reset<Interface>();
        try {
            Interface::shared();
        } catch (...) {
            // The throw is the expected outcome, so the maker has to be restored on this path too;
            // otherwise later tests in the same process would find it gone.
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
        // The three keys match the improvement, training and league reminders scheduled by the
        // tests below. Energy's switch is left unset, and an energy reminder is expected all the
        // same.
        for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague"})
            defaults.setBool(true, key);
    }

    // Two footballers under arbitrary keys; the same JSON serves as the user's own squad and as a
    // club's.
    const Json squad = {{"a", {{"id", 1}, {"posicion", 2}}}, {"b", {{"id", 2}, {"posicion", 1}}}};
    TempDataDir data_;
};

TEST_F(CoreWiringTest, TheOwnSquadAndAClubsFootballersBecomeLists)
{
    installCoreWiring();
    UserManager::sharedManager().pharseUser({{"usuario", {{"plantilla", squad}}}});
    ASSERT_TRUE(UserManager::sharedManager().footballersList());
    EXPECT_EQ(UserManager::sharedManager().footballersList()->amountOfFootballers(), 2);

    // The club's footballers come under "jugadores" and the user's under "plantilla", yet both
    // routes must end in a list of 2.
    const RealTeam club({{"jugadores", squad}}, 1);
    ASSERT_TRUE(club.footballersList());
    EXPECT_EQ(club.footballersList()->amountOfFootballers(), 2);
}

TEST_F(CoreWiringTest, TheUtilityLibraryReadsTheTextsAndTheContentNetworkRuleOfTheCore)
{
    installCoreWiring();
    I18nManager::sharedManager().textsDownloaded({{"comun", {{"p_dia", "d"}}}}, Json::array());
    EXPECT_EQ(VSMCoreProvider::shared().getTextWithSection("comun", "p_dia"), "d");

    // Without a base the rule answers none, so the background downloader
    // falls back on its own base.
    EXPECT_EQ(VSMCoreProvider::shared().CDNBaseURLWithImageName("x.png"), std::nullopt);
    // The expected URL is asked of AppConfigManager rather than spelled out, so the test holds
    // whatever its rule is. Two different bases and two kinds of name are used, so that the
    // provider is compared on more than one input.
    AppConfigManager::sharedManager().setCDNBaseURL("http://cdn.test/shared/");
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://cdn.test/club");
    for (const char* name : {"x.png", "personalizada.x.png"})
        EXPECT_EQ(VSMCoreProvider::shared().CDNBaseURLWithImageName(name),
                  AppConfigManager::CDNBaseURLWithImageName(name))
            << name;
}

// An upward interface reached before its maker is installed.
template <class Interface>
void expectRefusedWhileUninstalled(const std::function<void()>& reach)
{
    // Unlike reachWithoutMaker(), this checks the refusal itself and swallows it. The interface's
    // own kInstalledName is the text looked for in the message.
    SCOPED_TRACE(Interface::kInstalledName);
    const auto installed = base::Installed<Interface>::installMaker(nullptr);
    base::SharedRegistry::reset<Interface>();
    try {
        reach();
        // ADD_FAILURE notes the failure and carries on, so the maker is still restored below.
        ADD_FAILURE() << "reached with no maker";
    } catch (const std::logic_error& refused) {
        EXPECT_NE(std::string(refused.what()).find(Interface::kInstalledName), std::string::npos) << refused.what();
    }
    base::Installed<Interface>::installMaker(installed);
}

// The layers below the application never go on without what they need of it:
// the countdowns' words and the images' URLs, and the player's reminders.
TEST_F(CoreWiringTest, ALowerLayerReachingTheApplicationBeforeTheWiringFailsAtOnceNamingWhatIsMissing)
{
    // The makers must be in place first, so that there is something to take away and to put back.
    installCoreWiring();
    expectRefusedWhileUninstalled<VSMCoreProvider>([] { VSMCoreProvider::shared().getTextWithSection("comun", "p_dia"); });
    expectRefusedWhileUninstalled<VSMCoreProvider>([] { VSMCoreProvider::shared().CDNBaseURLWithImageName("x.png"); });
    // The scheduler is not called directly here: parsing a user with energy 5 of 10 leads to a
    // reminder, and that is what reaches it.
    expectRefusedWhileUninstalled<LocalNotificationScheduler>([] {
        UserManager::sharedManager().pharseUser({{"usuario", {{"energia", 5}, {"energia_maxima", 10}}}});
    });
    EXPECT_NO_THROW(validateCoreWiring()) << "each maker is back";
}

TEST_F(CoreWiringTest, TheInstalledWiringHasEveryHook)
{
    EXPECT_NO_THROW(installCoreWiring());
    EXPECT_NO_THROW(validateCoreWiring());
}

// Each set of hooks installed with one left out: the start is refused at
// install, naming the set.
TEST_F(CoreWiringTest, AWiringMissingOneHookIsRefused)
{
    struct Case {
        // The name that the refusal's message must contain, so that whoever reads it knows which
        // set is missing.
        const char* owner;
        std::function<void()> dropOne;
    };
    const Case cases[] = {
        {"ManagerScreens", uninstalled<ManagerScreens>()},
        {"ManagerStatusPolicy", uninstalled<ManagerStatusPolicy>()},
        {"RecordMakers", uninstalled<RecordMakers>()},
        {"InternetReachability", uninstalled<InternetReachability>()},
        {"ScreenHost", uninstalled<ScreenHost>()},
        {"LocalNotificationScheduler", uninstalled<LocalNotificationScheduler>()},
        {"VSMCoreProvider", uninstalled<VSMCoreProvider>()},
        {"CardMakers", uninstalled<CardMakers>()},
        {"Navigator", uninstalled<Navigator>()},
        {"RequestAnswerApplier", uninstalled<RequestAnswerApplier>()},
        {"RewardedVideoNetwork", uninstalled<RewardedVideoNetwork>()},
        {"StorePurchaseAsker", uninstalled<device::StorePurchaseAsker>()},
    };
    // Each pass installs the full wiring again, which brings back the maker the pass before took
    // away. So exactly one is missing at a time, and the message can name only that one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        try {
            installCoreWiring(c.dropOne);
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.owner), std::string::npos) << e.what();
        }
    }
    // The makers a case took away are process-wide: back for the next tests.
    EXPECT_NO_THROW(installCoreWiring());
}

TEST_F(CoreWiringTest, TheScreensOpenEverythingThroughTheApplicationsNavigator)
{
    installCoreWiring();
    // The pointer form of dynamic_cast gives null for another class, so this proves which
    // implementation stands behind the interface.
    EXPECT_TRUE(dynamic_cast<AppNavigator*>(&Navigator::shared()));
}

TEST_F(CoreWiringTest, ReachingTheNavigatorBeforeItIsInstalledFailsAtOnce)
{
    // There may be no maker yet if this test is the first in its process to touch the wiring. That
    // is why installCoreWiring() is called after the restoring: it supplies one in either case.
    const Navigator::Make installed = Navigator::installMaker(nullptr);
    // Without this, a navigator made by an earlier test would be returned and nothing would be
    // thrown.
    base::SharedRegistry::reset<Navigator>();
    EXPECT_THROW(Navigator::shared(), std::logic_error);
    Navigator::installMaker(installed);
    installCoreWiring();
    EXPECT_NO_THROW(Navigator::shared());
}

// `reach` fails at once with a std::logic_error naming `name`.
void expectRefusalNaming(const char* name, const std::function<void()>& reach)
{
    try {
        reach();
        ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

// Every way in to an upward interface of the screens, with its maker not
// installed (its object dropped), fails at once naming it, as does the
// wiring's check: an overlay, a header, a status panel or a footballer card
// would otherwise show nothing.
template <class Interface>
void expectEveryWayInRefusedUninstalled(const std::vector<std::pair<const char*, std::function<void()>>>& waysIn)
{
    SCOPED_TRACE(Interface::kInstalledName);
    installCoreWiring();
    const auto installed = base::Installed<Interface>::installMaker(nullptr);
    base::SharedRegistry::reset<Interface>();
    // The maker stays away for the whole loop, and a refused reach must leave no half-made object
    // behind that would let the next one through.
    for (const auto& [what, reach] : waysIn) {
        SCOPED_TRACE(what);
        expectRefusalNaming(Interface::kInstalledName, reach);
    }
    // The check made at start must agree with the ways in: it refuses while the maker is away and
    // accepts as soon as it is back.
    expectRefusalNaming(Interface::kInstalledName, validateCoreWiring);
    base::Installed<Interface>::installMaker(installed);
    EXPECT_NO_THROW(validateCoreWiring());
}

TEST_F(CoreWiringTest, TheScreensHostAndCardMakersFailAtOnceBeforeTheyAreInstalled)
{
    auto view = ui::View::make({0, 0, 10, 10});
    // The last two go in through the request handler, as a server's answer would: status -1 leads
    // to the maintenance panel and -5 to the restart of the session, and both need the host.
    expectEveryWayInRefusedUninstalled<ScreenHost>({
        {"overlay", [] { LanguageSupportWarningOverlay::make()->show(); }},
        {"tab bar", [] { KLTabBarControllerCore::sharedTabBarController(); }},
        {"master header", [] { HeaderView::getMasterHeaderView(); }},
        {"maintenance panel",
         [] { KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -1}}); }},
        {"session restart",
         [] { KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -5}}); }},
    });
    // The null and empty arguments are enough, since the refusal has to come before a card is made
    // from them.
    expectEveryWayInRefusedUninstalled<CardMakers>({
        {"card", [] { CardMakers::makeCard("FootballerCardAlignGK", nullptr, {}); }},
        {"mini card", [] { CardMakers::makeMiniCard("FootballerCardAlignGK", nullptr, {}); }},
        {"card labels", [view] { CardMakers::readCardLabels(*view); }},
    });
}

// In a program whose application delegate is not the game's, what only the
// game's delegate carries out fails at once naming the call, rather than
// doing nothing (a session never restarted, a maintenance panel never
// shown); where the screens go is still answered.
TEST_F(CoreWiringTest, TheScreenHostWithoutTheGamesDelegateFailsAtOnceNamingTheCall)
{
    installCoreWiring();
    // The whole test rests on this: with a game's delegate in place the calls would be carried out
    // instead of refused.
    ASSERT_EQ(ui::Application::shared().delegate(), nullptr);
    ScreenHost& host = ScreenHost::shared();
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"showHeaderFullView", [&] { host.showHeaderFullView(); }},
        {"showHeaderView", [&] { host.showHeaderView(); }},
        {"regenerateSession", [&] { host.regenerateSession(); }},
        {"InMaintenenceMsg", [&] { host.InMaintenenceMsg({{"status", -1}}); }},
        {"showLoadingFakeViewWithoutAnimation", [&] { host.showLoadingFakeViewWithoutAnimation(); }},
        {"stopSpinnerOfLoadingFakeView", [&] { host.stopSpinnerOfLoadingFakeView(); }},
        {"obsoleteMessage", [&] { host.obsoleteMessage({{"status", -7}}); }},
    };
    // Each name serves twice, as the label of the case and as the text that the exception must
    // contain.
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        expectRefusalNaming(name, call);
    }
    // These only ask for something, so without the delegate they answer null and do not throw;
    // callers have to expect that.
    EXPECT_EQ(host.loadingFakeView(), nullptr);
    EXPECT_EQ(host.tabBarController(), nullptr);
    EXPECT_EQ(host.headerView(), nullptr);
}

TEST_F(CoreWiringTest, TheScreensReachTheApplicationsScreenHostAndCardMakers)
{
    installCoreWiring();
    EXPECT_TRUE(dynamic_cast<AppScreenHost*>(&ScreenHost::shared()));
    EXPECT_TRUE(dynamic_cast<AppCardMakers*>(&CardMakers::shared()));
}

// Installing the wiring puts makers in place and leaves an object a test put
// in place of the program's until the shared objects are next dropped.
TEST_F(CoreWiringTest, ADoubleInPlaceOfTheManagersScreensIsKept)
{
    auto screens = RecordingManagerScreens::install();
    installCoreWiring();
    // The wiring was installed after the double, and comparing addresses shows that the double's
    // object was not replaced. The interfaces that had no double get the application's classes.
    EXPECT_EQ(&ManagerScreens::shared(), screens.get());
    EXPECT_TRUE(dynamic_cast<AppManagerStatusPolicy*>(&ManagerStatusPolicy::shared()));
    EXPECT_TRUE(dynamic_cast<AppRecordMakers*>(&RecordMakers::shared()));
    EXPECT_TRUE(dynamic_cast<AppInternetReachability*>(&InternetReachability::shared()));
    // Dropping the objects removes the double from the registry. The next shared() makes a new
    // object with the maker that the wiring had already put in place.
    resetSharedObjects();
    EXPECT_TRUE(dynamic_cast<AppManagerScreens*>(&ManagerScreens::shared()));
}

// What the managers need from above, reached before its maker is installed,
// fails at once and names what is missing.
TEST_F(CoreWiringTest, ReachingAManagersUpwardInterfaceWithoutItsMakerFailsAtOnce)
{
    // No wiring is installed here on purpose: each function saves whatever maker it finds,
    // possibly none, and puts the same back.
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
    // Keyed by type, so two notifications of one type would show as a single entry; a test that
    // cares about doubles has to count the centre's list as well. One without a type is filed
    // under "?".
    std::map<std::string, double> pending;
    for (const auto& n : device::LocalNotificationCenter::shared().scheduledLocalNotifications())
        pending[n.userInfo.value("type", "?")] = n.fireDate;
    return pending;
}

TEST_F(CoreWiringTest, FootballerRemindersAreScheduledReplacedAndCancelledByExactType)
{
    installCoreWiring();
    // Fire dates are compared exactly with now plus the countdown, which works because the clock
    // does not move during the test.
    const double now = base::now();
    // The footballer is thrown away at once: making an own-squad record is what schedules or
    // cancels its reminders.
    auto card = [](int id, int improving, int training) {
        return Footballer::makeFootballerWithDictionary(
            {{"id", id}, {"countdown_mejora", improving}, {"countdown_entrenamiento", training}},
            Footballer::kTypeOwnSquad);
    };
    // Card 12 gives two reminders and card 123 only one, since a countdown of 0 schedules nothing:
    // three in all. The ids are chosen so that one type is the beginning of the other, "..._12"
    // and "..._123"; cancelling by prefix instead of by exact type would take both.
    card(12, 600, 60);
    card(123, 900, 0);
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"improvement_notification_12", now + 600},
                                                              {"training_notification_12", now + 60},
                                                              {"improvement_notification_123", now + 900}}));

    card(12, 300, 60); // replaced, not doubled
    // Counted on the list itself, because the map would hide a second reminder of the same type.
    // The improvement moves from 600 to 300 s and the training is set again, so there are still 3.
    EXPECT_EQ(device::LocalNotificationCenter::shared().scheduledLocalNotifications().size(), 3u);
    EXPECT_EQ(pendingByType()["improvement_notification_12"], now + 300);

    card(12, 0, 0); // both of card 12 cancelled; card 123's spared
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"improvement_notification_123", now + 900}}));

    // A whole family goes by its prefix.
    card(7, 0, 30);
    // Without an id the prefix covers each improvement reminder, here card 123's; card 7's
    // training reminder has another prefix and stays.
    LocalNotificationScheduler::shared().cancelLocalNotificationsWithPrefix("improvement_notification_");
    EXPECT_EQ(pendingByType(), (std::map<std::string, double>{{"training_notification_7", now + 30}}));
}

TEST_F(CoreWiringTest, TheUsersNotificationsReachTheDevice)
{
    installCoreWiring();
    // The texts come before the user, because the reminder's wording is looked up when it is
    // scheduled.
    I18nManager::sharedManager().textsDownloaded({{"notif_push", {{"energia_ok", "Full"}}}}, Json::array());
    // Energy of 5 out of 10 is not full, so one reminder is due, worded by "energia_ok".
    UserManager::sharedManager().pharseUser({{"usuario", {{"energia", 5}, {"energia_maxima", 10}, {"countdown", 30}}}});
    const auto pending = device::LocalNotificationCenter::shared().scheduledLocalNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].userInfo["type"], "energy_notification");
    EXPECT_EQ(pending[0].alertBody, "Full");
    EXPECT_EQ(pending[0].soundName, device::kLocalNotificationDefaultSoundName);

    // At 10 of 10 there is nothing left to wait for, so parsing the new answer withdraws the
    // pending reminder.
    UserManager::sharedManager().pharseUser({{"usuario", {{"energia", 10}, {"energia_maxima", 10}}}});
    EXPECT_TRUE(device::LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
}

TEST_F(CoreWiringTest, TheLeagueCalendarReachesTheDevice)
{
    installCoreWiring();
    // The key becomes part of the notification's type, "j4" giving "push_ligas_j4". That is how
    // the second fill, which carries the same key with a counter of 0 and no text, finds the one
    // to cancel.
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
    // The match stands under round "1" while the current round is 2. The local side's "nombre" has
    // to travel through all the nested levels and come out as rivalLocal()->name().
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

    // Adds 1 for each direct subview that is a View or derived from it, so it also shows whether
    // an overlay came up twice.
    template <class View>
    int countOnWindow() const
    {
        int count = 0;
        for (const auto& view : window->subviews())
            count += std::dynamic_pointer_cast<View>(view) != nullptr;
        return count;
    }

    // A payment to a store told to ask, and the question it puts on the window.
    std::shared_ptr<ui::AlertView> askToBuy()
    {
        // The outcome has to be set before the payment is added, so that this payment is the one
        // asked about.
        device::StoreStandIn::shared().setOutcome(device::StoreStandIn::Outcome::Ask);
        device::PaymentQueue::defaultQueue().addPayment({"com.kolvane.local.escudos1", 1});
        // The store puts its question only after its delay; the extra 0.01 s steps clearly past
        // it.
        advance(device::StoreStandIn::kDefaultPurchaseDelay + 0.01);
        std::shared_ptr<ui::AlertView> question;
        // The loop keeps the last match, and later subviews lie further in front, so the frontmost
        // alert is returned; null if there is none.
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<ui::AlertView>(view))
                question = alert;
        return question;
    }

    // Gives -1 when no button has the title; only another result can be used as an index into
    // buttons().
    static int buttonTitled(const ui::AlertView& alert, const std::string& title)
    {
        for (int i = 0; i < alert.numberOfButtons(); ++i)
            if (alert.buttonTitleAtIndex(i) == title)
                return i;
        return -1;
    }
};

// A level reached and an item won wait while nothing may show them (a
// challenge's animation runs); once it ends, their overlays come on the
// window and the records are consumed.
TEST_F(CoreWiringWindowTest, LevelUpAndItemRecordsWaitWhileNothingShowsThem)
{
    installCoreWiring();
    UserManager& user = UserManager::sharedManager();
    // Set before the answer is parsed: the overlays would otherwise come up during pharseUser()
    // and the waiting could not be seen.
    user.setIsChallengeAnmationShowing(true);
    user.pharseUser({{"usuario", {{"sube_nivel", {{"nivel", 5}}}, {"mensaje", {{"tipo", 4}}}}}});
    EXPECT_EQ(user.levelUpDictionary(), (Json{{"nivel", 5}}));
    EXPECT_EQ(user.dictEquipmentInfo(), (Json{{"tipo", 4}}));
    EXPECT_EQ(countOnWindow<LevelUpOverlay>(), 0);

    // Clearing the flag is the trigger itself: no other call follows and no time passes. The
    // records turn null as the overlays come, so the same level or item is not shown again.
    user.setIsChallengeAnmationShowing(false);
    EXPECT_TRUE(user.levelUpDictionary().is_null());
    EXPECT_TRUE(user.dictEquipmentInfo().is_null());
    EXPECT_EQ(countOnWindow<LevelUpOverlay>(), 1);
    EXPECT_EQ(countOnWindow<CongratulationsOverlay>(), 1);
}

TEST_F(CoreWiringWindowTest, TheLanguageWarningsPolicyButtonOpensThePrivacyPolicyOverIt)
{
    installCoreWiring();
    auto warning = LanguageSupportWarningOverlay::make();
    warning->show();
    // Time for the warning to come in before its button is tapped; the same wait follows for the
    // help view.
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
    // One answer for each way the payment can end: "Buy" leaves a Purchased transaction and
    // "Cancel" a Failed one. A refusal therefore still reaches the queue and does not vanish.
    for (const std::string answer : {"Buy", "Cancel"}) {
        const auto question = askToBuy();
        ASSERT_NE(question, nullptr);
        const int index = buttonTitled(*question, answer);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(tapThroughWindow(*window, *question->buttons()[index]));
        advance(1.0);
        const auto queued = device::PaymentQueue::defaultQueue().transactions();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].transactionState,
                  answer == "Buy" ? device::TransactionState::Purchased : device::TransactionState::Failed);
        // A transaction stays in the queue until it is finished. Left there, the second pass would
        // find two and fail its count of one.
        device::PaymentQueue::defaultQueue().finishTransaction(queued[0]);
    }
}

// The question stands above what the game puts on the window after it (a
// panel at start), as the system's sheet stands above the application, and
// its "Buy" is tapped there.
TEST_F(CoreWiringWindowTest, TheStoresQuestionStaysInFrontOfWhatIsShownAfterIt)
{
    installCoreWiring();
    const auto question = askToBuy();
    ASSERT_NE(question, nullptr);
    auto warning = LanguageSupportWarningOverlay::make();
    warning->show();
    advance(0.35);
    ASSERT_TRUE(warning->isShowing());
    // The last subview is the frontmost. The warning was added after the question, yet the
    // question must still be last.
    EXPECT_EQ(window->subviews().back(), question);

    EXPECT_TRUE(tapThroughWindow(*window, *question->buttons()[size_t(buttonTitled(*question, "Buy"))]));
    advance(1.0);
    const auto queued = device::PaymentQueue::defaultQueue().transactions();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].transactionState, device::TransactionState::Purchased);
    device::PaymentQueue::defaultQueue().finishTransaction(queued[0]);
}

// A question nobody answered goes with the window that showed it: nothing
// of it is left behind (it held itself until answered).
TEST_F(CoreWiringWindowTest, AnUnansweredStoreQuestionGoesWithItsWindow)
{
    installCoreWiring();
    auto question = askToBuy();
    ASSERT_NE(question, nullptr);
    // A weak pointer watches the delegate without keeping it alive. The check that it is not
    // expired yet matters, since a question with no delegate would make the final check pass for
    // nothing.
    std::weak_ptr<ui::AlertViewDelegate> asking = question->delegate();
    ASSERT_FALSE(asking.expired());
    // The window's hold on the question goes here and the test's own on the next line. If the
    // delegate lives on after that, the question and its delegate are holding each other.
    question->removeFromSuperview();
    question.reset();
    EXPECT_TRUE(asking.expired());
}

} // namespace
