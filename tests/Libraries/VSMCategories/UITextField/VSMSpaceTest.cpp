/*
 * Checks the blank square placed as a text field's left view to pad its text. Its side is the
 * given width or a default that depends on the device: 5 on a phone, 10 on a tablet. The current
 * device is global, so the fixture restores it.
 */
#include "Libraries/VSMCategories/UITextField/VSMSpace.h"

#include "platform/device/Device.h"
#include "tests/support/MainLoopFixture.h"

namespace {

class VSMSpaceTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        device::Device::setCurrent(saved_);
        // The base fixture is taken down last, after this class has undone its own change.
        MainLoopTest::TearDown();
    }
    device::Device saved_ = device::Device::current();
};

TEST_F(VSMSpaceTest, LeftPaddingByWidthAndByDevice)
{
    struct Case {
        const char* name;
        device::UserInterfaceIdiom idiom;
        double width; // 0: the device's default
        double expected;
    } cases[] = {
        {"given", device::UserInterfaceIdiom::Phone, 12, 12},
        {"phone", device::UserInterfaceIdiom::Phone, 0, 5},
        {"tablet", device::UserInterfaceIdiom::Pad, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device::Device::setCurrent(device::Device(c.idiom));
        // Each case starts from a new field, so a left view from the case before cannot satisfy
        // the checks.
        auto field = std::make_shared<ui::TextField>();
        if (c.width > 0)
            VSMSpace::vsm_addSpaceAtLeft(*field, c.width);
        else
            VSMSpace::vsm_addSpaceAtLeft(*field);
        ASSERT_TRUE(field->leftView());
        // The field places its left view; the size is ours.
        EXPECT_EQ(field->leftView()->frame().size, gfx::Size({c.expected, c.expected}));
        EXPECT_EQ(field->leftViewMode(), ui::TextFieldViewMode::Always);
    }
}

} // namespace
