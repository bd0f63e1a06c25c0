/*
 * The tests change values on the shared user manager and check how the small and the full header
 * bar show them. A change reaches the bars on a later pass of the test clock, so a test sets a
 * value, advances the time and only then reads labels, floating figures or the experience bar's
 * width. Taps go through the window's hit-testing and end in routes that record the call instead
 * of opening a screen. The last tests build new bars for each device, because widths and fonts
 * differ between phone and tablet.
 */
#include "tests/screens/framework/ScreenTestSupport.h"

#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/UserManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

namespace {

// Expected amounts in the thousands go through the application's formatter, so no test here spells
// out a thousands separator.
std::string decimal(int value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

class HeaderViewTest : public ScreenTest {
protected:
    // A finger down and up at `point` of the bar, through the window;
    // whether what it reached lies in the bar.
    bool tapBar(const HeaderView& bar, gfx::Point point)
    {
        // Hit-testing and touches work in the window's coordinates, while the callers give points
        // of the bar.
        const gfx::Point p = bar.convertPointToView(point, window.get());
        // Pending layout is applied first; otherwise the hit test could see old frames.
        window->layoutIfNeeded();
        const auto hit = window->hitTest(p, nullptr);
        EXPECT_TRUE(hit && hit->isDescendantOfView(&bar)) << "a tap at (" << p.x << ", " << p.y << ") reaches "
                                                          << describe(hit.get());
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
        return hit && hit->isDescendantOfView(&bar);
    }
    // The transparent buttons over the small bar's balances.
    static constexpr gfx::Point kBudget{85, 33}, kShields{171, 33};
    // The full bar's energy row and the partners button beside it.
    static constexpr gfx::Point kFullEnergy{224, 56}, kFullPartners{296, 56};

    void SetUp() override
    {
        ScreenTest::SetUp();
        auto& user = UserManager::sharedManager();
        // Later expectations are differences from these values: a budget of 1500 floats +500, and
        // an energy of 65 floats +60. Experience 150 between 100 and 200 puts the bar at half its
        // track.
        user.setBudget(1000);
        user.setShields(20);
        user.setEnergy(5);
        user.setMaxEnergy(10);
        user.setAttack(30);
        user.setDefense(40);
        user.setExperience(150);
        user.setMinExpLevel(100);
        user.setMaxExpLevel(200);
        user.setNivel(3);
        user.setCountdown(0);
        TestNavigator& market = TestNavigator::install();
        // The routes write into the fixture's own members, so they may be called only while the
        // test is alive.
        market.buyShields = [this](int type) { storesOpened.push_back(type); };
        market.shop = [this] { ++shopsOpened; };
        market.shopSearchingItem = [this](int item) { searchedItems.push_back(item); };
        // Signed in to Game Center, so the experience is reported.
        GameKitHelper::sharedGameKitHelper().authenticateLocalPlayer();
        // The bars come up after the values and the routes are in place, so the first fill already
        // finds them.
        showTabBar();
        // Let the first fill's animations end.
        advance(1.0);
    }

    // The argument of each store call in tap order: the budget button sends 2, the shields button
    // 1.
    std::vector<int> storesOpened;
    int shopsOpened = 0;
    std::vector<int> searchedItems;
};

// Stands for a screen behind the header. The constructor's flag decides whether it claims the back
// button, and the counters show which calls reached it.
class Screen : public HeaderViewDelegate {
public:
    explicit Screen(bool takesBack) : takesBack_(takesBack) {}
    bool respondsToBtnBackTapped() const override { return takesBack_; }
    void btnBackTapped() override { ++backs; }
    void btnActionTapped() override { ++actions; }
    int backs = 0;
    int actions = 0;

private:
    bool takesBack_;
};

TEST_F(HeaderViewTest, BothHeadersShowTheUserValues)
{
    for (const auto& shown : {header, fullHeader}) {
        EXPECT_EQ(shown->lblBudget()->text(), decimal(1000));
        EXPECT_EQ(shown->lblAmountShields()->text(), "20");
        EXPECT_EQ(shown->lblEnergy()->text(), "5");
        EXPECT_EQ(shown->lblTotalEnergy()->text(), "10");
    }
    EXPECT_EQ(fullHeader->lblLevel()->text(), "LVL. 3");
    EXPECT_EQ(fullHeader->txtLevel()->text(), "Level");
    EXPECT_EQ(fullHeader->lblExperienceNextLevel()->text(), "200");
    EXPECT_EQ(fullHeader->lblAttack()->text(), "30");
    EXPECT_EQ(fullHeader->lblDefense()->text(), "40");
    // 150 lies halfway between 100 and 200, so the bar takes half of the phone's 118 pt track.
    EXPECT_DOUBLE_EQ(fullHeader->progressBarImg()->frame().width(), 59);
}

TEST_F(HeaderViewTest, AChangeShowsOnALaterPassWithOneFloatingLabel)
{
    auto& user = UserManager::sharedManager();
    user.setBudget(1500);
    // Setting the same value again before the pass must not add a second figure: one label shows
    // the whole change, 1500 - 1000.
    user.setBudget(1500);
    // Not yet: the handler runs after the code that changed the value.
    EXPECT_EQ(header->lblBudget()->text(), decimal(1000));
    advance(0.01);
    EXPECT_EQ(header->lblBudget()->text(), decimal(1500));
    auto labels = header->floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text(), "+500");
    // The extra tenth carries the clock past the end of the float, when the label must be gone.
    advance(HeaderView::kFloatingLabelDuration + 0.1);
    EXPECT_TRUE(header->floatingLabels().empty());
}

TEST_F(HeaderViewTest, ALossFloatsDownInRedAndANegativeBudgetTurnsRed)
{
    // From 1000 to -250 is a loss of 1250, which is the figure that floats.
    UserManager::sharedManager().setBudget(-250);
    advance(0.01);
    auto labels = header->floatingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text(), decimal(-1250));
    EXPECT_EQ(labels[0]->textColor(), gfx::Color::red());
    EXPECT_EQ(header->lblBudget()->textColor(), gfx::Color::red());
    // It falls from the balance's label.
    EXPECT_GT(labels[0]->frame().y(), header->lblBudget()->frame().y());
    // The layer's current position is above the label's final centre, since y grows downwards, so
    // the label is moving down.
    EXPECT_LT(labels[0]->layer()->presentation(clock().now()).position.y, labels[0]->center().y);

    // Zero is the boundary: it is not negative, so the label turns white again.
    UserManager::sharedManager().setBudget(0);
    advance(0.01);
    EXPECT_EQ(header->lblBudget()->textColor(), gfx::Color::whiteColor());
}

TEST_F(HeaderViewTest, NoFloatingLabelDuringTheChallengeAnimation)
{
    auto& user = UserManager::sharedManager();
    // The flag is raised before the change. It holds back only the floating figure; the balance
    // itself must still be updated.
    user.setIsChallengeAnmationShowing(true);
    user.setShields(25);
    advance(0.01);
    EXPECT_EQ(header->lblAmountShields()->text(), "25");
    EXPECT_TRUE(header->floatingLabels().empty());
}

TEST_F(HeaderViewTest, AnEnergyGainOfSixtyIsLikeAnyOther)
{
    // The maximum goes up first, so that 65 lies within it.
    UserManager::sharedManager().setMaxEnergy(100);
    UserManager::sharedManager().setEnergy(65);
    advance(0.01);
    EXPECT_EQ(header->lblEnergy()->text(), "65");
    ASSERT_EQ(header->floatingLabels().size(), 1u);
    EXPECT_EQ(header->floatingLabels()[0]->text(), "+60");
}

TEST_F(HeaderViewTest, TheMasterAddsOneEnergyPointAMinuteUpToTheMaximum)
{
    auto& user = UserManager::sharedManager();
    user.setEnergy(9);
    // Lets the bars take in the new energy before the minute is measured.
    advance(0.01);
    advance(HeaderView::kEnergySeconds + 1);
    // One point, added by the master only; both headers show it.
    EXPECT_EQ(user.energy(), 10);
    EXPECT_EQ(header->lblEnergy()->text(), "10");
    EXPECT_EQ(fullHeader->lblEnergy()->text(), "10");
    // Three more minutes must add nothing, because 10 is already the maximum set up for the user.
    advance(3 * HeaderView::kEnergySeconds);
    EXPECT_EQ(user.energy(), 10);
}

TEST_F(HeaderViewTest, ACountdownOfZeroStartsAtSixtySeconds)
{
    auto& user = UserManager::sharedManager();
    // A countdown above zero is taken as it is; only zero is replaced by the full period.
    user.setCountdown(25);
    advance(0.01);
    EXPECT_EQ(header->energyTimerLabel()->timeToEnd(), 25);
    user.setCountdown(0);
    advance(0.01);
    EXPECT_EQ(header->energyTimerLabel()->timeToEnd(), HeaderView::kEnergySeconds);
}

TEST_F(HeaderViewTest, TheExperienceBarFollowsTheLevelBounds)
{
    struct Case {
        int experience, min, max;
        double width;
    };
    // The width is the share of the level times 118, held between 1 and 118: 175 in 100..200 gives
    // 0.75 * 118 = 88.5. An experience of 50 lies below the level and gives 1 instead of a
    // negative width.
    for (const Case c : {Case{100, 100, 200, 1}, Case{50, 100, 200, 1}, Case{200, 100, 200, 118},
                         Case{175, 100, 200, 88.5},
                         // Equal bounds: reached is a full bar, not reached an empty one.
                         Case{300, 300, 300, 118}, Case{310, 300, 300, 118}, Case{290, 300, 300, 1}}) {
        SCOPED_TRACE(testing::Message() << c.experience << " in " << c.min << ".." << c.max);
        auto& user = UserManager::sharedManager();
        user.setMinExpLevel(c.min);
        user.setMaxExpLevel(c.max);
        user.setExperience(c.experience);
        // The three changes are delivered together, and a second is enough for the width's
        // animation to end before it is measured.
        advance(1.0);
        const double width = fullHeader->progressBarImg()->frame().width();
        // With equal bounds the level's span is zero, and a plain division would give infinity or
        // not-a-number.
        EXPECT_TRUE(std::isfinite(width));
        EXPECT_NEAR(width, c.width, 0.01);
        // The reported score is the experience itself, not the limited share: 310 in 300..300
        // fills the bar and is reported as 310.
        EXPECT_EQ(GameKitHelper::sharedGameKitHelper().lastScore()->value, c.experience);
    }
}

TEST_F(HeaderViewTest, CashAndShieldsWaitForTheStoreProducts)
{
    EXPECT_TRUE(tapBar(*header, kBudget));
    EXPECT_TRUE(tapBar(*header, kShields));
    // With no products being fetched, both taps open the store at once.
    EXPECT_EQ(storesOpened, (std::vector<int>{2, 1}));

    AppConfigManager::sharedManager().setIAPPproductInformation(
        Json::array({{{"product", "com.kolvane.local.escudos1"}, {"escudos", 50}}}));
    // Starts the fetch that the next taps have to wait for; the assertion below makes sure it is
    // really under way.
    StoreKitManager::sharedStoreKitManager().serverProductsReceived(
        AppConfigManager::sharedManager().iAPPproductInformation());
    ASSERT_TRUE(StoreKitManager::sharedStoreKitManager().isFetchingProducts());
    EXPECT_TRUE(tapBar(*header, kBudget));
    // The bar took the tap, but the count stays at two: the wait message came up instead of the
    // store.
    EXPECT_EQ(storesOpened.size(), 2u);
    auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type(), 1);
    EXPECT_EQ(message->txtView()->text(), "Wait for the store");

    advance(device::StoreStandIn::kDefaultProductsDelay + 0.1);
    EXPECT_FALSE(StoreKitManager::sharedStoreKitManager().isFetchingProducts());
    EXPECT_TRUE(tap(*message->btnAccept())); // the wait message is answered
    // The answered message needs time to leave, or it could still cover the bar when the shields
    // button is tapped.
    advance(1.0);
    EXPECT_TRUE(tapBar(*header, kShields));
    EXPECT_EQ(storesOpened, (std::vector<int>{2, 1, 1}));
}

TEST_F(HeaderViewTest, TheShopButtonsOpenTheShopAndPartnersLookForItemFour)
{
    EXPECT_TRUE(tapBar(*fullHeader, kFullEnergy));
    fullHeader->showShop(); // bound by name, but no bar file gives it a button
    EXPECT_TRUE(tapBar(*fullHeader, kFullPartners));
    // The energy row and the direct call make two. The partners button goes through the search
    // route and must not count here.
    EXPECT_EQ(shopsOpened, 2);
    EXPECT_EQ(searchedItems, (std::vector<int>{4}));
}

TEST_F(HeaderViewTest, TheActionButtonKeepsItsFirstDelegateWhileShown)
{
    auto first = std::make_shared<Screen>(false);
    auto second = std::make_shared<Screen>(false);
    header->showActionButtonAnimated(false, "ico_shield.png", first);
    // The button is already shown, so the second call must not replace the delegate, and the tap
    // below still goes to the first.
    header->showActionButtonAnimated(false, "ico_budget.png", second);
    EXPECT_EQ(header->headerDelegate(), first);
    EXPECT_TRUE(header->btnAction()->isEnabled());
    EXPECT_DOUBLE_EQ(header->btnAction()->alpha(), 1);
    EXPECT_TRUE(tap(*header->btnAction()));
    EXPECT_EQ(first->actions, 1);

    header->hideActionButtonAnimated(false);
    EXPECT_EQ(header->btnAction()->imageForState(ui::ControlState::Normal), nullptr);
    EXPECT_FALSE(header->btnAction()->isEnabled());
    // Hiding takes away the picture and disables the button but leaves the delegate in place.
    EXPECT_EQ(header->headerDelegate(), first);
}

TEST_F(HeaderViewTest, BackGoesToTheScreenThatTakesItElseThroughTheTabBar)
{
    auto taking = std::make_shared<Screen>(true);
    header->showBackButtonAnimated(false, taking);
    EXPECT_TRUE(tap(*header->btnBack()));
    EXPECT_EQ(taking->backs, 1);
    EXPECT_EQ(header->headerDelegate(), taking);

    // Leaves the first tab, so that going back through the tab bar has a visible effect: the
    // selection returns to 0.
    tabBar->setSelectedIndex(1);
    advance(1.0);
    auto leaving = std::make_shared<Screen>(false);
    header->showBackButtonAnimated(false, leaving);
    EXPECT_TRUE(tap(*header->btnBack()));
    advance(1.0);
    // A screen that does not claim the back button is not called at all, and the header lets go of
    // it.
    EXPECT_EQ(leaving->backs, 0);
    EXPECT_EQ(header->headerDelegate(), nullptr);
    EXPECT_EQ(tabBar->selectedIndex(), 0);
}

TEST_F(HeaderViewTest, ClubPicturesComeFromTheCacheAndAreClearedWithoutAURL)
{
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://127.0.0.1:9/custom/");
    UserManager::sharedManager().setIdTeam(77);
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.head_77.png");
    ASSERT_TRUE(url);
    // The picture is stored under the very address the header builds from team id 77, so it is
    // found in memory without a download.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(gfx::Image::blank(4, 4), *url);
    fullHeader->changeCustomImages();
    EXPECT_NE(fullHeader->imgHeaderBackP()->image(), nullptr);

    // No content network for the club's pictures: they are cleared.
    AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
    fullHeader->changeCustomImages();
    EXPECT_EQ(fullHeader->imgHeaderBackP()->image(), nullptr);
}

} // namespace

namespace {

// The experience bar is measured against its track, which is longer on a
// tablet: a bar measured against the phone's track would stop a third of
// the way along the tablet's.
TEST_F(HeaderViewTest, OnEveryDeviceTheExperienceBarSpansItsTrack)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        // Built after the device change so that it gets that device's layout. This local bar hides
        // the fixture's member of the same name.
        auto header = Kolvane::makeViewWithNibName<HeaderView>("HeaderFullView");
        EXPECT_DOUBLE_EQ(header->frame().width(), tablet ? 768 : 320);
        const double track = tablet ? 329 : 118;
        auto& user = UserManager::sharedManager();
        // 200 is the upper bound from the setup, so the bar must fill the track; 150 must then
        // halve it, to 59 on a phone and 164.5 on a tablet.
        user.setExperience(200);
        advance(1.0);
        EXPECT_DOUBLE_EQ(header->progressBarImg()->frame().width(), track);
        user.setExperience(150);
        advance(1.0);
        EXPECT_DOUBLE_EQ(header->progressBarImg()->frame().width(), track / 2);
        EXPECT_EQ(Kolvane::makeViewWithNibName<HeaderView>("HeaderView")->frame().width(), tablet ? 768 : 320);
    }
}

// A change floats in the device's font: a phone's small bold figure cut to
// its text, a tablet's larger one over the balance's whole frame.
TEST_F(HeaderViewTest, OnEveryDeviceTheFloatingFiguresTakeTheDevicesFont)
{
    // The user manager outlives each bar, so the amount grows by 500 every round and each new bar
    // sees a real change.
    int budget = 1000;
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        for (const char* file : {"HeaderView", "HeaderFullView"}) {
            SCOPED_TRACE(file);
            auto bar = Kolvane::makeViewWithNibName<HeaderView>(file);
            advance(1.0);
            budget += 500;
            UserManager::sharedManager().setBudget(budget);
            advance(0.01);
            // Each bar keeps its own floating labels, so bars from earlier rounds do not add to
            // the count.
            const auto labels = bar->floatingLabels();
            ASSERT_EQ(labels.size(), 1u);
            const auto& label = *labels[0];
            EXPECT_EQ(label.font(), tablet ? gfx::Font::named("HelveticaNeue-Medium", 14) : gfx::Font::boldSystemFont(11));
            if (tablet)
                EXPECT_EQ(label.frame().width(), bar->lblBudget()->frame().width());
            else
                EXPECT_LT(label.frame().width(), bar->lblBudget()->frame().width());
            EXPECT_EQ(label.clipsToBounds(), !tablet);
            // Lets this figure end before the next bar is built.
            advance(HeaderView::kFloatingLabelDuration + 0.1);
        }
    }
}

} // namespace
