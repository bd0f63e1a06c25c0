/*
 * Drives the tab bar as a user would, by tapping buttons, swiping, opening screens and going back,
 * and checks the selected tab, the depth of the tabs' stacks and the header. The tabs are numbered
 * 0 to 4, and number 3 is the shop, which opens its own view and does not become the selected tab.
 * The usual step is to act, advance the manual clock so that the transition finishes, and then
 * compare; checking earlier would see a half-finished change. Later tests cover badges, the login
 * answer, downloaded tab pictures and rendered snapshots.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/MoreController.h"
#include "tests/screens/framework/ScreenTestSupport.h"

#include "Libraries/KLCustomBadge.h"
#include "Managers/MissionManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A deeper screen of the club tab.
class LineUpScreen : public KLViewController {
public:
    // The number names the tab whose stack takes the screen, so this one is pushed above the club
    // menu.
    static constexpr int kSelection = 1;
    explicit LineUpScreen(std::string nibName = {}) : KLViewController(std::move(nibName)) {}
    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override { return "Line-up"; }
};

// A deeper screen of the home tab.
class NewsScreen : public KLViewController {
public:
    // Opening this screen while the club tab shows also brings the home tab to the front, which
    // the stack-trimming test uses.
    static constexpr int kSelection = 0;
    explicit NewsScreen(std::string nibName = {}) : KLViewController(std::move(nibName)) {}
    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override { return "News"; }
};

// A screen class that calls up for its hooks instead of giving them (one
// that leaves them out does not build).
class ForgetfulScreen : public KLViewController {
public:
    static constexpr int kSelection = 2;
    explicit ForgetfulScreen(std::string nibName = {}) : KLViewController(std::move(nibName)) {}
    // The constant above is not used here: the call goes to the base class, which throws
    // std::logic_error.
    int getSelection() const override { return KLViewController::getSelection(); }
    std::string getControllerName() const override { return KLViewController::getControllerName(); }
};

// Shows the tab bar for each test, with a counter in place of the shop.
class KLTabBarControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TestNavigator& market = TestNavigator::install();
        // The counter is put in place before the tab bar is shown, and it captures this fixture,
        // so it must not be called after the test has ended.
        market.shop = [this] { ++shopsOpened; };
        showTabBar();
    }

    // The screen on top of the selected tab's stack.
    std::shared_ptr<ui::ViewController> top() const { return tabBar->getNavigationSelected()->topViewController(); }

    int shopsOpened = 0;
};

TEST_F(KLTabBarControllerTest, EachSectionTabOpensItsMenuOnItsStackAndTheHeaderFollows)
{
    struct Case {
        int tab;
        const char* title;
    };
    // Home comes last because the bar starts there; by then the tap is a real change of tab. Its
    // menu has an empty title in the header.
    for (const Case c : {Case{1, "Club"}, Case{2, "Finances"}, Case{4, "More"}, Case{0, ""}}) {
        SCOPED_TRACE(c.tab);
        EXPECT_TRUE(tap(*tabBar->fakeTabbar()->buttonForSelection(c.tab)));
        advance(1.0);
        EXPECT_EQ(tabBar->selectedIndex(), c.tab);
        EXPECT_EQ(tabBar->fakeTabbar()->selectedIndex(), c.tab);
        EXPECT_TRUE(tabBar->getButtonForSelection(c.tab)->isSelected());
        // A stack of one means that the tab's menu is the root, which is also why the back button
        // is hidden and the full header is chosen.
        EXPECT_EQ(stackSize(c.tab), 1u);
        EXPECT_EQ(header->lblCurrentController()->text(), c.title);
        EXPECT_TRUE(header->backButtonHidden());
        EXPECT_EQ(headerChoices.back(), "full");
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<ClubController>(tabBar->navClub()->topViewController()));
    EXPECT_TRUE(std::dynamic_pointer_cast<FinanceController>(tabBar->navFinanzas()->topViewController()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MoreController>(tabBar->navMore()->topViewController()));
}

// The shop button acts without taking the selection: tab 2 stays selected, both by index and by
// the look of its button.
TEST_F(KLTabBarControllerTest, TheShopTabOpensTheShopAndKeepsTheSelectedTab)
{
    tabBar->setSelectedIndex(2);
    advance(1.0);
    EXPECT_TRUE(tap(*tabBar->fakeTabbar()->btnShop()));
    EXPECT_EQ(shopsOpened, 1);
    EXPECT_EQ(tabBar->selectedIndex(), 2);
    EXPECT_TRUE(tabBar->fakeTabbar()->btnFinanzas()->isSelected());
    EXPECT_FALSE(tabBar->fakeTabbar()->btnShop()->isSelected());
}

TEST_F(KLTabBarControllerTest, OpeningAScreenTwicePopsBackToIt)
{
    tabBar->setSelectedIndex(1);
    advance(1.0);
    auto lineUp = KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    advance(1.0);
    EXPECT_EQ(stackSize(1), 2u);
    EXPECT_EQ(header->lblCurrentController()->text(), "Line-up");
    EXPECT_FALSE(header->backButtonHidden());
    EXPECT_EQ(headerChoices.back(), "small");
    // The lookup finds the screen by its class and returns the same object that was opened.
    EXPECT_EQ(KLViewController::isThisControllerAdded<LineUpScreen>(), lineUp);

    // The club tab again: the stack pops back to its menu, closing the line-up.
    tabBar->setSelectedIndex(1);
    advance(1.0);
    EXPECT_EQ(stackSize(1), 1u);
    // The test still holds the closed screen in lineUp, so a null result shows that the lookup
    // goes by the stacks and not by whether the object is alive.
    EXPECT_EQ(KLViewController::isThisControllerAdded<LineUpScreen>(), nullptr);

    auto again = KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    advance(1.0);
    // The class is already on the stack, so the second call returns the existing screen and the
    // depth stays at 2 instead of growing to 3.
    auto same = KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    advance(1.0);
    EXPECT_EQ(same, again);
    EXPECT_EQ(stackSize(1), 2u);
}

TEST_F(KLTabBarControllerTest, SelectingATabTrimsTheOtherStacksToTheirMenus)
{
    tabBar->setSelectedIndex(1);
    advance(1.0);
    KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    advance(1.0);
    // This screen belongs to tab 0, so opening it from the club tab selects home, and leaving the
    // club tab cuts that stack from two screens back to its menu.
    KLViewController::createControllerAutomaticallyWithNibName<NewsScreen>("");
    advance(1.0);
    EXPECT_EQ(tabBar->selectedIndex(), 0);
    EXPECT_EQ(stackSize(0), 2u);
    EXPECT_EQ(stackSize(1), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ClubController>(tabBar->navClub()->topViewController()));

    // Home pops the home stack to its root.
    tabBar->setSelectedIndex(0);
    advance(1.0);
    EXPECT_EQ(stackSize(0), 1u);
    EXPECT_EQ(top(), home);
}

// Covers the three outcomes of going back: from the second home screen to the home root, from a
// deeper club screen to the club menu, and from a menu to the home tab.
TEST_F(KLTabBarControllerTest, BackReturnsHomeFromTheSecondHomeScreenAndPopsElsewhere)
{
    KLViewController::createControllerAutomaticallyWithNibName<NewsScreen>("");
    advance(1.0);
    ASSERT_EQ(stackSize(0), 2u);
    EXPECT_TRUE(tap(*header->btnBack()));
    advance(1.0);
    EXPECT_EQ(stackSize(0), 1u);
    EXPECT_TRUE(header->backButtonHidden());

    tabBar->setSelectedIndex(1);
    advance(1.0);
    KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    advance(1.0);
    // Calls the action directly, where the first part of the test went through a tap on the
    // button.
    header->goBack();
    advance(1.0);
    EXPECT_EQ(tabBar->selectedIndex(), 1);
    EXPECT_EQ(stackSize(1), 1u);
    EXPECT_EQ(headerChoices.back(), "full");

    // On a root, back selects the home tab.
    header->goBack();
    advance(1.0);
    EXPECT_EQ(tabBar->selectedIndex(), 0);
}

// A right swipe moves to the next higher tab and a left swipe to the next lower one. From 2 the
// right swipe gives 4, because 3 is the shop, and from 4 the left swipe gives 2. At 0 and 4 a
// swipe outwards changes nothing.
TEST_F(KLTabBarControllerTest, SwipesSkipTheShopAndStopAtTheEnds)
{
    struct Case {
        int from;
        bool right;
        int to;
    };
    for (const Case c : {Case{2, true, 4}, Case{4, false, 2}, Case{4, true, 4}, Case{0, false, 0}, Case{0, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.right ? " right" : " left"));
        tabBar->setSelectedIndex(c.from);
        advance(1.0);
        // Fetched anew for each case, since the swipe has to come from the menu of the tab just
        // selected.
        auto menu = std::dynamic_pointer_cast<KLViewController>(top());
        ASSERT_TRUE(menu);
        if (c.right)
            menu->tappedRightButton();
        else
            menu->tappedLeftButton();
        advance(1.0);
        EXPECT_EQ(tabBar->selectedIndex(), c.to);
    }
}

TEST_F(KLTabBarControllerTest, ASwipeToAStackWithScreensSlidesAndThenSelects)
{
    // Visiting the club tab first puts its menu on its stack, so the later swipe has a view to
    // slide in.
    tabBar->setSelectedIndex(1);
    advance(1.0);
    tabBar->setSelectedIndex(2);
    advance(1.0);
    auto finances = std::dynamic_pointer_cast<KLViewController>(top());
    // Kept for the end of the test, because after the slide the view has to be back in its old
    // place.
    const auto frame = finances->view()->frame();
    finances->tappedLeftButton();
    // While sliding the club stack's view rides in the current view.
    EXPECT_EQ(tabBar->navClub()->view()->superview(), finances->view());
    // The selection changes when the slide ends, not when it starts, so code that runs in between
    // still sees tab 2.
    EXPECT_EQ(tabBar->selectedIndex(), 2);
    // The extra 0.1 s carries the clock safely past the end of the slide.
    advance(KLViewController::kTabSlideDuration + 0.1);
    EXPECT_EQ(tabBar->selectedIndex(), 1);
    EXPECT_NE(tabBar->navClub()->view()->superview(), finances->view());
    EXPECT_EQ(finances->view()->frame(), frame);
}

TEST_F(KLTabBarControllerTest, AScreenClassWithoutItsHooksIsAProgrammingError)
{
    auto forgetful = std::make_shared<ForgetfulScreen>();
    // Returns the message of the std::logic_error, or an empty text when nothing was thrown, so a
    // hook that returns normally fails the comparison. An exception of another type is not caught
    // and fails the test as well.
    const auto reason = [](auto hook) {
        try {
            hook();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(reason([&] { forgetful->getSelection(); }), KLViewController::kMissingSelection);
    EXPECT_EQ(reason([&] { forgetful->getControllerName(); }), KLViewController::kMissingControllerName);
}

TEST_F(KLTabBarControllerTest, TheBarShowsTheSectionNamesAndTheBadges)
{
    auto bar = tabBar->fakeTabbar();
    EXPECT_EQ(bar->btnHome()->currentTitle(), "Home");
    EXPECT_EQ(bar->btnMore()->currentTitle(), "More");

    // Searches the button's direct subviews and gives an empty text when there is no badge, so a
    // removed badge and one with an empty text look the same to this test.
    auto badgeText = [](const std::shared_ptr<ui::Button>& button) -> std::string {
        for (const auto& view : button->subviews())
            if (auto badge = std::dynamic_pointer_cast<KLCustomBadge>(view))
                return badge->badgeText();
        return "";
    };
    // This badge follows the user manager's value without a notification from the test, and a
    // count of 0 leaves no number on the button.
    UserManager::sharedManager().setNumPartnersRequest(3);
    EXPECT_EQ(badgeText(bar->btnFinanzas()), "3");
    UserManager::sharedManager().setNumPartnersRequest(0);
    EXPECT_EQ(badgeText(bar->btnFinanzas()), "");

    MissionManager::sharedManager().loadWithDictionary({{"1", {{"id", 1}}}, {"2", {{"id", 2}}}});
    // For the mission badge the test posts the notification itself after loading; the two loaded
    // missions give "2".
    base::NotificationCenter::defaultCenter().post(FakeTabbar::kMissionNumberUpdatedNotification);
    EXPECT_EQ(badgeText(bar->btnHome()), "2");
}

// Disabling takes the selected look from all five buttons, so the bar has to keep the tab number
// itself to restore it. Tab 4 is used because it differs from the starting tab 0.
TEST_F(KLTabBarControllerTest, DisablingTheBarRemembersTheSelectedTab)
{
    tabBar->setSelectedIndex(4);
    advance(1.0);
    tabBar->disableFakeTabbarButtons();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(tabBar->getButtonForSelection(i)->isEnabled());
        EXPECT_FALSE(tabBar->getButtonForSelection(i)->isSelected());
    }
    tabBar->enableFakeTabbarButtons();
    EXPECT_TRUE(tabBar->getButtonForSelection(4)->isSelected());
    EXPECT_TRUE(tabBar->getButtonForSelection(0)->isEnabled());
}

TEST_F(KLTabBarControllerTest, LeavingTheHomeScreenTurnsTheSpinnerOn)
{
    // Switched off first, so the true below can come only from the change of tab.
    KLRequestHandler::sharedHandler()->setShowLoadingOverlay(false);
    tabBar->setSelectedIndex(1);
    advance(1.0);
    EXPECT_TRUE(KLRequestHandler::sharedHandler()->showLoadingOverlay());
}

TEST_F(KLTabBarControllerTest, TheHomeScreenTakesTheLoginAnswerOnceANameIsKnown)
{
    const Json answer = {{"status", 0}, {"datos", {{"id", "7"}}}};
    home->fillWithDictionaryFromDelegate(answer);
    EXPECT_TRUE(home->filledFromDelegate());
    // Without a user name the screen notes that it was filled but does not keep the answer, so the
    // flag alone does not mean that there is data.
    EXPECT_TRUE(home->lastAnswer().is_null());

    UserManager::sharedManager().setName("Ana");
    home->fillWithDictionaryFromDelegate(answer);
    EXPECT_EQ(home->lastAnswer(), answer);
    // Taking the answer does not bring up the splash; that happens in the separate call that
    // follows.
    EXPECT_FALSE(home->splashAppeared());
    home->checkTolmarView();
    EXPECT_TRUE(home->splashAppeared());
}

} // namespace

namespace {

// Adds a local test server that stands in for the content network. As a member it is built before
// SetUp runs and lives until the test is over, so its address is valid throughout.
class TabPicturesTest : public KLTabBarControllerTest {
protected:
    TestServer server;
};

TEST_F(TabPicturesTest, AfterAClubChangeTheTabPicturesComeFromTheContentNetwork)
{
    // The address and the pictures must be ready before the notification is posted, because that
    // is what makes the bar ask for them.
    AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    const std::vector<std::string> families = {"home", "team", "finance", "shop", "more"};
    for (const auto& family : families)
        server.server().addImage("mobile.personalizada.tabbar_" + family + "_5.png", pngOf(8));
    auto bar = tabBar->fakeTabbar();
    EXPECT_EQ(bar->btnClub()->backgroundImageForState(ui::ControlState::Selected), nullptr);

    // The id is set before the notification, so the bar already finds the new team when it builds
    // the picture names.
    UserManager::sharedManager().setIdTeam(5);
    base::NotificationCenter::defaultCenter().post(kFranchiseChangedValue);
    // The pictures arrive one by one over a real connection, so the test waits until all five
    // buttons have one instead of advancing by a fixed time.
    const bool placed = runUntil([&] {
        for (int tab = 0; tab < 5; ++tab)
            if (!bar->buttonForSelection(tab)->backgroundImageForState(ui::ControlState::Selected))
                return false;
        return true;
    });
    EXPECT_TRUE(placed);
    // The normal state keeps the interface file's look.
    EXPECT_EQ(bar->btnClub()->backgroundImageForState(ui::ControlState::Normal), nullptr);
}

} // namespace

namespace {

// Writes two pictures meant for the eye. The checks cover little more than that the files could be
// written and that the back button is visible, so a change in the look does not fail this test.
TEST_F(KLTabBarControllerTest, SnapshotsOfTheHomeAndAClubScreenForPeopleToLookAt)
{
    auto& user = UserManager::sharedManager();
    user.setBudget(125000);
    user.setShields(42);
    user.setEnergy(7);
    user.setMaxEnergy(10);
    user.setNivel(4);
    // With 160 points between the limits 100 and 200, the user is 60 percent of the way through
    // the level.
    user.setExperience(160);
    user.setMinExpLevel(100);
    user.setMaxExpLevel(200);
    user.setNumPartnersRequest(2);
    advance(2.0);
    // The test chooses the header for each picture by hand: this one is hidden for the home
    // screen, and below the full one is hidden for the club screen.
    header->setHidden(true);
    const std::filesystem::path folder = build_paths::snapshots();
    // Succeeds quietly when the folder is already there, so repeated runs reuse it.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "tab-bar-home.png"));

    tabBar->setSelectedIndex(1);
    advance(1.0);
    KLViewController::createControllerAutomaticallyWithNibName<LineUpScreen>("");
    header->setHidden(false);
    fullHeader->setHidden(true);
    // Gives the push and the header time to settle, since the back button must be fully opaque
    // before the picture is taken.
    advance(2.0);
    EXPECT_DOUBLE_EQ(header->btnBack()->alpha(), 1);
    EXPECT_EQ(header->btnBack()->currentTitle(), "<");
    ASSERT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "tab-bar-club-screen.png"));
}

} // namespace
