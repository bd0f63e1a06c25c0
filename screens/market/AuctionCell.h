#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/TableViewCell.h"
#include "screens/framework/AskUserDelegate.h"

#include <map>
#include <memory>
#include <string>

class Auction;
class AuctionBidOverlay;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One offer of the auctions screen, from one of three interface files that
// are also its reuse identifiers: "AuctionCell" (a plain auction: the bid
// button, the current bid, the ribbon of the manager's bid),
// "AuctionFeaturedCell" (a featured player: shield and cash prices) and
// "AuctionLimitedCell" (a limited edition or direct buy: the offer and the
// regular price, units or a countdown). It buys with shields or cash after a
// question, opens the bid overlay of a plain auction and shows the big card
// when touched. Main thread only.
class AuctionCell : public ui::TableViewCell,
                    public AskUserDelegate,
                    public VSMCountdownTimerLabelDelegate,
                    public VSMImageManagerDelgate {
public:
    static constexpr const char* kAuctionNibName = "AuctionCell";
    static constexpr const char* kFeaturedNibName = "AuctionFeaturedCell";
    static constexpr const char* kLimitedNibName = "AuctionLimitedCell";
    static constexpr const char* kCardNibName = "FootballerCardAuction";
    static constexpr int kBuyAskType = 1;
    static constexpr int kSquadFullAskType = 21;
    static constexpr int kSquadFullStatus = 606;
    static constexpr int kNotEnoughShields = 3;
    static constexpr int kNotEnoughCash = 22;
    static constexpr int kLimitedFormat = 0;
    static constexpr int kAuctionFormat = 9;

    AuctionCell();
    ~AuctionCell() override;

    // The interface file (and reuse identifier) of the offer's kind: limited
    // edition or direct buy first, then featured, else a plain auction.
    static std::string nibNameForAuction(const Auction& auction);
    // A new cell from the interface file `nibName` (its last object).
    static std::shared_ptr<AuctionCell> auctionCellWithNibName(const std::string& nibName);

    void fillWithAuction(std::shared_ptr<Auction> auction);
    void fillStaticTexts();
    void setRibbonWithBidState(int bidState);

    void buyWithShields();
    void buyWithCash();
    void bidAuction();
    void askUser();
    void userSaidYes() override;
    void userSaidNo() override;
    void signingDone(const Json& answer);
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    // A touch on the cell or its card.
    void showBigCard();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;
    // The interface file gives where the card's name starts when the level
    // shows before it ("cardNameAfterLevelX"); without the level the name
    // keeps the card's own place.
    bool setNibProperty(const std::string& name, const Json& value) override;
    double cardNameAfterLevelX() const { return cardNameAfterLevelX_; }
    void didMoveToSuperview() override;

    const std::shared_ptr<Auction>& auction() const { return auction_; }
    const std::string& myIdentifier() const { return myIdentifier_; }
    bool isShieldsBuy() const { return isShieldsBuy_; }
    bool isCashBuy() const { return isCashBuy_; }
    const std::shared_ptr<ui::Button>& btnShieldsCost() const { return btnShieldsCost_; }
    const std::shared_ptr<ui::Button>& btnBudgetCost() const { return btnBudgetCost_; }
    const std::shared_ptr<ui::Button>& btnShieldsCostBig() const { return btnShieldsCostBig_; }
    const std::shared_ptr<ui::View>& cardContainer() const { return cardContainer_; }
    const std::shared_ptr<ui::View>& cardView() const { return cardView_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& timerLabel() const { return timerLabel_; }
    const std::shared_ptr<ui::Label>& txtSpecialPrice() const { return txtSpecialPrice_; }
    const std::shared_ptr<ui::Label>& txtNormalPrice() const { return txtNormalPrice_; }
    const std::shared_ptr<ui::View>& viewLblBidState() const { return viewLblBidState_; }
    const std::shared_ptr<ui::Label>& lblBidState() const { return lblBidState_; }
    const std::shared_ptr<ui::ImageView>& imgRibbon() const { return imgRibbon_; }
    const std::shared_ptr<ui::ImageView>& imgMoney() const { return imgMoney_; }
    const std::shared_ptr<ui::Label>& lblActualBid() const { return lblActualBid_; }
    const std::shared_ptr<AuctionBidOverlay>& auctionBidOverlay() const { return auctionBidOverlay_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }

private:
    void placeCard();
    // Counts `seconds` down; an offer already over only shows so.
    void startCountdown(int seconds, int format);
    void askPicture(const char* format, const char* userInfo);
    // The design event of a shields purchase of this offer.
    std::string shieldsEvent() const;

    std::shared_ptr<ui::Button> btnShieldsCost_, btnBudgetCost_, btnShieldsCostBig_;
    std::shared_ptr<ui::View> cardContainer_;
    std::shared_ptr<ui::View> cardView_;
    std::shared_ptr<Auction> auction_;
    std::shared_ptr<VSMCountdownTimerLabel> timerLabel_;
    std::shared_ptr<ui::Label> txtSpecialPrice_, txtNormalPrice_;
    std::string myIdentifier_;
    bool isShieldsBuy_ = false;
    bool isCashBuy_ = false;
    std::shared_ptr<ui::View> viewLblBidState_;
    std::shared_ptr<ui::Label> lblBidState_;
    std::shared_ptr<ui::ImageView> imgRibbon_, imgMoney_;
    std::shared_ptr<ui::Label> lblActualBid_;
    std::shared_ptr<AuctionBidOverlay> auctionBidOverlay_;
    std::shared_ptr<ui::ImageView> imgBackground_;
    std::map<std::string, std::string> pictureURLs_;
    double cardNameAfterLevelX_ = 0;
};
