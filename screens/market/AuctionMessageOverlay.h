#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <optional>
#include <string>

class MissionIndicatorImageView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The outcome of an auction that a push message reports (interface file
// "AuctionMessageOverlay"): won, outbid, or the manager's own player sold,
// with the next step on its action button (the line-up, a new bid, the
// auctions screen). Made for one message; either button closes it. Main
// thread only.
class AuctionMessageOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "AuctionMessageOverlay";
    static constexpr int kWon = 0;
    static constexpr int kOutbid = 1;
    static constexpr int kSold = 2;
    static constexpr const char* kScript = "subastas";
    static constexpr const char* kRefreshUserScript = "usuario_refresh";
    static constexpr const char* kInterstitialLocation = "Subasta Ganada";
    static constexpr const char* kShieldUserInfo = "shield";
    static constexpr int kLineUpChild = 1;

    AuctionMessageOverlay();
    // A new one from its interface file.
    static std::shared_ptr<AuctionMessageOverlay> make();

    // Keeps the outcome (type 0 won, 1 outbid, 2 sold; the player, the other
    // manager, the amount, the player id or empty), fills and shows.
    void showAuctionMessageWithType(int type, const std::string& playerName, const std::string& managerName, int money,
                                    const std::string& idPlayer);
    void loadWinViewForAmount(int amount);
    void loadSoldViewWithUserName(const std::string& userName);
    void loadLooseView();
    void closeAuctionMessageAction();
    void doAuctionMessageAction();
    void requestAuctionDataWithPlayerID(const std::string& idPlayer);
    // The one-auction answer: a bid overlay for each auction in it.
    void fillOverlayWithDictionary(const Json& answer);
    void resultCloseWithDictionary(const Json& answer);
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    int type() const { return type_; }
    const std::optional<std::string>& strIDPlayer() const { return strIDPlayer_; }
    // The outcome as it was given.
    const std::string& playerName() const { return playerName_; }
    const std::string& managerName() const { return managerName_; }
    int money() const { return money_; }
    std::string idPlayer() const { return strIDPlayer_.value_or(""); }
    const std::shared_ptr<ui::ImageView>& imgBubble() const { return imgBubble_; }
    const std::shared_ptr<MissionIndicatorImageView>& imgAnimate() const { return imgAnimate_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::View>& viewTitleBand() const { return viewTitleBand_; }
    const std::shared_ptr<ui::Label>& lblSubTitle() const { return lblSubTitle_; }
    const std::shared_ptr<ui::Label>& lblPlayer() const { return lblPlayer_; }
    const std::shared_ptr<ui::Label>& lblMoney() const { return lblMoney_; }
    const std::shared_ptr<ui::ImageView>& icoShieldCash() const { return icoShieldCash_; }
    const std::shared_ptr<ui::Label>& txtPlayer() const { return txtPlayer_; }
    const std::shared_ptr<ui::Label>& txtBid() const { return txtBid_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::Button>& btnAction() const { return btnAction_; }
    // The picture names last put on the bubble and the money icon.
    const std::string& bubbleName() const { return bubbleName_; }
    const std::string& moneyIconName() const { return moneyIconName_; }

private:
    // The title's colour is the outcome's; the band behind it is one it reads
    // on (the panel itself shows through a clear one).
    void setLook(const char* bubble, bool pulsing, gfx::Color titleColour, gfx::Color titleBand, const std::string& title,
                 const std::string& subtitle, const std::string& bidCaption, const std::string& action);

    std::shared_ptr<ui::ImageView> imgBubble_;
    std::shared_ptr<MissionIndicatorImageView> imgAnimate_;
    std::shared_ptr<ui::Label> lblTitle_, lblSubTitle_, lblPlayer_, lblMoney_;
    std::shared_ptr<ui::View> viewTitleBand_;
    std::shared_ptr<ui::ImageView> icoShieldCash_;
    std::shared_ptr<ui::Label> txtPlayer_, txtBid_;
    std::shared_ptr<ui::Button> btnClose_, btnAction_;
    int type_ = kWon;
    std::optional<std::string> strIDPlayer_;
    std::string playerName_, managerName_;
    int money_ = 0;
    std::string bubbleName_, moneyIconName_, shieldURL_;
};
