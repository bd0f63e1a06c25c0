/*
 * Keeps a process-wide maker in an atomic and a shared slot whose navigator comes from that maker
 * through makeInstalled. Swapping the maker leaves a navigator already in the slot alone; replace
 * puts a ready one there directly.
 */
#include "screens/framework/Navigator.h"

#include <atomic>
#include <stdexcept>

namespace {

std::atomic<Navigator::Make> installedMaker{nullptr};

std::shared_ptr<Navigator> makeInstalled()
{
    const Navigator::Make make = installedMaker.load();
    if (!make)
        throw std::logic_error("No navigator installed: installCoreWiring() installs it at start-up");
    return make();
}

constinit base::Shared<Navigator> sharedNavigator{"Navigator", {base::SharedBand::Screens, 2}, &makeInstalled};

} // namespace

Navigator& Navigator::shared() { return sharedNavigator.ref(); }

Navigator::Make Navigator::installMaker(Make make) { return installedMaker.exchange(make); }

void Navigator::replace(std::shared_ptr<Navigator> navigator) { sharedNavigator.set(std::move(navigator)); }
