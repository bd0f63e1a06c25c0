/*
 * Plugs the user manager into the request layer: the installed maker builds an applier that hands
 * its answers on under the StatusPolicy road.
 */
#include "Managers/UserAnswerApplier.h"

#include "Managers/UserManager.h"

namespace {

std::shared_ptr<RequestAnswerApplier> makeUserAnswerApplier() { return std::make_shared<UserAnswerApplier>(); }

} // namespace

void UserAnswerApplier::install() { RequestAnswerApplier::installMaker(&makeUserAnswerApplier); }

void UserAnswerApplier::applyAnswer(const Json& answer)
{
    UserManager::sharedManager().applyAnswer(answer, UserManager::AnswerRoad::StatusPolicy);
}
