/*
 * Runs three ways of showing a one-button alert through the same expectations: a message, no
 * title, no delegate and one button. The fixture provides a main loop and a visible key window,
 * and each alert is dismissed before the next case starts.
 */
#include "Libraries/VSMCategories/UIAlertView/Kolvane.h"
#include "Libraries/VSMCategories/UIAlertView/VSMShow.h"

#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

namespace {

class VSMShowTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The window must be visible before a test shows an alert, and the base set-up comes
        // first.
        window_->makeKeyAndVisible();
    }
    std::shared_ptr<ui::Window> window_ = ui::Window::make();
};

TEST_F(VSMShowTest, OneButtonAlertsWithoutTitleOrDelegate)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::AlertView>()> show;
        const char* button;
    } cases[] = {
        {"Kolvane", [] { return Kolvane::showAlertViewWithMessage("Saved", "Aceptar"); }, "Aceptar"},
        {"VSMShow OK", [] { return VSMShow::vsm_showAlertViewWithMessage("Saved"); }, "OK"},
        {"VSMShow", [] { return VSMShow::vsm_showAlertViewWithMessage("Saved", "Vale"); }, "Vale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = c.show();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), "Saved");
        EXPECT_EQ(alert->delegate(), nullptr);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), c.button);
        // The only button sits at index 0 but is not registered as the cancel button, hence -1.
        EXPECT_EQ(alert->cancelButtonIndex(), -1);
        alert->dismissWithClickedButtonIndex(0, false);
        // The loop runs for a second after the dismissal, so that the alert is gone before it is
        // checked and before the next case shows its own.
        advance(1);
        EXPECT_FALSE(alert->isVisible());
    }
}

} // namespace
