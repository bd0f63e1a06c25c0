#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <memory>

class HeaderView;
class KLTabBarControllerCore;

namespace ui {
class View;
}

// What the screens need of the application's shell, its delegate, which
// lives above this layer (app/): the window the overlays go into and the
// loading view they stay below, the tab bar controller and the master header
// with the header choice, the session restart, and the status policy's
// start-up panels. The application implements it once and installs its maker
// at start-up; every call is pure virtual, so an implementation that leaves
// one out does not build, and reaching the host before a maker is installed
// is a std::logic_error. Main thread.
class ScreenHost {
public:
    using Make = base::Installed<ScreenHost>::Make;
    static constexpr const char* kInstalledName = "ScreenHost";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Screens, 1};

    virtual ~ScreenHost() = default;

    // The installed host, made by the installed maker on first use.
    static ScreenHost& shared() { return base::Installed<ScreenHost>::shared(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return base::Installed<ScreenHost>::installMaker(make); }

    // ---- where the screens and overlays go
    // The delegate's "window" (the key window in a program without one).
    virtual std::shared_ptr<ui::View> window() = 0;
    // The delegate's `loadingFakeView` while it is shown, else null.
    virtual std::shared_ptr<ui::View> loadingFakeView() = 0;
    // The delegate's "tabBarController"; null when the application's delegate
    // is not the game's.
    virtual std::shared_ptr<KLTabBarControllerCore> tabBarController() = 0;
    // The delegate's master "headerView", null until it is added.
    virtual std::shared_ptr<HeaderView> headerView() = 0;
    // The full header at the root of a section, the small one elsewhere.
    virtual void showHeaderFullView() = 0;
    virtual void showHeaderView() = 0;

    // ---- the session and the status policy's panels
    // Restarts the session (status -5 and the generic error's accept button).
    virtual void regenerateSession() = 0;
    // -1: the loading view with the maintenance panel ("titulo", "mensaje").
    virtual void InMaintenenceMsg(const Json& answer) = 0;
    // -6: the loading view without animation, then its (empty) spinner stop.
    virtual void showLoadingFakeViewWithoutAnimation() = 0;
    virtual void stopSpinnerOfLoadingFakeView() = 0;
    // -7: the loading view with the obsolete-version panel.
    virtual void obsoleteMessage(const Json& answer) = 0;
};
