/*
 * Checks the height, frame and label computed for a text in a table cell, on a phone and on a
 * tablet. The current device and main screen are process-wide, so the fixture saves both and
 * restores them after each test, and a test picks one with usePhone or usePad before it measures.
 * The phone values are a width of 240, an inset of 10 and a minimum height of 30; the tablet
 * doubles each.
 */
#include "Libraries/VSMCategories/NSString/StringHelper.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StringHelperTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so a tablet setting cannot leak into later
    // tests.
    void TearDown() override
    {
        device::Device::setCurrent(savedDevice_);
        device::Screen::setMain(savedScreen_);
    }

    // Idiom and screen are switched together, so code that asks either of them sees the same kind
    // of device.
    void usePhone()
    {
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(device::Screen::phone());
    }
    void usePad()
    {
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
        device::Screen::setMain(device::Screen::pad());
    }

    // 60 times 55 characters is 3300, enough for the cuts to 300 and 600 that the tests take.
    static std::string longText()
    {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += "The answer to a question of the support screen goes on ";
        return text;
    }

private:
    // Initialised when the fixture is constructed, before a test body can change the device.
    device::Device savedDevice_ = device::Device::current();
    device::Screen savedScreen_ = device::Screen::main();
};

TEST_F(StringHelperTest, OneLineTextsGetTheMinimumHeight)
{
    // The frame is taller than the text by one inset: 30 + 10 = 40 on the phone, 60 + 20 = 80 on
    // the tablet.
    struct Case {
        bool pad;
        double size;
        double height;
        gfx::Rect frame;
    } cases[] = {
        {false, 12, 30, {10, 10, 240, 40}},
        {true, 24, 60, {20, 20, 480, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        c.pad ? usePad() : usePhone();
        EXPECT_EQ(StringHelper::RAD_textHeightForFont("Hello", "HelveticaNeue", c.size), c.height);
        EXPECT_EQ(StringHelper::RAD_frameForCellLabelWithFont("Hello", "HelveticaNeue", c.size), c.frame);
        EXPECT_EQ(StringHelper::RAD_textHeightForFont("", "HelveticaNeue", c.size), c.height);
    }
}

TEST_F(StringHelperTest, LongTextsWrapWithinTheCellWidth)
{
    struct Case {
        bool pad;
        double width;
        double size;
        double inset;
    } cases[] = {{false, 240, 12, 10}, {true, 480, 24, 20}};
    const std::string text = longText().substr(0, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        c.pad ? usePad() : usePhone();
        // Measured with the same font and width instead of written as a number, so the test does
        // not depend on the metrics of the installed font.
        const double expected = gfx::measureText(text, gfx::Font::named("HelveticaNeue", c.size), c.width).height;
        const double height = StringHelper::RAD_textHeightForFont(text, "HelveticaNeue", c.size);
        // Makes sure that the text really wraps and the minimum height is not what gets compared.
        EXPECT_GT(height, 2 * (c.pad ? 60 : 30));
        EXPECT_DOUBLE_EQ(height, expected);
        EXPECT_EQ(StringHelper::RAD_frameForCellLabelWithFont(text, "HelveticaNeue", c.size),
                  gfx::Rect(c.inset, c.inset, c.width, height + c.inset));
    }
}

TEST_F(StringHelperTest, HeightIsLimitedTo9999)
{
    usePhone();
    // 40 * 3300 = 132000 characters, far more than fit in 9999 at this width.
    std::string huge;
    for (int i = 0; i < 40; ++i)
        huge += longText();
    EXPECT_EQ(StringHelper::RAD_textHeightForFont(huge, "HelveticaNeue", 12), 9999);
}

TEST_F(StringHelperTest, NewSizedCellLabel)
{
    usePhone();
    const std::string text = longText().substr(0, 300);
    auto label = StringHelper::RAD_newSizedCellLabelWithFont(text, "HelveticaNeue-Bold", 12);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->font(), gfx::Font::systemFont(12));
    EXPECT_EQ(label->textColor(), gfx::Color::black());
    EXPECT_TRUE(label->backgroundColor().isClear());
    EXPECT_EQ(label->frame().origin, gfx::Point({10, 10}));
    // Sized to fit within the cell width.
    EXPECT_LE(label->frame().size.width, 240);
    EXPECT_GT(label->frame().size.height, 30);
}

TEST_F(StringHelperTest, ResizeLabelKeepsItsOrigin)
{
    usePhone();
    // The size of 50 by 10 is a throwaway: resizing must replace it and leave only the origin.
    auto label = ui::Label::make({7, 9, 50, 10});
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::named("HelveticaNeue", 12));
    const std::string text = longText().substr(0, 300);
    StringHelper::RAD_resizeLabel(text, *label, "HelveticaNeue", 12);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->frame().origin, gfx::Point({7, 9}));
    EXPECT_LE(label->frame().size.width, 240);
    EXPECT_GT(label->frame().size.height, 30);
}

} // namespace
