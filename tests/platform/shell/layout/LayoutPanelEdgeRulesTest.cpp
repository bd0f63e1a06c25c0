#include "platform/ui/Layer.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <string>
#include <vector>

namespace {

// The numbers over a trophy bar on a panel with rounded corners: the last
// one, right-aligned to the panel's end, has its top cut off by the top
// right corner, and lower down its last letter is still flush with the
// panel's edge; kept a few points inside, or on a square panel, or in a
// container that draws nothing, it is whole.
TEST_F(LayoutCheckTest, ALetterAtARoundedPanelsEdgeIsCutByIt)
{
    struct Case {
        const char* name;
        double radius;
        const char* background; // null: draws nothing
        bool clips;
        gfx::Rect number;
        gfx::TextAlignment alignment;
        double points;
        std::vector<std::string> found;
    };
    const auto right = gfx::TextAlignment::Right, left = gfx::TextAlignment::Left;
    const char* navy = "#0b1a2ccc";
    const std::vector<std::string> cut{"View[0]/Label[0]"};
    const Case cases[] = {
        {"the tablet's last number in the top right corner", 8, navy, false, {232, 0, 58, 24}, right, 16, cut},
        {"the same number lower, flush with the edge", 8, navy, false, {232, 8, 58, 24}, right, 16, cut},
        {"the number kept inside the edge", 8, navy, false, {232, 8, 52, 24}, right, 16, {}},
        {"the phone's number under a 4 pt corner", 4, navy, false, {261, 0, 29, 12}, right, 10, cut},
        {"the first number in the top left corner", 8, navy, false, {0, 0, 58, 24}, left, 16, cut},
        {"a see-through panel that cuts its subviews to its shape", 8, nullptr, true, {232, 8, 58, 24}, right, 16,
         cut},
        {"a square panel", 0, navy, false, {232, 0, 58, 24}, right, 16, {}},
        {"a rounded container that draws nothing", 8, nullptr, false, {232, 0, 58, 24}, right, 16, {}},
        {"a number along the top edge, clear of the corners", 8, navy, false, {116, 0, 58, 24}, right, 16, {}},
        {"a caption beside the panel, not on it", 8, navy, false, {290, 8, 40, 24}, left, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        auto panel = ui::View::make({10, 100, 290, 80});
        if (c.background)
            panel->setBackgroundColor(gfx::Color::fromHex(c.background).value());
        panel->layer()->setCornerRadius(c.radius);
        panel->setClipsToBounds(c.clips);
        root->addSubview(panel);
        auto number = label(panel, c.number, "10");
        number->setFont(gfx::Font::boldSystemFont(c.points));
        number->setTextAlignment(c.alignment);
        EXPECT_EQ(textFaults("panel-edge"), c.found);
    }
}

} // namespace
