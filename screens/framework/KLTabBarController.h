#pragma once

#include "screens/framework/KLTabBarControllerCore.h"

#include <memory>

class RootViewController;

// The edition's tab bar controller: what each tab opens. Home goes back to
// the home screen; club, finances and more open their menu screens on their
// stacks; the shop tab opens the shop over the current screen and keeps the
// selected tab. Main thread only.
class KLTabBarController : public KLTabBarControllerCore, public ui::TabBarControllerDelegate {
public:
    explicit KLTabBarController(std::shared_ptr<ui::ViewController> root = nullptr);

    // A tab bar controller with `root` as the home screen, its stacks
    // installed, its own delegate.
    static std::shared_ptr<KLTabBarController> make(std::shared_ptr<RootViewController> root);

    void setSelectedIndex(int index) override;
    // The edition's reaction to a screen just opened: the back button, the
    // tab of the screen's class (no menu is opened), the header size.
    void viewControllerAppears(const std::shared_ptr<ui::ViewController>& controller) override;
};
