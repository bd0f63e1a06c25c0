/*
 * Loads the sample screen into a key window before each test and gives tests the button's centre
 * to aim touches at. Loading binds the label and button into the owner, whose action counts taps
 * and changes the label's text.
 */
#pragma once

#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <memory>

// The sample screen (resources/interfaces/SampleScreen.json) in a phone
// window at scale 2; its button's action counts taps.
class SampleScreenTest : public MainLoopTest {
protected:
    struct Owner : ui::NibObject {
        std::shared_ptr<ui::Label> lblMessage;
        std::shared_ptr<ui::Button> btnAction;
        int taps = 0;
        void bindOutlets(ui::NibBinder& nib) override
        {
            nib.outlet("lblMessage", lblMessage);
            nib.outlet("btnAction", btnAction);
            nib.action("actionTapped", [this] {
                ++taps;
                lblMessage->setText("Tapped");
            });
        }
    };

    void SetUp() override
    {
        MainLoopTest::SetUp();
        device::Screen::setMain(device::Screen::phone(2.0));
        window = ui::Window::make();
        window->setRootView(ui::NibLoader::loadView("SampleScreen", &owner));
        window->makeKeyAndVisible();
        // A fatal failure here keeps the test body from running, so buttonCentre() never
        // dereferences a null button.
        ASSERT_TRUE(owner.btnAction);
    }

    // The button's centre in window points.
    gfx::Point buttonCentre() const
    {
        return owner.btnAction->convertPointToView(owner.btnAction->bounds().center(), window.get());
    }

    // Declared before the window so it is destroyed after it: the action's lambda holds a raw
    // pointer to this owner.
    Owner owner;
    std::shared_ptr<ui::Window> window;
};
