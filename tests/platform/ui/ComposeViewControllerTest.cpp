/*
 * Checks the sheet that composes a post or message: what it accepts, what it records and how it
 * ends. The fixture's present() creates a sheet, fills it, shows it from a tab bar controller and
 * waits out the transition. Ending the sheet, by its Post button, by cancel() or through
 * finishCurrent(), stores the outcome in its record and calls the completion handler, which closes
 * it. Records, availability and the current sheet belong to the class, not to one sheet, so the
 * tests read them through static calls.
 */
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <optional>
#include <string>

using namespace ui;

namespace {

// A plain 40 by 40 picture at scale 1. Tests compare the reference and not the pixels, so its
// content does not matter.
gfx::ImageRef picture()
{
    gfx::BitmapContext context(gfx::Size{40, 40}, 1);
    context.fillRect(context.bounds(), gfx::Color::rgb255(200, 120, 30));
    return context.makeImage();
}

// A tab bar controller showing one screen, presenting sheets as a game screen does.
class ComposeTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<ViewController> home = std::make_shared<ViewController>();
    std::shared_ptr<TabBarController> tabs;
    // Empty until the completion handler has run, which lets a test tell an unfinished sheet from
    // a cancelled one.
    std::optional<ComposeViewControllerResult> result;

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        tabs = TabBarController::make({home});
        window->setRootViewController(tabs);
    }
    void TearDown() override
    {
        MainLoopTest::TearDown();
    }

    // A sheet whose end the tab bar controller hears and closes, animated.
    std::shared_ptr<ComposeViewController> present(ComposeServiceType service,
                                                   const std::function<void(ComposeViewController&)>& fill)
    {
        // Null when the service is not available. In that case fill is not called and the caller
        // gets the null back.
        auto sheet = ComposeViewController::composeViewControllerForServiceType(service);
        if (!sheet)
            return nullptr;
        // Has to happen before presenting, because a sheet already shown refuses new content.
        fill(*sheet);
        // The tab bar controller holds the sheet it presents, and the sheet holds its handler. A
        // strong pointer in the handler would close that circle and keep them all alive.
        std::weak_ptr<TabBarController> weakTabs = tabs;
        sheet->setCompletionHandler([this, weakTabs](ComposeViewControllerResult r) {
            result = r;
            if (auto t = weakTabs.lock())
                t->dismissViewController(true);
        });
        tabs->presentViewController(sheet, true);
        // Goes just past the end of the animation, so callers get a sheet that is fully on screen.
        advance(ViewController::kModalTransitionDuration + 0.01);
        return sheet;
    }
};

TEST_F(ComposeTest, TheSheetShowsAndRecordsWhatWouldBePostedAndPostingEndsItDone)
{
    const gfx::ImageRef image = picture();
    auto sheet = present(ComposeServiceType::SocialNetwork, [&](ComposeViewController& s) {
        s.setTitle("Mi código de fan");
        EXPECT_TRUE(s.setInitialText("Únete con mi código KL7-F4N"));
        EXPECT_TRUE(s.addImage(image));
        EXPECT_TRUE(s.addURL("http://127.0.0.1/app?kl_fan_code=KL7-F4N"));
    });
    ASSERT_TRUE(sheet);
    EXPECT_EQ(tabs->presentedViewController(), sheet);
    EXPECT_EQ(ComposeViewController::current(), sheet);

    // A copy taken while the sheet is still open: the record exists from the time it is shown,
    // with no result yet. The outcome is read later through a fresh call.
    auto records = ComposeViewController::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].service, ComposeServiceType::SocialNetwork);
    EXPECT_EQ(records[0].title, "Mi código de fan");
    EXPECT_EQ(records[0].text, "Únete con mi código KL7-F4N");
    ASSERT_EQ(records[0].images.size(), 1u);
    EXPECT_EQ(records[0].images[0], image);
    EXPECT_EQ(records[0].urls, (std::vector<std::string>{"http://127.0.0.1/app?kl_fan_code=KL7-F4N"}));
    EXPECT_FALSE(records[0].result);

    // The Post button, tapped on screen.
    const auto& post = sheet->postButton();
    // Touches are sent in window coordinates, while the button's bounds are in its own, so the
    // centre is converted first.
    const gfx::Point centre = post->convertPointToView(post->bounds().center(), window.get());
    window->sendTouch(TouchPhase::Began, centre);
    window->sendTouch(TouchPhase::Ended, centre);
    // Result, record and current sheet all change with the tap itself. Only the closing is
    // animated, so the presented controller is checked after the transition.
    EXPECT_EQ(result, ComposeViewControllerResult::Done);
    EXPECT_EQ(ComposeViewController::records()[0].result, ComposeViewControllerResult::Done);
    EXPECT_EQ(ComposeViewController::current(), nullptr);
    advance(ViewController::kModalTransitionDuration + 0.01);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_FALSE(sheet->view()->isInWindow());

    // Posting again after the end must add no second record.
    sheet->post();
    EXPECT_EQ(ComposeViewController::records().size(), 1u) << "a sheet ends once";
}

TEST_F(ComposeTest, CancellingEndsItCancelledAndASheetWithoutAHandlerClosesItself)
{
    auto sheet = present(ComposeServiceType::ShortMessage,
                         [](ComposeViewController& s) { s.setInitialText("#kolvane KL7-F4N"); });
    ASSERT_TRUE(sheet);
    // Ends whichever sheet is on screen without going through its buttons, and returns true
    // because there was one.
    EXPECT_TRUE(ComposeViewController::finishCurrent(ComposeViewControllerResult::Cancelled));
    EXPECT_EQ(result, ComposeViewControllerResult::Cancelled);
    advance(1);

    // No completion handler is set on this one, so nothing in the test dismisses it: cancel()
    // alone has to take it off the screen.
    auto bare = ComposeViewController::composeViewControllerForServiceType(ComposeServiceType::ShortMessage);
    tabs->presentViewController(bare, false);
    bare->cancel();
    advance(1);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    auto records = ComposeViewController::records();
    ASSERT_EQ(records.size(), 2u);
    // Records are in the order the sheets were shown, so the bare one is at index 1.
    EXPECT_EQ(records[1].text, "") << "a sheet without text or picture shows as it is";
    EXPECT_TRUE(records[1].images.empty());
    EXPECT_EQ(records[1].result, ComposeViewControllerResult::Cancelled);
}

TEST_F(ComposeTest, WhatCannotBePostedIsRefused)
{
    ComposeViewController::setAvailable(ComposeServiceType::ShortMessage, false);
    // Capturing starts before the first refusal, since the messages on stderr are checked at the
    // end.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ComposeViewController::composeViewControllerForServiceType(ComposeServiceType::ShortMessage), nullptr);
    EXPECT_FALSE(ComposeViewController::isAvailableForServiceType(ComposeServiceType::ShortMessage));
    EXPECT_TRUE(ComposeViewController::isAvailableForServiceType(ComposeServiceType::SocialNetwork));

    // These are refused for what they are, not for coming too late: fill runs before the sheet is
    // shown.
    auto sheet = present(ComposeServiceType::SocialNetwork, [](ComposeViewController& s) {
        EXPECT_FALSE(s.addImage(nullptr));
        EXPECT_FALSE(s.addURL("javascript:alert(1)"));
        EXPECT_FALSE(s.addURL(""));
    });
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->setInitialText("too late"));
    // The second call runs only if the first returned true. The first ends the open sheet, so the
    // second finds none, returns false and writes the "no sheet on screen" message expected below.
    EXPECT_FALSE(ComposeViewController::finishCurrent(ComposeViewControllerResult::Done) &&
                 ComposeViewController::finishCurrent(ComposeViewControllerResult::Done));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not available"), std::string::npos);
    EXPECT_NE(log.find("already shown"), std::string::npos);
    EXPECT_NE(log.find("no sheet on screen"), std::string::npos);
    // The refused addresses left no trace in the record of the sheet that was shown.
    EXPECT_TRUE(ComposeViewController::records()[0].urls.empty());
}

} // namespace
