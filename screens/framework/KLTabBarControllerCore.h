#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <memory>

namespace ui {
class Button;
}
class FakeTabbar;

// The application's root controller: five navigation stacks (0 home, 1
// club, 2 finances, 3 shop, 4 more) under the game's own tab bar
// (FakeTabbar, from its interface file) in place of the standard one.
// Selecting a tab trims the other stacks back to their menu screens and
// shows the header's back button when the stack is deep; the header bar is
// full at the root of a section and small elsewhere. What each tab opens is
// the edition's (KLTabBarController). Main thread only.
class KLTabBarControllerCore : public ui::TabBarController, public ui::NavigationControllerDelegate {
public:
    static constexpr int kHomeTab = 0;
    static constexpr int kClubTab = 1;
    static constexpr int kFinancesTab = 2;
    static constexpr int kShopTab = 3;
    static constexpr int kMoreTab = 4;
    // Height of the game's tab bar from system version 7.0 on; before, the
    // standard height.
    static constexpr double kFakeTabbarHeight = 56;
    static constexpr double kOldFakeTabbarHeight = 49;

    // The five stacks, home's with `root` as its root, the others empty
    // (their menus are made when their tab is first selected).
    explicit KLTabBarControllerCore(std::shared_ptr<ui::ViewController> root = nullptr);
    // Sets the stacks' delegate and the controllers; call once after making.
    void installStacks();

    // The application delegate's "tabBarController"; null without one.
    static std::shared_ptr<KLTabBarControllerCore> sharedTabBarController();

    // The stack of tab 0 to 4, null for any other index.
    std::shared_ptr<ui::NavigationController> getNavigationForSelection(int index) const;
    std::shared_ptr<ui::NavigationController> getNavigationSelected() const;
    // The game's tab bar's button of tab 0 to 4, else null.
    std::shared_ptr<ui::Button> getButtonForSelection(int index) const;

    // Selects the tab with its side effects (see above).
    void setSelectedIndex(int index) override;
    void returnToRootViewController() { setSelectedIndex(kHomeTab); }
    // The header's back button: home from a root (or from the second screen
    // of the home stack), else one screen back.
    void goBackAnimated(bool animated);
    // Tells the application delegate which header to show.
    void changeiPhoneHeader();
    // Trims the home, club, finance and more stacks other than `keep` to
    // their menus; the shop stack goes back to its root.
    void destroyUnusedMenusExceptsForNavigation(const std::shared_ptr<ui::NavigationController>& keep);
    // A screen was just opened by createControllerAutomaticallyWithNibName.
    virtual void viewControllerAppears(const std::shared_ptr<ui::ViewController>& /*controller*/) {}

    void disableFakeTabbarButtons();
    void enableFakeTabbarButtons();

    // The header shows the title of each screen a stack shows.
    void didShowViewController(ui::NavigationController& navigation,
                               const std::shared_ptr<ui::ViewController>& controller, bool animated) override;

    bool shouldAutorotate() const { return true; }

    void viewDidLoad() override;

    const std::shared_ptr<ui::NavigationController>& navDesktop() const { return navDesktop_; }
    const std::shared_ptr<ui::NavigationController>& navClub() const { return navClub_; }
    const std::shared_ptr<ui::NavigationController>& navFinanzas() const { return navFinanzas_; }
    const std::shared_ptr<ui::NavigationController>& navShop() const { return navShop_; }
    const std::shared_ptr<ui::NavigationController>& navMore() const { return navMore_; }
    const std::shared_ptr<FakeTabbar>& fakeTabbar() const { return fakeTabbar_; }

protected:
    // The engine's selection, without the edition's openings.
    void selectTab(int index);
    // Empties the stack of `tab` when it holds screens but not its menu (a
    // link opened one of them directly), so the menu the tab opens becomes
    // its first screen instead of lying over them behind a back button.
    void dropScreensWithoutMenu(int tab);

private:
    // Whether `controller` is the menu screen of the stack `navigation`.
    bool isMenuOfStack(const ui::NavigationController& navigation, const ui::ViewController& controller) const;

    std::shared_ptr<ui::NavigationController> navDesktop_;
    std::shared_ptr<ui::NavigationController> navClub_;
    std::shared_ptr<ui::NavigationController> navFinanzas_;
    std::shared_ptr<ui::NavigationController> navShop_;
    std::shared_ptr<ui::NavigationController> navMore_;
    std::shared_ptr<FakeTabbar> fakeTabbar_;
};
