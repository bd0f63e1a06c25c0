/*
 * Steps the reputation overlay through a test clock and checks what it shows at chosen moments.
 * The seconds passed to advance() add up from show() or from the answer's arrival. The path
 * followed is a tap that sends a request, an answer that first fills the shared ReputationManager,
 * and a pentagon drawn half a second later, after which the same button closes the overlay. An
 * account has to be linked, and any special answer queued, before the tap that needs it.
 */
#include "screens/progress/ReputationOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "screens/progress/PolygonView.h"
#include "tests/screens/progress/ReputationTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the presentation value, which follows a running fade, while the layer's own opacity may
// already hold the end value. std::get throws if the value held is not a double.
double opacityShown(const ui::View& view) { return std::get<double>(view.layer()->presentationValue("opacity")); }

class ReputationOverlayTest : public ReputationTest {
protected:
    // The overlay opened as the menus open it, its entrance played out.
    std::shared_ptr<ReputationOverlay> openOverlay()
    {
        auto overlay = ReputationOverlay::make();
        overlay->show();
        // The button comes in last and is opaque by 2.75 s in the entrance test, so 3 s covers the
        // whole entrance.
        advance(3.0);
        return overlay;
    }

    // The calculation asked and its answer arrived (the pentagon not drawn yet).
    std::shared_ptr<ReputationOverlay> openAndCalculate()
    {
        // Has to precede the tap: with no account linked, a tap raises the link panel and sends
        // nothing, so the wait for an answer would fail.
        linkAnAccount();
        auto overlay = openOverlay();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns the overlay.
        EXPECT_TRUE(tap(*overlay->btnAccept()));
        EXPECT_TRUE(waitForReputation());
        return overlay;
    }

    // The dots placed so far, in order.
    static std::vector<std::shared_ptr<ui::View>> dots(const PolygonView& polygon) { return polygon.subviews(); }

    static gfx::Point centreOf(const ui::View& view)
    {
        const gfx::Rect f = view.frame();
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }
};

TEST_F(ReputationOverlayTest, TheEntranceSlidesTheLightsBringsThePentagonBackAndFadesTheTitlesThenTheButton)
{
    auto overlay = ReputationOverlay::make();
    // Taken before show(), which moves the pentagon away; this is the resting frame it must have
    // regained by 1.05 s.
    const gfx::Rect pentagon = overlay->imgPentagon()->frame();
    const double rightLightX = overlay->imgRightLight()->frame().origin.x;
    overlay->show();

    EXPECT_EQ(overlay->txtTitle()->text(), "Manager reputation");
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "Calculate");
    std::vector<std::string> titles;
    for (const auto& title : overlay->arrayTitles())
        titles.push_back(title->text());
    EXPECT_EQ(titles, (std::vector<std::string>{"LEVEL", "TOURNAMENTS", "LEAGUE", "PLAYERS", "CASH & SHIELDS"}));
    // The pentagon's top edge lies on the overlay's bottom edge, so it starts just out of sight.
    EXPECT_EQ(overlay->imgPentagon()->frame().origin.y, overlay->bounds().size.height);

    advance(0.45);
    EXPECT_LT(overlay->imgLeftLight()->frame().origin.x, 0);
    advance(0.1);
    EXPECT_EQ(overlay->imgLeftLight()->frame().origin.x, 0);
    // The right light moves left by exactly its own width: one 100 wide that starts at x 320 would
    // end at 220.
    EXPECT_EQ(overlay->imgRightLight()->frame().origin.x, rightLightX - overlay->imgRightLight()->frame().size.width);

    advance(0.5); // 1.05 s
    EXPECT_EQ(overlay->imgPentagon()->frame(), pentagon);
    const auto titlesShown = [&] {
        std::vector<double> shown;
        for (const auto& title : overlay->arrayTitles())
            shown.push_back(opacityShown(*title));
        return shown;
    };
    advance(0.4); // 1.45 s: the titles wait half a second
    // Comparing with a vector of five checks the number of titles together with their opacities.
    EXPECT_EQ(titlesShown(), std::vector<double>(5, 0.0));
    EXPECT_EQ(opacityShown(*overlay->btnAccept()), 0);
    advance(0.8); // 2.25 s: fading in
    // Mid-fade only the bounds are checked, so the test does not depend on the curve of the fade.
    EXPECT_GT(titlesShown().front(), 0);
    EXPECT_LT(titlesShown().front(), 1);
    EXPECT_EQ(opacityShown(*overlay->btnAccept()), 0);
    advance(0.1); // 2.35 s: the titles are in, the button fades
    EXPECT_EQ(titlesShown(), std::vector<double>(5, 1.0));
    EXPECT_GT(opacityShown(*overlay->btnAccept()), 0);
    EXPECT_LT(opacityShown(*overlay->btnAccept()), 1);
    advance(0.4); // 2.75 s
    EXPECT_EQ(opacityShown(*overlay->btnAccept()), 1);
}

TEST_F(ReputationOverlayTest, WithoutALinkedAccountEveryTapAsksToLinkOneAndNothingIsSent)
{
    auto overlay = openOverlay();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tap(*overlay->btnAccept()));
        advance(1.0);
    }
    ASSERT_EQ(offerPanels.size(), 3u);
    for (const auto& offer : offerPanels) {
        // The whole object is compared, so an extra key in the panel fails just as a wrong text
        // does.
        EXPECT_EQ(offer.panel, (Json{{"titulo", "Manager reputation"}, {"descripcion", "Link an account first"}}));
        EXPECT_EQ(offer.countdown, 0);
        EXPECT_EQ(offer.buttonType, ReputationOverlay::kLinkAccountButtonType);
    }
    // Settling comes before the count, so that a request set off late by one of the taps would
    // still be seen.
    settle();
    EXPECT_TRUE(server.server().requestsFor(ReputationOverlay::kScript).empty());
    EXPECT_FALSE(overlay->calculated());
    EXPECT_TRUE(overlay->isShowing());
}

TEST_F(ReputationOverlayTest, TheAnswerDrawsThePentagonHalfASecondLaterAndTheButtonTurnsToContinue)
{
    auto overlay = openAndCalculate();
    EXPECT_EQ(server.server().requestsFor(ReputationOverlay::kScript).size(), 1u);
    // The manager already holds the answer while the overlay has drawn nothing: storing and
    // drawing are separate steps.
    EXPECT_EQ(ReputationManager::sharedManager().myCategory(), 2);
    EXPECT_EQ(overlay->pView()->bezier(), nullptr);
    EXPECT_FALSE(overlay->calculated());

    advance(0.5);
    ASSERT_NE(overlay->pView()->bezier(), nullptr);
    EXPECT_TRUE(overlay->calculated());
    EXPECT_EQ(overlay->btnAccept()->currentTitle(), "Continue");
    EXPECT_FLOAT_EQ(overlay->pView()->level(), 0.62f);
    EXPECT_FLOAT_EQ(overlay->pView()->tournaments(), 0.45f);
    EXPECT_FLOAT_EQ(overlay->pView()->league(), 0.8f);
    EXPECT_FLOAT_EQ(overlay->pView()->players(), 0.7f);
    EXPECT_FLOAT_EQ(overlay->pView()->cashShields(), 0.35f);
}

TEST_F(ReputationOverlayTest, TheSecondTapOpensTheEndOfTheSeasonAndClosesWithoutAskingAgain)
{
    auto overlay = openAndCalculate();
    advance(3.0);
    ASSERT_TRUE(tap(*overlay->btnAccept()));
    // Read straight after the tap with no advance() between, so the overlay may not wait for a
    // closing animation to report itself closed.
    EXPECT_FALSE(overlay->isShowing());
    settle();
    EXPECT_EQ(server.server().requestsFor(ReputationOverlay::kScript).size(), 1u);
}

TEST_F(ReputationOverlayTest, AStoppedOrLostAnswerLeavesThePentagonUndrawnAndTheUserMayTapAgain)
{
    struct Case {
        const char* name;
        standin::Answer answer;
        const char* message; // what the status policy shows; null: not checked
    };
    const std::vector<Case> table = {
        {"status 1", standin::Answer::json({{"status", 1}, {"mensaje", "Not now"}}), "Not now"},
        {"dropped connection", standin::Answer::dropConnection(), nullptr},
        {"not JSON", standin::Answer::html(500, "<html>down</html>"), nullptr},
    };
    linkAnAccount();
    auto overlay = openOverlay();
    // Running total of requests for the script, since waitForRequests() is given the total and not
    // the number sent by this row.
    std::size_t sent = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        server.server().enqueue(ReputationOverlay::kScript, row.answer);
        ASSERT_TRUE(tap(*overlay->btnAccept()));
        ++sent;
        ASSERT_TRUE(waitForRequests(ReputationOverlay::kScript, sent));
        if (row.message) {
            ASSERT_TRUE(runUntil([&] { return lastMessageText() == row.message; }, 10.0));
        }
        settle();
        // Two seconds is well past the half-second wait before drawing, so a drawing wrongly
        // scheduled by a failed answer would show by now.
        advance(2.0);
        EXPECT_EQ(overlay->pView()->bezier(), nullptr);
        EXPECT_EQ(overlay->btnAccept()->currentTitle(), "Calculate");
        EXPECT_FALSE(overlay->calculated());
        EXPECT_TRUE(overlay->isShowing());
        closeMessages();
        // Taken from the server again instead of kept by counting taps, so a row that caused more
        // than one request does not upset the next row's wait.
        sent = server.server().requestsFor(ReputationOverlay::kScript).size();
    }
    // The next tap asks again, and this time the pentagon is drawn.
    ASSERT_TRUE(tap(*overlay->btnAccept()));
    // No answer is queued for this tap, so it is answered as in openAndCalculate().
    ASSERT_TRUE(waitForReputation());
    advance(0.5);
    EXPECT_NE(overlay->pView()->bezier(), nullptr);
    EXPECT_TRUE(overlay->calculated());
}

TEST_F(ReputationOverlayTest, ClosingMidwayLeavesNothingRunning)
{
    struct Case {
        const char* name;
        double closeAt; // seconds after the answer arrived; below 0: during the entrance
    };
    // The first row closes at 3.0 - 2.2 = 0.8 s, before titles and button start to fade. The
    // second falls inside the half-second wait, and the third is 1.75 - 0.5 = 1.25 s into the
    // drawing.
    for (const Case& row : std::vector<Case>{{"entrance", -2.2}, {"before drawing", 0.2}, {"mid drawing", 1.75}}) {
        SCOPED_TRACE(row.name);
        linkAnAccount();
        // The manager is shared by the rows, so the total left by an earlier answer is overwritten
        // before this row begins.
        ReputationManager::sharedManager().fillReputationDataWithDictionary({{"valor_total", 0}});
        // Declared outside the inner block so it can be checked once the test's own shared pointer
        // is gone.
        std::weak_ptr<ReputationOverlay> weak;
        std::size_t dotsAtClose = 0;
        {
            auto overlay = ReputationOverlay::make();
            weak = overlay;
            overlay->show();
            if (row.closeAt < 0) {
                advance(3.0 + row.closeAt);
            } else {
                advance(3.0);
                ASSERT_TRUE(tap(*overlay->btnAccept()));
                ASSERT_TRUE(waitForReputation());
                advance(row.closeAt);
            }
            dotsAtClose = overlay->pView()->subviews().size();
            if (row.closeAt > 1) {
                EXPECT_EQ(dotsAtClose, 3u);
            }
            overlay->hide();
            // Gives timers and animations that survived hide() time to act; the dot count must not
            // change meanwhile.
            advance(20.0);
            EXPECT_EQ(overlay->pView()->subviews().size(), dotsAtClose);
            if (row.closeAt < 0) {
                // At 0.8 s the button had not begun to fade in, so an entrance that went on after
                // hide() would have brought it to 1.
                EXPECT_EQ(opacityShown(*overlay->btnAccept()), 0);
            }
            if (row.closeAt == 0.2) {
                EXPECT_EQ(overlay->pView()->bezier(), nullptr);
            }
            if (auto bezier = overlay->pView()->bezier()) {
                EXPECT_EQ(bezier->animationForKey(PolygonView::kFillAnimationKey), nullptr);
            }
        }
        settle();
        // A timer, animation or callback still holding the overlay would keep it alive and fail
        // here.
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(ReputationOverlayTest, APictureOfTheDrawnPentagon)
{
    useRenderedPictures();
    auto overlay = openAndCalculate();
    // Waiting time, drawing time and a second to spare; using the constant keeps this right if the
    // drawing is made longer.
    advance(0.5 + PolygonView::kDrawDuration + 1.0);
    ASSERT_EQ(overlay->pView()->subviews().size(), 5u);
    snapshot("reputation_pentagon.png");
}

} // namespace
