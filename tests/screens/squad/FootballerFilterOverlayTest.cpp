/*
 * Exercises the overlay in which the user picks a footballer from a filtered list. A list and a
 * type go in; the position toggles and the playing toggle decide who is listed, the table groups
 * the result in rows of three cards, and a tapped card hands its footballer to the caller's block
 * before the overlay closes. The type also sets the title, the kind of card, the dimming and the
 * row height. Taps go through a delay, so the clock has to be advanced before a pick can be seen.
 * The last test uses the plain row outside the overlay, in a table of its own.
 */
#include "screens/squad/FootballerFilterOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/squad/FootballerFilterCell.h"
#include "tests/screens/squad/PickerTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Footballers = std::vector<std::shared_ptr<Footballer>>;

// Collects in one list whatever the overlay's block reports, so that a test can compare both the
// footballers and their order.
class FootballerFilterOverlayTest : public PickerTest {
protected:
    // The overlay comes back shown and with its animations finished, so its toggles and cards lie
    // at their final places when they are tapped. The block writes into the fixture, which
    // therefore has to outlive the overlay.
    std::shared_ptr<FootballerFilterOverlay> picker(const Footballers& all, int type)
    {
        auto overlay = FootballerFilterOverlay::makeViewWithNibName(
            FootballerFilterOverlay::kNibName, listOf(all), type,
            [this](const std::shared_ptr<Footballer>& f) { picked.push_back(f); });
        overlay->show();
        finishAnimations();
        return overlay;
    }

    // A toggle tapped through the window, as the user does.
    void tapToggle(const std::shared_ptr<ui::Button>& toggle)
    {
        // A failed assertion leaves this helper only, not the test that called it; it stops the
        // missing toggle from being dereferenced below.
        ASSERT_TRUE(toggle);
        EXPECT_TRUE(tapCentre(*window, *toggle)) << "another view lies over the toggle";
    }

    Footballers picked;
};

TEST_F(FootballerFilterOverlayTest, ThePositionTogglesThePlayingToggleAndTheStateDecideWhoIsListed)
{
    // States 0, 1, 3 and 4 can be listed, and the playing toggle takes 0 away. States 2 and 7 stay
    // out whatever the toggles say, as do positions outside 1 to 4.
    struct Case {
        int position, playing;
        bool positionOn, playingOnly, listed;
    };
    for (const Case& c : {
             Case {2, 0, true, false, true},   // free
             Case {2, 0, true, true, false},   // free, playing only
             Case {2, 1, true, true, true},    // starter
             Case {1, 3, true, true, true},    // improving
             Case {4, 4, true, false, true},   // training
             Case {3, 2, true, false, false},  // bench: never
             Case {3, 7, true, false, false},  // unknown state: never
             Case {2, 1, false, false, false}, // his position's toggle off
             Case {0, 1, true, false, false},  // no position the toggles cover
             Case {5, 1, true, false, false},
             Case {-3, 0, true, false, false},
         }) {
        SCOPED_TRACE(std::to_string(c.position) + "/" + std::to_string(c.playing));
        auto shown = player(c.position, c.playing);
        // The list is empty and there is no block, because the test only asks the overlay about
        // one footballer and never shows it.
        auto overlay = FootballerFilterOverlay::makeViewWithNibName(FootballerFilterOverlay::kNibName, listOf({}),
                                                                    FootballerFilterOverlay::kTypePlain, nullptr);
        // All positions are switched on first, so that the footballer's own toggle is the only one
        // that can keep him out.
        for (const auto& toggle : overlay->arrayPositionIcons())
            toggle->setSelected(true);
        // Position 1 belongs to index 0 and position 4 to index 3. Without the guard, position 0
        // or -3 would wrap to a huge index.
        if (c.position >= 1 && c.position <= 4)
            overlay->arrayPositionIcons()[std::size_t(c.position - 1)]->setSelected(c.positionOn);
        overlay->btnAligned()->setSelected(c.playingOnly);
        EXPECT_EQ(overlay->footballerAccomplishSearch(*shown), c.listed);
    }
}

TEST_F(FootballerFilterOverlayTest, SevenListedFootballersMakeThreeRowsAndAToggledPositionClosesTheRowsUp)
{
    // Eight footballers go in and the one on the bench drops out, which leaves seven for rows of
    // three, three and one.
    auto k = player(1, 1), d1 = player(2, 1), d2 = player(2, 0), m1 = player(3, 4), bench = player(3, 2);
    auto m2 = player(3, 0), f1 = player(4, 3), f2 = player(4, 1);
    auto overlay = picker({k, d1, d2, m1, bench, m2, f1, f2}, FootballerFilterOverlay::kTypePlain);
    const auto& table = *overlay->tableView();
    EXPECT_EQ(shownRows(table), (std::vector<Footballers>{{k, d1, d2}, {m1, m2, f1}, {f2}}));
    auto last = row(table, 2);
    // The last row has one footballer for three cards. The unused two are hidden, not removed.
    EXPECT_TRUE(last->arrayFootballerCardView()[1]->isHidden());
    EXPECT_TRUE(last->arrayFootballerCardView()[2]->isHidden());

    // Index 1 stands for position 2. Without d1 and d2 five footballers remain, and they move up
    // to fill rows of three and two instead of leaving gaps.
    tapToggle(overlay->arrayPositionIcons()[1]); // defenders off
    EXPECT_FALSE(overlay->arrayPositionIcons()[1]->isSelected());
    EXPECT_EQ(shownRows(table), (std::vector<Footballers>{{k, m1, m2}, {f1, f2}}));

    // Among the five, only m2 has state 0, so he alone goes and the others move up once more.
    tapToggle(overlay->btnAligned()); // playing only
    EXPECT_EQ(shownRows(table), (std::vector<Footballers>{{k, m1, f1}, {f2}}));
    // With both toggles back, all seven return in their first order: filtering starts from the
    // whole list again and does not cut down the previous result.
    tapToggle(overlay->arrayPositionIcons()[1]);
    tapToggle(overlay->btnAligned());
    EXPECT_EQ(overlay->dataSource(), (Footballers{k, d1, d2, m1, m2, f1, f2}));
}

TEST_F(FootballerFilterOverlayTest, TheTypeChoosesTitleCardsDimmingPlayingToggleAndRowHeight)
{
    struct Case {
        int type;
        const char* title;
        bool trainingCards, dims, playingToggleShown;
        double phoneHeight, tabletHeight;
    };
    // Type 9 is not one of the known types and has to behave exactly like the plain type 0.
    for (const Case& c : {Case {1, "Pick for training:", true, true, false, 163, 326},
                          Case {2, "Pick to improve:", false, true, false, 130, 260},
                          Case {0, "Pick a player", false, false, true, 130, 260},
                          Case {9, "Pick a player", false, false, true, 130, 260}}) {
        SCOPED_TRACE(c.type);
        // Three busy footballers fill the first row and the free one stands alone in the second,
        // so dimmed and undimmed cards can be checked by row.
        auto starter = player(2, 1), improving = player(2, 3), training = player(2, 4), free = player(2, 0);
        auto overlay = picker({starter, improving, training, free}, c.type);
        EXPECT_EQ(overlay->footballerFilterType(), c.type);
        EXPECT_EQ(overlay->txtSelectPlayer()->text(), c.title);
        EXPECT_EQ(!overlay->btnAligned()->isHidden(), c.playingToggleShown);
        EXPECT_EQ(overlay->tableViewHeightForRowAtIndexPath(*overlay->tableView(), {0, 0}), c.phoneHeight);
        // A row is as tall as its cards on every device: a phone's row would
        // cut a tablet's cards in half.
        for (const DeviceCase& each : everyDevice()) {
            SCOPED_TRACE(each.name);
            becomeDevice(each);
            // A new overlay is made after each change of device, so the height comes from one that
            // was built on that device.
            auto onDevice =
                FootballerFilterOverlay::makeViewWithNibName(FootballerFilterOverlay::kNibName, listOf({}), c.type, {});
            const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
            EXPECT_EQ(onDevice->tableViewHeightForRowAtIndexPath(*onDevice->tableView(), {0, 0}),
                      tablet ? c.tabletHeight : c.phoneHeight);
        }
        // The loop ends on its last device; the first is restored before the rows of the overlay
        // made earlier are read.
        becomeDevice(everyDevice()[0]);
        const auto& table = *overlay->tableView();
        ASSERT_EQ(shownRows(table), (std::vector<Footballers>{{starter, improving, training}, {free}}));
        auto first = row(table, 0);
        auto cell = std::dynamic_pointer_cast<FootballerFilterCell>(first);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->filtertype(), c.type);
        for (int i = 0; i < 3; ++i) {
            const auto& card = first->arrayFootballerCardView()[std::size_t(i)];
            EXPECT_EQ(std::dynamic_pointer_cast<FootballerTrainingCardView>(card) != nullptr, c.trainingCards);
            EXPECT_EQ(first->dimLayerOfCard(i) != nullptr, c.dims) << i;
            // A gap of 2 precedes each card: with cards 100 wide they would start at 2, 104 and
            // 206.
            EXPECT_EQ(card->frame().x(), 2 * (i + 1) + card->frame().width() * i);
        }
        EXPECT_FALSE(row(table, 1)->dimLayerOfCard(0)); // the free footballer
        if (c.trainingCards) {
            auto bar = std::dynamic_pointer_cast<FootballerTrainingCardView>(first->arrayFootballerCardView()[0]);
            EXPECT_FALSE(bar->shownBarImageName().empty()); // the fitness bar was drawn
        }
    }
}

TEST_F(FootballerFilterOverlayTest, ADimmedStarterStillGoesToTheCallerAndThePickerClosesAfterTheBlock)
{
    auto starter = player(3, 1);
    auto overlay = picker({starter, player(3, 0)}, FootballerFilterOverlay::kTypeTraining);
    bool showingDuringBlock = false;
    // Replaces the block given by the fixture. It notes whether the overlay still shows while the
    // block runs, which is how the test learns that closing comes afterwards.
    overlay->setPickedBlock([&](const std::shared_ptr<Footballer>& f) {
        picked.push_back(f);
        showingDuringBlock = overlay->isShowing();
    });
    auto cell = row(*overlay->tableView(), 0);
    ASSERT_TRUE(cell->dimLayerOfCard(0));
    tapCard(*cell, 0);
    // Both taps are waiting when the clock moves. The first closes the picker, so the second must
    // not report another footballer.
    tapCard(*cell, 1);
    advance(FootballerCardView::kTouchDelay);
    EXPECT_EQ(picked, (Footballers{starter}));
    EXPECT_TRUE(showingDuringBlock);
    EXPECT_FALSE(overlay->isShowing());
    finishAnimations();
    EXPECT_FALSE(isOnScreen(*overlay));
}

TEST_F(FootballerFilterOverlayTest, AReusedRowShowsAFreeFootballerUndimmed)
{
    Footballers all;
    // Thirty footballers make ten rows of three. Only the first row has dimmed cards, so a dim
    // layer seen further down can only be left over from it.
    for (int i = 0; i < 30; ++i)
        all.push_back(player(2, i < 3 ? 1 : 0)); // the first row's starters are dimmed
    auto overlay = picker(all, FootballerFilterOverlay::kTypeImprovement);
    auto& table = *overlay->tableView();
    auto first = row(table, 0);
    ASSERT_TRUE(first->dimLayerOfCard(0));

    // Scrolled to the end: the first row's cell went into the reuse pool and
    // came out again for a row of free footballers.
    table.setContentOffset({0, table.contentSize().height - table.bounds().height()});
    table.layoutSubviews();
    bool reused = false;
    for (const auto& visible : table.visibleCells()) {
        auto cell = std::dynamic_pointer_cast<FootballerCardRow>(visible);
        reused = reused || cell == first;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(cell->dimLayerOfCard(i));
    }
    // Without this the loop could pass on newly made cells alone and would say nothing about
    // clearing the dim layer on reuse.
    EXPECT_TRUE(reused);
}

TEST_F(FootballerFilterOverlayTest, TheTeamSheetsPlainRowHandsACardButtonsFootballerToItsTable)
{
    // The team sheet's players: plain rows in a table whose delegate hears
    // the footballer.
    struct Sheet : ui::TableViewDataSource, ui::TableViewDelegate, FootballerTappedReceiver {
        // The table gets this same cell back each time it asks, so the test can go on using the
        // cell it has filled.
        std::shared_ptr<FootballerFilterCell> cell;
        Footballers tapped;
        int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 1; }
        std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, ui::IndexPath) override
        {
            return cell;
        }
        // Rows as tall as the plain row's cards, as the team sheet gives them.
        double tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override
        {
            return FootballerFilterOverlay::rowHeightForType(FootballerFilterCell::kTypePlain);
        }
        void footballerTapped(const std::shared_ptr<Footballer>& f) override { tapped.push_back(f); }
    };
    auto sheet = std::make_shared<Sheet>();
    sheet->cell = FootballerFilterCell::make(ui::TableViewCellStyle::Default, FootballerFilterCell::kIdentifier,
                                             FootballerFilterCell::kTypePlain);
    auto a = player(1, 1), b = player(2, 0);
    sheet->cell->fillCellWithArrayFootballers({a, b});
    EXPECT_FALSE(sheet->cell->dimLayerOfCard(0));
    ui::Button outside;
    // The row reads the button's tag as the index of the card: tag 1 means the second footballer,
    // b.
    outside.setTag(1);
    sheet->cell->footballerSelected(outside); // not in a table yet
    EXPECT_TRUE(sheet->tapped.empty());

    auto table = ui::TableView::make({0, 0, 320, 400});
    window->addSubview(table);
    // The data source is handed over as a weak pointer, so the test's own pointer has to keep the
    // sheet alive while the table is in use.
    table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(sheet));
    table->setDelegate(sheet);
    table->reloadData();
    sheet->cell->footballerSelected(outside);
    // The row has two footballers, so index 2 has nobody to report and the table's delegate must
    // hear nothing.
    outside.setTag(2); // a hidden card
    sheet->cell->footballerSelected(outside);
    // The direct call above reported b at once, while this tap waits for the touch delay. That is
    // why a comes second in the expected list.
    tapCard(*sheet->cell, 0);
    advance(FootballerCardView::kTouchDelay);
    EXPECT_EQ(sheet->tapped, (Footballers{b, a}));
}

} // namespace
