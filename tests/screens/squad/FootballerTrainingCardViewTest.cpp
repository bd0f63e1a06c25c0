/*
 * Checks the training card, which wraps an ordinary footballer card and adds a bar for the
 * footballer's fitness. The wrapper passes the mini flag, the footballer and the holder on to the
 * inner card, and reads the first two back from it. The bar's width, its picture and the place and
 * colour of the figure follow from the fitness value once the bar has been refreshed.
 */
#include "screens/squad/FootballerTrainingCardView.h"
#include "platform/ui/Label.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FootballerTrainingCardViewTest = CardTest;

TEST_F(FootballerTrainingCardViewTest, TheFigureSitsInsideALongFillAndBesideAShortOne)
{
    struct Case {
        int muscle;
        const char* bar;
        gfx::TextAlignment alignment;
        bool grey;
    };
    // The values 29 and 30 lie on either side of the change: up to 29 the figure stands in grey to
    // the right of the fill, and from 30 on it stands dark inside it.
    for (const Case& c : {Case{0, "filterbar_0_29.png", gfx::TextAlignment::Left, true},
             Case{29, "filterbar_0_29.png", gfx::TextAlignment::Left, true},
             Case{30, "filterbar_30_59.png", gfx::TextAlignment::Right, false},
             Case{60, "filterbar_60_94.png", gfx::TextAlignment::Right, false},
             Case{100, "filterbar_95_100.png", gfx::TextAlignment::Right, false}}) {
        SCOPED_TRACE(c.muscle);
        // The name given here is no real layout, yet the card must still come with its inner card.
        auto shown = FootballerTrainingCardView::makeViewWithNibName("anything");
        ASSERT_TRUE(shown->footballerCardView());
        shown->setIsMini(true);
        shown->fillWithFootballer(footballer({{"posicion", 2}, {"ef", c.muscle}}));
        shown->refreshProgressBar();

        const gfx::Rect track = shown->progressBar()->frame();
        const gfx::Rect fill = shown->progressBarPattern()->frame();
        const gfx::Rect label = shown->lblMuscle()->frame();
        // The fill takes the value's share of the track: on a track 200 wide, 30 gives 60 and 100
        // gives the full 200.
        EXPECT_DOUBLE_EQ(fill.width(), track.width() * std::clamp(c.muscle, 0, 100) / 100.0);
        EXPECT_EQ(shown->lblMuscle()->text(), std::to_string(c.muscle));
        EXPECT_EQ(shown->lblMuscle()->textAlignment(), c.alignment);
        EXPECT_EQ(shown->shownBarImageName(), c.bar);
        if (c.grey) {
            EXPECT_NEAR(label.x(), fill.x() + fill.width() + 5, 1e-9);
            EXPECT_EQ(shown->lblMuscle()->textColor(), gfx::Color::rgba(0.8, 0.8, 0.8, 1.0));
        } else {
            // The label's right edge ends 5 before the end of the fill: with a fill of 60 and a
            // label of 20 it starts at 35.
            EXPECT_NEAR(label.x(), fill.x() + fill.width() - label.width() - 5, 1e-9);
            EXPECT_EQ(shown->lblMuscle()->textColor(), gfx::Color::rgb255(42, 42, 46));
        }
        EXPECT_TRUE(shown->isMini());
        EXPECT_EQ(shown->footballer()->muscle(), c.muscle);
    }
}

TEST_F(FootballerTrainingCardViewTest, TouchesOnTheInnerCardGoToTheHolder)
{
    auto shown = FootballerTrainingCardView::makeViewWithNibName();
    auto receiver = std::make_shared<TouchRecorder>();
    shown->setUpperView(receiver);
    shown->fillWithFootballer(footballer({{"posicion", 4}}));
    window->addSubview(shown);
    EXPECT_TRUE(tapCentre(*window, *shown->footballerCardView()));
    advance(0.2);
    ASSERT_EQ(receiver->cards.size(), 1u);
    // The holder is told about the inner card, not the wrapper around it, so a holder comparing
    // pointers has to compare with that one.
    EXPECT_EQ(receiver->cards[0], shown->footballerCardView().get());

    // Built without a layout, the wrapper has nothing to store the values in. Both setters do
    // nothing, and the getters answer false and null.
    FootballerTrainingCardView empty; // no inner card: nothing to hand on
    empty.setIsMini(true);
    empty.fillWithFootballer(footballer({{"posicion", 4}}));
    EXPECT_FALSE(empty.isMini());
    EXPECT_EQ(empty.footballer(), nullptr);
}

} // namespace
