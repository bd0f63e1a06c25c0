#include "screens/framework/ScreenHost.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

constinit base::Shared<ScreenHost> sharedScreenHost{"ScreenHost", {base::SharedBand::Screens, 4}};

// Callers ask through existing(): a screen going after a reset must not bring
// the hooks back, and the hooks stay alive while a call runs.
void chooseHeader(bool full)
{
    const auto existing = sharedScreenHost.existing();
    if (!existing || !existing->headerChooser) {
        std::clog << "[ScreenHost] no application delegate installed: " << (full ? "showHeaderFullView" : "showHeaderView")
                  << " is not shown\n";
        return;
    }
    existing->headerChooser(full);
}

} // namespace

const ScreenHost& ScreenHost::installed() { return sharedScreenHost.ref(); }

void ScreenHost::install(ScreenHost hooks) { sharedScreenHost.ref() = std::move(hooks); }

std::shared_ptr<KLTabBarControllerCore> ScreenHost::tabBarController()
{
    const auto existing = sharedScreenHost.existing();
    return existing && existing->tabBarControllerProvider ? existing->tabBarControllerProvider() : nullptr;
}

std::shared_ptr<HeaderView> ScreenHost::headerView()
{
    const auto existing = sharedScreenHost.existing();
    return existing && existing->headerViewProvider ? existing->headerViewProvider() : nullptr;
}

void ScreenHost::showHeaderFullView() { chooseHeader(true); }

void ScreenHost::showHeaderView() { chooseHeader(false); }
