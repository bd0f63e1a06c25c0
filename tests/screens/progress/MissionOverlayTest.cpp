/*
 * Checks the mission panel in its two uses: the detail of a mission, and an offer with a text, a
 * countdown and a button type. Tests either show an overlay directly from a record or load
 * missions into MissionManager and look at the overlays that opens. The panel unfolds in numbered
 * entrance steps on a test clock, and its buttons come last, so a test must move the clock before
 * it taps. Closing folds the panel in the reverse direction and then removes it. Go leads to a
 * section, collects a reward or opens an offer's destination, depending on what is shown.
 */
#include "screens/progress/MissionOverlay.h"

#include "Managers/Mission.h"
#include "Managers/MissionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/progress/MissionListOverlay.h"
#include "platform/ui/Layer.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/progress/MissionScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Helpers for showing the panel in either use. They return as soon as it is shown, with the
// entrance still to run, so that tests can look at its steps.
class MissionOverlayTest : public MissionScreenTest {
protected:
    // Goes round MissionManager: the mission belongs to this overlay alone and is not counted by
    // the manager.
    std::shared_ptr<MissionOverlay> showMission(const Json& record)
    {
        auto overlay = MissionOverlay::make();
        overlay->showWithMission(Mission::missionWithDictionary(record));
        return overlay;
    }
    // The type chooses both the layout of the panel and where Go leads; the countdown is in
    // seconds.
    std::shared_ptr<MissionOverlay> showOffer(int countdown, int type)
    {
        auto overlay = MissionOverlay::make();
        overlay->showWithDictionary({{"titulo", "Special boots"}, {"descripcion", "Boots that score."}}, countdown,
                                    type);
        return overlay;
    }
    static std::vector<bool> shownSlots(const MissionOverlay& overlay)
    {
        std::vector<bool> shown;
        for (const auto& icon : overlay.arrayAwardIcons())
            shown.push_back(!icon->isHidden());
        return shown;
    }
    // The loading overlay may not exist yet, and a null one counts as not showing.
    static bool spinnerShowing()
    {
        const auto& spinner = KLRequestHandler::sharedHandler()->loadingOverlay();
        return spinner && spinner->isShowing();
    }
};

TEST_F(MissionOverlayTest, ARunningMissionShowsItsTimeProgressAndRewards)
{
    auto overlay = showMission(mission(4, Mission::kStateRunning, 2, 5, 3600));
    const gfx::Rect designedDescription = overlay->lblDescMission()->frame();
    EXPECT_EQ(overlay->lblTitleMission()->text(), "Win three challenges");
    EXPECT_FALSE(overlay->btnCancel()->isHidden());
    EXPECT_EQ(overlay->btnCancel()->currentTitle(), "Later");
    EXPECT_EQ(overlay->btnGo()->currentTitle(), "Go now");
    EXPECT_EQ(overlay->txtAward()->text(), "Reward");
    EXPECT_EQ(overlay->txtDuration()->text(), "Duration");
    EXPECT_EQ(overlay->lblProgress()->text(), "2/5");
    // 2 of 5 fills 0.4 of the background's width.
    EXPECT_DOUBLE_EQ(overlay->barView()->frame().width(), overlay->barBackgroundView()->frame().width() * 0.4);
    // The detail uses timer format 1, while the offer panel and the list's rows use 8.
    EXPECT_EQ(overlay->lblTimer()->format(), 1);
    EXPECT_TRUE(overlay->lblTimer()->isRunning());
    // No reward count is passed here, and the record then has two rewards for the three slots.
    EXPECT_EQ(shownSlots(*overlay), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(overlay->arrayAwardLabels()[1]->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(3000));
    EXPECT_EQ(overlay->lblDescMission()->frame(), designedDescription) << "a running mission keeps the design";

    // At zero the timer stops and keeps its last text.
    advance(3600);
    EXPECT_FALSE(overlay->lblTimer()->isRunning());
    const std::string last = overlay->lblTimer()->text();
    // Five more seconds show that a stopped timer does not go on below zero or change its text.
    advance(5);
    EXPECT_EQ(overlay->lblTimer()->text(), last);
}

TEST_F(MissionOverlayTest, ACompleteMissionOffersItsCollectionAlone)
{
    // The record says running, but 7 of 5 has reached the total, so the panel treats the mission
    // as complete. Four rewards are given to fill the three slots.
    auto overlay = showMission(mission(4, Mission::kStateRunning, 7, 5, 3600, 4));
    EXPECT_TRUE(overlay->btnCancel()->isHidden());
    EXPECT_TRUE(overlay->lblTimer()->isHidden());
    EXPECT_TRUE(overlay->imgClock()->isHidden());
    EXPECT_FALSE(overlay->lblTimer()->isRunning());
    EXPECT_EQ(overlay->btnGo()->currentTitle(), "Collect now");
    EXPECT_EQ(overlay->txtAward()->text(), "You got");
    // With Cancel hidden, Go moves to the middle of the buttons view.
    EXPECT_DOUBLE_EQ(overlay->btnGo()->center().x, overlay->buttonsView()->bounds().width() / 2);
    EXPECT_EQ(overlay->lblProgress()->text(), "7/5");
    EXPECT_EQ(shownSlots(*overlay), (std::vector<bool>{true, true, true})) << "as many rewards as slots";

    // The rewards take the place of the time and the bar.
    EXPECT_DOUBLE_EQ(overlay->lblDescMission()->frame().maxY(), overlay->txtDuration()->frame().maxY());
    // The reward heading moves up to the row of the clock, which is hidden for a complete mission.
    EXPECT_DOUBLE_EQ(overlay->txtAward()->frame().y(), overlay->imgClock()->frame().y());
    EXPECT_DOUBLE_EQ(overlay->arrayAwardIcons()[2]->frame().y(), overlay->barContainerView()->frame().y() + 1);
    EXPECT_DOUBLE_EQ(overlay->arrayAwardLabels()[0]->frame().y(), overlay->barContainerView()->frame().y());
}

TEST_F(MissionOverlayTest, TheEntranceRunsItsStepsOnTheClockAndTheSealBeforeTheButtons)
{
    // The checks fall at 0.55, 0.65, 0.95, 1.25, 1.55 and 1.85 seconds, each 0.05 to one side of a
    // step, so that rounding of the clock cannot decide the result.
    auto overlay = showMission(mission(4, Mission::kStateComplete, 5, 5, 0));
    // The overlay keeps the panel's designed frame apart, because the panel itself starts folded
    // to height 0 and has to grow back to it.
    const gfx::Rect designed = overlay->contentMissionFrame();
    EXPECT_DOUBLE_EQ(overlay->missionDescriptionView()->frame().height(), 0);
    EXPECT_TRUE(overlay->buttonsView()->isHidden());
    advance(0.55);
    EXPECT_EQ(overlay->entranceStep(), 0) << "the entrance waits 0.6 s";
    advance(0.1);
    EXPECT_EQ(overlay->entranceStep(), 1);
    EXPECT_DOUBLE_EQ(overlay->imgManager()->alpha(), 1);
    advance(0.3);
    EXPECT_EQ(overlay->entranceStep(), 2);
    EXPECT_EQ(overlay->missionDescriptionView()->frame(), designed);
    // The lower bar travels with the panel's bottom edge and ends right under it.
    EXPECT_DOUBLE_EQ(overlay->imgDownBar()->frame().y(), designed.maxY());
    advance(0.3);
    EXPECT_EQ(overlay->entranceStep(), 3);
    EXPECT_DOUBLE_EQ(overlay->imgMissionComplete()->alpha(), 1);
    // The seal appears at a scale of 0.9 and grows to 1 in the next 0.3 seconds; the transform's a
    // is its horizontal scale.
    EXPECT_DOUBLE_EQ(overlay->imgMissionComplete()->transform().a, 0.9);
    EXPECT_TRUE(overlay->buttonsView()->isHidden());
    advance(0.3);
    EXPECT_DOUBLE_EQ(overlay->imgMissionComplete()->transform().a, 1);
    EXPECT_TRUE(overlay->buttonsView()->isHidden()) << "the seal settles before the buttons come";
    // The seal takes a stage of its own, so the buttons of a complete mission come at 1.85 seconds
    // here.
    advance(0.3);
    EXPECT_EQ(overlay->entranceStep(), 4);
    EXPECT_FALSE(overlay->buttonsView()->isHidden());
    // This puts the middle of the buttons view on the lower edge of the bar.
    EXPECT_DOUBLE_EQ(overlay->buttonsView()->frame().y(),
                     overlay->imgDownBar()->frame().maxY() - overlay->buttonsView()->frame().height() / 2);
    // The bar is kept transparent by its alpha, which the entrance raises for a running mission
    // and leaves at 0 here.
    EXPECT_DOUBLE_EQ(overlay->barContainerView()->alpha(), 0) << "no bar for a complete mission";

    // A running mission fades its bar in instead of the seal; a new one has
    // neither.
    auto runningOne = showMission(mission(5, Mission::kStateRunning, 1, 5, 600));
    auto newOne = showMission(mission(6, Mission::kStateNew, 0, 5, 600));
    // 1.25 seconds after showing. The complete mission above was still on step 3 at this point,
    // while the new one, with neither seal nor bar to wait for, is already on step 4.
    advance(0.6 + 0.3 + 0.3 + 0.05);
    EXPECT_DOUBLE_EQ(runningOne->barContainerView()->alpha(), 1);
    EXPECT_DOUBLE_EQ(newOne->barContainerView()->alpha(), 0);
    EXPECT_EQ(newOne->entranceStep(), 4);
    EXPECT_DOUBLE_EQ(newOne->imgMissionComplete()->alpha(), 0);
}

// Opened from the mission list, the detail's buttons come to rest inside the
// list's panel, clear of its border (they once sat on it on a phone).
TEST_F(MissionOverlayTest, OnAPhoneTheButtonsRestInsideTheListsPanel)
{
    // Made but not shown: it serves to measure the panel as laid out.
    auto list = MissionListOverlay::make();
    const gfx::Rect listPanel = list->contentView()->frame();
    // The border is drawn inside the layer's bounds, so the free area ends one border width above
    // the panel's bottom.
    const double listInside = listPanel.maxY() - list->contentView()->layer()->borderWidth();
    auto overlay = showMission(mission(4, Mission::kStateRunning, 2, 5, 3600));
    // Long enough for the whole entrance; step 5 is the one at which the buttons are at rest.
    advance(3);
    ASSERT_EQ(overlay->entranceStep(), 5);
    // Both overlays cover the same screen and place their panels the same way.
    for (const auto& button : {overlay->btnCancel(), overlay->btnGo()}) {
        // The button's frame is relative to its parent, so it is converted to the content view,
        // where the bar and the list's panel are measured too.
        const gfx::Rect frame = button->superview()->convertRectToView(button->frame(), overlay->contentView().get());
        // Leaves at least 4 points between the button and the inner edge of the border.
        EXPECT_LE(frame.maxY(), listInside - 4);
        EXPECT_GE(frame.y(), overlay->imgDownBar()->frame().maxY());
    }
}

TEST_F(MissionOverlayTest, ClosingFoldsThePanelAndNothingRunsAfterIt)
{
    auto overlay = showMission(mission(4, Mission::kStateRunning, 1, 5, 600));
    // At 0.7 seconds step 1 has run and the next one is waiting, so closing has something to
    // cancel.
    advance(0.7); // inside the entrance
    overlay->hide();
    // Buttons and bar disappear at once; the panel, the manager picture and the overlay itself
    // follow in turn.
    EXPECT_TRUE(overlay->buttonsView()->isHidden());
    EXPECT_TRUE(overlay->barContainerView()->isHidden());
    const int stepAtClose = overlay->entranceStep();
    // First stage of closing: after 0.3 seconds the panel is folded and its bar gone. The picture
    // has faded after 0.6, and the overlay leaves the view tree by 1.0.
    advance(0.3);
    EXPECT_DOUBLE_EQ(overlay->missionDescriptionView()->frame().height(), 0);
    EXPECT_TRUE(overlay->imgDownBar()->isHidden());
    advance(0.3);
    EXPECT_DOUBLE_EQ(overlay->imgManager()->alpha(), 0);
    ASSERT_NE(overlay->superview(), nullptr) << "the base's own zoom out is still to run";
    advance(0.4);
    EXPECT_EQ(overlay->superview(), nullptr);
    // Over a second has passed since step 1, time in which an uncancelled entrance would have
    // moved on.
    EXPECT_EQ(overlay->entranceStep(), stepAtClose) << "no entrance step ran after closing";
    EXPECT_FALSE(overlay->lblTimer()->isRunning());

    // A dropped overlay cancels what it had waiting.
    std::weak_ptr<MissionOverlay> weak;
    {
        auto dropped = showMission(mission(5, Mission::kStateRunning, 1, 5, 600));
        weak = dropped;
        // Takes away the view tree's hold, so the local pointer is the last owner. The weak
        // pointer then expires unless a waiting step still holds the overlay.
        dropped->removeFromSuperview();
    }
    EXPECT_TRUE(weak.expired());
    // Runs the clock past the times of the cancelled steps. One left behind would now act on an
    // overlay that no longer exists.
    advance(5);
}

TEST_F(MissionOverlayTest, ANewMissionOrTheForegroundClosesIt)
{
    // The two notifications must have the same effect, each tried on an overlay of its own.
    for (const char* notification : {kMissionManagerNewMission, MissionOverlay::kEnterForegroundNotification}) {
        SCOPED_TRACE(notification);
        auto overlay = showMission(mission(4, Mission::kStateRunning, 1, 5, 600));
        finishEntrance();
        base::NotificationCenter::defaultCenter().post(notification);
        // Hiding begins inside post itself; leaving the view tree takes the closing animation.
        EXPECT_TRUE(overlay->isHiding());
        advance(1.0);
        EXPECT_EQ(overlay->superview(), nullptr);
    }
}

TEST_F(MissionOverlayTest, WithinOneLoadACompleteMissionBeforeANewOneIsClosedByIt)
{
    // Read in order: the complete mission 4 opens its detail, the new mission 5 closes that one,
    // and mission 6, complete at 9 of 5, opens its own afterwards and stays. The new mission opens
    // no overlay, so two are found, the first already closing.
    MissionManager::sharedManager().loadWithDictionary({{"1", mission(4, Mission::kStateComplete, 5, 5, 0)},
                                                        {"2", mission(5, Mission::kStateNew, 0, 5, 600)},
                                                        {"3", mission(6, Mission::kStateRunning, 9, 5, 600)}});
    auto overlays = missionOverlays();
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_TRUE(overlays[0]->isHiding());
    EXPECT_EQ(overlays[0]->myMission()->type(), 4);
    EXPECT_FALSE(overlays[1]->isHiding());
    EXPECT_EQ(overlays[1]->myMission()->type(), 6);
}

// Every answer that still holds a complete mission loads it again: its
// detail stays one panel, the newest.
TEST_F(MissionOverlayTest, AMissionLoadedAgainKeepsOneDetail)
{
    const Json complete = {{"1", mission(4, Mission::kStateComplete, 5, 5, 0)}};
    MissionManager::sharedManager().loadWithDictionary(complete);
    const auto first = missionOverlays();
    ASSERT_EQ(first.size(), 1u);
    MissionManager::sharedManager().loadWithDictionary(complete);
    const auto second = missionOverlays();
    ASSERT_EQ(second.size(), 1u);
    // The detail that remains is a new object: the second load replaced the first panel and did
    // not reuse it.
    EXPECT_NE(second.front(), first.front());
    finishEntrance();
    // Tapping Go shows that the remaining panel works and asks for the reward of mission 4.
    ASSERT_TRUE(tap(*second.front()->btnGo()));
    ASSERT_TRUE(waitForRequests("misiones", 1));
    EXPECT_EQ(lastForm("misiones")["id_mision"], "4");
}

TEST_F(MissionOverlayTest, GoLeadsToTheMissionsSectionAndCloses)
{
    int goes = 0;
    // Declared after the counter its lambda refers to, so it is destroyed first.
    auto subscription = base::NotificationCenter::defaultCenter().observe(
        MissionOverlay::kMissionOverlayGo, [&](const base::Notification&) { ++goes; });
    auto overlay = showMission(mission(6, Mission::kStateRunning, 1, 5, 600));
    finishEntrance();
    ASSERT_TRUE(tap(*overlay->btnGo()));
    EXPECT_EQ(goes, 1);
    // The section follows from the mission's type: type 6 leads to action:14.
    EXPECT_EQ(opened, (std::vector<std::string>{"action:14"}));
    EXPECT_TRUE(overlay->isHiding());

    // Cancel only closes.
    overlay = showMission(mission(6, Mission::kStateRunning, 1, 5, 600));
    finishEntrance();
    ASSERT_TRUE(tap(*overlay->btnCancel()));
    EXPECT_TRUE(overlay->isHiding());
    // The single entry is the one from Go above, so Cancel opened nothing and posted no
    // notification.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(goes, 1);
}

// Cancel and Go come to rest under the panel and its lower bar, clear of
// the panel's border, on the phone and on the tablet, where a tap reaches
// them.
TEST_F(MissionOverlayTest, TheButtonsRestBelowThePanelAndItsBar)
{
    // The phone comes first because the tablet pass changes the device, the screen and the window
    // for the rest of the test.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) {
            device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
            device::Screen::setMain(device::Screen::pad());
            // A new window made after the screen changed, so the overlay is laid out for the
            // tablet.
            window = ui::Window::make();
            window->makeKeyAndVisible();
        }
        auto overlay = showMission(mission(6, Mission::kStateRunning, 1, 5, 600));
        finishEntrance();
        const gfx::Rect panel = overlay->missionDescriptionView()->frame();
        const double barBottom = overlay->imgDownBar()->frame().maxY();
        const auto content = overlay->buttonsView()->superview();
        ASSERT_TRUE(content);
        EXPECT_EQ(panel, overlay->contentMissionFrame());
        for (const auto& button : {overlay->btnCancel(), overlay->btnGo()}) {
            // Button, bar and panel are compared in the coordinates of the content view that holds
            // them.
            const gfx::Rect placed = button->convertRectToView(button->bounds(), content.get());
            EXPECT_GE(placed.y(), barBottom);
            EXPECT_LE(placed.maxY(), content->bounds().height());
            // Being inside the content is not enough: a touch at the button's centre must also
            // arrive at the button and not at a view above it.
            EXPECT_TRUE(reachesAtCentre(*window, *button));
        }
        ASSERT_TRUE(tap(*overlay->btnCancel()));
        EXPECT_TRUE(overlay->isHiding());
    }
}

TEST_F(MissionOverlayTest, TheOfferPanelLaysOutByItsButtonTypeAndCountdown)
{
    // One offer and the layout expected for it: whether the time row is visible, and whether it
    // moves down into the place of the hidden progress bar.
    struct Case {
        int countdown;
        int type;
        bool durationShows;
        bool durationMovesDown;
    };
    // The button type decides about the move and the countdown about visibility: types 1 and 2
    // move the row, 7 and 8 leave it, and a countdown of 0 hides it in either case.
    for (const Case& c : std::vector<Case>{{600, 1, true, true},
                                           {600, 2, true, true},
                                           // A countdown of 0 still starts (and ends at the
                                           // first tick): the hidden row moves all the same.
                                           {0, 1, false, true},
                                           {30, 7, true, false},
                                           {0, 8, false, false}}) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.countdown));
        // An overlay that is made but not shown keeps the designed positions, from which the moves
        // are measured.
        auto designed = MissionOverlay::make();
        auto overlay = showOffer(c.countdown, c.type);
        EXPECT_EQ(overlay->lblTitleMission()->text(), "Special boots");
        EXPECT_EQ(overlay->lblDescMission()->text(), "Boots that score.");
        EXPECT_EQ(shownSlots(*overlay), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(overlay->txtAward()->isHidden());
        EXPECT_TRUE(overlay->barContainerView()->isHidden());
        EXPECT_EQ(overlay->txtDuration()->isHidden(), !c.durationShows);
        EXPECT_EQ(overlay->lblTimer()->isHidden(), !c.durationShows);
        EXPECT_EQ(overlay->imgClock()->isHidden(), !c.durationShows);
        EXPECT_EQ(overlay->btnGo()->currentTitle(), "Go now");
        EXPECT_EQ(overlay->btnCancel()->currentTitle(), "Later");
        // The row moves down by exactly the height of the bar container it replaces.
        const double moved = c.durationMovesDown ? designed->barContainerView()->frame().height() : 0;
        EXPECT_DOUBLE_EQ(overlay->txtDuration()->frame().y(), designed->txtDuration()->frame().y() + moved);
        EXPECT_DOUBLE_EQ(overlay->lblTimer()->frame().y(), designed->lblTimer()->frame().y() + moved);
        EXPECT_DOUBLE_EQ(overlay->imgClock()->frame().y(), designed->imgClock()->frame().y() + moved);
        // Where the row moves down, the description stretches from its own top to the row's
        // designed bottom, taking over the space set free. Otherwise it has a fixed height of 120
        // on the phone.
        const double height = c.durationMovesDown
                                  ? designed->txtDuration()->frame().maxY() - designed->lblDescMission()->frame().y()
                                  : 120;
        EXPECT_DOUBLE_EQ(overlay->lblDescMission()->frame().height(), height);
        // The running timer is checked for a positive countdown alone, as one of 0 ends at its
        // first tick.
        if (c.countdown > 0) {
            EXPECT_EQ(overlay->lblTimer()->format(), 8);
            EXPECT_TRUE(overlay->lblTimer()->isRunning());
        }
        // Removes the offer, so that the next case does not open over it.
        overlay->removeFromSuperview();
    }
}

// The device's measures: an offer's text is 120 pt high on a phone and
// 240 on a tablet, and a complete mission's reward icons sit 1 pt (2 on a
// tablet) below the top of the bar they replace, beside their labels.
TEST_F(MissionOverlayTest, OnEveryDeviceTheOfferTextAndTheRewardsTakeTheDevicesMeasures)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Each device gets its own key window before a panel is made, since the panel takes its
        // measures when it is built and shown.
        window = keyWindowOn(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        // This type keeps the time row in place, so the description has its fixed height and not
        // the stretched one.
        auto offer = showOffer(30, MissionOverlay::kButtonShopEquipment);
        EXPECT_DOUBLE_EQ(offer->lblDescMission()->frame().height(), tablet ? 240 : 120);
        offer->removeFromSuperview();

        // Complete at 7 of 5 and with more rewards than slots, so that every slot is placed and
        // can be measured.
        auto complete = showMission(mission(4, Mission::kStateRunning, 7, 5, 3600, 4));
        // The hidden bar container keeps its place and serves as the reference for icons and
        // labels.
        const double top = complete->barContainerView()->frame().y();
        for (std::size_t slot = 0; slot < complete->arrayAwardIcons().size(); ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_DOUBLE_EQ(complete->arrayAwardIcons()[slot]->frame().y(), top + (tablet ? 2 : 1));
            EXPECT_DOUBLE_EQ(complete->arrayAwardLabels()[slot]->frame().y(), top);
        }
        complete->removeFromSuperview();
    }
}

TEST_F(MissionOverlayTest, TheOfferPanelsGoOpensItsDestination)
{
    // Type 3 has no destination: the empty string stands for an empty list of opened places, and
    // the panel must close all the same.
    for (const auto& [type, destination] : std::vector<std::pair<int, std::string>>{
             {1, "offer:1"}, {2, "offer:2"}, {7, "shop-equipment"}, {8, "account:0"}, {3, ""}}) {
        SCOPED_TRACE(type);
        // The list outlives a case, so it is emptied for each type to be judged alone.
        opened.clear();
        auto overlay = showOffer(0, type);
        // Go can be tapped once the entrance has brought the buttons up: the opening wait, four
        // steps, and 0.05 seconds to be past the last one.
        advance(0.5 + 4 * MissionOverlay::kStepDuration + 0.05);
        ASSERT_TRUE(tap(*overlay->btnGo()));
        EXPECT_EQ(opened, destination.empty() ? std::vector<std::string>{} : std::vector<std::string>{destination});
        EXPECT_TRUE(overlay->isHiding());
    }
}

TEST_F(MissionOverlayTest, CollectingFromTheDetailEndsTheSpinnerWhateverTheAnswer)
{
    // 5 of 5 makes the mission complete on loading, so the manager opens its detail without being
    // asked.
    MissionManager::sharedManager().loadWithDictionary({{"1", mission(4, Mission::kStateRunning, 5, 5, 600)}});
    auto overlay = missionOverlays().back();
    finishEntrance();

    // A dropped connection: the spinner ends and the mission stays.
    server.server().enqueue("misiones", "recompensa", Answer::dropConnection());
    ASSERT_TRUE(tap(*overlay->btnGo()));
    // The spinner starts with the tap, before an answer can have come.
    EXPECT_TRUE(spinnerShowing());
    ASSERT_TRUE(waitForRequests("misiones", 1));
    // Only the failure can end it: nothing else answers.
    EXPECT_TRUE(runUntil(
        [&] {
            // Two clocks are at work: the answer needs real time, and the spinner's animation
            // needs the test clock. Each poll therefore also moves the test clock by 0.6 seconds.
            advance(0.6);
            return !spinnerShowing();
        },
        10));
    // A failed request must not cost the player the reward, so the mission is still there to be
    // collected again.
    EXPECT_EQ(MissionManager::sharedManager().countMission(), 1);
    // Clears the message windows away before the second attempt taps its button.
    closeMessages();

    // Collected: the rewards are told and the mission leaves.
    server.server().enqueue("misiones", "recompensa", Answer::json({{"status", 0}, {"usuario", {{"escudos", 90}}}}));
    MissionManager::sharedManager().showMissionList();
    // The second attempt uses the newest detail, the one in front after showMissionList.
    overlay = missionOverlays().back();
    finishEntrance();
    ASSERT_TRUE(tap(*overlay->btnGo()));
    ASSERT_TRUE(runUntil([] { return MissionManager::sharedManager().countMission() == 0; }, 10));
    advance(1.0);
    EXPECT_FALSE(spinnerShowing());
    EXPECT_EQ(lastForm("misiones")["id_mision"], "4");
    // The balance is taken from the answer's usuario: it is 90 as sent, not 90 plus the reward of
    // 1500.
    EXPECT_EQ(UserManager::sharedManager().shields(), 90);
    // One set of events after two attempts: the dropped one recorded nothing. Each reward has its
    // own event with its amount, and the last one names the mission by its type, 4.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:Misiones=1500", "Cash:Misiones=3000",
                                                        "Mision:Terminada@4"}));
}

TEST_F(MissionOverlayTest, PicturesOfTheDetailAndTheOfferPanel)
{
    useRenderedPictures();
    auto overlay = showMission(mission(4, Mission::kStateComplete, 5, 5, 0, 3));
    finishEntrance();
    // Lets what still moves after the entrance come to rest, so the picture comes out the same
    // each time.
    advance(1.0);
    snapshot("mission-complete-detail.png");
    // Takes the first panel away, or it would show behind the offer in the second picture.
    overlay->removeFromSuperview();

    overlay = showOffer(600, 1);
    advance(3.0);
    snapshot("mission-offer-panel.png");
}

} // namespace
