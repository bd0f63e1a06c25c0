#include "platform/gfx/Image.h"
#include "platform/ui/Layer.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <string>
#include <vector>

namespace {

// A progress bar filled with a pattern picture: an 8 x 14 fill repeats
// along a bar by design, but down a 28-pt tablet's bar it is drawn twice over
// with a seam. The fill stretched to the bar's thickness, a vertical bar of
// the fill's width, a bar not grown yet and a bar with no pattern are not
// repeated fills.
TEST_F(LayoutCheckTest, AFillRepeatedAcrossItsBarIsARepeatedFill)
{
    struct Case {
        const char* name;
        gfx::Rect bar;
        gfx::Size fill; // points; none when zero
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a phone's fill down a tablet's bar", {10, 100, 290, 28}, {8, 14}, {"View[0]"}},
        {"a fill a little short of a phone's bar", {10, 100, 290, 16}, {8, 14}, {"View[0]"}},
        {"the fill as thick as the bar", {10, 100, 290, 28}, {16, 28}, {}},
        {"half a point of rounding", {10, 100, 290, 14.4}, {8, 14}, {}},
        {"a vertical bar of the fill's width", {10, 100, 8, 40}, {8, 6}, {}},
        {"a bar not grown yet", {10, 100, 0, 28}, {8, 14}, {}},
        {"a bar as short as its fill is wide", {10, 100, 8, 28}, {8, 14}, {}},
        {"a bar with no pattern", {10, 100, 290, 28}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        auto bar = ui::View::make(c.bar);
        if (c.fill.width > 0)
            bar->layer()->setBackgroundPattern(gfx::Image::blank(int(c.fill.width * 2), int(c.fill.height * 2), 2));
        root->addSubview(bar);
        EXPECT_EQ(textFaults("repeated-fill"), c.found);
    }
}

} // namespace
