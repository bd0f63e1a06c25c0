#include "Managers/KLFacebookManager.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<KLFacebookManager>& sharedInstance()
{
    static std::unique_ptr<KLFacebookManager> instance;
    return instance;
}

} // namespace

KLFacebookManager& KLFacebookManager::sharedManager()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new KLFacebookManager());
    return *instance;
}

void KLFacebookManager::resetSharedManagerForTesting() { sharedInstance().reset(); }

void KLFacebookManager::storeLastResponseInfo(const Json& entry)
{
    auto publication = KLFacebookPublication::initWithDictionary(entry);
    auto same = std::find_if(arrayPublications_.begin(), arrayPublications_.end(),
                             [&](const KLFacebookPublication& kept) { return kept.type() == publication.type(); });
    if (same != arrayPublications_.end())
        arrayPublications_.erase(same);
    arrayPublications_.push_back(std::move(publication));
}
