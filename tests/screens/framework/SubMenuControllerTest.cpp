/*
 * Checks the menu of buttons that a tab's screen builds from parallel lists of titles, pictures
 * and action names. The fixture puts up the tab bar, opens a TestMenu in it and lets the opening
 * finish; the tests then call setTitleButtons and look at the buttons it leaves. An unchanged menu
 * keeps its buttons, a changed one gets new ones, and the badge is refreshed in both cases. Badges
 * appear after a delay, so those tests advance the clock before they look. The last test covers
 * the club's pictures, which depend on the team id.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/MenuButton.h"
#include "tests/screens/framework/ScreenTestSupport.h"

#include "Libraries/KLCustomBadge.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

// A finance menu whose entries are given by the test; "bankTapped" is its
// only action.
class TestMenu : public FinanceController {
public:
    explicit TestMenu(std::string nibName = "FinanceController") : FinanceController(std::move(nibName)) {}
    int banks = 0;

protected:
    // An empty function means that the screen has no such action; the menu then leaves the button
    // unconnected instead of failing.
    std::function<void()> actionForSelector(const std::string& selector) override
    {
        if (selector == "bankTapped")
            return [this] { ++banks; };
        return {};
    }
};

class SubMenuControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The tab bar has to stand before the menu is created, because creating a controller this
        // way throws when there is no tab bar to open it in.
        showTabBar();
        menu = KLViewController::createControllerAutomaticallyWithNibName<TestMenu>("FinanceController");
        advance(1.0);
    }

    std::vector<std::string> shownTitles() const
    {
        std::vector<std::string> titles;
        // The cast is not checked, so each entry has to be a MenuButton. Titles come back in
        // capitals: "Bank" reads "BANK".
        for (const auto& entry : menu->menuButtons())
            titles.push_back(std::dynamic_pointer_cast<MenuButton>(entry)->currentTitle());
        return titles;
    }

    // Gives the text of the first badge among the button's direct subviews, or an empty text when
    // it carries none.
    static std::string badgeOf(const ui::View& button)
    {
        for (const auto& view : button.subviews())
            if (auto badge = std::dynamic_pointer_cast<KLCustomBadge>(view))
                return badge->badgeText();
        return "";
    }

    std::shared_ptr<TestMenu> menu;
};

TEST_F(SubMenuControllerTest, TheMenuSlidesInFromTheRightInItsColumn)
{
    menu->setTitleButtons({"Licences", "Bank"}, {"finances_skin.png", "finances_bank.png"},
                          {"licensesTapped", "bankTapped"}, 2);
    ASSERT_EQ(menu->menuButtons().size(), 2u);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"LICENCES", "BANK"}));
    const auto& second = *menu->menuButtons()[1];
    // The second row: the first starts at y = 110, and a button of 45 with a gap of 5 puts the
    // next one at 160.
    EXPECT_EQ(second.frame(), gfx::Rect(118, 160, 198, 45));
    EXPECT_EQ(second.tag(), 1);
    EXPECT_TRUE(second.layer()->animationForKey("position"));
    // At its full size from the first frame on: a button growing from
    // nothing would be drawn a few frames as a sliver of a pixel.
    EXPECT_FALSE(second.layer()->animationForKey("bounds"));
    advance(0.001);
    const ui::LayerPresentation start = second.layer()->presentation(base::now());
    EXPECT_EQ(start.bounds.size, (gfx::Size{198, 45}));
    // The position is the layer's centre. It comes to rest at 118 + 198 / 2 = 217, so a value
    // above 300 shows the button still far to the right.
    EXPECT_GT(start.position.x, 300);
    advance(SubMenuController::kMenuAnimationDuration + 0.1);

    // Only an action the screen has is connected.
    EXPECT_TRUE(tap(*menu->menuButtons()[0]));
    EXPECT_TRUE(tap(*menu->menuButtons()[1]));
    EXPECT_EQ(menu->banks, 1);
}

TEST_F(SubMenuControllerTest, EveryTabsMenuStartsBelowTheHeaderBar)
{
    // The header bar is 70 pt high on a phone and covers the top of every tab.
    for (int tab : {0, 1, 2}) {
        // The title differs for each tab, so the menu is rebuilt every time and the position is
        // computed afresh.
        menu->setTitleButtons({"Tab " + std::to_string(tab)}, {"a.png"}, {"x"}, tab);
        ASSERT_EQ(menu->menuButtons().size(), 1u);
        EXPECT_EQ(menu->menuButtons()[0]->frame().y(), 110) << "tab " << tab;
    }
}

TEST_F(SubMenuControllerTest, TheMenuIsRebuiltWhenItsTitlesDifferEvenWithTheSameCount)
{
    menu->setTitleButtons({"Licences", "Bank"}, {"a.png", "b.png"}, {"x", "y"}, 2);
    // A copy, not a reference: it keeps the old buttons alive after the rebuild, so that they can
    // still be asked for their superview.
    const auto first = menu->menuButtons();
    menu->setTitleButtons({"Licences", "Bank"}, {"a.png", "b.png"}, {"x", "y"}, 2);
    // Compares pointers, so equal means the very same buttons and not just equal titles.
    EXPECT_EQ(menu->menuButtons(), first);

    // A section switch took "Bank" away and another entry moved in.
    menu->setTitleButtons({"Licences", "Partners"}, {"a.png", "c.png"}, {"x", "z"}, 2);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"LICENCES", "PARTNERS"}));
    for (const auto& old : first)
        EXPECT_EQ(old->superview(), nullptr);
}

TEST_F(SubMenuControllerTest, ListsOfDifferentLengthsShowNoButtons)
{
    // Two titles and two actions but one picture: the lists are matched by index, and with unequal
    // lengths no button is built, not even the complete first one.
    menu->setTitleButtons({"Licences", "Bank"}, {"a.png"}, {"x", "y"}, 2);
    EXPECT_TRUE(menu->menuButtons().empty());
}

TEST_F(SubMenuControllerTest, ThePartnerBadgeFollowsThePendingRequests)
{
    UserManager::sharedManager().setNumPartnersRequest(12);
    menu->setTitleButtons({"Partners"}, {"c.png"}, {"z"}, 2);
    auto partners = menu->menuButtons()[0];
    // Still empty right after the build, since the badge is added when kBadgeDelay has passed.
    EXPECT_EQ(badgeOf(*partners), "");
    advance(MenuButton::kBadgeDelay + 0.05);
    EXPECT_EQ(badgeOf(*partners), "12");

    // The same menu again: not rebuilt, the badge refreshed all the same.
    UserManager::sharedManager().setNumPartnersRequest(0);
    menu->setTitleButtons({"Partners"}, {"c.png"}, {"z"}, 2);
    advance(MenuButton::kBadgeDelay + 0.05);
    EXPECT_EQ(menu->menuButtons()[0], partners);
    EXPECT_EQ(badgeOf(*partners), "");
}

TEST_F(SubMenuControllerTest, ABadgeClearedBeforeItAppearedStaysAway)
{
    auto button = MenuButton::menuButton();
    // Both calls fall within the delay, so the 0 has to cancel the badge already waiting for the
    // 3.
    button->setBadgeIconNumber(3);
    button->setBadgeIconNumber(0);
    advance(MenuButton::kBadgeDelay + 0.05);
    EXPECT_EQ(badgeOf(*button), "");
    button->setBadgeIconNumber(4);
    button->setBadgeIconNumber(5);
    advance(MenuButton::kBadgeDelay + 0.05);
    // Counted, because a badge left over from the 4 could lie beside the one for the 5 and a look
    // at the first alone would miss it.
    int badges = 0;
    for (const auto& view : button->subviews())
        badges += std::dynamic_pointer_cast<KLCustomBadge>(view) != nullptr;
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(badgeOf(*button), "5");
}

// The badge is drawn at the device's size and stands where the device's
// interface file puts it: a tablet's twice a phone's, twice as far in from
// the title's end and down from the top.
TEST_F(SubMenuControllerTest, OnEveryDeviceTheBadgeTakesTheDevicesSizeAndPlace)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        // Made after becomeDevice, so the button and its badge are laid out for the device of this
        // round.
        auto button = MenuButton::menuButton();
        button->setTitle("PARTNERS");
        button->setBadgeIconNumber(7);
        advance(MenuButton::kBadgeDelay + 0.05);
        std::shared_ptr<KLCustomBadge> badge;
        for (const auto& view : button->subviews())
            if (auto found = std::dynamic_pointer_cast<KLCustomBadge>(view))
                badge = found;
        ASSERT_TRUE(badge);
        // A badge with the same text and the expected scale serves as the measure, which spares
        // the test fixed sizes that depend on the font.
        const auto drawn = KLCustomBadge::customBadgeWithString("7", gfx::Color::whiteColor(), gfx::Color::black(), true,
                                                                gfx::Color::black(), tablet ? 1.2 : 0.6, false);
        EXPECT_EQ(badge->frame().size, drawn->frame().size);
        const double titleWidth = gfx::measureText(button->currentTitle(), button->titleLabel()->font()).width;
        // The title is centred, so it ends at half the button's width plus half its own. On a
        // phone, a button 198 wide with a title 80 wide gives 99 + 40 - 10 = 129.
        EXPECT_DOUBLE_EQ(badge->frame().x(), button->frame().width() / 2 + titleWidth / 2 - (tablet ? 20 : 10));
        EXPECT_EQ(badge->frame().y(), tablet ? 10 : 5);
    }
}

TEST_F(SubMenuControllerTest, TheClubsPicturesReloadWhenTheTeamChanges)
{
    // Set before the address is formed, because the address of the picture is built on this base.
    AppConfigManager::sharedManager().setCDNBaseURLCustom("http://127.0.0.1:9/custom/");
    UserManager::sharedManager().setIdTeam(77);
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.menu_background_77.jpg");
    ASSERT_TRUE(url);
    auto picture = gfx::Image::blank(4, 4);
    // With the picture in the memory cache under its address, changeCustomImages can set it at
    // once, with no download to wait for.
    VSMImageManager::sharedManager()->saveImageInMemoryCache(picture, *url);

    menu->changeCustomImages();
    EXPECT_EQ(menu->idTeamLoaded(), 77);
    EXPECT_EQ(menu->backgroundImage()->image(), picture);

    // Another club (multi-club edition): its pictures at the next notice.
    UserManager::sharedManager().setIdTeam(78);
    // Nothing calls changeCustomImages this time; the notification alone has to make the menu load
    // for team 78. No picture is cached for it, so the team id is what is checked.
    base::NotificationCenter::defaultCenter().post(kFranchiseChangedValue);
    EXPECT_EQ(menu->idTeamLoaded(), 78);
}

} // namespace
