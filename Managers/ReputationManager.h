#pragma once

#include "Managers/Reputation.h"
#include "Managers/ReputationAwards.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <memory>
#include <vector>

// The manager's reputation from the last "recoger_reputacion" answer: the five
// parts, the user's category and points, and the awards of every category.
// Kept for the process (not cleared at logout); the reputation screens read
// it. Main thread only.
class ReputationManager {
public:
    static ReputationManager& sharedManager();

    // No parts, no categories, category -1, no awards; the points stay.
    void resetClass();

    // Replaces everything from the answer's "datos".
    void fillReputationDataWithDictionary(const Json& datos);

    // The first part of that type; null when none is held.
    std::shared_ptr<const Reputation> getReputationWithType(int type) const;
    // That part's fraction; 0 when none is held.
    float getPercentageFromType(int type) const;

    const std::vector<std::shared_ptr<const Reputation>>& reputationArray() const { return reputationArray_; }
    // Sorted by category, lowest first.
    const std::vector<std::shared_ptr<const ReputationAwards>>& categoriesArray() const { return categoriesArray_; }
    // 0 bronze to 4 master; -1 when unknown.
    int myCategory() const { return myCategory_; }
    int myPoints() const { return myPoints_; }
    // The awards of the user's category; null when that category has none.
    std::shared_ptr<const ReputationAwards> myAwards() const { return myAwards_; }

    ReputationManager(const ReputationManager&) = delete;
    ReputationManager& operator=(const ReputationManager&) = delete;

private:
    friend class base::Shared<ReputationManager>;
    static base::Shared<ReputationManager> shared_;
    ReputationManager() { resetClass(); }

    std::vector<std::shared_ptr<const Reputation>> reputationArray_;
    std::vector<std::shared_ptr<const ReputationAwards>> categoriesArray_;
    int myCategory_ = -1;
    int myPoints_ = 0;
    std::shared_ptr<const ReputationAwards> myAwards_;
};
