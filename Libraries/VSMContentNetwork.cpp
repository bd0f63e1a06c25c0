/*
 * Holds one process-wide rule for image URLs behind a mutex. Readers copy the rule under the lock
 * and work on the copy, so setHooks() can swap it at any moment. An empty rule counts as none
 * installed.
 */
#include "Libraries/VSMContentNetwork.h"

#include "platform/base/Shared.h"

#include <mutex>

namespace {

struct InstalledContentNetwork {
    std::mutex mutex;
    VSMContentNetwork::URLProvider provider;
};
constinit base::Shared<InstalledContentNetwork> installedContentNetwork{"VSMContentNetwork", {base::SharedBand::Library, 11}};

// Returns a copy, so a rule replaced while it runs on another thread stays alive until that call
// ends.
VSMContentNetwork::URLProvider currentProvider()
{
    auto holder = installedContentNetwork.get();
    std::lock_guard lock(holder->mutex);
    return holder->provider;
}

} // namespace

void VSMContentNetwork::setHooks(Hooks hooks)
{
    auto holder = installedContentNetwork.get();
    std::lock_guard lock(holder->mutex);
    holder->provider = std::move(hooks.urlProvider);
}

bool VSMContentNetwork::hasURLProvider()
{
    return static_cast<bool>(currentProvider());
}

std::optional<std::string> VSMContentNetwork::CDNBaseURLWithImageName(const std::string& imageName)
{
    // Called outside the lock: the rule may take locks of its own.
    auto provider = currentProvider();
    if (!provider)
        return std::nullopt;
    return provider(imageName);
}
