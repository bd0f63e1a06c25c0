/*
 * Plays a match result from its kick-off page through the animation to the outcome, and checks
 * what each stage shows and reports. A test builds a record with match, gives it to the screen
 * through open and moves the clock with advance: the animation is created after 0.5 seconds, the
 * kick-off page leaves 1.5 later, and the outcome follows at the end or on a skip. Analytics and
 * both advertising networks are local recorders that the fixture keeps hold of, so calls made by
 * the screen can be counted. Further tests cover replacing a record, leaving midway, malformed
 * data, goal rows and tablet sizes.
 */
#include "screens/leagues/MatchResultsViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/MyColor.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/services/LocalMediatedBannerNetwork.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/NavigationController.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/GoalCell.h"
#include "screens/leagues/MatchLineupViewController.h"
#include "screens/squad/EquipmentCell.h"
#include "tests/screens/leagues/LeagueScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/DesignEvents.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class MatchResultsViewControllerTest : public MatchScreenTest {
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        // Touches go to the screens through the window.
        root->removeFromSuperview();
        // Each recorder is kept in a member and installed as the service, so the screen and the
        // test share one object.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        banners = std::make_shared<services::LocalMediatedBannerNetwork>();
        base::Installed<services::MediatedBannerNetwork>::replace(banners);
        interstitials = std::make_shared<services::LocalInterstitialNetwork>();
        base::Installed<services::InterstitialNetwork>::replace(interstitials);
        // This cost is the 5 in the expected "EnergiaGastada:Retos=5" event.
        AppConfigManager::sharedManager().setChallengeCost(5);
        showTabBar();
    }

    void resetSharedState() override
    {
        // Taking the services out keeps one test's recorders from receiving the calls of the next.
        MatchScreenTest::resetSharedState();
        base::Installed<services::GameAnalytics>::replace(nullptr);
        base::Installed<services::InterstitialNetwork>::replace(nullptr);
    }

    // A match of the user (1234, club 7) against manager 55 (club 9).
    static Json match(int home, int away, bool userHome, Json reward = Json::object(), Json goalList = Json::array())
    {
        // home and away are the goals of the two sides on the pitch, not of the user and the
        // rival. match(2, 1, false) puts the user away with 1 goal against 2, a defeat.
        const Json user = side(kUserId, kUserTeam, "Kolvane FC", userHome ? home : away);
        const Json rival = side(55, 9, "Rivals", userHome ? away : home);
        return {{"local", userHome ? user : rival},
                {"visitante", userHome ? rival : user},
                {"recompensa", reward},
                {"goles", goalList}};
    }

    std::shared_ptr<MatchResultsViewController> open(const Json& payload)
    {
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
            MatchResultsViewController::kNibName);
        // Giving the record is what starts the kick-off countdown, so the times in the tests are
        // counted from the return of open.
        screen->setMatchResults(MatchResults::initWithDictionary(payload));
        return screen;
    }

    // The leading :: is needed: inside the class the plain name means this member, which takes no
    // arguments.
    std::vector<std::string> designEvents() const { return ::designEvents(analytics->queuedEvents()); }

    // The resource picture, or its placeholder when the pictures are not
    // rendered.
    static bool shows(const ui::ImageView& view, const std::string& name)
    {
        return view.image() ? view.image() == gfx::Image::named(name) : view.layer()->missingContentsName() == name;
    }

    // Kick-off and the whole animation of a match without goals.
    void playToTheEnd() { advance(0.5 + 1.5 + 31.0); }

    // Kick-off and the animation of a match with goals, until the outcome
    // and its buttons show (each goal holds the animation up a while).
    bool playUntilTheOutcome(const MatchResultsViewController& screen)
    {
        // Steps of a second with a ceiling of 300, so a match that never reaches its outcome fails
        // the test instead of hanging it.
        for (int second = 0; second < 300 && screen.resultView()->isHidden(); ++second)
            advance(1.0);
        return !screen.resultView()->isHidden();
    }

    // A test that wants a clean list of events must replace both this pointer and the installed
    // service; changing one alone would leave it reading a recorder the screen does not use.
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::shared_ptr<services::LocalMediatedBannerNetwork> banners;
    std::shared_ptr<services::LocalInterstitialNetwork> interstitials;
};

TEST_F(MatchResultsViewControllerTest, TheKickOffPageShowsThenTheAnimationStarts)
{
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    auto screen = open(match(1, 0, true));
    EXPECT_TRUE(screen->alreadySaw());
    EXPECT_EQ(screen->firstScreen()->superview(), screen->view());
    EXPECT_EQ(screen->lblStartMatch()->text(), "Kick-off");
    EXPECT_FALSE(screen->matchAnimation());
    // Either side of the 0.5 second mark: no animation at 0.49, one at 0.51.
    advance(0.49);
    EXPECT_FALSE(screen->matchAnimation());
    advance(0.02);
    ASSERT_TRUE(screen->matchAnimation());
    EXPECT_EQ(screen->matchAnimation()->superview(), screen->directView());
    EXPECT_TRUE(header->btnBack()->isHidden() || header->btnBack()->alpha() == 0);
    // The title is already filled in when the animation is created, well before the outcome is
    // shown; other tests rely on this and read it after 0.5 seconds.
    EXPECT_EQ(screen->lblResultTitle()->text(), "Victory");
    EXPECT_FALSE(screen->btnSkipAnimation()->isHidden());
    // The clock is now at 1.99, just short of the 2.0 at which the page leaves. The animation is
    // attached beneath but has not begun to count; at 2.01 the page is gone and the count is 1.
    advance(1.48);
    EXPECT_TRUE(screen->firstScreen()->superview());
    EXPECT_EQ(screen->matchAnimation()->seconds(), 0);
    advance(0.02);
    EXPECT_FALSE(screen->firstScreen()->superview());
    EXPECT_EQ(screen->matchAnimation()->seconds(), 1);
    // The tab it was opened from.
    EXPECT_EQ(screen->getSelection(), 0);
    EXPECT_EQ(tabBar->getNavigationForSelection(0)->topViewController(), screen);
}

TEST_F(MatchResultsViewControllerTest, TheOutcomeIsTheUsers)
{
    struct Case {
        int home, away;
        bool userHome;
        int outcome;
        const char* title;
        const char* image;
    };
    // Scores read home-away, so the same kind of score can mean either outcome: 0-3 is a win for
    // an away user, while 0-1 is a defeat for a home one.
    const Case cases[] = {
        {2, 1, false, MatchResultsViewController::kDefeat, "Defeat", "defeat.jpg"},
        {0, 3, false, MatchResultsViewController::kWin, "Victory", "victory.jpg"},
        {3, 0, true, MatchResultsViewController::kWin, "Victory", "victory.jpg"},
        {0, 1, true, MatchResultsViewController::kDefeat, "Defeat", "defeat.jpg"},
        {1, 1, true, MatchResultsViewController::kDraw, "Draw", "draw.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home) + "-" + std::to_string(c.away) + (c.userHome ? " home" : " away"));
        auto screen = open(match(c.home, c.away, c.userHome));
        EXPECT_EQ(screen->isUserLocal(), c.userHome);
        EXPECT_EQ(screen->outcome(), c.outcome);
        advance(0.5);
        EXPECT_EQ(screen->lblResultTitle()->text(), c.title);
        EXPECT_TRUE(shows(*screen->resultImageView(), c.image));
        // The local button is named by whose side it is, so its title changes with the user's side
        // and not with the result.
        EXPECT_EQ(screen->btnLocalDetails()->titleForState(ui::ControlState::Normal),
                  c.userHome ? "Your team" : "Rival");
        // Each case has to leave the stack, otherwise the next open would come back to this screen
        // instead of making a new one.
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(MatchResultsViewControllerTest, TheEventsFollowTheOutcome)
{
    open(match(0, 3, false, {{"presupuesto", 200}, {"experiencia", 15}}));
    advance(0.5);
    // The gain of 200 leaves no event of its own; the energy, the victory and the experience do,
    // in this order.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"EnergiaGastada:Retos=5", "Retos:Victoria", "Exp:Retos=15"}));
    tabBar->goBackAnimated(false);
    advance(1.0);
    // A fresh recorder, so that the list below holds the second match's events and not the first
    // one's as well.
    analytics = std::make_shared<services::LocalGameAnalytics>();
    base::Installed<services::GameAnalytics>::replace(analytics);
    open(match(1, 1, true, {{"presupuesto", -100}}));
    advance(0.5);
    // A draw that costs 100 reports nothing but the energy spent.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"EnergiaGastada:Retos=5"}));
    tabBar->goBackAnimated(false);
    advance(1.0);
    analytics = std::make_shared<services::LocalGameAnalytics>();
    base::Installed<services::GameAnalytics>::replace(analytics);
    open(match(0, 2, true, {{"presupuesto", -500}}));
    advance(0.5);
    // Unlike the draw, a defeat reports both itself and the money lost, with its minus sign.
    EXPECT_EQ(designEvents(),
              (std::vector<std::string>{"EnergiaGastada:Retos=5", "Retos:Derrota", "CashGastado:Retos=-500"}));
}

TEST_F(MatchResultsViewControllerTest, TheRewardLabelsShowSignColourAndPlace)
{
    struct Case {
        int money, experience;
        const char* moneyTitle;
        const char* experienceTitle;
        bool moneyHidden, experienceHidden;
        std::optional<gfx::Color> moneyColour, experienceColour;
        bool moneyCentred;
    };
    // The interface file's dark text on the rewards' light panel.
    const gfx::Color interfaceColour = *gfx::Color::fromHex("#1b2a3a");
    // A zero amount hides its label, though the title is still set to "+0". Losses are red. The
    // gain of 1200 with 15 experience is green, but 300 on its own keeps the interface colour.
    // Money moves to the middle when it is the one label showing; in the last case it is hidden
    // and stays in its place.
    const Case cases[] = {
        {-500, 0, "-500", "+0", false, true, MyColor::MyRedColor(), interfaceColour, true},
        {1200, 15, "+1,200" /* the test locale's grouping below */, "+15", false, false, MyColor::MyGreenColor(), MyColor::MyGreenColor(), false},
        {300, 0, "+300", "+0", false, true, interfaceColour, interfaceColour, true},
        {0, -20, "+0", "-20", true, false, interfaceColour, MyColor::MyRedColor(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + "/" + std::to_string(c.experience));
        // Every case is the same 0-1 defeat, so the differences come from the reward alone.
        auto screen = open(match(0, 1, true, {{"presupuesto", c.money}, {"experiencia", c.experience}}));
        advance(0.5);
        const auto& money = screen->lblMoneyWon();
        const auto& experience = screen->lblExpWon();
        std::string moneyTitle = c.moneyTitle;
        // The thousands separator depends on the locale, so this title is built with the program's
        // formatter in place of the literal in the table.
        if (c.money == 1200)
            moneyTitle = "+" + VSMFormat::vsm_stringWithDecimalFormatFromInt(1200);
        EXPECT_EQ(money->titleForState(ui::ControlState::Normal), moneyTitle);
        EXPECT_EQ(experience->titleForState(ui::ControlState::Normal), c.experienceTitle);
        EXPECT_EQ(money->isHidden(), c.moneyHidden);
        EXPECT_EQ(experience->isHidden(), c.experienceHidden);
        EXPECT_EQ(money->titleColorForState(ui::ControlState::Normal), c.moneyColour);
        EXPECT_EQ(experience->titleColorForState(ui::ControlState::Normal), c.experienceColour);
        // A view's centre is given in its superview's coordinates, so the middle of the screen is
        // converted into those before the two are compared.
        const double middle =
            money->superview()->convertPointFromView({screen->view()->bounds().width() / 2, 0}, screen->view().get()).x;
        EXPECT_EQ(std::abs(money->center().x - middle) < 0.01, c.moneyCentred);
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(MatchResultsViewControllerTest, AWinEndsWithTheLoadedInterstitial)
{
    UserManager::sharedManager().setShowAdMobInterstitialAd(true);
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    auto screen = open(match(2, 0, true));
    // The advertisement is requested when the match opens, long before it is needed, so that it
    // can be ready at the end.
    EXPECT_EQ(banners->recorder().countOf("loadInterstitialRequest"), 1u);
    playToTheEnd();
    EXPECT_TRUE(screen->matchAnimation()->hasEnded());
    // Raised before opening, as for a running challenge; reaching the end of the animation must
    // lower it again.
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_TRUE(screen->directView()->isHidden());
    EXPECT_FALSE(screen->resultView()->isHidden());
    EXPECT_TRUE(screen->btnSkipAnimation()->isHidden());
    EXPECT_TRUE(screen->btnReinforce()->isHidden());
    EXPECT_TRUE(screen->btnShare()->isHidden());
    for (const auto& button : {screen->btnLocalDetails(), screen->btnVisitorDetails(), screen->btnResume(),
                               screen->btnContinue()})
        EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(banners->recorder().countOf("presentInterstitial"), 1u);
    // Presenting uses the advertisement up, so the loaded flag is cleared, and the second network
    // is not asked as well.
    EXPECT_FALSE(screen->intestitialLoaded());
    EXPECT_EQ(interstitials->recorder().countOf("showInterstitial"), 0u);
}

TEST_F(MatchResultsViewControllerTest, ADefeatOffersReinforcementAndNoAdvertisement)
{
    // Both kinds of advertisement are switched on, so their absence below is due to the defeat and
    // not to the settings.
    UserManager::sharedManager().setShowAdMobInterstitialAd(true);
    UserManager::sharedManager().setShowChartBoostAd(true);
    auto screen = open(match(2, 1, false));
    playToTheEnd();
    EXPECT_FALSE(screen->btnReinforce()->isHidden());
    EXPECT_EQ(banners->recorder().countOf("presentInterstitial"), 0u);
    EXPECT_EQ(interstitials->recorder().countOf("showInterstitial"), 0u);
    std::vector<std::string> opened;
    // Installed before the tap so that the request for the equipment shop lands in the local list.
    // The hook holds that list by reference and must not be called after this test.
    TestNavigator& market = TestNavigator::install();
    market.shopEquipments = [&opened] { opened.push_back("equipment"); };
    ASSERT_TRUE(tap(*screen->btnReinforce()));
    EXPECT_EQ(opened, std::vector<std::string>{"equipment"});
}

TEST_F(MatchResultsViewControllerTest, AWinWithoutALoadedAdShowsTheOtherNetworkAtItsPlace)
{
    // Only the second network is switched on by this test, so the win falls through to it.
    UserManager::sharedManager().setShowChartBoostAd(true);
    auto screen = open(match(1, 0, true));
    playToTheEnd();
    const auto shown = interstitials->recorder().callsNamed("showInterstitial");
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].arguments["location"], "Ganar Partido");
    EXPECT_EQ(interstitials->recorder().countOf("cacheInterstitial"), 1u);
}

TEST_F(MatchResultsViewControllerTest, SkippingShowsTheOutcomeAtOnce)
{
    auto screen = open(match(1, 0, true, Json::object(), Json::array({goal(true, 0)})));
    // 2.1 seconds is just past the 2.0 at which the kick-off page leaves. The checks after the tap
    // come without moving the clock, so the outcome has to appear within the tap itself.
    advance(0.5 + 1.5 + 0.1);
    // The kick-off page has gone: nothing lies over the skip button.
    ASSERT_TRUE(tap(*screen->btnSkipAnimation()));
    EXPECT_FALSE(screen->resultView()->isHidden());
    EXPECT_TRUE(screen->btnSkipAnimation()->isHidden());
}

TEST_F(MatchResultsViewControllerTest, ADifferentRecordStartsAgainTheSameOneChangesNothing)
{
    auto first = MatchResults::initWithDictionary(match(1, 0, true));
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
        MatchResultsViewController::kNibName);
    screen->setMatchResults(first);
    advance(0.5 + 1.5 + 5.0);
    // Keeping the pointer lets the test tell "the same animation goes on" from "a new one was made
    // that looks alike".
    const auto animation = screen->matchAnimation();
    // Giving the same record again must not restart a match five seconds into its animation.
    screen->setMatchResults(first);
    EXPECT_EQ(screen->matchAnimation(), animation);
    EXPECT_FALSE(screen->isStartPending());

    // Raised before the record changes, as a new launch would do. Removing the old animation while
    // it is unfinished must not lower it, although leaving the screen midway does.
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    screen->setMatchResults(MatchResults::initWithDictionary(match(0, 4, true)));
    EXPECT_TRUE(screen->isStartPending());
    EXPECT_EQ(screen->firstScreen()->superview(), screen->view());
    EXPECT_FALSE(animation->superview());
    // The new launch's flag stays raised for the new animation.
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    // The replacement goes through the same 0.5 second wait as a first record; 0-4 at home then
    // gives the defeat.
    advance(0.5);
    ASSERT_TRUE(screen->matchAnimation());
    EXPECT_NE(screen->matchAnimation(), animation);
    EXPECT_EQ(screen->lblResultTitle()->text(), "Defeat");
    EXPECT_TRUE(screen->resultView()->isHidden());
    // Opening the screen again on the same stack pops back to it.
    EXPECT_EQ(KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
                  MatchResultsViewController::kNibName),
              screen);
}

TEST_F(MatchResultsViewControllerTest, LeavingDuringTheAnimationStopsItBeforeTheEnd)
{
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    auto screen = open(match(1, 0, true, Json::object(), Json::array({goal(true, 3)})));
    // The animation covers 91 minutes in 30 seconds, so minute 3 comes 3 * 30 / 91 = 0.99 seconds
    // after the kick-off page leaves; 0.3 more lands inside the goal.
    advance(0.5 + 1.5 + 3 * 30.0 / 91 + 0.3); // mid-goal
    // The continue button waits hidden for the end: a screen leaving
    // mid-animation (another tab, a link) is told directly.
    EXPECT_TRUE(screen->btnContinue()->isHidden());
    screen->returnToTournament();
    advance(1.0);
    EXPECT_NE(tabBar->getNavigationForSelection(0)->topViewController(), screen);
    EXPECT_TRUE(screen->matchAnimation()->isStopped());
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    // Far longer than the rest of the match: had a timer survived, the outcome would have shown
    // and the skip button would have gone by now.
    advance(60);
    EXPECT_TRUE(screen->resultView()->isHidden());
    EXPECT_FALSE(screen->btnSkipAnimation()->isHidden());
}

TEST_F(MatchResultsViewControllerTest, AScreenGivenARecordWithoutShowingStillStarts)
{
    // Made directly and not placed on any tab's stack, so the start cannot depend on the screen
    // being shown.
    auto screen = std::make_shared<MatchResultsViewController>();
    screen->view();
    screen->setMatchResults(MatchResults::initWithDictionary(match(0, 0, true)));
    advance(0.5);
    EXPECT_TRUE(screen->matchAnimation());
}

TEST_F(MatchResultsViewControllerTest, AResultWithoutSidesIsADrawOfNobody)
{
    // Neither goal entry is an object and the reward is a string. The entries are dropped, so the
    // match takes the time of one without goals; the absent sides give empty names and a 0-0 style
    // draw, and the money label is hidden.
    auto screen = open(Json::object({{"goles", Json::array({"nada", 3})}, {"recompensa", "nada"}}));
    playToTheEnd();
    EXPECT_EQ(screen->outcome(), MatchResultsViewController::kDraw);
    EXPECT_TRUE(screen->matchResults()->goals().empty());
    EXPECT_EQ(screen->lblLocalName()->text(), "");
    EXPECT_TRUE(screen->lblMoneyWon()->isHidden());
    EXPECT_FALSE(screen->resultView()->isHidden());
}

TEST_F(MatchResultsViewControllerTest, TheGoalListAndTheLineups)
{
    Json payload = match(2, 1, true, {{"presupuesto", 1200}, {"experiencia", 15}},
                         Json::array({goal(true, 12, 10), goal(false, 40, 20), goal(true, 77, 10)}));
    // Player 10 is in the local squad, which is how the goal row below gets the name "Ruiz" from
    // an id.
    payload["local"]["plantilla"] = {{"a", {{"id", 10}, {"nombre", "Ruiz"}, {"posicion", 4}}}};
    auto screen = open(payload);
    // Three goals hold the animation up, so the fixed time of playToTheEnd would fall short here.
    ASSERT_TRUE(playUntilTheOutcome(*screen));
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(tapCentre(*window, *screen->btnResume()));
    EXPECT_FALSE(screen->viewResume()->isHidden());
    screen->tableView()->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<GoalCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // The cell depends on the scoring side: the goal at 12 is local and the one at 40 is the
    // visitor's.
    EXPECT_EQ(first->reuseIdentifier(), "LocalGoalMatchCell");
    EXPECT_EQ(first->lblMinute()->text(), "12'");
    EXPECT_EQ(first->lblFootballerName()->text(), "Ruiz");
    auto second = screen->tableView()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->reuseIdentifier(), "VisitorGoalMatchCell");

    // The screen needs time before the button can be touched again, so the clock is moved until a
    // tap can reach it.
    ASSERT_TRUE(waitUntilTappable(*window, *screen->btnVisitorDetails(), [this](double s) { advance(s); }));
    ASSERT_TRUE(tapCentre(*window, *screen->btnVisitorDetails()));
    auto lineup = KLViewController::isThisControllerAdded<MatchLineupViewController>();
    ASSERT_TRUE(lineup);
    // The visitor's button must open the visitor's side; with the user at home that is the rival.
    EXPECT_FALSE(lineup->showLocal());
    EXPECT_EQ(lineup->lblUserName()->text(), "Rivals");
}

TEST_F(MatchResultsViewControllerTest, OnATabletTheScreenAndItsRowsHaveTheirOwnLayout)
{
    // Both the device and the screen must change before the view is made, as it takes its width
    // from them.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad());
    // Off the phone-sized window, which would shrink it to its width.
    auto screen = std::make_shared<MatchResultsViewController>();
    screen->view();
    const auto results = MatchResults::initWithDictionary(match(1, 0, true, Json::object(), Json::array({goal(true, 3)})));
    screen->setMatchResults(results);
    advance(0.5 + 1.5 + 0.1);
    EXPECT_EQ(screen->view()->frame().width(), 768);
    const auto& animation = screen->matchAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->frame().width(), screen->directView()->frame().width());
    EXPECT_LE(animation->frame().height(), screen->directView()->frame().height());

    // Each goal row is as high as the tablet row the tables give it, and as
    // wide as its table.
    struct Row {
        const char* nib;
        double height;
        std::shared_ptr<ui::TableView> table;
    };
    // The result's own tables use rows of 60 and the smaller ones inside the animation rows of 32.
    const Row rows[] = {{"LocalGoalMatchCell", 60, screen->tableView()},
                        {"VisitorGoalMatchCell", 60, screen->tableView()},
                        {"LocalGoalCell", 32, animation->tableViewLocal()},
                        {"VisitorGoalCell", 32, animation->tableViewVisitante()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nib);
        auto cell = GoalCell::make(row.nib);
        EXPECT_EQ(cell->frame().height(), row.height);
        EXPECT_EQ(cell->frame().width(), row.table->frame().width());
    }

    // The line-ups' equipment rows are the tablet rows the page counts.
    auto lineup = std::make_shared<MatchLineupViewController>();
    lineup->view();
    // The line-up takes the same record, here for the local side, so its table gets the tablet's
    // width even without items.
    lineup->fillWithMatchResults(results, true);
    EXPECT_EQ(lineup->view()->frame().width(), 768);
    auto item = EquipmentCell::make();
    EXPECT_EQ(item->frame().height(), 136);
    EXPECT_EQ(item->frame().width(), lineup->tableViewEquipments()->frame().width());
}

// The goal rows of the result and of the match's animation are twice as tall
// on a tablet, where their cells and text are twice as large: each table
// asks the height its cells are drawn at, or a goal would be cut in half or
// float in a gap.
TEST_F(MatchResultsViewControllerTest, OnEveryDeviceTheGoalRowsAreAsTallAsTheirCells)
{
    // One record serves every device: a new screen has not seen it yet, so each pass starts its
    // own animation.
    const auto results = MatchResults::initWithDictionary(match(1, 0, true, Json::object(), Json::array({goal(true, 3)})));
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Nothing needs popping at the end of a pass, since the screen made next is not put on a
        // stack.
        becomeDevice(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        auto screen = std::make_shared<MatchResultsViewController>();
        screen->view();
        screen->setMatchResults(results);
        advance(0.5 + 1.5 + 0.1);
        const auto& animation = screen->matchAnimation();
        ASSERT_TRUE(animation);
        struct Row {
            const char* nib;
            double height;
            // The result screen answers for its own tables and the animation for its two, so each
            // row is asked of the object that really decides its height.
            ui::TableViewDelegate& delegate;
            std::shared_ptr<ui::TableView> table;
        };
        const Row rows[] = {{"LocalGoalMatchCell", tablet ? 60.0 : 30.0, *screen, screen->tableView()},
                            {"VisitorGoalMatchCell", tablet ? 60.0 : 30.0, *screen, screen->tableView()},
                            {"LocalGoalCell", tablet ? 32.0 : 16.0, *animation, animation->tableViewLocal()},
                            {"VisitorGoalCell", tablet ? 32.0 : 16.0, *animation, animation->tableViewVisitante()}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.nib);
            // The first check is the height the table reserves, the second the height the cell is
            // made with; both must give the same number.
            EXPECT_EQ(row.delegate.tableViewHeightForRowAtIndexPath(*row.table, ui::IndexPath::forRow(0, 0)), row.height);
            EXPECT_EQ(GoalCell::make(row.nib)->frame().height(), row.height);
        }
    }
}

TEST_F(MatchResultsViewControllerTest, Snapshots)
{
    useRenderedPictures();
    Json payload = match(2, 1, true, {{"presupuesto", 1200}, {"experiencia", 15}},
                         Json::array({goal(true, 12, 10), goal(false, 40, 20), goal(true, 77, 10)}));
    payload["local"]["plantilla"] = {{"a", {{"id", 10}, {"nombre", "Ruiz"}, {"posicion", 4}}}};
    // Both squads are filled in, so the goals of either side have a player to show.
    payload["visitante"]["plantilla"] = {{"b", {{"id", 20}, {"nombre", "Okafor"}, {"posicion", 3}}}};
    auto screen = open(payload);
    // Minute 40 is 40 * 30 / 91 = 13.2 seconds into the running time. The extra 2.0 allows for the
    // earlier goal at 12, which held the animation up, and 0.4 lands inside the flip.
    advance(0.5 + 1.5 + 2.0 + 40 * 30.0 / 91 + 0.4); // the away goal at 40 flips
    snapshot("match-result-goal.png");
    // Enough for the remaining 51 minutes, about 17 seconds, and the pause of the goal at 77, so
    // the second picture shows the outcome.
    advance(40);
    snapshot("match-result-win.png");
}

} // namespace
