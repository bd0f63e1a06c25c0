/*
 * Checks building views from interface files, and moving a view with or without animation. The
 * fixture writes a small interface file to a temporary directory, registers a class for it and
 * points the loader there. Tests then build views by file name and compare their frames. Device,
 * screen and loader directories are global, so they are reset after each test.
 */
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMCategories/UIView/VSMLoad.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "tests/support/MainLoopFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The class named in the interface file. The loader hands it the label through bindOutlets, so a
// filled lblTitle shows that the outlet was connected.
struct PanelView : ui::View {
    std::shared_ptr<ui::Label> lblTitle;
    void bindOutlets(ui::NibBinder& nib) override { nib.outlet("lblTitle", lblTitle); }
};

class KolvaneTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-nibs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the real directory name is in pattern only after
        // this call.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir_ = pattern;
        // Two top-level objects with different frames show which one is built. The first, a plain
        // 10 x 10 view, must be passed over for the second.
        write("KolvanePanel", R"({ "objects": [
            { "class": "View", "frame": [0, 0, 10, 10] },
            { "class": "KolvanePanel", "frame": [5, 6, 300, 200],
              "subviews": [ { "class": "Label", "outlet": "lblTitle", "frame": [0, 0, 100, 20], "text": "Hi" } ] } ] })");
        ui::ClassRegistry::registerClass<PanelView>("KolvanePanel");
        // The file is written and its class registered before the loader is told where to look, so
        // everything is ready when a test asks for the view.
        ui::NibLoader::setExtraDirectories({dir_});
    }
    void TearDown() override
    {
        // The loader stops looking in the directory before it is deleted.
        ui::NibLoader::setExtraDirectories({});
        std::filesystem::remove_all(dir_);
        device::Device::setCurrent(savedDevice_);
        device::Screen::setMain(savedScreen_);
        MainLoopTest::TearDown();
    }

    void write(const std::string& name, const std::string& json)
    {
        std::ofstream(dir_ / (name + ".json")) << json;
    }

    static void use(device::UserInterfaceIdiom idiom, const device::Screen& screen)
    {
        device::Device::setCurrent(device::Device(idiom));
        device::Screen::setMain(screen);
    }

private:
    std::filesystem::path dir_;
    device::Device savedDevice_ = device::Device::current();
    device::Screen savedScreen_ = device::Screen::main();
};

TEST_F(KolvaneTest, BuildsTheLastTopLevelObjectOfTheFile)
{
    auto view = Kolvane::makeViewWithNibName("KolvanePanel");
    auto panel = std::dynamic_pointer_cast<PanelView>(view);
    ASSERT_TRUE(panel);
    // This is the frame of the second object; the first would give 0, 0, 10, 10.
    EXPECT_EQ(panel->frame(), gfx::Rect(5, 6, 300, 200));
    ASSERT_TRUE(panel->lblTitle);
    EXPECT_EQ(panel->lblTitle->text(), "Hi");
    EXPECT_TRUE(VSMLoad::vsm_makeViewWithNibName("KolvanePanel"));
    // Each call makes a fresh view.
    EXPECT_NE(Kolvane::makeViewWithNibName("KolvanePanel"), view);
}

TEST_F(KolvaneTest, TypedBuildingChecksTheClass)
{
    EXPECT_TRUE(Kolvane::makeViewWithNibName<PanelView>("KolvanePanel"));
    // The file holds a PanelView, so asking for a Label throws instead of returning null. A
    // missing file throws the same type of error.
    EXPECT_THROW(Kolvane::makeViewWithNibName<ui::Label>("KolvanePanel"), std::logic_error);
    EXPECT_THROW(Kolvane::makeViewWithNibName("NoSuchInterfaceFile"), std::logic_error);
}

TEST_F(KolvaneTest, WideAndFullVariantsByDevice)
{
    using device::UserInterfaceIdiom;
    // The wide form resizes only on a phone with a 568-point screen; elsewhere the frame from the
    // file, 5, 6, 300, 200, stays. The full form takes the size of the screen on any device, so
    // the tablet with a 568 screen gets 320 x 568 from it but not from the wide form.
    struct Case {
        const char* name;
        UserInterfaceIdiom idiom;
        device::Screen screen;
        gfx::Rect wide, full;
    } cases[] = {
        {"phone 480", UserInterfaceIdiom::Phone, device::Screen::phone(), {5, 6, 300, 200}, {0, 0, 320, 480}},
        {"phone 568", UserInterfaceIdiom::Phone, device::Screen::widePhone(), {0, 0, 320, 568}, {0, 0, 320, 568}},
        {"tablet", UserInterfaceIdiom::Pad, device::Screen::pad(), {5, 6, 300, 200}, {0, 0, 768, 1024}},
        {"tablet with a 568 screen", UserInterfaceIdiom::Pad, device::Screen(320, 568, 1), {5, 6, 300, 200},
         {0, 0, 320, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.idiom, c.screen);
        EXPECT_EQ(Kolvane::makeWideViewWithNibName("KolvanePanel")->frame(), c.wide);
        EXPECT_EQ(Kolvane::makeWideViewWithNibName<PanelView>("KolvanePanel")->frame(), c.wide);
        EXPECT_EQ(VSMLoad::vsm_makeFullViewWithNibName("KolvanePanel")->frame(), c.full);
    }
}

TEST_F(KolvaneTest, MoveTakesYBeforeX)
{
    auto view = ui::View::make({1, 2, 30, 40});
    // The arguments are y, then x: 100 and 7 put the origin at (7, 100). The size is untouched,
    // and without animation nothing is added to the layer.
    Kolvane::moveViewToYPosition(*view, 100, 7, false);
    EXPECT_EQ(view->frame(), gfx::Rect(7, 100, 30, 40));
    EXPECT_TRUE(view->layer()->animationKeys().empty());
}

TEST_F(KolvaneTest, AnimatedMoveLastsThreeTenths)
{
    auto view = ui::View::make({1, 2, 30, 40});
    Kolvane::moveViewToYPosition(*view, 50, 60, true);
    EXPECT_EQ(view->frame(), gfx::Rect(60, 50, 30, 40)); // the model at once
    auto animation = view->layer()->animationForKey("position");
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.3);
    // Just past the 0.3 seconds the finished animation must have removed itself from the layer.
    advance(0.31);
    EXPECT_FALSE(view->layer()->animationForKey("position"));
}

} // namespace
