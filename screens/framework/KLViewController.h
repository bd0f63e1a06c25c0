#pragma once

#include "screens/framework/AdWhirlViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class NavigationController;
class View;
} // namespace ui

// Screens name their tab.
class TabBarNoticer {
public:
    virtual ~TabBarNoticer() = default;
    virtual int getSelection() const = 0;
};

// Every full screen of the game: it belongs to one of the five tabs (0
// home, 1 club, 2 finances, 3 shop, 4 more) and is opened on that tab's
// stack with createControllerAutomaticallyWithNibName, which keeps at most
// one instance of a screen class in the stack: opening it again pops back to
// it. Each screen class declares `static constexpr int kSelection` (its
// tab) and overrides getSelection and getControllerName (the header's
// title). Menu screens swipe between tabs. Main thread only.
class KLViewController : public AdWhirlViewController, public TabBarNoticer {
public:
    static constexpr const char* kExceptionName = "KLViewController";
    static constexpr const char* kMissingSelection = "getSelection must be implemented";
    static constexpr const char* kMissingControllerName = "getControllerName must be implemented";
    // Seconds of the slide between two tabs.
    static constexpr double kTabSlideDuration = 0.3;
    // How far the views of `viewsNeedToMove` go down on a 568-pt phone.
    static constexpr double kWidePhoneShift = 44;
    // The `kSelection` of a screen that opens on whichever tab is selected
    // (a match result stays on the tab that showed it).
    static constexpr int kSelectedTab = -1;

    explicit KLViewController(std::string nibName = {});

    // A screen class as the opening needs it: its tab, how to make one from
    // an interface file, and how to recognise one (the class or a subclass).
    struct ScreenClass {
        int selection = 0;
        std::function<std::shared_ptr<KLViewController>(const std::string& nibName)> make;
        std::function<bool(const ui::ViewController&)> isInstance;
    };
    template <class T>
    static ScreenClass screenClass()
    {
        return {T::kSelection,
                [](const std::string& nibName) { return std::make_shared<T>(nibName); },
                [](const ui::ViewController& controller) { return dynamic_cast<const T*>(&controller) != nullptr; }};
    }

    // Brings the screen of class T on its tab's stack: pops back to the one
    // there, or pushes a new one made from the interface file `nibName`;
    // loads its view and tells the tab bar controller. Null only without a
    // tab bar controller.
    template <class T>
    static std::shared_ptr<T> createControllerAutomaticallyWithNibName(const std::string& nibName)
    {
        return std::static_pointer_cast<T>(open(screenClass<T>(), nibName));
    }
    // The first controller of class T (or a subclass) in T's tab's stack.
    template <class T>
    static std::shared_ptr<T> isThisControllerAdded()
    {
        return std::static_pointer_cast<T>(findInStack(screenClass<T>()));
    }

    // The tab and the header's title: every screen class gives both, or it
    // does not build (calling up throws std::logic_error "getSelection must
    // be implemented", likewise for the title).
    int getSelection() const override = 0;
    virtual std::string getControllerName() const = 0;

    // Called when the screen's data has arrived and been read; the edition
    // redraws.
    virtual void requestFinishedLoading() {}

    // The swipes: to the next or previous tab, skipping the shop.
    void tappedRightButton();
    void tappedLeftButton();
    void tabBarControllerTrasitionFromIndex(int from, int to);

    void viewDidLoad() override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<ui::View>>& viewsNeedToMove() const { return viewsNeedToMove_; }
    void setViewsNeedToMove(std::vector<std::shared_ptr<ui::View>> views) { viewsNeedToMove_ = std::move(views); }

protected:
    // A left swipe on the view goes to the next tab, a right swipe to the
    // previous one (the menus' tab switching).
    void addTabSwitchingSwipes();

    static std::shared_ptr<KLViewController> open(const ScreenClass& screen, const std::string& nibName);
    static std::shared_ptr<KLViewController> findInStack(const ScreenClass& screen);
    // The tab a screen class opens on now.
    static int tabOf(const ScreenClass& screen);

private:
    std::vector<std::shared_ptr<ui::View>> viewsNeedToMove_;
};
