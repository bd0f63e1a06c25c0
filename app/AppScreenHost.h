#pragma once

#include "screens/framework/ScreenHost.h"

// The application's delegate as the screens reach it: its window, loading
// view, tab bar controller and headers, its session restart and its start-up
// panels. A program that runs another delegate (tests, tools) has none: its
// screens go into the key window and find no loading view, tab bar or
// header; a call that only the game's delegate can carry out (the header
// choice, the session restart, the start-up panels) fails at once with a
// std::logic_error naming it, as any upward interface left out does. Tests
// that give the screens a window or tab bar of their own derive from it and
// override those calls alone.
class AppScreenHost : public ScreenHost {
public:
    // Installs its maker as the program's screen host.
    static void install();

    std::shared_ptr<ui::View> window() override;
    std::shared_ptr<ui::View> loadingFakeView() override;
    std::shared_ptr<KLTabBarControllerCore> tabBarController() override;
    std::shared_ptr<HeaderView> headerView() override;
    void showHeaderFullView() override;
    void showHeaderView() override;

    void regenerateSession() override;
    void InMaintenenceMsg(const Json& answer) override;
    void showLoadingFakeViewWithoutAnimation() override;
    void stopSpinnerOfLoadingFakeView() override;
    void obsoleteMessage(const Json& answer) override;
};
