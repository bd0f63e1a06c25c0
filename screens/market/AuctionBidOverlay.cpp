/*
 * Runs one auction dialog from display to server answer. Showing it fills the labels, card, shield
 * icons and countdown; a tap on bid or buy-now then checks the funds, sets one of three marks and
 * opens a question. The yes picks its request by the mark, and the answer handler reads the mark
 * once more before clearing it, so the marks carry the choice across both waits. The answer and
 * the end of the countdown both close the dialog through hide.
 */
#include "screens/market/AuctionBidOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/AttributionTracker.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/market/Auction.h"
#include "screens/market/AuctionViewController.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/ScreenText.h"

#include <cstdio>

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

using ui::outlets::setTitle;

// A bid or buy-now the server took.
bool isAccepted(int status) { return status == 0 || status == 99; }

} // namespace

AuctionBidOverlay::AuctionBidOverlay() = default;

std::shared_ptr<AuctionBidOverlay> AuctionBidOverlay::make()
{
    return Kolvane::makeViewWithNibName<AuctionBidOverlay>(kNibName);
}

// Claims the two layout numbers and leaves any other name to the base class; the result tells
// whether either took it.
bool AuctionBidOverlay::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<AuctionBidOverlay> properties{
        {"infoOpenHeight", ui::nib::field(&AuctionBidOverlay::infoOpenHeight_, ui::nib::number)},
        {"infoGap", ui::nib::field(&AuctionBidOverlay::infoGap_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

void AuctionBidOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("viewInside", viewInside_);
    nib.outlet("timerLabel", timerLabel_);
    nib.outlet("txtBidFor", txtBidFor_);
    nib.outlet("txtYourBid", txtYourBid_);
    nib.outlet("lblYourBid", lblYourBid_);
    nib.outlet("lblBidCost", lblBidCost_);
    nib.outlet("lblBidCostBank", lblBidCostBank_);
    nib.outlet("txtBuyNow", txtBuyNow_);
    nib.outlet("lblBuyNow", lblBuyNow_);
    nib.outlet("btnBid", btnBid_);
    nib.outlet("btnBidBank", btnBidBank_);
    nib.outlet("btnBuyNow", btnBuyNow_);
    nib.outlet("auctionInfoView", auctionInfoView_);
    nib.outlet("buyNowView", buyNowView_);
    nib.outlet("btnInfoView", btnInfoView_);
    nib.outlet("txtBidBy", txtBidBy_);
    nib.outlet("txtChoosePayment", txtChoosePayment_);
    nib.outlet("txtBank", txtBank_);
    nib.outlet("txtBudget", txtBudget_);
    nib.outlet("txtYouHaveBank", txtYouHaveBank_);
    nib.outlet("txtYouHaveBudget", txtYouHaveBudget_);
    nib.outlet("lblBank", lblBank_);
    nib.outlet("lblBudget", lblBudget_);
    nib.outlet("icoShieldBidBank", icoShieldBidBank_);
    nib.outlet("icoShieldBidBudget", icoShieldBidBudget_);
    nib.outlet("icoShieldBidBuy", icoShieldBidBuy_);
    // The sender is passed on because newBid works out from it which money pays; a sender that is
    // not a button is ignored.
    nib.action("newBid", [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            newBid(*button);
    });
    nib.action("buyNow", [this] { buyNow(); });
    nib.action("switchInfoView", [this] { switchInfoView(); });
    nib.action("closeTapped", [this] { hide(); });
}

// ---- showing

void AuctionBidOverlay::showAuctionBidWithAuction(std::shared_ptr<Auction> auction)
{
    // Stored even when null, which drops the earlier auction; the bid, purchase and yes handlers
    // then do nothing.
    auction_ = std::move(auction);
    if (!auction_)
        return;
    fillStaticsTexts();
    const auto& footballer = auction_->myFootballer();
    const std::string name = footballer ? footballer->name().value_or("") : "";
    txtBidBy_->setText(I18nManager::getTextWithSection("subasta", "pujar_por_jugador", name).value_or(""));

    char shield[96];
    std::snprintf(shield, sizeof shield, "personalizada.head_shield_%d.png", UserManager::sharedManager().idTeam());
    if (const auto url = AppConfigManager::CDNBaseURLWithImageName(std::string(shield))) {
        // Set before the image is asked for, since imageManager drops an image whose address
        // differs from this one.
        shieldURL_ = *url;
        // An image returned at once is put through the delegate method by hand, so cached and
        // later images pass the same checks.
        if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                        std::string(kShieldUserInfo), true))
            imageManager(*VSMImageManager::sharedManager(), cached, *url, std::string(kShieldUserInfo));
    }
    placeCard();
    // The time left is worked out at this moment, so a record built a while ago still starts the
    // countdown at the right second.
    timerLabel_->startCountdownWithDelegate(base::weakSelf(this),
                                            auction_->auctionTime(), kCountdownFormat);
    lblBuyNow_->setText(vsm_stringWithDecimalFormatFromInt(auction_->shieldCost()));
    lblYourBid_->setText(vsm_stringWithDecimalFormatFromInt(auction_->nextBid()));
    const std::string fee = std::to_string(AppConfigManager::sharedManager().bidCost());
    lblBidCost_->setText(fee);
    lblBidCostBank_->setText(fee);
    clearMarks();
    show();
}

// Besides the fixed captions, this sets the bank and budget amounts, a snapshot that nothing else
// here refreshes.
void AuctionBidOverlay::fillStaticsTexts()
{
    txtBidFor_->setText(text("subasta", "subasta_termina_en"));
    txtYourBid_->setText(text("subasta", "tu_oferta"));
    txtBuyNow_->setText(text("subasta", "compra_ya_por"));
    for (const auto& button : {btnBid_, btnBidBank_, btnInfoView_})
        setTitle(button, text("subasta", "pujar"));
    btnBuyNow_->setTitle(text("comun", "comprar"));
    txtChoosePayment_->setText(text("subasta", "elige_metodo"));
    txtBank_->setText(text("seccion", "banco"));
    txtBudget_->setText(text("comun", "presupuesto"));
    txtYouHaveBank_->setText(text("comun", "tienes"));
    txtYouHaveBudget_->setText(text("comun", "tienes"));
    const UserManager& user = UserManager::sharedManager();
    lblBank_->setText(vsm_stringWithDecimalFormatFromInt(user.bank()));
    lblBudget_->setText(vsm_stringWithDecimalFormatFromInt(user.budget()));
}

// Replaces the card of an earlier showing, so that repeated showings do not stack cards in the
// frame.
void AuctionBidOverlay::placeCard()
{
    if (footballerCardView_)
        footballerCardView_->removeFromSuperview();
    footballerCardView_ = CardMakers::makeMiniCard(kCardNibName, auction_->myFootballer(), [] {});
    if (!footballerCardView_)
        return;
    // Stretched to fill the frame it sits in.
    const auto card = footballerCardView_->bounds().size;
    const auto inside = viewInside_->bounds().size;
    // Width and height scale separately, so the proportions may change: a 200 by 300 card in a 100
    // by 120 frame gets 0.5 and 0.4. The size test avoids a division by zero; a card without a
    // size is only centred.
    if (card.width > 0 && card.height > 0)
        footballerCardView_->setTransform(
            gfx::AffineTransform::scale(inside.width / card.width, inside.height / card.height));
    footballerCardView_->setCenter({inside.width / 2, inside.height / 2});
    viewInside_->addSubview(footballerCardView_);
}

void AuctionBidOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                     const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // An image that arrives late for an earlier address is dropped here, so it cannot replace the
    // current shield. A tag of another type gives a null pointer, not an exception.
    if (!image || !tag || *tag != kShieldUserInfo || url != shieldURL_)
        return;
    for (const auto& icon : {icoShieldBidBank_, icoShieldBidBudget_, icoShieldBidBuy_})
        if (icon)
            icon->setImage(image);
}

// ---- the payment panel

void AuctionBidOverlay::switchInfoView()
{
    // The panel's height is the only record of whether it is open, so code that resizes it also
    // decides what the next tap does.
    if (auctionInfoView_->frame().height() <= 0) {
        expandAuction();
        return;
    }
    ui::View::beginAnimations(kCollapseAnimation);
    ui::View::setAnimationDuration(kInfoDuration);
    auto frame = auctionInfoView_->frame();
    frame.size.height = 0;
    auctionInfoView_->setFrame(frame);
    ui::View::commitAnimations();
    // Folded, the panel shows nothing and its buttons take no touches.
    auctionInfoView_->setHidden(true);
}

void AuctionBidOverlay::expandAuction()
{
    ui::View::beginAnimations(kExpandAnimation);
    ui::View::setAnimationDuration(kInfoDuration);
    auctionInfoView_->setHidden(false);
    auto frame = auctionInfoView_->frame();
    frame.size.height = infoOpenHeight_;
    auctionInfoView_->setFrame(frame);
    auto below = buyNowView_->frame();
    // Measured after the new height is set: a panel at 100 that opens to 80 with a gap of 10 puts
    // the buy-now panel at 190.
    below.origin.y = frame.maxY() + infoGap_;
    buyNowView_->setFrame(below);
    ui::View::commitAnimations();
    btnInfoView_->setEnabled(false);
}

// ---- bidding and buying

void AuctionBidOverlay::clearMarks()
{
    // At most one of these is true at a time: newBid and buyNow clear all three before they set
    // theirs.
    isBuyingNow_ = false;
    isAuctionNow_ = false;
    isAuctionBankNow_ = false;
}

// Checks the fee in shields first, then the money, so a manager short of both sees only the
// shields message. A balance equal to the cost is enough, and no mark changes until both checks
// pass.
void AuctionBidOverlay::newBid(ui::Button& sender)
{
    if (!auction_)
        return;
    const UserManager& user = UserManager::sharedManager();
    if (user.shields() < AppConfigManager::sharedManager().bidCost()) {
        ErrorMessageOverlay::make()->showWithType(kNotEnoughShields);
        return;
    }
    // The button is told by identity. With 600 in the budget, 400 in the bank and a next bid of
    // 500, btnBid goes on and another button gets the cash message.
    const bool fromBudget = &sender == btnBid_.get();
    if ((fromBudget ? user.budget() : user.bank()) < auction_->nextBid()) {
        ErrorMessageOverlay::make()->showWithType(kNotEnoughCash);
        return;
    }
    clearMarks();
    isAuctionNow_ = fromBudget;
    isAuctionBankNow_ = !fromBudget;
    askUser();
}

// Only the shield price counts here; neither the money balances nor the bid fee is looked at.
void AuctionBidOverlay::buyNow()
{
    if (!auction_)
        return;
    if (UserManager::sharedManager().shields() < auction_->shieldCost()) {
        ErrorMessageOverlay::make()->showWithType(kNotEnoughShields);
        return;
    }
    clearMarks();
    isBuyingNow_ = true;
    askUser();
}

std::shared_ptr<ErrorCustomMessageOverlay> AuctionBidOverlay::ask(int askType, const std::string& message,
                                                                  bool withFootballer)
{
    auto question = ErrorCustomMessageOverlay::make();
    // Whoever holds this overlay may let it go before the answer (it hides
    // after a squad-full answer; a cell reused meanwhile): the question
    // keeps it until then.
    question->keepWhileShowing(base::sharedSelf(this));
    // Held weakly, since the question already keeps this overlay while it shows; a strong pointer
    // back would close a cycle.
    question_ = question;
    question->showWithAskType(askType, message, std::nullopt, withFootballer ? auction_->myFootballer() : nullptr,
                              base::weakSelf(this));
    return question;
}

// Words the question from the marks. Without isBuyingNow_ it is taken as a bid, so the mark must
// be set before the call.
void AuctionBidOverlay::askUser()
{
    if (!auction_)
        return;
    const auto& footballer = auction_->myFootballer();
    const std::string name = footballer ? footballer->name().value_or("") : "";
    if (isBuyingNow_) {
        const std::string price = vsm_stringWithDecimalFormatFromInt(auction_->shieldCost()) + " " +
                                  text("comun", "escudos");
        ask(kBuyAskType,
            I18nManager::getTextWithSection("subasta", "agregar_a",
                                            std::vector<std::string>{"&PARAM1&", name, "&PARAM2&", price}),
            true);
        return;
    }
    const std::string amount = vsm_stringWithDecimalFormatFromInt(auction_->nextBid()) + " " + text("comun", "cash");
    ask(kBidAskType,
        I18nManager::getTextWithSection("subasta", "pujar_por",
                                        std::vector<std::string>{"&PARAM1&", amount, "&PARAM2&", name}),
        true);
}

void AuctionBidOverlay::userSaidNo() { clearMarks(); }

// The marks stay set when the request goes out, because auctionDone still needs them to tell a
// purchase from a bid.
void AuctionBidOverlay::userSaidYes()
{
    if (!auction_)
        return;
    const auto& footballer = auction_->myFootballer();
    const std::string idPlayer = std::to_string(footballer ? footballer->idFootballer() : 0);
    VSMRequestArgs args;
    if (isBuyingNow_) {
        // Featured is tested first, so a player who is also a limited edition counts as
        // JugadorLeyenda.
        const char* event = auction_->isFeaturedPlayer()   ? "ShieldsGastados:JugadorLeyenda"
                            : auction_->isLimitedEdition() ? "ShieldsGastados:JugadorLimitado"
                                                           : "ShieldsGastados:CompraDirecta";
        services::GameAnalytics::shared().addDesignEvent(event, double(auction_->shieldCost()));
        args = {{"op", "comprar"}, {"id_jugador", idPlayer}};
    } else if (isAuctionNow_ || isAuctionBankNow_) {
        // The amount is read from the auction at the yes, not taken from the question's text, and
        // goes as plain digits without separators. The budget sends banco as 0, the bank as 1.
        args = {{"op", "pujar"},
                {"id_jugador", idPlayer},
                {"banco", isAuctionNow_ ? "0" : "1"},
                {"cantidad", std::to_string(auction_->nextBid())}};
    } else {
        // The yes of the squad-full question.
        Navigator::shared().showOwnPlayers();
        return;
    }
    // The overlay applies the status policy itself, so it sees every answer.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), false, base::sharedSelf(this),
        [](AuctionBidOverlay& overlay, const Json& answer) { overlay.auctionDone(answer); });
}

void AuctionBidOverlay::auctionDone(const Json& answer)
{
    const int status = VSMSafeAccess::vsm_intForKey(answer, "status");
    // Copied before clearMarks wipes them, since the tracking below still needs the choice.
    const bool wasBuyNow = isBuyingNow_;
    const bool wasBid = isAuctionNow_ || isAuctionBankNow_;
    // Only a purchase or bid the server took counts as one.
    if (wasBuyNow && isAccepted(status) && AppConfigManager::sharedManager().appsflyerOpen())
        services::AttributionTracker::shared().trackEvent("loyal_user_buy_player", "");
    // Cleared before the squad-full question can open, so that its yes finds no mark and shows the
    // squad instead of sending another request.
    clearMarks();
    KLRequestHandler::checkAnswer(answer);
    const Json& datos = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    // The refresh goes out whenever the answer carries the list, whatever the status, but the fee
    // is counted only for a bid that was taken: status 99 does both, status 606 only the refresh.
    if (datos.is_object() && datos.contains("subastas_actuales")) {
        if (wasBid && isAccepted(status))
            services::GameAnalytics::shared().addDesignEvent("ShieldsGastados:Pujas",
                                                             double(AppConfigManager::sharedManager().bidCost()));
        base::NotificationCenter::defaultCenter().post(
            base::Notification{AuctionViewController::kRefreshAuctionList, nullptr, answer});
    }
    if (status == kSquadFullStatus)
        ask(kSquadFullAskType, VSMSafeAccess::vsm_stringForKey(answer, "mensaje").value_or(""), false);
    // Closes on every outcome, a refusal included, so another try needs a new showing.
    hide();
}

// The question goes first: left open, its yes could still send a bid or purchase for an auction
// that is over.
void AuctionBidOverlay::coundtownTimerFinished(VSMCountdownTimerLabel& /*label*/)
{
    if (auto question = question_.lock(); question && question->isShowing())
        question->hide();
    hide();
}

// Stops the timer before the base closes the overlay, so the countdown does not run out behind a
// closed one. The closeTapped action comes through here too.
void AuctionBidOverlay::hide()
{
    timerLabel_->stopTimer();
    ScreenOverlay::hide();
}
