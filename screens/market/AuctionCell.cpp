/*
 * Shows one auction offer as a table row and runs the actions the row offers. A cell is made for
 * one of three layouts, and that layout's name, kept in myIdentifier_, decides which prices,
 * pictures and timer fillWithAuction sets. A purchase goes from a buy method through askUser to
 * userSaidYes, which sends the request, and ends in signingDone. The flags isShieldsBuy_ and
 * isCashBuy_ carry the choice across that path, so they must be set before the question is shown.
 * Button pictures and the end of the countdown come back through delegate calls.
 */
#include "screens/market/AuctionCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/market/Auction.h"
#include "screens/market/AuctionBidOverlay.h"
#include "screens/market/AuctionViewController.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

// Joins the formatted number, a space and the currency word, which is looked up by key in the
// "comun" section; the callers pass "escudos" or "cash".
std::string priceWithCurrency(int price, const char* currency)
{
    return vsm_stringWithDecimalFormatFromInt(price) + " " + text("comun", currency);
}

// These tags travel with each picture request and also serve as keys of pictureURLs_, so
// imageManager can tell which button an image belongs to.
constexpr const char* kBudgetUserInfo = "btnBudget";
constexpr const char* kShieldUserInfo = "btnShield";
constexpr const char* kAuctionUserInfo = "btnAuction";

} // namespace

AuctionCell::AuctionCell() = default;

// The bid overlay is shown apart from the row, so it is hidden here rather than left open after
// its cell is gone.
AuctionCell::~AuctionCell()
{
    if (auctionBidOverlay_)
        auctionBidOverlay_->hide();
}

std::string AuctionCell::nibNameForAuction(const Auction& auction)
{
    // The order settles offers of two kinds: one that is both limited and featured gets
    // kLimitedNibName, because this test comes first.
    if (auction.isLimitedEdition() || auction.isDirectBuyLicense())
        return kLimitedNibName;
    if (auction.isFeaturedPlayer())
        return kFeaturedNibName;
    return kAuctionNibName;
}

std::shared_ptr<AuctionCell> AuctionCell::auctionCellWithNibName(const std::string& nibName)
{
    // The name is stored both as myIdentifier_ and as the reuse identifier, so a reused cell has
    // the layout that fillWithAuction branches on. Static texts are set once here, since they do
    // not depend on the offer.
    auto cell = Kolvane::makeViewWithNibName<AuctionCell>(nibName);
    if (!cell)
        return nullptr;
    cell->myIdentifier_ = nibName;
    cell->setReuseIdentifier(nibName);
    cell->fillStaticTexts();
    // The limited layout has no ribbon. In the others the bid state view is turned by 45 degrees
    // (pi / 4), and ribbon and label start hidden until setRibbonWithBidState shows them.
    if (nibName != kLimitedNibName) {
        if (cell->viewLblBidState_)
            cell->viewLblBidState_->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 4));
        if (cell->imgRibbon_)
            cell->imgRibbon_->setHidden(true);
        if (cell->lblBidState_)
            cell->lblBidState_->setHidden(true);
    }
    return cell;
}

bool AuctionCell::setNibProperty(const std::string& name, const Json& value)
{
    // The table is static, so it is built once for all cells. A name it does not hold falls
    // through to the base class, which decides the result.
    static const ui::NibProperties<AuctionCell> properties{
        {"cardNameAfterLevelX", ui::nib::field(&AuctionCell::cardNameAfterLevelX_, ui::nib::number)},
    };
    return properties.apply(*this, name, value) || ui::TableViewCell::setNibProperty(name, value);
}

void AuctionCell::bindOutlets(ui::NibBinder& nib)
{
    // Outlets bound with outlet() are expected in all three layouts, and most are used later
    // without a null check. Those bound with optionalOutlet() may stay null, so code that touches
    // them has to test them first.
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("btnShieldsCost", btnShieldsCost_);
    nib.outlet("cardContainer", cardContainer_);
    nib.outlet("timerLabel", timerLabel_);
    nib.outlet("imgBackground", imgBackground_);
    // The three auction layouts differ: only AuctionCell has the big shields
    // button, the money icon and the current bid; AuctionCell has no budget
    // button and AuctionLimitedCell no ribbon and bid state; only
    // AuctionLimitedCell has the price captions.
    nib.optionalOutlet("btnBudgetCost", btnBudgetCost_);
    nib.optionalOutlet("btnShieldsCostBig", btnShieldsCostBig_);
    nib.optionalOutlet("txtSpecialPrice", txtSpecialPrice_);
    nib.optionalOutlet("txtNormalPrice", txtNormalPrice_);
    nib.optionalOutlet("viewLblBidState", viewLblBidState_);
    nib.optionalOutlet("lblBidState", lblBidState_);
    nib.optionalOutlet("imgRibbon", imgRibbon_);
    nib.optionalOutlet("imgMoney", imgMoney_);
    nib.optionalOutlet("lblActualBid", lblActualBid_);
    nib.action("buyWithShields", [this] { buyWithShields(); });
    nib.action("buyWithCash", [this] { buyWithCash(); });
    nib.action("bidAuction", [this] { bidAuction(); });
    nib.action("showBigCard", [this] { showBigCard(); });
}

void AuctionCell::fillStaticTexts()
{
    if (txtNormalPrice_)
        txtNormalPrice_->setText(text("subasta", "precio_original"));
    if (txtSpecialPrice_)
        txtSpecialPrice_->setText(text("subasta", "oferta_especial"));
    btnShieldsCost_->setTitle(text("subasta", "pujar_ahora"));
}

void AuctionCell::didMoveToSuperview()
{
    ui::TableViewCell::didMoveToSuperview();
    // A cell that left its table counts nothing down.
    if (!superview())
        timerLabel_->stopTimer();
}

// ---- filling

void AuctionCell::fillWithAuction(std::shared_ptr<Auction> auction)
{
    // A null auction stops the timer and leaves the rest of the row as it was; the buy, bid and
    // big card methods then do nothing, as they test auction_ first. The timer is stopped before
    // anything else so that the previous offer's countdown cannot run on in a reused cell.
    auction_ = std::move(auction);
    timerLabel_->stopTimer();
    if (!auction_)
        return;
    placeCard();

    // In this layout both prices are in shields: the offer goes on btnShieldsCost_ and the regular
    // price on btnBudgetCost_, whose title is set for the Disabled state only.
    if (myIdentifier_ == kLimitedNibName) {
        imgBackground_->setHidden(auction_->isDirectBuyLicense());
        askPicture("personalizada.originalprice_%d.png", kBudgetUserInfo);
        askPicture("personalizada.button_specialprice_%d.png", kShieldUserInfo);
        btnShieldsCost_->setTitle(priceWithCurrency(auction_->shieldCost(), "escudos"), ui::ControlState::Normal);
        if (btnBudgetCost_)
            btnBudgetCost_->setTitle(priceWithCurrency(auction_->noLimitedShieldCost(), "escudos"),
                                     ui::ControlState::Disabled);
    } else if (myIdentifier_ == kFeaturedNibName) {
        askPicture("personalizada.button_specialprice_%d.png", kShieldUserInfo);
        btnShieldsCost_->setTitle(priceWithCurrency(auction_->shieldCost(), "escudos"), ui::ControlState::Normal);
        if (btnBudgetCost_)
            btnBudgetCost_->setTitle(priceWithCurrency(auction_->budgetCost(), "cash"), ui::ControlState::Normal);
    } else {
        // The plain auction sets no price on its button. It shows the bid state, the time left and
        // the current bid instead.
        setRibbonWithBidState(auction_->bidState());
        startCountdown(auction_->auctionTime(), kAuctionFormat);
        if (lblActualBid_) {
            // The amount keeps the right edge its file gives it (the
            // background's inner edge, on phone and tablet alike) and its
            // icon follows its left edge.
            const double right = lblActualBid_->frame().maxX();
            // The right edge is read before sizeToFit changes the width. With a right edge at 200
            // and a fitted width of 60, the label starts at 140, and a 16 wide icon goes to 140 -
            // 3 - 16 = 121. The edge stays at 200, so filling the cell again does not make the
            // label drift.
            lblActualBid_->setText(vsm_stringWithDecimalFormatFromInt(auction_->actualBid()));
            lblActualBid_->sizeToFit();
            auto frame = lblActualBid_->frame();
            frame.origin.x = right - frame.width();
            lblActualBid_->setFrame(frame);
            if (imgMoney_) {
                auto money = imgMoney_->frame();
                money.origin.x = frame.x() - 3 - money.width();
                imgMoney_->setFrame(money);
            }
        }
        askPicture("personalizada.button_auction_%d.png", kAuctionUserInfo);
    }
    // Featured and limited offers are bounded by units or by time, and units win: with 3 units
    // left the label shows the count and no countdown runs. Only below 1 unit is limitedTime()
    // used.
    if (myIdentifier_ != kAuctionNibName) {
        if (auction_->limitedUnits() >= 1) {
            timerLabel_->stopTimer();
            char units[64];
            std::snprintf(units, sizeof units, "%d %s", auction_->limitedUnits(), text("comun", "unidades").c_str());
            timerLabel_->setText(units);
        } else {
            startCountdown(auction_->limitedTime(), kLimitedFormat);
        }
    }
}

void AuctionCell::startCountdown(int seconds, int format)
{
    // The label gets a weak reference to the cell, its delegate, because the cell already owns the
    // label and a strong one would keep both alive.
    if (seconds > 0) {
        timerLabel_->startCountdownWithDelegate(base::weakSelf(this), seconds, format);
        return;
    }
    // An offer already over when listed (or listed without its time) shows
    // it as over; reloading for it would ask for the same list every second.
    timerLabel_->stopTimer();
    timerLabel_->setText(VSMCountdownTimerLabel::textForTime(0, format).value_or(""));
}

void AuctionCell::placeCard()
{
    // The card of this footballer; its touches open the big card.
    auto weak = base::weakSelf(this);
    // A card is built anew at each fill, so the old one has to leave the view first or the cards
    // would pile up in a reused cell.
    if (cardView_)
        cardView_->removeFromSuperview();
    // The touch handler holds the cell weakly, since the cell owns the card and a strong capture
    // would form a cycle.
    cardView_ = CardMakers::makeCard(kCardNibName, auction_->myFootballer(), [weak] {
        if (auto cell = weak.lock())
            cell->showBigCard();
    });
    if (!cardView_)
        return;
    if (cardContainer_)
        cardContainer_->addSubview(cardView_);
    else
        addSubview(cardView_);

    const auto& footballer = auction_->myFootballer();
    const auto labels = CardMakers::readCardLabels(*cardView_);
    // Level 1, or no footballer, counts as nothing to show: the level label is emptied and the
    // name is not moved. Level 3 gives "[lvl.3]".
    const bool showLevel = footballer && footballer->level() >= 2;
    if (labels.level) {
        char level[32] = "";
        if (showLevel)
            std::snprintf(level, sizeof level, "[lvl.%d]", footballer->level());
        labels.level->setText(level);
    }
    if (labels.name && showLevel) {
        // Moved aside for the level, the name keeps its right edge, so it
        // ends inside the card and clear of the row's buttons.
        auto frame = labels.name->frame();
        const double right = frame.maxX();
        // For a name from 10 to 100 and a cardNameAfterLevelX_ of 40, the new width is 100 - 40 =
        // 60. A start beyond the right edge gives width 0 instead of a negative one.
        frame.origin.x = cardNameAfterLevelX_;
        frame.size.width = std::max(0.0, right - frame.origin.x);
        labels.name->setFrame(frame);
    }
    static const char* const icons[] = {"ico_gk.png", "ico_df.png", "ico_md.png", "ico_fw.png"};
    const int position = footballer ? footballer->position() : 0;
    // Positions run from 1 to 4 while the array starts at 0, so position 2 takes icons[1],
    // "ico_df.png". Any other value, including the 0 used without a footballer, leaves the card's
    // icon alone.
    if (position >= 1 && position <= 4) {
        if (labels.position)
            labels.position->setImageNamed(icons[position - 1]);
    }
}

// The format must hold exactly one %d, which takes the id of the user's team: team 12 turns the
// auction format into "personalizada.button_auction_12.png".
void AuctionCell::askPicture(const char* format, const char* userInfo)
{
    char name[96];
    std::snprintf(name, sizeof name, format, UserManager::sharedManager().idTeam());
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url)
        return;
    // The URL is recorded before the image is asked for, because imageManager compares against it,
    // even for a cached image handed over right here. A later request for the same tag replaces
    // it.
    pictureURLs_[userInfo] = *url;
    if (auto cached =
            VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(userInfo), true))
        imageManager(*VSMImageManager::sharedManager(), cached, *url, std::string(userInfo));
}

void AuctionCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                               const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // user info is simply ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    const auto asked = pictureURLs_.find(*tag);
    // An image whose URL is no longer the one last asked for under its tag is dropped, so a late
    // answer cannot cover a newer picture.
    if (asked == pictureURLs_.end() || asked->second != url)
        return;
    if (*tag == kBudgetUserInfo) {
        if (btnBudgetCost_)
            btnBudgetCost_->setBackgroundImage(image, ui::ControlState::Normal);
    } else if (*tag == kShieldUserInfo || *tag == kAuctionUserInfo) {
        btnShieldsCost_->setBackgroundImage(image, ui::ControlState::Normal);
    }
}

void AuctionCell::setRibbonWithBidState(int bidState)
{
    // Both bid buttons are switched together, and the big one is skipped in layouts that lack it.
    const auto bidButtonsEnabled = [this](bool on) {
        for (const auto& button : {btnShieldsCost_, btnShieldsCostBig_})
            if (button)
                button->setEnabled(on);
    };
    const auto ribbon = [this](const char* image, const char* reference) {
        if (imgRibbon_) {
            imgRibbon_->setImageNamed(image);
            imgRibbon_->setHidden(false);
        }
        if (lblBidState_) {
            lblBidState_->setText(text("subasta", reference));
            lblBidState_->setHidden(false);
        }
    };
    switch (bidState) {
    // Hiding and enabling are done explicitly because a reused cell may still carry the ribbon and
    // disabled buttons of its previous offer.
    case Auction::kNoBid:
        if (imgRibbon_)
            imgRibbon_->setHidden(true);
        if (lblBidState_)
            lblBidState_->setHidden(true);
        bidButtonsEnabled(true);
        break;
    // While the manager's own bid leads, the bid buttons are off; kBidOutbid turns them on again.
    case Auction::kBidLeads:
        ribbon("ticket_green.png", "ultima_oferta");
        bidButtonsEnabled(false);
        break;
    case Auction::kBidOutbid:
        ribbon("ticket_red.png", "oferta_superada");
        bidButtonsEnabled(true);
        break;
    default:
        // A state the cell does not know leaves the ribbon as it was.
        break;
    }
}

// ---- buying

void AuctionCell::buyWithShields()
{
    if (!auction_)
        return;
    // Having exactly the price is enough: with a cost of 50, 50 shields go on to the question and
    // 49 show the error. On that error the flags stay untouched.
    if (UserManager::sharedManager().shields() < auction_->shieldCost()) {
        ErrorMessageOverlay::make()->showWithType(kNotEnoughShields);
        return;
    }
    // Exactly one flag is set before askUser, which reads isCashBuy_ to pick the price it names;
    // userSaidYes later reads both to pick the request.
    isShieldsBuy_ = true;
    isCashBuy_ = false;
    askUser();
}

void AuctionCell::buyWithCash()
{
    if (!auction_)
        return;
    if (UserManager::sharedManager().budget() < auction_->budgetCost()) {
        ErrorMessageOverlay::make()->showWithType(kNotEnoughCash);
        return;
    }
    isCashBuy_ = true;
    isShieldsBuy_ = false;
    askUser();
}

void AuctionCell::askUser()
{
    if (!auction_)
        return;
    const auto& footballer = auction_->myFootballer();
    const std::string price = isCashBuy_ ? priceWithCurrency(auction_->budgetCost(), "cash")
                                         : priceWithCurrency(auction_->shieldCost(), "escudos");
    // &PARAM1& and &PARAM2& are the placeholders in the text, replaced by the footballer's name
    // and the price. A missing name becomes an empty string.
    const std::string question = I18nManager::getTextWithSection(
        "subasta", "agregar_a",
        std::vector<std::string>{"&PARAM1&", footballer ? footballer->name().value_or("") : "", "&PARAM2&", price});
    auto overlay = ErrorCustomMessageOverlay::make();
    // The table may let the cell go while the question shows.
    overlay->keepWhileShowing(base::sharedSelf(this));
    overlay->showWithAskType(kBuyAskType, question, std::nullopt, footballer,
                             base::weakSelf(this));
}

std::string AuctionCell::shieldsEvent() const
{
    // Featured is tested first here, unlike in nibNameForAuction, so an offer both featured and
    // limited uses the limited layout but is reported as "JugadorLeyenda".
    if (auction_->isFeaturedPlayer())
        return "ShieldsGastados:JugadorLeyenda";
    if (auction_->isDirectBuyLicense())
        return "ShieldsGastados:JugadorCompraLicencia";
    if (auction_->isLimitedEdition())
        return "ShieldsGastados:JugadorLimitado";
    return "ShieldsGastados:CompraDirecta";
}

// Answers two different questions, told apart by the flags alone: a set flag means a purchase, and
// neither set means the squad-full question from signingDone.
void AuctionCell::userSaidYes()
{
    if (!auction_)
        return;
    const auto& footballer = auction_->myFootballer();
    const std::string idPlayer = std::to_string(footballer ? footballer->idFootballer() : 0);
    auto& analytics = services::GameAnalytics::shared();
    if (isShieldsBuy_) {
        analytics.addDesignEvent(shieldsEvent(), double(auction_->shieldCost()));
        VSMRequestArgs args{{"op", "comprar"}, {"id_jugador", idPlayer}};
        // Only a direct buy sends the footballer's team along, as "id_franquicia".
        if (auction_->isDirectBuyLicense())
            args.emplace_back("id_franquicia", footballer ? footballer->idTeam() : 0);
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
            AuctionViewController::kScript, std::move(args), true, base::sharedSelf(this),
            [](AuctionCell& cell, const Json& answer) { cell.signingDone(answer); });
        return;
    }
    if (isCashBuy_) {
        if (auction_->isFeaturedPlayer())
            analytics.addDesignEvent("CashGastado:JugadorLeyenda", double(auction_->budgetCost()));
        // Shares the "comprar" operation with the shields purchase; the extra "cash" argument is
        // what tells them apart.
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
            AuctionViewController::kScript, VSMRequestArgs{{"op", "comprar"}, {"id_jugador", idPlayer}, {"cash", "1"}},
            true, base::sharedSelf(this), [](AuctionCell& cell, const Json& answer) { cell.signingDone(answer); });
        return;
    }
    // The yes of the squad-full question.
    Navigator::shared().showOwnPlayers();
}

void AuctionCell::userSaidNo()
{
    isShieldsBuy_ = false;
    isCashBuy_ = false;
}

void AuctionCell::signingDone(const Json& answer)
{
    // The two steps are independent: an answer that carries a new offer list is posted whole to
    // the auctions screen, and the same answer may still have the squad-full status.
    const Json& datos = VSMSafeAccess::vsm_dictRefForKey(answer, "datos");
    if (datos.is_object() && datos.contains("subastas_actuales"))
        base::NotificationCenter::defaultCenter().post(
            base::Notification{AuctionViewController::kRefreshAuctionList, nullptr, answer});
    if (VSMSafeAccess::vsm_intForKey(answer, "status") != kSquadFullStatus)
        return;
    // Both flags must be cleared before this question is shown. Otherwise its yes would send the
    // purchase again instead of opening the user's own players.
    isShieldsBuy_ = false;
    isCashBuy_ = false;
    auto overlay = ErrorCustomMessageOverlay::make();
    overlay->keepWhileShowing(base::sharedSelf(this));
    overlay->showWithAskType(kSquadFullAskType, VSMSafeAccess::vsm_stringForKey(answer, "mensaje").value_or(""),
                             std::nullopt, nullptr, base::weakSelf(this));
}

void AuctionCell::bidAuction()
{
    if (!auction_)
        return;
    // The overlay is kept in a member so that the destructor can hide it.
    auctionBidOverlay_ = AuctionBidOverlay::make();
    auctionBidOverlay_->showAuctionBidWithAuction(auction_);
}

void AuctionCell::coundtownTimerFinished(VSMCountdownTimerLabel& /*label*/)
{
    // A countdown may end in a cell that no longer sits in a table, and then there is no list to
    // refresh.
    if (!VSMParentTableView::vsm_checkCellSuperView(*this))
        return;
    timerLabel_->stopTimer();
    auto table = VSMParentTableView::vsm_parentTableView(*this);
    auto delegate = table ? table->tableDelegate() : nullptr;
    // The screen is reached through the table's delegate, so the refresh happens only where that
    // delegate is an AuctionViewController.
    if (auto screen = std::dynamic_pointer_cast<AuctionViewController>(delegate))
        screen->refreshListWithIdFranchise(0);
}

void AuctionCell::showBigCard()
{
    // Reached both from the layout's action and from the card's touch handler; an offer without a
    // footballer opens nothing.
    if (auction_ && auction_->myFootballer())
        Navigator::shared().showFootballerBigCard(auction_->myFootballer());
}
