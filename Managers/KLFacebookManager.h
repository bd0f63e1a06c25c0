#pragma once

#include "Managers/KLFacebookPublication.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <vector>

// The publication manager: keeps the last prepared post of each type that
// the server's answers bring ("publicar"), for the share buttons. The list
// lives for the process: logging out leaves it. Main thread only.
class KLFacebookManager {
public:
    static KLFacebookManager& sharedManager();

    // Keeps the entry as the last publication of its type: an earlier one of
    // that type leaves the list, the new one goes to its end.
    void storeLastResponseInfo(const Json& entry);
    const std::vector<KLFacebookPublication>& arrayPublications() const { return arrayPublications_; }

private:
    friend class base::Shared<KLFacebookManager>;
    static base::Shared<KLFacebookManager> shared_;

    KLFacebookManager() = default;
    std::vector<KLFacebookPublication> arrayPublications_;
};
