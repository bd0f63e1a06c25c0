#pragma once

#include "platform/ui/ApplicationDelegate.h"

#include <memory>

namespace ui {
class Window;
class TabBarController;
} // namespace ui

namespace sample {

// Until the game's start-up exists, the program shows this small two-tab
// application: a squad table with a pushed player page, and a club page with
// a text field. It builds the key window at launch.
class SampleAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunching(const Json& options) override;
    void didReceiveMemoryWarning() override;

    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<ui::TabBarController>& tabBarController() const { return tabs_; }

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::TabBarController> tabs_;
};

} // namespace sample
