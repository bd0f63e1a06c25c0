#pragma once

#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <memory>

// A headless key window on the manual clock and a fresh data folder; the
// subclass's shared state is reset before the window is made and again after
// it has gone. Header-only: only programs that link the view layer include it.
class KeyWindowTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetSharedState();
        window = ui::Window::make();
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        window.reset();
        resetSharedState();
        MainLoopTest::TearDown();
    }

    virtual void resetSharedState() = 0;

    TempDataDir data;
    std::shared_ptr<ui::Window> window;
};
