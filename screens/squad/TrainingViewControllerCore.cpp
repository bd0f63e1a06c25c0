/*
 * Splits the squad into footballers free for training and those in it, and sends the requests that
 * move them between the two. The three public operations go through send(), whose answer reaches
 * fillControllerWithDictionary(); that rebuilds both lists when the status is 0 and then tells the
 * subclass through requestFinishedLoading(). refreshController() takes the same path with a
 * made-up answer, so local refreshes and server answers end alike. The lists change only in
 * rebuild(), or when the subclass updates a single record.
 */
#include "screens/squad/TrainingViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/TipsView.h"
#include "screens/squad/records/FootballersList.h"

#include <algorithm>
#include <cmath>

// Both list objects are made once, and rebuild() empties and refills them in place. Whoever holds
// a pointer from the getters therefore sees the new contents, not an old copy.
TrainingViewControllerCore::TrainingViewControllerCore(std::string nibName)
    : KLViewController(std::move(nibName)), userFootballers_(std::make_shared<FootballersList>()),
      trainingFootballers_(std::make_shared<FootballersList>())
{
}

std::string TrainingViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "entrenamiento");
}

void TrainingViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    // Made once: a return to the foreground rebuilds until the screen first
    // leaves.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(this, [](TrainingViewControllerCore& screen, const base::Notification&) {
            screen.refreshController();
        }));
}

void TrainingViewControllerCore::viewDidDisappear(bool animated)
{
    KLViewController::viewDidDisappear(animated);
    foregroundObservation_ = {};
}

void TrainingViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    // Any other status leaves the lists as they were, yet the tips check and the reload below
    // still run.
    if (VSMSafeAccess::vsm_intForKey(answer, "status") == 0)
        rebuild();
    TipsView::checkAndShowTipsWithSection(kTipsSection);
    requestFinishedLoading();
}

// The made-up status 0 is what triggers the rebuild.
void TrainingViewControllerCore::refreshController() { fillControllerWithDictionary({{"status", 0}}); }

void TrainingViewControllerCore::rebuild()
{
    userFootballers_->removeAllFootballers();
    trainingFootballers_->removeAllFootballers();
    // Without a squad both lists stay empty, so the table shows only free slots.
    const auto& squad = UserManager::sharedManager().footballersList();
    if (squad) {
        for (const auto& footballer : squad->allFootballers()) {
            // Null records must not get into the training list, since the sort below dereferences
            // its entries.
            if (!footballer)
                continue;
            if (footballer->isTraining()) {
                trainingFootballers_->addFootballer(footballer);
                trainingFootballers_->updateFootballersListWithFootballer(footballer);
            } else {
                userFootballers_->addFootballer(footballer);
            }
        }
    }
    // Sorts a copy and then writes it back. The resulting order is the one the table's rows index
    // into, and the stable sort keeps footballers that compare equal in the order they had.
    FootballersList::Records records = trainingFootballers_->allFootballers();
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return FootballersList::compareFootballersByTrainingStart(*a, *b);
    });
    trainingFootballers_->fillWithFootballersArray(records);
}

void TrainingViewControllerCore::send(const char* op, const Footballer& footballer)
{
    // Nothing changes locally when a request is sent; the lists follow once the answer arrives.
    VSMRequestArgs args{{"op", op}, {"jugador", footballer.idUserFootballer()}};
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), true, base::sharedSelf(this),
        [](TrainingViewControllerCore& screen, const Json& answer) { screen.fillControllerWithDictionary(answer); });
}

void TrainingViewControllerCore::trainFootballer(const Footballer& footballer) { send("entrena", footballer); }

// A remaining time of 1800 counts as 1 shield, 1801 as 2 and 0 as none. The division is done in
// double, as a whole-number one would lose the started half hour before std::ceil saw it. The
// analytics event is logged before the request, so it is counted whatever the answer.
void TrainingViewControllerCore::forzeTerminateTraining(const Footballer& footballer)
{
    // What the finish costs as quoted on the device, a shield per started
    // half hour (the server charges).
    const double shields = std::ceil(double(footballer.trainingTime()) / 1800.0);
    services::GameAnalytics::shared().addDesignEvent("ShieldsGastados:EntrenarJugador", shields);
    send("termina", footballer);
}

void TrainingViewControllerCore::removePlayerFromTraining(const Footballer& footballer) { send("quita", footballer); }
