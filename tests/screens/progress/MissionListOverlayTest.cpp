/*
 * Checks the mission list as the player meets it: missions are loaded into the shared
 * MissionManager, the manager opens the list, and the rows are read back from its table. Loading
 * can itself open overlays for complete missions, so the helper clears those before it shows the
 * list. A tap on a complete row collects its reward from the server in place, while a tap on a
 * running row opens the mission's detail. Animations and timers follow a test clock that advance()
 * moves, so closing is checked after moving it on.
 */
#include "screens/progress/MissionListOverlay.h"

#include "Managers/Mission.h"
#include "Managers/MissionManager.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/progress/MissionListCell.h"
#include "tests/screens/progress/MissionScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Adds helpers that open the list and reach its rows. The missions stay in the shared manager, so
// its count and states can be compared with what the rows show.
class MissionListOverlayTest : public MissionScreenTest {
protected:
    // Order matters: loading may open overlays for complete missions, and one left on top would be
    // taken for the list by topOverlay. The result is null when the top overlay is not a list.
    std::shared_ptr<MissionListOverlay> openList(const Json& missions)
    {
        MissionManager::sharedManager().loadWithDictionary(missions);
        for (const auto& overlay : missionOverlays())
            overlay->removeFromSuperview(); // the complete missions' own overlays
        MissionManager::sharedManager().showMissionList();
        auto list = std::dynamic_pointer_cast<MissionListOverlay>(topOverlay());
        finishAnimations();
        return list;
    }

    // Lays the table out first, because cells exist only after layout. Gives null when there is no
    // mission cell at that index.
    static std::shared_ptr<MissionListCell> row(const MissionListOverlay& list, int index)
    {
        list.tblTasks()->layoutIfNeeded();
        return std::dynamic_pointer_cast<MissionListCell>(
            list.tblTasks()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    // False for a missing row as well as for a tap that finds no target, so the caller's ASSERT
    // reports it and no null cell is used.
    bool tapRow(const MissionListOverlay& list, int index)
    {
        auto cell = row(list, index);
        return cell && tap(*cell);
    }

    // One flag for each reward slot, from left to right in the order of the cell's array, true
    // where the icon shows.
    static std::vector<bool> shownSlots(const MissionListCell& cell)
    {
        std::vector<bool> shown;
        for (const auto& icon : cell.arrayAwardIcons())
            shown.push_back(!icon->isHidden());
        return shown;
    }
};

TEST_F(MissionListOverlayTest, RowsShowProgressTimeAndRewards)
{
    // The arguments are type, state, progress, total, seconds left and number of rewards: this one
    // stands at 1 of 3 with 600 seconds and one reward.
    Json tutorial = mission(8, Mission::kStateRunning, 1, 3, 600, 1);
    tutorial["tutorial"] = true;
    auto list = openList({{"a", mission(4, Mission::kStateRunning, 2, 5, 3600, 4)},
                          {"b", mission(5, Mission::kStateRunning, 0, 0, 600, 1)},
                          {"c", tutorial}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblAvailableTasks()->text(), "3 tasks available");

    auto running = row(*list, 0);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->lblTitle()->text(), "Win three challenges");
    EXPECT_EQ(running->lblProgress()->text(), "2/5");
    // 2 of 5 is 0.4, taken as a share of the bar's background and not as a fixed width.
    EXPECT_DOUBLE_EQ(running->barView()->frame().width(), running->barBackgroundView()->frame().width() * 0.4);
    EXPECT_TRUE(running->lblTimer()->isRunning());
    EXPECT_EQ(running->lblTimer()->format(), 8);
    EXPECT_FALSE(running->imgClock()->isHidden());
    // The mission has four rewards and the cell three slots: the fourth has no place and is left
    // out.
    EXPECT_EQ(shownSlots(*running), (std::vector<bool>{true, true, true})) << "as many rewards as slots";
    // Amounts rise by 1500 a slot, so the third one, at index 2, is 4500.
    EXPECT_EQ(running->arrayAwardLabels()[2]->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(4500));
    EXPECT_TRUE(running->lblGetPrize()->isHidden());

    // 0 of 0 is reached: complete, with an empty bar.
    auto zero = row(*list, 1);
    EXPECT_EQ(zero->lblProgress()->text(), "0/0");
    EXPECT_DOUBLE_EQ(zero->barView()->frame().width(), 0);
    // The record said running; the state changed because progress 0 is not below total 0.
    EXPECT_EQ(zero->mission()->state(), Mission::kStateComplete);
    EXPECT_FALSE(zero->lblTimer()->isRunning());
    EXPECT_TRUE(zero->imgClock()->isHidden());
    EXPECT_EQ(shownSlots(*zero), (std::vector<bool>{true, false, false}));

    auto lesson = row(*list, 2);
    EXPECT_TRUE(lesson->lblTimer()->isHidden()) << "a tutorial has no time";
    // At 1 of 3 the tutorial has not reached its total, so it stays running.
    EXPECT_EQ(lesson->mission()->state(), Mission::kStateRunning);
}

TEST_F(MissionListOverlayTest, ARowThatReachedItsTotalMakesEvenATutorialCollectable)
{
    // Progress 7 is past the total of 5, and the tutorial flag comes as the string "1" here, not
    // as true.
    Json tutorial = mission(8, Mission::kStateRunning, 7, 5, 600, 1);
    tutorial["tutorial"] = "1";
    MissionManager::sharedManager().loadWithDictionary({{"a", tutorial}, {"b", mission(5, Mission::kStateRunning, 1, 5, 600)}});
    // Loading leaves a tutorial running even at 7 of 5; it turns complete later, once the list
    // shows its row.
    ASSERT_EQ(MissionManager::sharedManager().missionAtIndex(0)->state(), Mission::kStateRunning);
    EXPECT_TRUE(missionOverlays().empty()) << "not complete when read";
    // Opened without openList, which would have removed the very overlays whose absence was just
    // checked.
    MissionManager::sharedManager().showMissionList();
    auto list = std::dynamic_pointer_cast<MissionListOverlay>(topOverlay());
    ASSERT_TRUE(list);
    auto reached = row(*list, 0);
    EXPECT_EQ(reached->lblProgress()->text(), "7/5");
    // 7 of 5 would be 1.4 times the background; the bar stops at full width.
    EXPECT_DOUBLE_EQ(reached->barView()->frame().width(), reached->barBackgroundView()->frame().width());
    EXPECT_EQ(MissionManager::sharedManager().missionAtIndex(0)->state(), Mission::kStateComplete);
}

TEST_F(MissionListOverlayTest, ACompleteRowIsCollectedInPlaceAndLeavesOnTheRefresh)
{
    // The complete mission sits between two running ones, so its removal shows as a shift: row 1
    // afterwards holds type 6.
    auto list = openList({{"a", mission(4, Mission::kStateRunning, 1, 5, 600)},
                          {"b", mission(5, Mission::kStateComplete, 5, 5, 600)},
                          {"c", mission(6, Mission::kStateRunning, 1, 5, 600)}});
    // Queued before the tap, so the answer is ready when the request arrives.
    server.server().enqueue("misiones", "recompensa", Answer::json({{"status", 0}}));
    ASSERT_TRUE(tapRow(*list, 1));
    // The mission leaves the manager when the answer has come, not at the tap, hence the wait.
    ASSERT_TRUE(runUntil([] { return MissionManager::sharedManager().countMission() == 2; }, 10));
    EXPECT_EQ(lastForm("misiones")["id_mision"], "5");
    EXPECT_EQ(list->tblTasks()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(row(*list, 1)->mission()->type(), 6);
    EXPECT_EQ(list->lblAvailableTasks()->text(), "3 tasks available") << "the heading counts as when it opened";
    EXPECT_NE(list->superview(), nullptr) << "the list stays open";
    // Collecting from the row opens no detail overlay.
    EXPECT_TRUE(missionOverlays().empty());
}

TEST_F(MissionListOverlayTest, AnotherRowOpensItsDetailWhoseGoClosesTheList)
{
    auto list = openList({{"a", mission(4, Mission::kStateRunning, 1, 5, 600)},
                          {"b", mission(110, Mission::kStateRunning, 1, 5, 600)}});
    ASSERT_TRUE(tapRow(*list, 1));
    auto details = missionOverlays();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->myMission()->type(), 110);
    // The detail's buttons are hidden until its entrance has run, so Go cannot be tapped earlier.
    finishEntrance();
    ASSERT_TRUE(tap(*details[0]->btnGo()));
    EXPECT_EQ(opened, (std::vector<std::string>{"action:4"}));
    // Gives both overlays time for their closing animations; they leave the view tree at the end
    // of those.
    advance(1.0);
    EXPECT_EQ(list->superview(), nullptr);
    EXPECT_EQ(details[0]->superview(), nullptr);
}

TEST_F(MissionListOverlayTest, TheForegroundClosesTheList)
{
    auto list = openList({{"a", mission(4, Mission::kStateRunning, 1, 5, 600)},
                          {"b", mission(5, Mission::kStateRunning, 1, 5, 600)}});
    // The list listens to the same notification name as the mission detail.
    base::NotificationCenter::defaultCenter().post(MissionOverlay::kEnterForegroundNotification);
    advance(1.0);
    EXPECT_EQ(list->superview(), nullptr);
}

TEST_F(MissionListOverlayTest, PictureOfTheList)
{
    useRenderedPictures();
    // One row of each look: under way at 2 of 5, complete at 5 of 5, and new at 0 of 10.
    openList({{"a", mission(4, Mission::kStateRunning, 2, 5, 3600, 3)},
              {"b", mission(5, Mission::kStateRunning, 5, 5, 600, 2)},
              {"c", mission(6, Mission::kStateNew, 0, 10, 86400, 1)}});
    advance(1.0);
    snapshot("mission-list.png");
}

} // namespace
