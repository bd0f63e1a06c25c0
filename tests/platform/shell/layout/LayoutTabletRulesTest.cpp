#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <string>
#include <vector>

namespace {

// A tablet's window, to which screens and overlays are added.
class LayoutTabletRulesTest : public LayoutCheckTest {
protected:
    void SetUp() override
    {
        LayoutCheckTest::SetUp();
        root->setFrame({0, 0, 768, 1024});
    }

    // A screen or overlay of the window: a picture across `frame`, a title
    // at its top and a button at its foot.
    std::shared_ptr<ui::View> panel(gfx::Rect frame, gfx::Rect content)
    {
        auto view = ui::View::make(frame);
        root->addSubview(view);
        auto backdrop = ui::ImageView::make(content);
        backdrop->setImage(gfx::Image::blank(int(content.width()), int(content.height())));
        view->addSubview(backdrop);
        label(view, {content.x() + 10, content.y() + 10, content.width() - 20, 24}, "Paso 1");
        auto next = button(view, {content.x() + 10, content.maxY() - 50, content.width() - 20, 40});
        next->setTitle("CONTINUAR");
        return view;
    }
};

// A phone's screen on the tablet: a 320 x 480 panel in the middle of the
// screen (a step of the new club), the whole screen's view with its
// content in the top-left 320 x 480 (the intro laid out for a phone), or an
// overlay's phone-sized dialog centred on it (an auction's outcome at 280 x
// 260). A tablet's layout across the screen, a tablet's dialog in the middle
// of it, a loading ring there, a narrow panel off the centre, and the same
// phone panel on a phone are no phone layout.
TEST_F(LayoutTabletRulesTest, AScreenLaidOutForAPhoneOnATabletIsAPhoneLayout)
{
    struct Case {
        const char* name;
        gfx::Rect screen;
        gfx::Rect frame;   // the screen's or overlay's view
        gfx::Rect content; // where its picture, title and button lie in it
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a phone's panel in the middle", {0, 0, 768, 1024}, {224, 272, 320, 480}, {0, 0, 320, 480}, {"View[0]"}},
        {"a phone's screen in the corner of a full-screen view", {0, 0, 768, 1024}, {0, 0, 768, 1024},
         {0, 0, 320, 480}, {"View[0]"}},
        {"a phone's band in the corner of a full-screen view", {0, 0, 768, 1024}, {0, 0, 768, 1024},
         {0, 0, 320, 300}, {"View[0]"}},
        {"a tablet's layout", {0, 0, 768, 1024}, {0, 0, 768, 1024}, {84, 100, 600, 800}, {}},
        {"a phone's dialog in the middle", {0, 0, 768, 1024}, {244, 382, 280, 260}, {0, 0, 280, 260}, {"View[0]"}},
        {"a phone's dialog in the middle of a full-screen overlay", {0, 0, 768, 1024}, {0, 0, 768, 1024},
         {244, 382, 280, 260}, {"View[0]"}},
        {"a tablet's dialog in the middle", {0, 0, 768, 1024}, {160, 304, 448, 416}, {0, 0, 448, 416}, {}},
        {"a loading ring in the middle", {0, 0, 768, 1024}, {344, 472, 80, 80}, {0, 0, 80, 80}, {}},
        {"a narrow panel at the side", {0, 0, 768, 1024}, {440, 382, 280, 260}, {0, 0, 280, 260}, {}},
        {"a phone's panel on a phone", {0, 0, 320, 480}, {0, 0, 320, 480}, {0, 0, 320, 480}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        root->setFrame(c.screen);
        panel(c.frame, c.content);
        EXPECT_EQ(textFaults("phone-layout", shell::LayoutScope::Screen), c.found);
        EXPECT_EQ(textFaults("phone-layout"), std::vector<std::string>{}) << "an interface file is no screen";
    }
}

// A screen that scrolls its content past the window's edge (a bracket's far
// half, a page beyond the first) is read whole: the text out there is cut as
// any other, and what no scroll brings into sight is not checked.
TEST_F(LayoutTabletRulesTest, WhatAListScrollsIntoSightBeyondTheWindowIsChecked)
{
    auto list = ui::ScrollView::make({0, 100, 768, 800});
    list->setContentSize({2400, 800});
    root->addSubview(list);
    label(list, {2000, 100, 60, 40}, "Deportivo Ensenada");   // scrolls into sight: needs more room
    label(list, {3000, 100, 60, 40}, "Sporting Alameda");     // beyond the content: never seen
    EXPECT_EQ(textFaults("text-fits", shell::LayoutScope::Screen), std::vector<std::string>{"ScrollView[0]/Label[0]"});
}

} // namespace
