/*
 * Shows the club licences in a grid and acts on a tap by the club's state: an equipable club is
 * equipped, an available one opens the buy overlay, after its players are fetched if it has none
 * yet. The base class fetches the list and calls requestFinishedLoading after reading an answer,
 * which connects the grid, reloads it and slides it in. Restoring goes from the button through a
 * question to the store, whose state changes come back to checkStatus. The timers, the players
 * request and the overlay's block hold the screen weakly and do nothing once it is gone.
 */
#include "screens/market/LicensesViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/StoreKitManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/market/LicenseBuyOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"

LicensesViewController::LicensesViewController(const std::string& nibName) : LicensesViewControllerCore(nibName) {}

std::string LicensesViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "licencias");
}

void LicensesViewController::bindOutlets(ui::NibBinder& nib)
{
    LicensesViewControllerCore::bindOutlets(nib);
    nib.outlet("collectionView", collectionView_);
    nib.outlet("imgLeftLight", imgLeftLight_);
    nib.outlet("imgRightLight", imgRightLight_);
    nib.outlet("btnRestore", btnRestore_);
    nib.action("btnRestoreTapped", [this] { btnRestoreTapped(); });
}

void LicensesViewController::viewDidLoad()
{
    // First: the base sets the view's size and the banner; the list's
    // answer comes later in any case.
    LicensesViewControllerCore::viewDidLoad();
    setShowAd(false);
    navigationItem()->setPrompt(" ");
    auto weak = base::weakSelf(this);
    calls_.performAfter("animateSpotLights", base::Duration(kSpotLightsDelay), [weak] {
        if (auto screen = weak.lock())
            screen->animateSpotLights();
    });
    // Below the screen until the list arrived.
    gridTop_ = collectionView_->frame().y();
    auto frame = collectionView_->frame();
    // The resting y was read above, before this move; read afterwards it would be the hidden place
    // and the grid would never slide in. In a view 480 high, a grid at y 100 keeps 100 in gridTop_
    // and waits at 480.
    frame.origin.y = view()->frame().height();
    collectionView_->setFrame(frame);
    btnRestore_->setTitle(I18nManager::getTextWithSection("licencias", "restaurar_compras"));
}

void LicensesViewController::requestFinishedLoading()
{
    // The list may be read into a screen whose view is not loaded yet.
    if (collectionView_) {
        // The cell is registered before the reload because the data source dequeues by this
        // identifier. All this runs again after an equip answer or a restore, which is how the new
        // states reach the grid.
        collectionView_->registerNib(LicenseViewCell::kNibName, kCellIdentifier);
        collectionView_->setBackgroundColor(gfx::Color::clear());
        collectionView_->setDataSource(base::weakSelf(this));
        collectionView_->setDelegate(base::sharedSelf(this));
        collectionView_->reloadData();
    }
    auto weak = base::weakSelf(this);
    calls_.performAfter("animateTeams", base::Duration(kTeamsDelay), [weak] {
        if (auto screen = weak.lock())
            screen->animateTeams();
    });
}

void LicensesViewController::animateTeams()
{
    // The helper takes y before x; handing it the present x keeps the slide vertical.
    Kolvane::moveViewToYPosition(*collectionView_, gridTop_, collectionView_->frame().x(), true);
}

void LicensesViewController::animateSpotLights()
{
    Kolvane::moveViewToYPosition(*imgLeftLight_, imgLeftLight_->frame().y(), 0, true);
    // The right light's goal is relative to where it stands: 120 wide at x 320 it ends at 200. A
    // second call would carry it a further width, while the left light always ends at x 0.
    const auto frame = imgRightLight_->frame();
    Kolvane::moveViewToYPosition(*imgRightLight_, frame.y(), frame.x() - frame.width(), true);
}

// Changes the height alone, so the lower edge makes room for the banner. A grid 400 high becomes
// 350 when the banner appears and 400 again when it goes. Nothing here remembers whether the
// banner is up, so the two calls must come in pairs.
void LicensesViewController::resizeGrid(double by)
{
    auto frame = collectionView_->frame();
    frame.size.height += by;
    collectionView_->setFrame(frame);
}

void LicensesViewController::adViewDidAppear() { resizeGrid(-kBannerHeight); }

void LicensesViewController::adViewDidDisappear() { resizeGrid(kBannerHeight); }

// ---- the grid

int LicensesViewController::getNumberOfOfficialTeams() const { return int(arrayOfficialTeams().size()); }

std::shared_ptr<RealTeam> LicensesViewController::getCoorporativeTeamAtPosition(int index) const
{
    // The negative check must come before the cast to size_t, where -1 would turn into a huge
    // index. With 3 clubs, rows 0 to 2 are valid.
    if (index < 0 || index >= getNumberOfOfficialTeams())
        return nullptr;
    return arrayOfficialTeams()[std::size_t(index)];
}

int LicensesViewController::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    return getNumberOfOfficialTeams();
}

std::shared_ptr<ui::CollectionViewCell> LicensesViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<LicenseViewCell>(collection.dequeueReusableCell(kCellIdentifier, indexPath));
    if (cell)
        cell->fillWithTeam(getCoorporativeTeamAtPosition(indexPath.row));
    return cell;
}

void LicensesViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& /*collection*/,
                                                                    ui::IndexPath indexPath)
{
    auto team = getCoorporativeTeamAtPosition(indexPath.row);
    if (!team)
        return;
    // Ownership is tested first, so a club that can be equipped is not offered for sale. One that
    // is neither equipable nor available ignores the tap.
    if (team->isEquipable()) {
        equipTeamWithLicense(team->idTeam());
        return;
    }
    if (!team->isAvailable())
        return;
    // Players fetched earlier stay on the RealTeam, so the overlay opens without a request. A
    // refreshed licence list brings new RealTeam objects, which do not take over players set on
    // the old ones.
    if (team->footballersList()) {
        showLicenseOverlayWithTeam(team);
        return;
    }
    askPlayersOf(team);
}

void LicensesViewController::askPlayersOf(const std::shared_ptr<RealTeam>& team)
{
    // The id is copied so that the callbacks can free the club even when the team object is gone.
    const int idTeam = team->idTeam();
    // Once: a second tap while they are on their way waits for them.
    if (!askingPlayers_.insert(idTeam).second)
        return;
    auto weak = base::weakSelf(this);
    std::weak_ptr<RealTeam> weakTeam = team;
    // The status policy runs by hand so that a refusal frees the club too.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kPlayersScript, VSMRequestArgs{{"op", "compra_directa"}, {"id_franquicia", idTeam}}, false,
        [weak, weakTeam, idTeam](const Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->askingPlayers_.erase(idTeam);
            // True means the answer was a refusal: no players are stored and no overlay opens, but
            // the club is already free for another tap.
            if (KLRequestHandler::checkAnswer(answer))
                return;
            // The licence list may have been rebuilt meanwhile and this team dropped; its players
            // are then discarded, and a tap on the new object asks again.
            if (auto team = weakTeam.lock())
                screen->playersArrived(team, answer);
        },
        [weak, idTeam] {
            // Without this a failed request would leave the id in the set, and later taps on the
            // club would be ignored for as long as the screen lives.
            if (auto screen = weak.lock())
                screen->askingPlayers_.erase(idTeam);
        });
}

void LicensesViewController::playersArrived(const std::shared_ptr<RealTeam>& team, const Json& answer)
{
    // Kept in a local because the players below are taken from it by reference.
    const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
    const Json& players = VSMSafeAccess::vsm_dictRefForKey(datos, "jugadores");
    std::shared_ptr<FootballersList> list;
    // The players may come as an array or as an object, and only the object form is given an
    // ordering. Any other value is read as an empty object, so the overlay still opens, with no
    // players.
    if (players.is_array())
        list = FootballersList::initWithFootballersArray(players, RealTeam::kRealTeamPlayerType);
    else
        list = FootballersList::initWithFootballersDictionary(players.is_object() ? players : Json::object(),
                                                              RealTeam::kRealTeamPlayerType,
                                                              RealTeam::kFootballersOrdering);
    team->setFootballersList(list);
    showLicenseOverlayWithTeam(team);
}

void LicensesViewController::showLicenseOverlayWithTeam(const std::shared_ptr<RealTeam>& team)
{
    // The screen keeps the overlay and the overlay keeps this block; a strong capture would close
    // the ring and neither would be freed.
    auto weak = base::weakSelf(this);
    auto overlay = LicenseBuyOverlay::returnOnLicense([weak](int idTeam) {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The user's club changes once the server has equipped it.
        screen->equipTeamWithLicense(idTeam);
        if (screen->licenseOverlay_)
            screen->licenseOverlay_->hide();
    });
    // Stored before it shows, since the block finds the overlay to hide through this member.
    licenseOverlay_ = overlay;
    overlay->setTheTeam(team);
    overlay->show();
}

// ---- restoring

void LicensesViewController::btnRestoreTapped()
{
    // Nothing is asked of the store yet; a yes arrives in userSaidYes.
    ErrorMessageOverlay::make()->showWithAskType(kRestoreAskType,
                                                 I18nManager::getTextWithSection("alertas", "restaurar_compras"),
                                                 base::weakSelf(this));
}

void LicensesViewController::userSaidYes()
{
    StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    // A restore while a purchase runs would end with the purchase's outcome.
    if (store.isPurchaseInProgress() || loadingOverlay_)
        return;
    // The cover also marks a running restore: another yes stops at the check above until
    // checkStatus clears it.
    loadingOverlay_ = LoadingOverlay::make();
    loadingOverlay_->show();
    // Observed before the restore is asked for: a store that answers at once
    // is heard too.
    restoreObservation_ = store.observe(
        StoreKitManager::kPurchaseStateKey,
        base::bindWeak(this, [](LicensesViewController& screen, const std::string&) { screen.checkStatus(); }));
    store.restorePurchases();
    store.setType(kPurchaseType);
}

void LicensesViewController::checkStatus()
{
    const StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    // Steps before the end leave the cover and the observation in place.
    if (store.isPurchaseInProgress())
        return;
    // Ends the observation, so that a purchase made later from the licence overlay does not report
    // here as a restore.
    restoreObservation_.reset();
    if (loadingOverlay_)
        loadingOverlay_->hide();
    loadingOverlay_.reset();
    if (store.wpurchaseState() == PurchaseState::Succeeded) {
        // Fetches the list again so that the restored clubs show their new state.
        getLicensesData();
        ErrorMessageOverlay::make()->showWithType(99, I18nManager::getTextWithSection("alertas", "compras_restauradas"));
        return;
    }
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("alertas", "compras_no_restauradas"));
}
