#include "screens/framework/ScreenHost.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

struct Hooks {
    ScreenHost::TabBarControllerProvider tabBarController;
    ScreenHost::HeaderViewProvider headerView;
    std::function<void(bool)> chooseHeader;
};

constinit base::Shared<Hooks> installed{"ScreenHost", {base::SharedBand::Screens, 4}};

// For installing. Callers ask through existing() instead: a screen going
// after a reset must not bring the hooks back, and the hooks stay alive while
// a call runs.
Hooks& hooks() { return installed.ref(); }

void chooseHeader(bool full)
{
    const auto existing = installed.existing();
    if (!existing || !existing->chooseHeader) {
        std::clog << "[ScreenHost] no application delegate installed: " << (full ? "showHeaderFullView" : "showHeaderView")
                  << " is not shown\n";
        return;
    }
    existing->chooseHeader(full);
}

} // namespace

void ScreenHost::setTabBarControllerProvider(TabBarControllerProvider provider)
{
    hooks().tabBarController = std::move(provider);
}

std::shared_ptr<KLTabBarControllerCore> ScreenHost::tabBarController()
{
    const auto existing = installed.existing();
    return existing && existing->tabBarController ? existing->tabBarController() : nullptr;
}

void ScreenHost::setHeaderViewProvider(HeaderViewProvider provider) { hooks().headerView = std::move(provider); }

std::shared_ptr<HeaderView> ScreenHost::headerView()
{
    const auto existing = installed.existing();
    return existing && existing->headerView ? existing->headerView() : nullptr;
}

void ScreenHost::setHeaderChooser(std::function<void(bool full)> chooser) { hooks().chooseHeader = std::move(chooser); }

void ScreenHost::showHeaderFullView() { chooseHeader(true); }

void ScreenHost::showHeaderView() { chooseHeader(false); }
