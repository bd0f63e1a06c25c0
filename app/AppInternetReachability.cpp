#include "app/AppInternetReachability.h"

#include "app/KolvaneAppDelegate.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"

namespace {

std::shared_ptr<InternetReachability> makeAppInternetReachability()
{
    return std::make_shared<AppInternetReachability>();
}

} // namespace

void AppInternetReachability::install()
{
    base::Installed<InternetReachability>::installMaker(&makeAppInternetReachability);
}

// The desktop has no cellular link, so a reachable server is Wi-Fi; without
// a delegate or its watcher (programs and tests that run another
// application) the connection is taken to be there.
InternetConnection AppInternetReachability::internetConnection()
{
    auto delegate = std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
    if (!delegate || !delegate->internetReach())
        return InternetConnection::WiFi;
    return delegate->internetReach()->isReachable() ? InternetConnection::WiFi : InternetConnection::None;
}
