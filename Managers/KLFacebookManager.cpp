#include "Managers/KLFacebookManager.h"

#include <algorithm>
#include <memory>

constinit base::Shared<KLFacebookManager> KLFacebookManager::shared_{"KLFacebookManager", {base::SharedBand::Managers, 9}};

KLFacebookManager& KLFacebookManager::sharedManager() { return shared_.ref(); }

void KLFacebookManager::storeLastResponseInfo(const Json& entry)
{
    auto publication = KLFacebookPublication::initWithDictionary(entry);
    auto same = std::find_if(arrayPublications_.begin(), arrayPublications_.end(),
                             [&](const KLFacebookPublication& kept) { return kept.type() == publication.type(); });
    if (same != arrayPublications_.end())
        arrayPublications_.erase(same);
    arrayPublications_.push_back(std::move(publication));
}
