// The overlays drawn over the whole screen fill it on every device: their
// panel reaches the screen's bottom and the slowly moving backdrop behind
// them covers the screen from top to bottom, and a footballer that rises by
// his own height starts just under the screen's bottom edge, so he stands on
// it (on the 568-pt phone they once kept the 480-pt phone's height, with
// black bands above and below and the footballer stopping 44 pt short).

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMItemScrollView.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/NewPointsAnimationOverlay.h"
#include "screens/leagues/PointsViewController.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class FullScreenOverlaysTest : public OverlayTest {
protected:
    void TearDown() override
    {
        becomeDevice(everyDevice()[0]);
        OverlayTest::TearDown();
    }
};

// Every page of every moving backdrop under `view`, in `root`'s coordinates.
void collectBackdropPages(const std::shared_ptr<ui::View>& view, const ui::View& root, std::vector<gfx::Rect>& pages,
                          bool inBackdrop = false)
{
    inBackdrop = inBackdrop || std::dynamic_pointer_cast<SlowBackMotionView>(view) != nullptr;
    if (inBackdrop && std::dynamic_pointer_cast<VSMItemScrollView>(view)) {
        pages.push_back(view->superview()->convertRectToView(view->frame(), &root));
        return;
    }
    for (const auto& child : view->subviews())
        collectBackdropPages(child, root, pages, inBackdrop);
}

struct OverlayCase {
    const char* name;
    std::function<std::shared_ptr<ScreenOverlay>()> make;
    bool movingBackdrop;
    bool panelOnTablet; // the tablet shows it as a panel over the screen
    // The footballer rising from the bottom, if the overlay has one.
    std::function<std::shared_ptr<ui::View>(ScreenOverlay&)> footballer;
};

template <class Overlay>
std::function<std::shared_ptr<ui::View>(ScreenOverlay&)> risingFootballer()
{
    return [](ScreenOverlay& overlay) -> std::shared_ptr<ui::View> {
        return dynamic_cast<Overlay&>(overlay).imgPlayer();
    };
}

TEST_F(FullScreenOverlaysTest, TheirPanelAndBackdropFillTheScreenOnEveryDevice)
{
    const std::vector<OverlayCase> overlays = {
        {"closing notice", [] { return GameClosedOverlay::make(); }, true, false,
         risingFootballer<GameClosedOverlay>()},
        {"match-day points", [] { return NewPointsAnimationOverlay::make(); }, true, false, nullptr},
        {"points table", [] { return PointsViewController::make(); }, false, true, nullptr},
        {"closed league", [] { return LeagueClosedOverlay::make(); }, true, false,
         risingFootballer<LeagueClosedOverlay>()},
    };
    for (const auto& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const double height = each.screen.height();
        for (const auto& overlay : overlays) {
            SCOPED_TRACE(overlay.name);
            if (overlay.panelOnTablet && each.idiom == device::UserInterfaceIdiom::Pad)
                continue;
            auto view = overlay.make();
            ASSERT_TRUE(view);
            EXPECT_EQ(view->frame().height(), height);
            const gfx::Rect panel = view->contentView()->frame();
            EXPECT_EQ(panel.maxY(), height);
            EXPECT_LE(panel.y(), 20); // at most the status bar's strip stays uncovered
            if (overlay.footballer) {
                const auto player = overlay.footballer(*view);
                ASSERT_TRUE(player);
                EXPECT_EQ(player->superview()->convertRectToView(player->frame(), view.get()).y(), height);
            }
            if (!overlay.movingBackdrop)
                continue;
            std::vector<gfx::Rect> pages;
            collectBackdropPages(view, *view, pages);
            ASSERT_FALSE(pages.empty());
            for (const gfx::Rect& page : pages) {
                EXPECT_LE(page.y(), 0);
                EXPECT_GE(page.maxY(), height);
            }
        }
    }
}

} // namespace
