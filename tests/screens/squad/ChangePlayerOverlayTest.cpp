/*
 * Checks the picker that swaps one footballer for another of his position: whom it lists and in
 * what rows, its sizes on a phone and a tablet, its words and what a touch does. The tests build
 * players from a position and a playing state, give them to the overlay or to a bare row of cards,
 * and read the views back. Where a choice matters, the overlay gets a block that appends to a list
 * in the fixture, so a pick is seen there. A tapped card reports only after its touch delay, so
 * the clock has to move between a tap and its check.
 */
#include "screens/squad/ChangePlayerOverlay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/squad/FootballerAlignmentCell.h"
#include "tests/screens/squad/PickerTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using Footballers = std::vector<std::shared_ptr<Footballer>>;

class ChangePlayerOverlayTest : public PickerTest {
protected:
    // Returns the overlay already shown and with its animations finished, so a caller can tap
    // cards straight away. With `withBlock` false the overlay gets an empty block, the case of a
    // picker with nobody to tell.
    std::shared_ptr<ChangePlayerOverlay> picker(const Footballers& all, std::shared_ptr<Footballer> toChange,
                                                bool withBlock = true)
    {
        ChangePlayerOverlay::AlignmentBlock block;
        // The block captures the fixture and appends, so two picks from one picker would both be
        // seen, in their order.
        if (withBlock)
            block = [this](const std::shared_ptr<Footballer>& f) { picked.push_back(f); };
        auto overlay = ChangePlayerOverlay::makeViewWithNibName(ChangePlayerOverlay::kNibName, listOf(all),
                                                                std::move(toChange), std::move(block));
        overlay->show();
        finishAnimations();
        return overlay;
    }

    // Whom the block was given, in order. GoogleTest makes a new fixture for each test, so it
    // starts empty, and empty at the end means nobody was picked.
    Footballers picked;
};

TEST_F(ChangePlayerOverlayTest, OffersEveryOtherRealPlayerOfThePositionInTheListsOrderThreeToARow)
{
    // The arguments are the position, the playing state (here 1 starter, 0 free, 4 training, 3
    // improving) and, where given, the identity of the real player, which two cards can share.
    auto changed = player(2, 1, 77);
    auto starter = player(2, 1);
    auto free = player(2, 0);
    auto training = player(2, 4);
    auto improving = player(2, 3);
    auto sameRealPlayer = player(2, 0, 77); // a second card of the player being changed
    auto keeper = player(1, 0);
    auto forward = player(4, 1);
    // Keeper and forward drop out by position, `changed` and `sameRealPlayer` by their shared 77.
    // Training comes before improving here, so sorting by state number would not give the expected
    // order.
    auto overlay = picker({keeper, starter, sameRealPlayer, free, changed, forward, training, improving}, changed);

    EXPECT_EQ(overlay->arrayPlayers(), (Footballers{starter, free, training, improving}));
    const auto& table = *overlay->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(shownRows(table), (std::vector<Footballers>{{starter, free, training}, {improving}}));
    auto last = row(table, 1);
    // Four candidates at three to a row leave one for the second row; its two spare cards must be
    // hidden, not left showing an empty or earlier footballer.
    EXPECT_FALSE(last->arrayFootballerCardView()[0]->isHidden());
    EXPECT_TRUE(last->arrayFootballerCardView()[1]->isHidden());
    EXPECT_TRUE(last->arrayFootballerCardView()[2]->isHidden());
    EXPECT_TRUE(overlay->txtNoPlayers()->isHidden());
    EXPECT_EQ(overlay->tableViewHeightForRowAtIndexPath(*overlay->tableView(), {0, 0}), 140);

    // The player being changed is on his own card above the rows.
    ASSERT_TRUE(overlay->playerCard());
    EXPECT_EQ(overlay->playerCard()->footballer(), changed);
    EXPECT_TRUE(overlay->playerCard()->isMini());
    EXPECT_EQ(overlay->playerCard()->superview(), overlay->playerContainer());
}

// The rows, their cards and the dim layer over a busy card are twice as large
// on a tablet: a phone's row would cut the tablet's cards in half.
TEST_F(ChangePlayerOverlayTest, OnEveryDeviceTheRowsCardsStandThreePointsApartInRowsAsTallAsTheDeviceWants)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device has to be switched before the row is made, since the row's cards take their
        // size from it.
        window = keyWindowOn(each);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        auto cell = FootballerAlignmentCell::make();
        const auto& cards = cell->arrayFootballerCardView();
        ASSERT_EQ(cards.size(), 3u);
        const double w = cards[0]->frame().width();
        EXPECT_EQ(w, tablet ? 200 : 100);
        for (int i = 0; i < 3; ++i) {
            // The gap is counted before each card as well: on a phone the cards start at 3, 106
            // and 209, on a tablet at 3, 206 and 409.
            EXPECT_EQ(cards[std::size_t(i)]->frame().x(), 3 * (i + 1) + w * i);
            EXPECT_EQ(cards[std::size_t(i)]->frame().y(), 10);
        }
        // State 4 is a busy footballer, which is what gives the card a dim layer to measure.
        cell->fillCellWithArrayFootballers({player(1, 4)});
        ASSERT_TRUE(cell->dimLayerOfCard(0));
        EXPECT_EQ(cell->dimLayerOfCard(0)->frame(), tablet ? gfx::Rect(0, 0, 200, 260) : gfx::Rect(0, 0, 100, 130));
        auto overlay = ChangePlayerOverlay::makeViewWithNibName(ChangePlayerOverlay::kNibName, listOf({}),
                                                                player(1, 1), nullptr);
        // The row must hold a card that starts at 10: a phone's ends at 10 + 130 = 140, a tablet's
        // at 10 + 260 = 270, inside 280.
        EXPECT_EQ(overlay->tableViewHeightForRowAtIndexPath(*overlay->tableView(), {0, 0}), tablet ? 280 : 140);
    }
}

TEST_F(ChangePlayerOverlayTest, SnapshotsForPeopleToLookAt)
{
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    for (bool tablet : {false, true}) {
        // Declared before the overlay, so it is destroyed after it: the overlay lives wholly on
        // the tablet, and the previous device comes back at the end of the pass.
        std::optional<TabletDevice> device;
        if (tablet)
            device.emplace();
        auto changed = player(3, 1);
        Footballers all{changed};
        // Five candidates fill one row and leave a second with two, mixing busy and available
        // cards in one picture.
        for (int playing : {1, 0, 4, 0, 3})
            all.push_back(player(3, playing));
        auto overlay = picker(all, changed);
        EXPECT_TRUE(ui::LayerRenderer::render(*overlay->layer(), overlay->bounds().size, 1, base::now())
                        ->writePNG(folder / (tablet ? "substitute-picker-tablet.png" : "substitute-picker-phone.png")));
        // Closed before the next pass, so the two devices' pickers are never on screen together.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(ChangePlayerOverlayTest, TheTitleAndPictureNameThePositionBeingChanged)
{
    struct Case {
        int position;
        const char *picture, *title;
    };
    // Position 7 is none of the four known ones: it must give no picture and no title rather than
    // those of another position.
    for (const Case& c : {Case {1, "substitute_gk_popup", "Change keeper"},
                          Case {2, "substitute_df_popup", "Change defender"},
                          Case {3, "substitute_md_popup", "Change midfielder"},
                          Case {4, "substitute_fw_popup", "Change forward"},
                          Case {7, "", ""}}) {
        SCOPED_TRACE(c.position);
        auto changed = player(c.position, 1);
        // Never shown: the words, the picture and the empty list must be ready as soon as the
        // overlay is made.
        auto overlay = ChangePlayerOverlay::makeViewWithNibName(ChangePlayerOverlay::kNibName, listOf({changed}),
                                                                changed, nullptr);
        EXPECT_EQ(pictureOf(overlay->imgPosition()), c.picture);
        EXPECT_EQ(overlay->txtChangePos()->text(), c.title);
        EXPECT_EQ(overlay->txtSelect()->text(), "Choose a player");
        EXPECT_EQ(overlay->lblPlayerName()->text(), changed->name().value_or(""));
        // Nobody else plays there.
        EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(overlay->txtNoPlayers()->isHidden());
        EXPECT_EQ(overlay->txtNoPlayers()->text(), "No substitutes");
    }
}

TEST_F(ChangePlayerOverlayTest, OnlyABusyCandidateIsDimmedAndARefilledRowKeepsNoDimLayer)
{
    auto cell = FootballerAlignmentCell::make();
    auto training = player(3, 4);
    auto improving = player(3, 3);
    auto free = player(3, 0);
    cell->fillCellWithArrayFootballers({training, free, improving});
    for (int i : {0, 2}) {
        auto dim = cell->dimLayerOfCard(i);
        ASSERT_TRUE(dim) << i;
        EXPECT_EQ(dim->superview(), cell->arrayFootballerCardView()[std::size_t(i)]);
        // The last subview is drawn over the others.
        EXPECT_EQ(dim->superview()->subviews().back(), dim); // on top of the card
        EXPECT_DOUBLE_EQ(dim->alpha(), FootballerCardRow::kDimAlpha);
        EXPECT_EQ(dim->frame(), gfx::Rect(0, 0, 100, 130));
        // A touch must go through the layer to the card beneath, because a busy candidate can
        // still be picked.
        EXPECT_FALSE(dim->isUserInteractionEnabled());
    }
    EXPECT_FALSE(cell->dimLayerOfCard(1));

    // The row scrolled away and came back with other footballers.
    cell->fillCellWithArrayFootballers({free, player(3, 1)});
    // Card 0 turns from busy to free, card 1 gets a starter and card 2 nobody. The subviews are
    // searched too, since a row could forget its layer and still leave it on the card.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cell->dimLayerOfCard(i)) << i;
        for (const auto& view : cell->arrayFootballerCardView()[std::size_t(i)]->subviews())
            EXPECT_NE(view->alpha(), FootballerCardRow::kDimAlpha) << i;
    }
    EXPECT_TRUE(cell->arrayFootballerCardView()[2]->isHidden());
    EXPECT_EQ(cell->footballerOfCard(0), free);
}

TEST_F(ChangePlayerOverlayTest, TouchingACandidatePicksHimOnceAndClosesThePicker)
{
    auto changed = player(4, 1);
    auto first = player(4, 0);
    auto second = player(4, 4);
    auto overlay = picker({changed, first, second}, changed);
    NotificationCounter closed(ScreenOverlay::kHasClosedNotification);

    // Two cards touched before the first touch arrives.
    auto cell = row(*overlay->tableView(), 0);
    // The changed player is not listed, so card 1 is `second` and card 0 is `first`. Both touches
    // are pending when the delay ends; the earlier one wins and the other must be ignored.
    tapCard(*cell, 1);
    tapCard(*cell, 0);
    advance(FootballerCardView::kTouchDelay);

    EXPECT_EQ(picked, (Footballers{second}));
    // The picker counts as closed at once, while its view leaves the screen only when the
    // animation ends.
    EXPECT_FALSE(overlay->isShowing());
    finishAnimations();
    EXPECT_FALSE(isOnScreen(*overlay));
    EXPECT_EQ(closed.count, 1);
}

TEST_F(ChangePlayerOverlayTest, WithoutABlockATouchOnlyClosesAndClosingWithoutAChoicePicksNobody)
{
    auto changed = player(2, 1);
    auto overlay = picker({changed, player(2, 0)}, changed, false);
    touchCard(*overlay->tableView(), 0, 0);
    EXPECT_FALSE(overlay->isShowing());

    // This picker does have a block, so an empty `picked` shows that closing by hand never calls
    // it.
    auto closedByHand = picker({changed, player(2, 0)}, changed);
    closedByHand->hide();
    finishAnimations();
    EXPECT_TRUE(picked.empty());
}

TEST_F(ChangePlayerOverlayTest, ARowOutsideATableTellsNobody)
{
    auto changed = player(2, 1);
    auto overlay = picker({changed, player(2, 0)}, changed);
    // This row was not handed out by the overlay's table, so its touch has no table to go through
    // and must reach neither the block nor the open picker.
    auto loose = FootballerAlignmentCell::make();
    loose->fillCellWithArrayFootballers({player(2, 0)});
    touchCard(*loose, 0);
    advance(FootballerCardView::kTouchDelay);
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(overlay->isShowing());
}

} // namespace
