#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class Auction;
class LicenseBuyOverlay;
class MenuButton;
class RealTeam;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The transfer market on the home tab (interface file
// "AuctionViewController"): the offers of the "subastas" script as a table
// of plain auctions, featured players and limited editions or direct buys,
// filtered by four position toggles; a my-bids mode lists only the auctions
// the manager bid on; in the multi-club edition a direct-buy mode shows the
// club licences as a grid, and an owned licence lists that club's players.
// The server decides every purchase; the screen filters, counts down and
// refills from bid and purchase answers (kRefreshAuctionList). Main thread
// only.
class AuctionViewController : public KLViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::CollectionViewDataSource,
                              public ui::CollectionViewDelegate,
                              public VSMImageManagerDelgate {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kNibName = "AuctionViewController";
    static constexpr const char* kScript = "subastas";
    static constexpr const char* kRefreshAuctionList = "kRefreshAuctionList";
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";
    static constexpr const char* kLicenseCellIdentifier = "LicenseViewCell";
    static constexpr double kFilterSlideDuration = 0.3;
    static constexpr double kBannerHeight = 50;
    // User infos of the late pictures.
    static constexpr const char* kBackgroundUserInfo = "background";
    static constexpr const char* kButtonUserInfo = "btn";
    static constexpr const char* kButtonBoxUserInfo = "btnBox";
    static constexpr const char* kChangeTeamUserInfo = "btnChange";

    explicit AuctionViewController(const std::string& nibName = kNibName);
    ~AuctionViewController() override;

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // A list answer (also a bid or purchase answer carrying the list).
    void fillControllerWithDictionary(const Json& answer);
    void requestFinishedLoading() override;
    // Lists the players of club `idFranchise` (0: the general market).
    void refreshListWithIdFranchise(int idFranchise);
    // A bid or purchase answered with the refreshed list.
    void newBidDone(const Json& answer);

    // The top buttons and the position toggles.
    void changeSearch(ui::Button& sender);
    void openCloseFilters(ui::Button& sender);
    void changeTeam();
    void goToYourPlayers();
    void updateYourPlayersAmount();
    void activeBidMessage(int count);
    void paintCustomBadgetWithBids(int count);

    // The row-th listed offer, null past the list.
    std::shared_ptr<Auction> getAuctionAtPosition(int row) const;
    int getNumberOfOfficialTeams() const;
    std::shared_ptr<RealTeam> getCoorporativeTeamAtPosition(int index) const;
    void showLicenseOverlayWithTeam(const std::shared_ptr<RealTeam>& team);

    void adViewDidAppear() override;
    void adViewDidDisappear() override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // ---- the table
    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                     ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // ---- the licence grid
    int collectionViewNumberOfItemsInSection(ui::CollectionView& collection, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(ui::CollectionView& collection,
                                                                               ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::vector<std::shared_ptr<Auction>>& arraySignings() const { return arraySignings_; }
    const std::vector<std::shared_ptr<RealTeam>>& arrayOfficialTeams() const { return arrayOfficialTeams_; }
    bool filterShowing() const { return filterShowing_; }
    int idFranchise() const { return idFranchise_; }
    bool forzeReload() const { return forzeReload_; }
    int myBidsNumber() const { return myBidsNumber_; }
    bool isPurchase() const { return isPurchase_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionButtons() const { return arrayPositionButtons_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& lblNoBids() const { return lblNoBids_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::Button>& btnNumPlayers() const { return btnNumPlayers_; }
    const std::shared_ptr<ui::Label>& lblNumPlayers() const { return lblNumPlayers_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<LicenseBuyOverlay>& licenseOverlay() const { return licenseOverlay_; }
    const std::shared_ptr<ui::View>& filtersView() const { return filtersView_; }
    const std::shared_ptr<ui::View>& topFranchiseView() const { return topFranchiseView_; }
    const std::shared_ptr<MenuButton>& btnMyBids() const { return btnMyBids_; }
    const std::shared_ptr<ui::Button>& btnFilter() const { return btnFilter_; }
    const std::shared_ptr<ui::View>& topBoxView() const { return topBoxView_; }
    const std::shared_ptr<MenuButton>& btnMyBidsBox() const { return btnMyBidsBox_; }
    const std::shared_ptr<ui::Button>& btnFilterBox() const { return btnFilterBox_; }
    const std::shared_ptr<ui::Button>& btnDirectBuy() const { return btnDirectBuy_; }
    const std::shared_ptr<ui::Button>& btnChangeTeam() const { return btnChangeTeam_; }

    // The modes as the buttons hold them.
    bool isFilterMode() const;
    bool isMyBidsMode() const;
    bool isDirectBuyMode() const;

private:
    // The offers of the table in list order, and the manager's bids of the
    // whole list.
    std::vector<std::shared_ptr<Auction>> listedOffers() const;
    int countMine() const;
    bool isPositionSelected(int position) const;
    bool isPositionButton(const ui::Button& button) const;
    bool isAuctionsButton(const ui::Button& button) const;
    // The edition's auctions and my-bids buttons.
    std::shared_ptr<ui::Button> editionFilterButton() const;
    std::shared_ptr<MenuButton> editionMyBidsButton() const;
    void setAuctionsButtonsSelected(bool on);
    void setMyBidsButtonsSelected(bool on);
    void setMyBidsButtonsEnabled(bool on);
    void showTable(bool on);
    void bannerOnIfNone();
    // The change-team button and the table's height go together.
    void showChangeTeamButton();
    void hideChangeTeamButton();
    void askClubPlayers(const std::shared_ptr<RealTeam>& team);
    void askPicture(const std::string& name, const char* userInfo);
    void placeTopButtonPictures();
    void resizeForBanner(double by);

    std::vector<std::shared_ptr<Auction>> arraySignings_;
    bool filterShowing_ = false;
    int idFranchise_ = 0;
    bool forzeReload_ = false;
    int myBidsNumber_ = 0;
    bool isPurchase_ = false;
    // Whether a list answer has come: until then an empty list is one not
    // yet loaded, and no "no players" message stands under the spinner.
    bool listAnswered_ = false;
    std::vector<std::shared_ptr<ui::Button>> arrayPositionButtons_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> lblNoBids_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::shared_ptr<ui::Button> btnNumPlayers_;
    std::shared_ptr<ui::Label> lblNumPlayers_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<LicenseBuyOverlay> licenseOverlay_;
    std::vector<std::shared_ptr<RealTeam>> arrayOfficialTeams_;
    std::shared_ptr<ui::View> filtersView_;
    std::shared_ptr<ui::View> topFranchiseView_;
    std::shared_ptr<MenuButton> btnMyBids_;
    std::shared_ptr<ui::Button> btnFilter_;
    std::shared_ptr<ui::View> topBoxView_;
    std::shared_ptr<MenuButton> btnMyBidsBox_;
    std::shared_ptr<ui::Button> btnFilterBox_;
    std::shared_ptr<ui::Button> btnDirectBuy_;
    std::shared_ptr<ui::Button> btnChangeTeam_;

    bool changeTeamShowing_ = false;
    bool filterSliding_ = false;
    // Clubs whose players are on their way.
    std::vector<int> askingPlayers_;
    // The URLs asked for, by user info: a late picture must still be wanted.
    std::map<std::string, std::string> pictureURLs_;
    std::vector<base::Subscription> observations_;
};
