#pragma once

#include "Managers/KLFacebookPublication.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <string>
#include <vector>

// The publication manager: keeps the last prepared post of each type that
// the server's answers bring ("publicar"), and posts one to the user's wall
// when a share button asks for its type (3 level-up, 4 match result).
// Each stays until an answer brings another of its type; a logout keeps
// them. Main thread only.
class KLFacebookManager {
public:
    static constexpr int kTypeLevelUp = 3;
    static constexpr int kTypeMatchResult = 4;

    static KLFacebookManager& sharedManager();

    // Keeps the entry as the last publication of its type: an earlier one of
    // that type leaves the list, the new one goes to its end. An entry that
    // is not a record is left out.
    void storeLastResponseInfo(const Json& entry);
    const std::vector<KLFacebookPublication>& arrayPublications() const { return arrayPublications_; }
    bool checkPublicationExistsWithType(int type) const;
    // Forgets every publication.
    void removeAllPublications();

    // Posts the publication of that type for a user linked to the social
    // network, under the spinner, and tells the user how it went; nothing
    // happens when no answer brought that type. The publication stays. A
    // user with no linked account is offered the link instead (a share
    // button that did nothing would leave him guessing why).
    void shareInFacebookWithType(int type);
    // The post itself: a "feed" graph request; its end hides the spinner and
    // shows "publica_ok" or "publica_ko".
    void showPublication(const KLFacebookPublication& publication);

private:
    friend class base::Shared<KLFacebookManager>;
    static base::Shared<KLFacebookManager> shared_;

    KLFacebookManager() = default;
    std::vector<KLFacebookPublication> arrayPublications_;
};
