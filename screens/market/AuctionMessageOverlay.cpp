/*
 * Shows the message that an auction was won, that the user was outbid or that the player was sold
 * to someone else. showAuctionMessageWithType stores the type, fills the common texts and lets one
 * loader per type set the rest through setLook. The stored type later decides what the action and
 * close buttons do. Depending on it they open another screen, ask the server for the current
 * offers or refresh the user before closing. The price icon of the sold message is a team picture
 * that may arrive after the overlay is shown.
 */
#include "screens/market/AuctionMessageOverlay.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ClubController.h"
#include "screens/market/Auction.h"
#include "screens/market/AuctionBidOverlay.h"
#include "screens/market/AuctionViewController.h"
#include "screens/framework/ScreenText.h"

#include <cstdio>

namespace {

// The colon is added here because the catalogue text is shared: "ultima_oferta" also serves,
// without a colon, as the ribbon text of AuctionCell.
std::string withColon(const std::string& caption) { return caption + ":"; }

// The outbid and sold titles' dark red reads on a light band, not on the
// navy panel.
const gfx::Color kLightBand = gfx::Color::rgb255(244, 234, 210);

} // namespace

AuctionMessageOverlay::AuctionMessageOverlay() = default;

std::shared_ptr<AuctionMessageOverlay> AuctionMessageOverlay::make()
{
    return Kolvane::makeViewWithNibName<AuctionMessageOverlay>(kNibName);
}

void AuctionMessageOverlay::bindOutlets(ui::NibBinder& nib)
{
    // The base class binds its own outlets first, then the overlay adds its views and the two
    // button actions.
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgBubble", imgBubble_);
    nib.outlet("imgAnimate", imgAnimate_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("viewTitleBand", viewTitleBand_);
    nib.outlet("lblSubTitle", lblSubTitle_);
    nib.outlet("lblPlayer", lblPlayer_);
    nib.outlet("lblMoney", lblMoney_);
    nib.outlet("icoShieldCash", icoShieldCash_);
    nib.outlet("txtPlayer", txtPlayer_);
    nib.outlet("txtBid", txtBid_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("btnAction", btnAction_);
    nib.action("closeAuctionMessageAction", [this] { closeAuctionMessageAction(); });
    nib.action("doAuctionMessageAction", [this] { doAuctionMessageAction(); });
}

void AuctionMessageOverlay::showAuctionMessageWithType(int type, const std::string& playerName,
                                                       const std::string& managerName, int money,
                                                       const std::string& idPlayer)
{
    // The type must be kept, as both buttons branch on it long after this call.
    type_ = type;
    playerName_ = playerName;
    managerName_ = managerName;
    money_ = money;
    // An empty id leaves strIDPlayer_ as it was. If it was never set, the outbid action sends no
    // request and only closes.
    if (!idPlayer.empty())
        strIDPlayer_ = idPlayer;
    txtPlayer_->setText(text("subasta", "jugador"));
    lblPlayer_->setText(playerName);
    lblMoney_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(money));
    btnClose_->setTitle(text("comun", "cerrar"));
    // An unknown type still shows the overlay, but with just the common texts set above, and its
    // action button does nothing.
    switch (type) {
    case kSold: loadSoldViewWithUserName(managerName); break;
    case kOutbid: loadLooseView(); break;
    case kWon: loadWinViewForAmount(money); break;
    default: break;
    }
    show();
}

void AuctionMessageOverlay::setLook(const char* bubble, bool pulsing, gfx::Color titleColour, gfx::Color titleBand,
                                    const std::string& title,
                                    const std::string& subtitle, const std::string& bidCaption,
                                    const std::string& action)
{
    // All three loaders pass through here, so every part that differs between messages is set each
    // time and nothing of an earlier look remains. The animated image is both shown and started
    // only for a pulsing look, which is the won message.
    bubbleName_ = bubble;
    imgBubble_->setImageNamed(bubble);
    imgAnimate_->setHidden(!pulsing);
    if (pulsing)
        imgAnimate_->startAdvertingUser();
    lblTitle_->setTextColor(titleColour);
    if (viewTitleBand_)
        viewTitleBand_->setBackgroundColor(titleBand);
    lblTitle_->setText(title);
    lblSubTitle_->setText(subtitle);
    txtBid_->setText(bidCaption);
    btnAction_->setTitle(action);
}

void AuctionMessageOverlay::loadWinViewForAmount(int amount)
{
    // The gold title stands directly on the panel, so its band is clear, while the two dark red
    // titles get kLightBand.
    setLook("marker_sold.png", true, gfx::Color::rgb255(255, 204, 51), gfx::Color::clear(), text("comun", "enhorabuena"),
            text("subasta", "ganado_puja"), text("subasta", "tu_oferta"), text("seccion", "alineacion"));
    moneyIconName_ = "ico_budget.png";
    icoShieldCash_->setImageNamed(moneyIconName_);
    // The event is sent whenever the won look is loaded, so each kWon message shown counts the
    // amount once.
    services::GameAnalytics::shared().addDesignEvent("CashGastado:Subasta", double(amount));
    if (UserManager::sharedManager().showChartBoostAd()) {
        auto& interstitials = services::InterstitialNetwork::shared();
        // The interstitial is shown first and the next one is cached after it for the same
        // location, so a later win can have one ready.
        interstitials.showInterstitial(kInterstitialLocation);
        interstitials.cacheInterstitial(kInterstitialLocation);
    }
}

void AuctionMessageOverlay::loadLooseView()
{
    // The caption names the last bid, so the amount passed to showAuctionMessageWithType is read
    // here as the bid to beat, with the same budget icon as a win.
    setLook("marker_alert.png", false, gfx::Color::rgb255(102, 0, 0), kLightBand, text("subasta", "oferta_superada"),
            text("subasta", "vuelve_pujar"), withColon(text("subasta", "ultima_oferta")), text("subasta", "sobrepujar"));
    moneyIconName_ = "ico_budget.png";
    icoShieldCash_->setImageNamed(moneyIconName_);
}

void AuctionMessageOverlay::loadSoldViewWithUserName(const std::string& userName)
{
    setLook("marker_alert.png", false, gfx::Color::rgb255(102, 0, 0), kLightBand, text("subasta", "jugador_vendido"),
            I18nManager::getTextWithSection("subasta", "comprado_por", userName).value_or(""),
            withColon(text("subasta", "coste")), text("subasta", "ir_subasta"));
    char shield[96];
    // The price icon depends on the user's team: team 7 gives "personalizada.head_shield_7.png".
    // Without a URL for it, the icon keeps the image it had.
    std::snprintf(shield, sizeof shield, "personalizada.head_shield_%d.png", UserManager::sharedManager().idTeam());
    moneyIconName_ = shield;
    const auto url = AppConfigManager::CDNBaseURLWithImageName(std::string(shield));
    if (!url)
        return;
    // Stored before the request because imageManager accepts only an image with this URL. A cached
    // image takes the same path as one delivered later, so the check exists once.
    shieldURL_ = *url;
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(kShieldUserInfo), true))
        imageManager(*VSMImageManager::sharedManager(), cached, *url, std::string(kShieldUserInfo));
}

void AuctionMessageOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                         const std::string& url, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // All four conditions must hold: an image, a string tag, the shield tag and the URL last asked
    // for. Anything else leaves the icon unchanged.
    if (image && tag && *tag == kShieldUserInfo && url == shieldURL_)
        icoShieldCash_->setImage(image);
}

// ---- the buttons

void AuctionMessageOverlay::doAuctionMessageAction()
{
    switch (type_) {
    case kWon:
        hide();
        ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, kLineUpChild);
        break;
    case kOutbid:
        // The overlay hides without waiting for the answer; the request is given a shared
        // reference to it, as the handler still works on the overlay.
        if (strIDPlayer_)
            requestAuctionDataWithPlayerID(*strIDPlayer_);
        hide();
        break;
    case kSold: {
        UserManager::sharedManager().refreshUserInfo();
        // This has to be read before the next call, which may add the screen itself and would make
        // the test true in both cases. An auctions screen that was already there is told to appear
        // again by hand so that it takes up the new state.
        const bool wasThere = KLViewController::isThisControllerAdded<AuctionViewController>() != nullptr;
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<AuctionViewController>(
            AuctionViewController::kNibName);
        if (wasThere && screen)
            screen->viewDidAppear(false);
        hide();
        break;
    }
    default: break;
    }
}

void AuctionMessageOverlay::requestAuctionDataWithPlayerID(const std::string& idPlayer)
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}, {"id_jugador", idPlayer}}, true, base::sharedSelf(this),
        [](AuctionMessageOverlay& overlay, const Json& answer) { overlay.fillOverlayWithDictionary(answer); });
}

void AuctionMessageOverlay::fillOverlayWithDictionary(const Json& answer)
{
    // Opens one bid overlay for each object in "subastas_actuales". An empty list opens none, and
    // entries that are not objects are skipped.
    const Json offers =
        VSMSafeAccess::vsm_arrayValueForKey(VSMSafeAccess::vsm_dictRefForKey(answer, "datos"), "subastas_actuales");
    if (offers.is_array())
        for (const Json& entry : offers)
            if (entry.is_object())
                AuctionBidOverlay::make()->showAuctionBidWithAuction(Auction::initWithDictionary(entry));
    // On the outbid path doAuctionMessageAction calls hide() too, so hide() has to bear being
    // called twice.
    hide();
}

void AuctionMessageOverlay::closeAuctionMessageAction()
{
    // A won message closes at once. The other types first ask for fresh user data and stay visible
    // until the answer or the failure arrives.
    if (type_ == kWon) {
        hide();
        return;
    }
    // Both handlers hold the overlay weakly, so an answer that comes after it is gone does
    // nothing.
    auto weak = base::weakSelf(this);
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kRefreshUserScript, std::nullopt, true,
        [weak](const Json& answer) {
            if (auto overlay = weak.lock())
                overlay->resultCloseWithDictionary(answer);
        },
        [weak] {
            // Without an answer the message still closes.
            if (auto overlay = weak.lock())
                overlay->hide();
        });
}

void AuctionMessageOverlay::resultCloseWithDictionary(const Json& /*answer*/)
{
    hide();
    // Closing never opens the auctions screen; it only makes one that is already there appear
    // again. The answer itself is not read, as its arrival is all that matters here.
    if (!KLViewController::isThisControllerAdded<AuctionViewController>())
        return;
    if (auto screen = KLViewController::createControllerAutomaticallyWithNibName<AuctionViewController>(
            AuctionViewController::kNibName))
        screen->viewDidAppear(false);
}
