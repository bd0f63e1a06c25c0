/*
 * Splits the user's squad into footballers free to improve and footballers improving, and sends
 * the requests that preview an improvement or finish one at once. The finishing answer and a
 * return to the foreground both go through fillControllerWithDictionary, which may rebuild the two
 * lists and then calls requestFinishedLoading. The preview has a path of its own: the footballer
 * is remembered, and the answer opens the preview screen, asks the level-cap question or leads to
 * an error message.
 */
#include "screens/squad/ImprovementViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/framework/TipsView.h"
#include "screens/squad/SimulateImprovementViewController.h"
#include "screens/squad/records/FootballersList.h"

#include <cmath>

using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;
using VSMSafeAccess::vsm_stringForKey;

namespace {

constexpr int kFootballerMessageStatus = 605;

// The statuses the policy hands back without showing anything: the caller
// says what happened.
bool policyShowsNothing(int status)
{
    // With any other status, 605 included, simulateImprovementWithDictionary stops after
    // checkAnswer and adds no second message.
    return status == 100 || status == 601 || status == 602 || status == 603 || status == 606;
}

} // namespace

// Both lists are made here and from then on only emptied and refilled, so a pointer taken from a
// getter stays current across rebuilds.
ImprovementViewControllerCore::ImprovementViewControllerCore(std::string nibName)
    : KLViewController(std::move(nibName)), userFootballers_(std::make_shared<FootballersList>()),
      improvementFootballers_(std::make_shared<FootballersList>())
{
}

std::string ImprovementViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "mejorar_jugador");
}

void ImprovementViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    // Improvement time runs on while the app is in the background, so the lists are worked out
    // again on return. The weak binding keeps the observation from holding the screen alive.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(this, [](ImprovementViewControllerCore& screen, const base::Notification&) {
            screen.refreshController();
        }));
}

void ImprovementViewControllerCore::viewDidDisappear(bool animated)
{
    KLViewController::viewDidDisappear(animated);
    foregroundObservation_ = {};
}

// ---- the lists

void ImprovementViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    // The policy goes first because it applies the user record carried by the answer, and rebuild
    // then reads the squad from UserManager.
    KLRequestHandler::checkAnswer(answer);
    const int status = vsm_intForKey(answer, "status");
    if (status == 0 || status == kFootballerMessageStatus) {
        rebuild();
        UserManager::sharedManager().setForzeReloadDesktop(true);
    }
    TipsView::checkAndShowTipsWithSection(kTipsSection);
    requestFinishedLoading();
}

// Sends a locally built status 0 down the usual path, so the lists are rebuilt from the squad in
// memory without asking the server.
void ImprovementViewControllerCore::refreshController() { fillControllerWithDictionary({{"status", 0}}); }

void ImprovementViewControllerCore::rebuild()
{
    userFootballers_->removeAllFootballers();
    improvementFootballers_->removeAllFootballers();
    const auto& squad = UserManager::sharedManager().footballersList();
    // Both lists were emptied above, so without a squad they stay empty and keep no earlier
    // footballers.
    if (!squad)
        return;
    for (const auto& footballer : squad->allFootballers()) {
        if (!footballer)
            continue;
        // The state is asked again after this calculation, so a footballer whose improvement it
        // ends joins the free list in the same pass.
        if (footballer->isImproveing())
            footballer->calculateImprovement();
        if (footballer->isImproveing()) {
            improvementFootballers_->addFootballer(footballer);
            continue;
        }
        // Training does not bar a footballer from the free list; his figures are brought up to
        // date before he is added.
        if (footballer->isTraining())
            footballer->calculateEfAttackAndDefense();
        userFootballers_->addFootballer(footballer);
    }
}

// ---- the preview

void ImprovementViewControllerCore::simulateImproveFootballer(const std::shared_ptr<Footballer>& footballer)
{
    if (!footballer)
        return;
    // Remembered before the request goes out, because the level-cap question needs the footballer
    // and the answer handler is not given him.
    footballerSimulate_ = footballer;
    VSMRequestArgs args{{"op", "simula_mejora"}, {"jugador", footballer->idUserFootballer()}};
    // The false leaves out the default handling, so the handler has to pass unexpected statuses to
    // checkAnswer itself.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), false, base::sharedSelf(this),
        [](ImprovementViewControllerCore& screen, const Json& answer) {
            screen.simulateImprovementWithDictionary(answer);
        });
}

void ImprovementViewControllerCore::simulateImprovementWithDictionary(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    if (status == 0 || status == 99) {
        auto preview = KLViewController::createControllerAutomaticallyWithNibName<SimulateImprovementViewController>(
            SimulateImprovementViewController::kNibName);
        // The preview is filled only once it has been created, since filling writes straight to
        // labels bound from its interface file.
        simulateController_ = preview;
        if (preview)
            preview->fillViewContollerWithDictionary(vsm_dictValueForKey(vsm_dictValueForKey(answer, "datos"), "jugador"));
        return;
    }
    if (status == kLevelCapStatus) {
        // Set before the question appears, so that a subclass overriding userSaidYes can tell
        // which question was answered.
        type_ = kLevelCapAskType;
        ErrorCustomMessageOverlay::make()->showWithAskType(kLevelCapAskType,
                                                           vsm_stringForKey(answer, "mensaje").value_or(""),
                                                           std::nullopt, footballerSimulate_,
                                                           base::weakSelf(this));
        return;
    }
    // The request went without default handling: handed back, the answer is
    // applied (the user record) and the policy says first what the status
    // means (maintenance, a new session...).
    // What it hands back without a word still needs one.
    KLRequestHandler::checkAnswer(answer);
    if (!policyShowsNothing(status))
        return;
    // A missing or empty "mensaje" falls back to the generic error text.
    const auto message = vsm_stringForKey(answer, "mensaje");
    ErrorMessageOverlay::make()->showWithType(
        1, message && !message->empty() ? *message : I18nManager::getTextWithSection("error", "error_generico"));
}

// ---- finishing at once

void ImprovementViewControllerCore::forzeTerminateTraining(const Footballer& footballer)
{
    // Dividing as double keeps the fraction for rounding up: 600 gives 1, 601 gives 2 and 0 gives
    // 0. The figure goes to analytics; the request carries only the operation and the footballer's
    // id.
    const double shields = std::ceil(double(footballer.improveingTime()) / 600.0);
    services::GameAnalytics::shared().addDesignEvent("ShieldsGastados:MejorarJugador", shields);
    VSMRequestArgs args{{"op", "termina"}, {"jugador", footballer.idUserFootballer()}};
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), false, base::sharedSelf(this),
        [](ImprovementViewControllerCore& screen, const Json& answer) { screen.fillControllerWithDictionary(answer); });
}

void ImprovementViewControllerCore::openClubChild(int child)
{
    // Opening the other screen or closing the overlays may drop the last outside reference to this
    // one, so it is held until the notification has been posted.
    auto keep = base::sharedSelf(this);
    ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, child);
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification, keep);
}

void ImprovementViewControllerCore::userSaidYes() { openClubChild(ClubController::kImproveEmployee); }
