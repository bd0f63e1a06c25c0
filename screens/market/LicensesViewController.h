#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/ui/CollectionView.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/market/LicensesViewControllerCore.h"

#include <memory>
#include <set>
#include <string>

class LicenseBuyOverlay;
class LoadingOverlay;
class RealTeam;

namespace ui {
class Button;
class ImageView;
} // namespace ui

// The club licences on the finances tab (interface file
// "LicensesViewController"): every official club in a grid with its state
// under two spotlights. A tap equips an owned club or opens the licence
// overlay of an available one (its players are asked for first, once); the
// restore button asks the store for the licences bought before. Main thread
// only.
class LicensesViewController : public LicensesViewControllerCore,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate,
                               public AskUserDelegate {
public:
    static constexpr const char* kNibName = "LicensesViewController";
    static constexpr const char* kCellIdentifier = "LicenseViewCell";
    static constexpr const char* kPlayersScript = "subastas";
    static constexpr int kRestoreAskType = 5;
    static constexpr int kPurchaseType = 3;
    static constexpr double kSpotLightsDelay = 1.0;
    static constexpr double kTeamsDelay = 1.2;
    static constexpr double kBannerHeight = 50;

    explicit LicensesViewController(const std::string& nibName = kNibName);

    std::string getControllerName() const override;

    void viewDidLoad() override;
    void requestFinishedLoading() override;
    void animateSpotLights();
    void animateTeams();

    int getNumberOfOfficialTeams() const;
    // The licence at `index`, null past the list.
    std::shared_ptr<RealTeam> getCoorporativeTeamAtPosition(int index) const;
    void showLicenseOverlayWithTeam(const std::shared_ptr<RealTeam>& team);

    void btnRestoreTapped();
    void userSaidYes() override;
    // Told by the store at each step of the restore: once it ended, hides
    // the loading overlay and tells whether licences came back.
    void checkStatus();

    void adViewDidAppear() override;
    void adViewDidDisappear() override;

    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ui::ImageView>& imgLeftLight() const { return imgLeftLight_; }
    const std::shared_ptr<ui::ImageView>& imgRightLight() const { return imgRightLight_; }
    const std::shared_ptr<ui::Button>& btnRestore() const { return btnRestore_; }
    const std::shared_ptr<LicenseBuyOverlay>& licenseOverlay() const { return licenseOverlay_; }
    // The cover shown while a restore runs; null otherwise.
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return loadingOverlay_; }
    // Whether the players of club `idTeam` are being asked for.
    bool isAskingPlayersOf(int idTeam) const { return askingPlayers_.contains(idTeam); }

private:
    void askPlayersOf(const std::shared_ptr<RealTeam>& team);
    void playersArrived(const std::shared_ptr<RealTeam>& team, const Json& answer);
    void resizeGrid(double by);

    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::ImageView> imgLeftLight_, imgRightLight_;
    std::shared_ptr<ui::Button> btnRestore_;
    std::shared_ptr<LicenseBuyOverlay> licenseOverlay_;
    // Where the grid rests once it slid in (from the interface file).
    double gridTop_ = 0;
    std::set<int> askingPlayers_;
    std::shared_ptr<LoadingOverlay> loadingOverlay_;
    base::Subscription restoreObservation_; // while the restore runs
    base::DelayedCalls calls_;
};
