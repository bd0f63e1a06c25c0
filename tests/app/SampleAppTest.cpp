/*
 * Launches the sample application headless and drives it by taps and by direct calls on its
 * controllers, checking which screens come up. SetUp makes the delegate the application's own,
 * launches, and only then takes the window and tab bar from it; a first render lays the table out.
 * Each test finds its screen through stack(), which gives the navigation controller of one tab,
 * and advances the manual clock past a transition before it looks at what is on top. TearDown
 * drops the driver before it resets the process-wide objects.
 */
#include "app/sample/ClubSettingsController.h"
#include "app/sample/PlayerDetailController.h"
#include "app/sample/SampleAppDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "app/sample/SampleRoster.h"
#include "app/sample/SquadListController.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The sample application launched headless on the manual clock.
class SampleAppTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The game's screens give every navigation item a prompt for the
        // whole process; the sample's bars have none.
        ui::NavigationItem::setPromptOfEveryItem(std::nullopt);
        ui::Application::shared().setDelegate(delegate);
        ASSERT_TRUE(ui::Application::shared().launch());
        driver = std::make_unique<shell::HeadlessDriver>(delegate->window());
        tabs = delegate->tabBarController();
        // The row that a test taps must already have its cell, so one render is done here and its
        // image thrown away.
        driver->renderToImage(); // the first layout loads the table
    }
    void TearDown() override
    {
        driver.reset();
        resetSharedObjects(); // launching opened the notification centres in this test's folder
        ui::NibLoader::setExtraDirectories({});
        MainLoopTest::TearDown();
    }
    std::shared_ptr<ui::NavigationController> stack(int index)
    {
        // An index with no tab throws from at(), a negative one too, since it becomes a huge
        // size_t. A tab that holds no navigation controller gives null.
        return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().at(size_t(index)));
    }

    // Declared before the delegate and so destroyed after it: the folder outlives the application
    // objects held below.
    TempDataDir data;
    std::shared_ptr<sample::SampleAppDelegate> delegate = std::make_shared<sample::SampleAppDelegate>();
    std::unique_ptr<shell::HeadlessDriver> driver;
    std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(SampleAppTest, TappingAPlayerPushesHisPageAndBackReturns)
{
    auto squad = stack(0);
    auto list = std::dynamic_pointer_cast<sample::SquadListController>(squad->topViewController());
    ASSERT_NE(list, nullptr);
    // Section 0, row 1. The rows begin at y = 44, so this one spans 96 to 148 and the tap at 44 +
    // 52 + 26 = 122 hits its middle.
    ASSERT_NE(list->table()->cellForRowAtIndexPath({0, 1}), nullptr);

    // The second row: below the 44-pt bar, rows of 52 pt.
    EXPECT_TRUE(driver->tap({160, 44 + 52 + 26}));
    // The clock moves only when told to; the extra 0.1 s takes it clearly past the end of the
    // push.
    advance(ui::NavigationController::kTransitionDuration + 0.1);

    auto page = std::dynamic_pointer_cast<sample::PlayerDetailController>(squad->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lblName->text(), sample::sampleRoster()[1].name);
    EXPECT_TRUE(page->view()->isInWindow());
    EXPECT_TRUE(driver->renderToPng(data.path() / "player.png"));

    squad->popViewController(true);
    advance(ui::NavigationController::kTransitionDuration + 0.1);
    // Compares pointers: the list uncovered is the same object as before the push, not a new one.
    EXPECT_EQ(squad->topViewController(), list);
}

TEST_F(SampleAppTest, TheClubTabTakesANewNameFromItsTextField)
{
    ASSERT_TRUE(driver->tapView(*tabs->tabBar()->buttonAt(1)));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    auto club = std::dynamic_pointer_cast<sample::ClubSettingsController>(stack(1)->topViewController());
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(club->view()->isInWindow());

    club->txtClubName->setText("Atletico Kolvane");
    // The handler is called directly, so only the switch of tabs above goes through a tap.
    club->saveTapped();
    EXPECT_EQ(club->lblClubName->text(), "Atletico Kolvane");

    club->websiteTapped();
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().size(), 1u);
    EXPECT_TRUE(driver->renderToPng(data.path() / "club.png"));
    EXPECT_TRUE(std::filesystem::file_size(data.path() / "club.png") > 0);
}

} // namespace
