#include "screens/leagues/LeagueViewControllerCore.h"

#include "Libraries/VSMRequestManager.h"
#include "Managers/LeagueManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/leagues/LeagueSelectionOverlay.h"

namespace {

// The status policy is the spinner too; screens that put another in its
// place give it back when they leave.
void restoreLoadingHandler()
{
    VSMRequestManager::sharedManager().setLoadingHandler(KLRequestHandler::sharedHandler());
}

} // namespace

LeagueViewControllerCore::LeagueViewControllerCore(std::string nibName) : KLViewController(std::move(nibName)) {}

LeagueViewControllerCore::~LeagueViewControllerCore()
{
    // The refresh timer cancels itself and the header holds its delegate
    // weakly; only the loading handler needs putting back.
    restoreLoadingHandler();
}

// ---- requests

void LeagueViewControllerCore::getLeagueData()
{
    LeagueManager& league = LeagueManager::sharedManager();
    const int status = league.leagueStatus();
    const bool stored = league.leagueData().is_object() && !league.leagueData().empty();
    // A running league with its round ready moves on only with the server's
    // word; the other states may have moved on since the data were read.
    if (stored && league.leagueSubstatus() != LeagueManager::kSubstatusProcessing &&
        status != LeagueManager::kStatusNone && status != LeagueManager::kStatusWaiting &&
        status != LeagueManager::kStatusSeasonProcessed) {
        fillControllerWithDictionary(Json::object());
        return;
    }
    cancelRefresh();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true,
        base::bindWeak(this, [](LeagueViewControllerCore& screen, const Json& answer) {
            screen.fillControllerWithDictionary(answer);
        }));
}

void LeagueViewControllerCore::refreshLeagueData()
{
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(kScript);
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true,
        base::bindWeak(this, [](LeagueViewControllerCore& screen, const Json& answer) {
            screen.fillControllerWithDictionary(answer);
        }));
}

void LeagueViewControllerCore::scheduleRefresh(double seconds)
{
    cancelRefresh();
    if (hasLeft_)
        return;
    refreshTimer_.start(base::Duration(seconds),
                        base::bindWeak(this, [](LeagueViewControllerCore& screen) { screen.refreshLeagueData(); }));
}


void LeagueViewControllerCore::cancelRefresh() { refreshTimer_.stop(); }

void LeagueViewControllerCore::buyVacanciesWithDivision(int division, int cost)
{
    VSMRequestArgs args{{"op", "compra_vacante"}, {"division", division}, {"escudos", cost}};
    auto weak = base::weakSelf(this);
    // Without default handling: the policy has its say on every status, and
    // the screen hears of the purchase whatever it said.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kScript, std::move(args), false,
                                                                [weak](const Json& answer) {
                                                                    KLRequestHandler::checkAnswer(answer);
                                                                    if (auto screen = weak.lock())
                                                                        screen->fillControllerWithDictionary(answer);
                                                                });
}

// ---- the league choice and the drawing

void LeagueViewControllerCore::fillControllerWithDictionary(const Json& /*answer*/)
{
    LeagueManager& league = LeagueManager::sharedManager();
    const bool processing = league.leagueSubstatus() == LeagueManager::kSubstatusProcessing;
    if (league.leagueSelected() == -1 && !processing && league.hasPremiumLeague()) {
        showSelectionOverlay();
        // Behind the question the career league's data show.
        fillController();
        return;
    }
    if (league.leagueSelected() == -1 && !league.hasPremiumLeague()) {
        league.setLeagueSelected(0);
        fillController();
        return;
    }
    leagueSelectionIndex(league.leagueSelected());
}

void LeagueViewControllerCore::showSelectionOverlay()
{
    auto overlay = LeagueSelectionOverlay::make();
    if (!overlay)
        return;
    overlay->setDelegate(base::weakSelf(this));
    overlay->show();
    selectionOverlay_ = overlay;
}

void LeagueViewControllerCore::leagueSelectionIndex(int index)
{
    LeagueManager::sharedManager().setLeagueSelected(index);
    fillController();
}

void LeagueViewControllerCore::fillController()
{
    const Json& data = LeagueManager::sharedManager().getLeagueData();
    // The rounds stay with the manager, which shares them: with their squads
    // they run to megabytes, and a copy at every draw of a processed round
    // would be paid every few seconds.
    Json copy = Json::object();
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.key() != "jornadas")
                copy[it.key()] = it.value();
    }
    dataDictionary_ = std::move(copy);
    requestFinishedLoading();
}

// ---- life cycle

void LeagueViewControllerCore::viewWillAppear(bool animated)
{
    hasLeft_ = false;
    KLViewController::viewWillAppear(animated);
}

void LeagueViewControllerCore::viewWillDisappear(bool animated)
{
    KLViewController::viewWillDisappear(animated);
    hasLeft_ = true;
    restoreLoadingHandler();
    hideHeaderActionButton();
    cancelRefresh();
}

void LeagueViewControllerCore::hideHeaderActionButton()
{
    if (auto header = HeaderView::getMasterHeaderView())
        header->hideActionButtonAnimated(true);
}
