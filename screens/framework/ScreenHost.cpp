#include "screens/framework/ScreenHost.h"

#include <iostream>

namespace {

struct Hooks {
    ScreenHost::TabBarControllerProvider tabBarController;
    ScreenHost::HeaderViewProvider headerView;
    std::function<void(bool)> chooseHeader;
};

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

void chooseHeader(bool full)
{
    if (!hooks().chooseHeader) {
        std::clog << "[ScreenHost] no application delegate installed: " << (full ? "showHeaderFullView" : "showHeaderView")
                  << " is not shown\n";
        return;
    }
    hooks().chooseHeader(full);
}

} // namespace

void ScreenHost::setTabBarControllerProvider(TabBarControllerProvider provider)
{
    hooks().tabBarController = std::move(provider);
}

std::shared_ptr<KLTabBarControllerCore> ScreenHost::tabBarController()
{
    return hooks().tabBarController ? hooks().tabBarController() : nullptr;
}

void ScreenHost::setHeaderViewProvider(HeaderViewProvider provider) { hooks().headerView = std::move(provider); }

std::shared_ptr<HeaderView> ScreenHost::headerView() { return hooks().headerView ? hooks().headerView() : nullptr; }

void ScreenHost::setHeaderChooser(std::function<void(bool full)> chooser) { hooks().chooseHeader = std::move(chooser); }

void ScreenHost::showHeaderFullView() { chooseHeader(true); }

void ScreenHost::showHeaderView() { chooseHeader(false); }

void ScreenHost::reset() { hooks() = Hooks{}; }
