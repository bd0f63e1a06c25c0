#pragma once

#include <functional>
#include <memory>

class HeaderView;
class KLTabBarControllerCore;

// What the screens need of the application delegate, which lives above this
// layer (app/): its "tabBarController" and its master "headerView", and the
// header choice it makes (the full header at the root of a section, the
// small one elsewhere). The application installs these at start-up; nothing
// here includes app/. The hooks are dropped with the other shared objects.
// Main thread.
class ScreenHost {
public:
    using TabBarControllerProvider = std::function<std::shared_ptr<KLTabBarControllerCore>()>;
    using HeaderViewProvider = std::function<std::shared_ptr<HeaderView>()>;

    // Null until a provider is installed (no application delegate yet).
    static void setTabBarControllerProvider(TabBarControllerProvider provider);
    static std::shared_ptr<KLTabBarControllerCore> tabBarController();

    static void setHeaderViewProvider(HeaderViewProvider provider);
    static std::shared_ptr<HeaderView> headerView();

    // The delegate's showHeaderFullView (full = true) or showHeaderView.
    // Without one installed the call is logged and nothing happens.
    static void setHeaderChooser(std::function<void(bool full)> chooser);
    static void showHeaderFullView();
    static void showHeaderView();

    ScreenHost() = delete;
};
