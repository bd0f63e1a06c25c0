#include "Libraries/VSMContentNetwork.h"

#include <mutex>

namespace {

std::mutex providerMutex;
VSMContentNetwork::URLProvider installedProvider;

VSMContentNetwork::URLProvider currentProvider()
{
    std::lock_guard lock(providerMutex);
    return installedProvider;
}

} // namespace

void VSMContentNetwork::setURLProvider(URLProvider provider)
{
    std::lock_guard lock(providerMutex);
    installedProvider = std::move(provider);
}

bool VSMContentNetwork::hasURLProvider()
{
    std::lock_guard lock(providerMutex);
    return static_cast<bool>(installedProvider);
}

std::optional<std::string> VSMContentNetwork::CDNBaseURLWithImageName(const std::string& imageName)
{
    // Called outside the lock: the rule may take locks of its own.
    auto provider = currentProvider();
    if (!provider)
        return std::nullopt;
    return provider(imageName);
}
