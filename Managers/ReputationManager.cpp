/*
 * Holds the last reputation answer in memory: one fill call replaces the parts, the list of
 * category awards, the user's category and the points, and the lookups then read that state. The
 * user's own awards are picked out of the filled list by category number, so the category and the
 * list must both be set before that search runs.
 */
#include "Managers/ReputationManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

constinit base::Shared<ReputationManager> ReputationManager::shared_{"ReputationManager",
                                                                     {base::SharedBand::Managers, 20}};

ReputationManager& ReputationManager::sharedManager() { return shared_.ref(); }

void ReputationManager::resetClass()
{
    reputationArray_.clear();
    categoriesArray_.clear();
    myCategory_ = -1;
    myAwards_.reset();
}

void ReputationManager::fillReputationDataWithDictionary(const Json& datos)
{
    reputationArray_ = Reputation::makeArrayOfReputationWithDictionary(vsm_dictRefForKey(datos, "user_reputacion"));
    // The answer counts categories from 1 and this class from 0: 3 becomes 2, and 0 becomes -1,
    // the value resetClass sets.
    myCategory_ = vsm_intForKey(vsm_dictRefForKey(datos, "mi_categoria"), "categoria") - 1;
    categoriesArray_ =
        ReputationAwards::makeArrayOfReputationAwardsWithDictionary(vsm_dictRefForKey(datos, "all_categorias"));
    myPoints_ = vsm_intForKey(datos, "valor_total");
    // By category rather than by position: with a category missing from the
    // answer, the position would hand the user another category's awards.
    myAwards_.reset();
    for (const auto& awards : categoriesArray_) {
        if (awards->category() == myCategory_) {
            // Shares the list's entry, so no second copy is made.
            myAwards_ = awards;
            break;
        }
    }
}

std::shared_ptr<const Reputation> ReputationManager::getReputationWithType(int type) const
{
    for (const auto& reputation : reputationArray_) {
        if (reputation->type() == type)
            return reputation;
    }
    return nullptr;
}

float ReputationManager::getPercentageFromType(int type) const
{
    const auto reputation = getReputationWithType(type);
    return reputation ? reputation->percentage() : 0.0f;
}
