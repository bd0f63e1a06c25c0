/*
 * Asks the server for the licence list and for equipping a club; both answers end in
 * fillControllerWithDictionary, which rebuilds the clubs and hands over to requestFinishedLoading.
 * The first request leaves from viewDidLoad, and getLicensesData can be called again to refresh.
 */
#include "screens/market/LicensesViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"

LicensesViewControllerCore::LicensesViewControllerCore(std::string nibName) : KLViewController(std::move(nibName)) {}

void LicensesViewControllerCore::viewDidLoad()
{
    KLViewController::viewDidLoad();
    getLicensesData();
}

void LicensesViewControllerCore::getLicensesData()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true, base::sharedSelf(this),
        [](LicensesViewControllerCore& screen, const Json& answer) { screen.fillControllerWithDictionary(answer); });
}

void LicensesViewControllerCore::equipTeamWithLicense(int idTeam)
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "equipar"}, {"id_franquicia", idTeam}}, true, base::sharedSelf(this),
        [idTeam](LicensesViewControllerCore& screen, const Json& answer) { screen.equipAnswered(answer, idTeam); });
}

void LicensesViewControllerCore::equipAnswered(const Json& answer, int idTeam)
{
    const int status = VSMSafeAccess::vsm_intForKey(answer, "status");
    // The request manager has applied a user record already; without one the
    // club asked for is the user's now.
    if ((status == 0 || status == 99) && !VSMSafeAccess::vsm_dictRefForKey(answer, "usuario").is_object())
        UserManager::sharedManager().setIdTeam(idTeam);
    // Comes after the user's club is set, so that a grid redrawn by requestFinishedLoading already
    // meets the new club.
    fillControllerWithDictionary(answer);
}

void LicensesViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    // Cleared before reading, so an answer without franchises leaves an empty list instead of the
    // old one. Entries that are not objects are skipped: a club, a null and a club give two teams.
    arrayOfficialTeams_.clear();
    const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
    const Json franchises = VSMSafeAccess::vsm_arrayValueForKey(datos, "franquicias");
    if (franchises.is_array()) {
        for (const Json& franchise : franchises)
            if (franchise.is_object())
                arrayOfficialTeams_.push_back(std::make_shared<RealTeam>(franchise, 0));
    }
    // Called for an empty list too, so that the subclass reloads and keeps no old rows.
    requestFinishedLoading();
}
