/*
 * Loads tournament data for the screens built on it and opens the list of a chosen pack. One
 * request fills arrayWorlds_, the other fills arrayTournaments_ and selectedTournament_; each
 * stores its answer first and then calls requestFinishedLoading, where TournamentViewController
 * redraws from that state. Returning to the foreground triggers a refresh.
 */
#include "screens/tournaments/TournamentsViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentViewController.h"

#include <iostream>

using namespace VSMSafeAccess;

TournamentsViewControllerCore::TournamentsViewControllerCore(std::string nibName)
    : KLViewController(std::move(nibName))
{
    // The subscription ends with the screen, so `this` is safe.
    foregroundObservation_ = base::NotificationCenter::defaultCenter().observe(
        RootViewControllerCore::kEnterForegroundNotification,
        [this](const base::Notification&) { refreshTournaments(); });
}

TournamentsViewControllerCore::~TournamentsViewControllerCore() = default;

std::string TournamentsViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "torneos");
}

// ---- worlds and packs

void TournamentsViewControllerCore::getTournamentsPackData()
{
    // The operation is the same as in getTournamentsDataWithIdPack, but without id_pack, and the
    // answer is read for worlds instead of tournaments. The weak binding keeps a pending request
    // from holding the screen alive.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true,
        base::bindWeak(this, [](TournamentsViewControllerCore& screen, const Json& answer) {
            screen.fillPackControllerWithDictionary(answer);
        }));
}

void TournamentsViewControllerCore::fillPackControllerWithDictionary(const Json& answer)
{
    arrayTournamentsPacks_ = Json::array();
    const Json worlds = vsm_arrayValueForKey(vsm_dictRefForKey(answer, "datos"), "mundos");
    // Only records can be worlds; anything else reads as no worlds.
    arrayWorlds_ = Json::array();
    if (worlds.is_array()) {
        for (const Json& world : worlds) {
            // Skipping an entry moves the later ones down: from a record, a number and a record,
            // the second record becomes world 1.
            if (world.is_object())
                arrayWorlds_.push_back(world);
            else
                std::clog << "[TournamentsViewControllerCore] a world that is not a record is left out\n";
        }
    }
    // Runs even when no world was read, so the screen also gets to update for an empty list.
    requestFinishedLoading();
}

void TournamentsViewControllerCore::fillPackControllerWithArrayPacks(const Json& /*packs*/) {}

// ---- one pack's tournaments

void TournamentsViewControllerCore::createControllerWithPack(const std::string& idPack)
{
    // This form stores kNoPage, so the list opens without asking for a particular page.
    TournamentViewController::createControllerAutomaticallyWithNibName(kListNibName, idPack);
}

void TournamentsViewControllerCore::createControllerWithPack(const std::string& idPack, int lastTournament)
{
    TournamentViewController::createControllerAutomaticallyWithNibName(kListNibName, idPack, lastTournament);
}

void TournamentsViewControllerCore::getTournamentsDataWithIdPack(const std::string& idPack, int lastTournament)
{
    // A lastTournament of -1, meaning no page asked for, is sent as it is.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}, {"id_pack", idPack}, {"ultimo_torneo", lastTournament}}, true,
        base::bindWeak(this, [](TournamentsViewControllerCore& screen, const Json& answer) {
            screen.packEnterResponse(answer);
        }));
}

void TournamentsViewControllerCore::packEnterResponse(const Json& answer)
{
    // On a nonzero status the previous tournaments and selection stay, and requestFinishedLoading
    // is not called, so the screen is not redrawn.
    if (vsm_intForKey(answer, "status") != 0)
        return;
    const Json& data = vsm_dictRefForKey(answer, "datos");
    // Clearing releases only this screen's hold on the old tournaments; a TournamentView keeps its
    // own shared pointer until it is filled again.
    arrayTournaments_.clear();
    // TournamentViewController uses this as a page index, counted from 0, and treats 0 or less as
    // no page named.
    selectedTournament_ = vsm_intForKey(data, "ultimo_torneo");
    const Json list = vsm_arrayValueForKey(data, "torneos");
    if (list.is_array())
        for (const Json& tournament : list)
            arrayTournaments_.push_back(Tournament::initWithDictionary(tournament));
    // Called last, because the override reads both the new list and the new selection.
    requestFinishedLoading();
}
