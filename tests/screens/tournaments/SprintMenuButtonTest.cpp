/*
 * Feeds the home menu's sprint entry through the user record: each test stores the section's
 * switches in the shared UserManager, shows the tab bar and finds the entry among the home
 * buttons. One test follows the badge, timer and picture as the time runs out, the other taps the
 * entry and expects the sprint screen with its request.
 */
#include "screens/tournaments/SprintMenuButton.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "tests/screens/tournaments/SprintTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The home menu's sprint entry, as the home screen builds its menu.
class SprintMenuButtonTest : public SprintScreenTest {
protected:
    std::shared_ptr<SprintMenuButton> entry() const
    {
        for (const auto& button : home->menuButtons())
            if (auto sprint = std::dynamic_pointer_cast<SprintMenuButton>(button))
                return sprint;
        // Callers assert on the result, so a menu without the entry stops the test before anything
        // is read from it.
        return nullptr;
    }
    static Json switches(int remaining) { return {{"inicio", {{"sprints", 1}, {"sprints_remaining_time", remaining}}}}; }
};

TEST_F(SprintMenuButtonTest, TheBadgeCountsTheSprintDownAndItsEndShowsTheRing)
{
    useRenderedPictures();
    UserManager::sharedManager().setSection_buttons(switches(0));
    showTabBar();
    auto sprint = entry();
    ASSERT_TRUE(sprint);
    EXPECT_EQ(sprint->currentTitle(), "SPRINTS");
    EXPECT_EQ(sprint->txtLiveTime()->text(), "LIVE");
    EXPECT_TRUE(sprint->liveView()->isHidden());
    EXPECT_FALSE(sprint->lblTimer()->isRunning());

    // A later user record with time left shows the badge counting.
    UserManager::sharedManager().setSection_buttons(switches(5));
    // The entry on screen takes the new record without the tab bar being shown again.
    EXPECT_EQ(sprint->remainingTime(), 5);
    EXPECT_FALSE(sprint->liveView()->isHidden());
    EXPECT_TRUE(sprint->lblTimer()->isRunning());
    EXPECT_FALSE(sprint->lblTimer()->text().empty());
    const auto face = sprint->backgroundImageForState(ui::ControlState::Normal);

    // Six seconds outlast the five sent, so the countdown ends by itself, with no new record.
    advance(6.0);
    EXPECT_TRUE(sprint->liveView()->isHidden());
    EXPECT_FALSE(sprint->lblTimer()->isRunning());
    EXPECT_EQ(sprint->backgroundImageForState(ui::ControlState::Normal), gfx::Image::named("icon_menu_ring.png"));
    EXPECT_NE(sprint->backgroundImageForState(ui::ControlState::Normal), face);

    // A missing time hides the badge again.
    UserManager::sharedManager().setSection_buttons({{"inicio", {{"sprints", 1}}}});
    EXPECT_TRUE(sprint->liveView()->isHidden());
}

TEST_F(SprintMenuButtonTest, ATouchOnTheEntryOpensTheSprintsThroughTheBadge)
{
    UserManager::sharedManager().setSection_buttons(switches(3600));
    showTabBar();
    auto sprint = entry();
    ASSERT_TRUE(sprint);
    finishAnimations();
    // Queued before the tap, because opening the sprint screen sends a request at once.
    enqueue(rounds({round(42, 3)}));
    ASSERT_TRUE(tap(*sprint));
    advance(0.5);
    EXPECT_TRUE(KLViewController::isThisControllerAdded<SprintViewController>());
    EXPECT_TRUE(waitForRequests(1));
}

} // namespace
