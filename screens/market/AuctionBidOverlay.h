#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/AskUserDelegate.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class Auction;
class ErrorCustomMessageOverlay;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One plain auction over the screen (interface file "AuctionBidOverlay"):
// the footballer's small card, the time left, the next bid, the bid fee in
// shields and the buy-now price. The manager bids with money from the budget
// or the bank, or buys at once with shields, each after a question; the
// overlay applies the status policy to the answer itself, hands a refreshed
// list to the auctions screen (kRefreshAuctionList) and closes. It closes
// with its question when the auction ends. Main thread only.
class AuctionBidOverlay : public ScreenOverlay,
                          public VSMCountdownTimerLabelDelegate,
                          public AskUserDelegate,
                          public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "AuctionBidOverlay";
    static constexpr const char* kCardNibName = "FootballerCardSmall";
    static constexpr const char* kScript = "subastas";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr int kBuyAskType = 1;
    static constexpr int kBidAskType = 17;
    static constexpr int kSquadFullAskType = 21;
    static constexpr int kSquadFullStatus = 606;
    static constexpr int kNotEnoughShields = 3;
    static constexpr int kNotEnoughCash = 22;
    static constexpr int kCountdownFormat = 9;
    static constexpr double kInfoDuration = 0.3;
    static constexpr const char* kExpandAnimation = "expand";
    static constexpr const char* kCollapseAnimation = "contraer";

    AuctionBidOverlay();

    // A new one from its interface file.
    static std::shared_ptr<AuctionBidOverlay> make();

    void showAuctionBidWithAuction(std::shared_ptr<Auction> auction);
    void fillStaticsTexts();
    // A bid button: btnBid pays from the budget, any other from the bank.
    void newBid(ui::Button& sender);
    void buyNow();
    void askUser();
    void userSaidYes() override;
    void userSaidNo() override;
    void auctionDone(const Json& answer);
    void switchInfoView();
    void expandAuction();
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    // A hidden overlay counts nothing down (its squad-full question may
    // still show).
    void hide() override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    // The interface file gives the payment panel's open height
    // ("infoOpenHeight") and the gap it leaves above the buy-now panel
    // ("infoGap"), as the panel itself starts folded.
    bool setNibProperty(const std::string& name, const Json& value) override;
    double infoOpenHeight() const { return infoOpenHeight_; }
    double infoGap() const { return infoGap_; }

    const std::shared_ptr<Auction>& auction() const { return auction_; }
    bool isBuyingNow() const { return isBuyingNow_; }
    bool isAuctionNow() const { return isAuctionNow_; }
    bool isAuctionBankNow() const { return isAuctionBankNow_; }
    // The question this overlay opened, while it lives.
    std::shared_ptr<ErrorCustomMessageOverlay> question() const { return question_.lock(); }
    const std::shared_ptr<ui::View>& viewInside() const { return viewInside_; }
    const std::shared_ptr<ui::View>& footballerCardView() const { return footballerCardView_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& timerLabel() const { return timerLabel_; }
    const std::shared_ptr<ui::Label>& txtBidFor() const { return txtBidFor_; }
    const std::shared_ptr<ui::Label>& txtYourBid() const { return txtYourBid_; }
    const std::shared_ptr<ui::Label>& lblYourBid() const { return lblYourBid_; }
    const std::shared_ptr<ui::Label>& lblBidCost() const { return lblBidCost_; }
    const std::shared_ptr<ui::Label>& lblBidCostBank() const { return lblBidCostBank_; }
    const std::shared_ptr<ui::Label>& txtBuyNow() const { return txtBuyNow_; }
    const std::shared_ptr<ui::Label>& lblBuyNow() const { return lblBuyNow_; }
    const std::shared_ptr<ui::Button>& btnBid() const { return btnBid_; }
    const std::shared_ptr<ui::Button>& btnBidBank() const { return btnBidBank_; }
    const std::shared_ptr<ui::Button>& btnBuyNow() const { return btnBuyNow_; }
    const std::shared_ptr<ui::View>& auctionInfoView() const { return auctionInfoView_; }
    const std::shared_ptr<ui::View>& buyNowView() const { return buyNowView_; }
    const std::shared_ptr<ui::Button>& btnInfoView() const { return btnInfoView_; }
    const std::shared_ptr<ui::Label>& txtBidBy() const { return txtBidBy_; }
    const std::shared_ptr<ui::Label>& lblBank() const { return lblBank_; }
    const std::shared_ptr<ui::Label>& lblBudget() const { return lblBudget_; }

private:
    void clearMarks();
    void placeCard();
    std::shared_ptr<ErrorCustomMessageOverlay> ask(int askType, const std::string& message, bool withFootballer);

    std::shared_ptr<Auction> auction_;
    std::shared_ptr<ui::View> viewInside_;
    std::shared_ptr<ui::View> footballerCardView_;
    std::shared_ptr<VSMCountdownTimerLabel> timerLabel_;
    std::shared_ptr<ui::Label> txtBidFor_, txtYourBid_, lblYourBid_, lblBidCost_, lblBidCostBank_, txtBuyNow_,
        lblBuyNow_;
    std::shared_ptr<ui::Button> btnBid_, btnBidBank_, btnBuyNow_;
    bool isBuyingNow_ = false;
    bool isAuctionNow_ = false;
    bool isAuctionBankNow_ = false;
    std::shared_ptr<ui::View> auctionInfoView_, buyNowView_;
    std::shared_ptr<ui::Button> btnInfoView_;
    std::shared_ptr<ui::Label> txtBidBy_, txtChoosePayment_, txtBank_, txtBudget_, txtYouHaveBank_, txtYouHaveBudget_;
    std::shared_ptr<ui::Label> lblBank_, lblBudget_;
    std::shared_ptr<ui::ImageView> icoShieldBidBank_, icoShieldBidBudget_, icoShieldBidBuy_;
    std::weak_ptr<ErrorCustomMessageOverlay> question_;
    std::string shieldURL_;
    double infoOpenHeight_ = 0;
    double infoGap_ = 0;
};
