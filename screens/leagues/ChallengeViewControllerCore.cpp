/*
 * Sends the challenge requests to the server and keeps what comes back: the rivals on offer, the
 * history messages, the club filter, the challenge cost and the unread count. A request returns at
 * once; its answer handler updates these fields and then calls a hook such as
 * requestFinishedLoading or messagesHasBeenReceived, where a derived screen can redraw. List loads
 * and deletions bind the screen weakly, while launches hold it until their answer. Challenges and
 * rematches share two outcome handlers, which reset the guards isChallenging_ and isRematching_
 * and finish in versusDoneWithResults.
 */
#include "screens/leagues/ChallengeViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/TipsView.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/Rival.h"

#include <iostream>

using namespace VSMSafeAccess;

// The filter is copied from presetEnemyTeam_ here, so the preset has to be in place before
// construction; changing it later does not affect this screen.
ChallengeViewControllerCore::ChallengeViewControllerCore(const std::string& nibName)
    : KLViewController(nibName), enemyTeamSelected_(presetEnemyTeam_)
{
}

std::string ChallengeViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "retos");
}

int ChallengeViewControllerCore::userClub() { return UserManager::sharedManager().idTeam(); }

// Resolves the own-club marker at the moment of each request. With the marker set and a user in
// club 12, 12 is sent; a filter of 0, meaning any club, goes out unchanged.
int ChallengeViewControllerCore::requestedEnemyTeam() const
{
    return enemyTeamSelected_ == kOwnClub ? userClub() : enemyTeamSelected_;
}

void ChallengeViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    // Coming back to the foreground reloads the rivals. The weak binding keeps this subscription
    // from holding the screen alive.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(this, [](ChallengeViewControllerCore& screen, const base::Notification&) { screen.refresh(); }));
    refresh();
}

// ---- the rivals

void ChallengeViewControllerCore::refresh()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "lista_rivales"}, {"equipo_elegido", requestedEnemyTeam()}}, true,
        base::bindWeak(this, &ChallengeViewControllerCore::fillControllerWithDictionary));
}

void ChallengeViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    isChallenging_ = false;
    arrayRivals_.clear();
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    const Json rivals = vsm_arrayValueForKey(datos, "rivales");
    // An answer without a rivals list leaves arrayRivals_ empty, and the remaining fields are
    // still updated.
    if (rivals.is_array()) {
        for (const Json& entry : rivals) {
            // A rival is a record with its manager's id; anything else could
            // not be challenged.
            if (!entry.is_object() || !entry.contains("id")) {
                std::clog << "[ChallengeViewController] a rival without its id is left out\n";
                continue;
            }
            arrayRivals_.push_back(Rival::initWithDictionary(entry, Rival::kTypeOther));
        }
    }
    challengeCost_ = AppConfigManager::sharedManager().challengeCost();
    // The server has the last word on the filter: the club it returns replaces the requested one,
    // even the own-club marker, and later refreshes and launches send that value.
    enemyTeamSelected_ = vsm_intForKey(datos, "equipo_enemigo");
    numUnreadChallenge_ = vsm_intForKey(datos, "num_retos_no_leidos");
    TipsView::checkAndShowTipsWithSection(kTipsSection);
    // Called last so that the hook sees the new rivals, cost, filter and unread count together.
    requestFinishedLoading();
}

void ChallengeViewControllerCore::launchVersusWithRival(const std::shared_ptr<Rival>& rival)
{
    if (!rival)
        return;
    // Raised only once the rival is known to exist, and before the request leaves. The outcome
    // handlers do not lower it themselves; they pass on to versusDoneWithResults.
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    auto self = base::sharedSelf(this);
    // The launch outlives the screen if it goes meanwhile: its match still shows.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript,
        VSMRequestArgs{{"equipo_enemigo_elegido", requestedEnemyTeam()},
                       {"rival", rival->myId()},
                       {"equipo_rival", rival->idTeam()},
                       {"op", "lanzar_reto"}},
        false, [self](const Json& answer) { self->versusResponse(answer); }, [self] { self->versusFailed(); });
}

void ChallengeViewControllerCore::launchRematchToIdUser(const std::string& idUser, const std::string& idTeam,
                                                        const std::string& idMessage)
{
    // One tap, one rematch: the server charges each one it receives.
    if (isRematching_)
        return;
    // Set before sending, so a second tap while the answer is pending returns above. Either
    // outcome handler releases it.
    isRematching_ = true;
    auto self = base::sharedSelf(this);
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript,
        VSMRequestArgs{{"equipo_enemigo_elegido", requestedEnemyTeam()},
                       {"rival", idUser},
                       {"equipo_rival", idTeam},
                       {"id_mensaje", idMessage},
                       {"op", "lanzar_revancha"}},
        false, [self](const Json& answer) { self->versusResponse(answer); }, [self] { self->versusFailed(); });
    // The header changes straight away, without waiting for the server; with no master header this
    // step is skipped.
    if (auto header = HeaderView::getMasterHeaderView()) {
        header->showBackButtonAnimated(true);
        header->hideActionButtonAnimated(true);
    }
}

void ChallengeViewControllerCore::versusResponse(const Json& answer)
{
    // Both guards are cleared before any early return, because this handler serves both kinds of
    // launch and a refusal must allow another try.
    isChallenging_ = false;
    isRematching_ = false;
    KLRequestHandler::checkAnswer(answer);
    // Status 0 means accepted. Anything else, or an answer that is not an object, ends with a null
    // result.
    if (!answer.is_object() || vsm_intForKey(answer, "status") != 0) {
        versusDoneWithResults(nullptr);
        return;
    }
    // Runs for every accepted launch, even if the match turns out to be missing below, and before
    // the result is handed over.
    requestFinishedLoading();
    const Json& match = vsm_dictRefForKey(answer, "datos");
    if (!match.is_object() || match.empty()) {
        std::clog << "[ChallengeViewController] a launched challenge came back without its match\n";
        versusDoneWithResults(nullptr);
        return;
    }
    versusDoneWithResults(MatchResults::initWithDictionary(match));
}

void ChallengeViewControllerCore::versusFailed()
{
    // The request layer has shown its message; no match will come to clear
    // the guards and the animation flag.
    isChallenging_ = false;
    isRematching_ = false;
    versusDoneWithResults(nullptr);
}

// ---- the history

void ChallengeViewControllerCore::replaceMessagesWithList(const Json& list)
{
    // Emptied before the type check, so an answer without a list clears the history instead of
    // keeping old entries.
    arrayMessages_.clear();
    if (!list.is_array())
        return;
    for (const Json& entry : list) {
        if (!entry.is_object())
            continue;
        arrayMessages_.push_back(KLMessage::initWithDictionary(entry));
    }
}

void ChallengeViewControllerCore::requestMessagesChallenge()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "historico"}}, true,
        base::bindWeak(this, [](ChallengeViewControllerCore& screen, const Json& answer) {
            // The list must be replaced before the hook runs, since rows and counts are read from
            // arrayMessages_.
            screen.replaceMessagesWithList(vsm_arrayValueForKey(vsm_dictRefForKey(answer, "datos"), "historico"));
            screen.messagesHasBeenReceived();
        }));
}

// Uses the same test as getSendedChallengeAtPosition, so valid positions there run from 0 to this
// count minus one.
int ChallengeViewControllerCore::getNumberOfHistericSended() const
{
    int count = 0;
    for (const auto& message : arrayMessages_)
        count += message->isSendedChallenge() ? 1 : 0;
    return count;
}

int ChallengeViewControllerCore::getNumberOfHistericReceived() const
{
    int count = 0;
    for (const auto& message : arrayMessages_)
        count += message->isReceivedChallenge() ? 1 : 0;
    return count;
}

// The position counts sent messages only, because the decrement is reached only when the first
// test holds. For received, sent, sent and position 1, the received one is skipped, the first sent
// one lowers the position to 0, and the second is returned. A position past the end gives null.
std::shared_ptr<KLMessage> ChallengeViewControllerCore::getSendedChallengeAtPosition(int position) const
{
    for (const auto& message : arrayMessages_)
        if (message->isSendedChallenge() && position-- == 0)
            return message;
    return nullptr;
}

// Positions here count received messages only, so they are not interchangeable with sent positions
// or with indexes into arrayMessages_.
std::shared_ptr<KLMessage> ChallengeViewControllerCore::getReceivedChallengeAtPosition(int position) const
{
    for (const auto& message : arrayMessages_)
        if (message->isReceivedChallenge() && position-- == 0)
            return message;
    return nullptr;
}

// Needs myMessage_ to be chosen first; without it nothing is sent. The local list is left
// untouched here, and the answer goes to eraseOneMessageDone.
void ChallengeViewControllerCore::eraseOneMessage()
{
    if (!myMessage_)
        return;
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "borrar_mensaje"}, {"id_mensaje", myMessage_->myId()}}, true,
        base::bindWeak(this, &ChallengeViewControllerCore::eraseOneMessageDone));
}

void ChallengeViewControllerCore::eraseAllChallengeMessages()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "borrar_historico"}}, true,
        base::bindWeak(this, &ChallengeViewControllerCore::messagesCleanResponse));
}

// The local history is dropped only after the server reports status 0. On any other status the
// entries stay and messagesHasBeenCleaned is not called.
void ChallengeViewControllerCore::messagesCleanResponse(const Json& answer)
{
    if (vsm_intForKey(answer, "status") != 0)
        return;
    arrayMessages_.clear();
    messagesHasBeenCleaned();
}
