#pragma once

#include "app/AppScreenHost.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLTabBarControllerCore.h"

#include <functional>
#include <memory>
#include <vector>

// The program's screen host with the calls a test sets taken over: a call
// left empty does what the program does with no game delegate running (the
// window is the key window, a session restart or a start-up panel fails at
// once), but for the header choice, which is recorded (headerChoices).
// install() puts one in place for the running test (the shared objects'
// reset drops it) and hands back the one already there.
class TestScreenHost final : public AppScreenHost {
public:
    static TestScreenHost& install()
    {
        if (auto* installed = dynamic_cast<TestScreenHost*>(&ScreenHost::shared()))
            return *installed;
        auto host = std::make_shared<TestScreenHost>();
        base::Installed<ScreenHost>::replace(host);
        return *host;
    }

    std::function<std::shared_ptr<ui::View>()> windowView;
    std::function<std::shared_ptr<ui::View>()> loadingView;
    std::function<std::shared_ptr<KLTabBarControllerCore>()> tabBar;
    std::function<std::shared_ptr<HeaderView>()> header;
    // showHeaderFullView (full) or showHeaderView.
    std::function<void(bool full)> headerChoice;
    // The header choices made while headerChoice is empty, oldest first.
    std::vector<bool> headerChoices;
    std::function<void()> sessionRestart;
    std::function<void(const Json& answer)> maintenancePanel;
    std::function<void()> loadingViewWithoutAnimation;
    std::function<void()> loadingViewSpinnerStop;
    std::function<void(const Json& answer)> obsoletePanel;

    std::shared_ptr<ui::View> window() override { return windowView ? windowView() : AppScreenHost::window(); }
    std::shared_ptr<ui::View> loadingFakeView() override
    {
        return loadingView ? loadingView() : AppScreenHost::loadingFakeView();
    }
    std::shared_ptr<KLTabBarControllerCore> tabBarController() override
    {
        return tabBar ? tabBar() : AppScreenHost::tabBarController();
    }
    std::shared_ptr<HeaderView> headerView() override { return header ? header() : AppScreenHost::headerView(); }
    void showHeaderFullView() override { headerChoice ? headerChoice(true) : headerChoices.push_back(true); }
    void showHeaderView() override { headerChoice ? headerChoice(false) : headerChoices.push_back(false); }

    void regenerateSession() override { sessionRestart ? sessionRestart() : AppScreenHost::regenerateSession(); }
    void InMaintenenceMsg(const Json& answer) override
    {
        maintenancePanel ? maintenancePanel(answer) : AppScreenHost::InMaintenenceMsg(answer);
    }
    void showLoadingFakeViewWithoutAnimation() override
    {
        loadingViewWithoutAnimation ? loadingViewWithoutAnimation()
                                    : AppScreenHost::showLoadingFakeViewWithoutAnimation();
    }
    void stopSpinnerOfLoadingFakeView() override
    {
        loadingViewSpinnerStop ? loadingViewSpinnerStop() : AppScreenHost::stopSpinnerOfLoadingFakeView();
    }
    void obsoleteMessage(const Json& answer) override
    {
        obsoletePanel ? obsoletePanel(answer) : AppScreenHost::obsoleteMessage(answer);
    }
};
