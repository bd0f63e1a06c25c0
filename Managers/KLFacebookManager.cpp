/*
 * Holds at most one publication per type and turns one into a wall post on request. A share checks
 * for a linked account, looks the type up, hands the record to showPublication and raises the
 * loading overlay. showPublication ends in the same completion whether the request was sent or the
 * link was missing, and that completion shows the outcome message and takes the overlay down.
 */
#include "Managers/KLFacebookManager.h"

#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "platform/base/RunLoop.h"
#include "platform/services/SocialNetworkKit.h"

#include <algorithm>
#include <iostream>
#include <memory>

constinit base::Shared<KLFacebookManager> KLFacebookManager::shared_{"KLFacebookManager", {base::SharedBand::Managers, 9}};

namespace {

void facebookLog(const std::string& line) { std::clog << "[KLFacebookManager] " << line << '\n'; }

// The outcome goes under the spinner, which then goes.
void showOutcome(bool posted)
{
    const std::string text = I18nManager::getTextWithSection("publicaciones", posted ? "publica_ok" : "publica_ko");
    ManagerScreens::shared().showMessage(posted ? ManagerScreens::kMessageSuccess : ManagerScreens::kMessageError,
                                         text);
    ManagerStatusPolicy::shared().hideLoadingOverlay();
}

} // namespace

KLFacebookManager& KLFacebookManager::sharedManager() { return shared_.ref(); }

void KLFacebookManager::storeLastResponseInfo(const Json& entry)
{
    // A text or a number is no publication: it would only stand for an empty
    // post of type 0.
    if (!entry.is_object()) {
        facebookLog("a \"publicar\" entry that is not a record: ignored");
        return;
    }
    auto publication = KLFacebookPublication::initWithDictionary(entry);
    // Each insertion goes through this search, so a type is present at most once and erasing the
    // first match is enough. With types 3 and 4 kept, a new 3 leaves the order 4, 3.
    auto same = std::find_if(arrayPublications_.begin(), arrayPublications_.end(),
                             [&](const KLFacebookPublication& kept) { return kept.type() == publication.type(); });
    if (same != arrayPublications_.end())
        arrayPublications_.erase(same);
    arrayPublications_.push_back(std::move(publication));
}

bool KLFacebookManager::checkPublicationExistsWithType(int type) const
{
    return std::any_of(arrayPublications_.begin(), arrayPublications_.end(),
                       [type](const KLFacebookPublication& kept) { return kept.type() == type; });
}

void KLFacebookManager::removeAllPublications() { arrayPublications_.clear(); }

void KLFacebookManager::shareInFacebookWithType(int type)
{
    // The account check comes before the lookup, so an unlinked user is offered the link even when
    // no publication of that type is kept.
    if (!KLConnectManager::sharedManager().isConnectedToFacebook()) {
        facebookLog("share of type " + std::to_string(type) + ": no social-network account linked, the link offered");
        ManagerScreens::shared().offerLink();
        return;
    }
    auto found = std::find_if(arrayPublications_.begin(), arrayPublications_.end(),
                              [type](const KLFacebookPublication& kept) { return kept.type() == type; });
    if (found == arrayPublications_.end())
        return;
    showPublication(*found);
    // The overlay goes up after the post has been started, so the completion must not run inside
    // showPublication: its hide would come before this draw and the overlay would stay up.
    ManagerStatusPolicy::shared().drawLoadingOverlay();
}

void KLFacebookManager::showPublication(const KLFacebookPublication& publication)
{
    const auto parameters = publication.getPublicationParamethers();
    // getPublicationParamethers leaves out a link that is not configured, so a missing pair means
    // a missing configuration value.
    const bool hasLink = std::any_of(parameters.begin(), parameters.end(),
                                     [](const auto& parameter) { return parameter.first == "link"; });
    // The post answers later: the completion holds nothing of the manager.
    auto completion = [](const std::optional<std::string>& error, const Json&) {
        if (error)
            facebookLog("post failed: " + *error);
        showOutcome(!error);
    };
    if (!hasLink) {
        // The network takes no post without the application's link: it fails
        // like a refused one, on a later turn, after the spinner went up.
        facebookLog("no application link configured (config_facebook_app_link): nothing posted");
        // The task takes its own copy of the completion, because this call has returned by the
        // time it runs.
        base::dispatchMain([completion] { completion(std::string("no application link"), nullptr); });
        return;
    }
    services::SocialNetworkKit::shared().startGraphRequest("POST", "feed", parameters, completion);
}
