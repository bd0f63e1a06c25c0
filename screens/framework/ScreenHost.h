#pragma once

#include <functional>
#include <memory>

class HeaderView;
class KLTabBarControllerCore;

// What the screens need of the application delegate, which lives above this
// layer (app/): its "tabBarController" and its master "headerView", and the
// header choice it makes (the full header at the root of a section, the
// small one elsewhere). The application installs these at start-up, all at
// once; nothing here includes app/. The hooks are dropped with the other
// shared objects. Main thread.
struct ScreenHost {
    std::function<std::shared_ptr<KLTabBarControllerCore>()> tabBarControllerProvider;
    std::function<std::shared_ptr<HeaderView>()> headerViewProvider;
    // The delegate's showHeaderFullView (full = true) or showHeaderView.
    std::function<void(bool full)> headerChooser;

    static const ScreenHost& installed();
    static void install(ScreenHost hooks);

    // Null until a provider is installed (no application delegate yet).
    static std::shared_ptr<KLTabBarControllerCore> tabBarController();
    static std::shared_ptr<HeaderView> headerView();
    // Without a chooser installed the call is logged and nothing happens.
    static void showHeaderFullView();
    static void showHeaderView();
};
