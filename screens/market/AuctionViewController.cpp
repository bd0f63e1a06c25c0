/*
 * Drives the market screen from one kind of server answer: fillControllerWithDictionary turns it
 * into a vector of offers and a vector of clubs, and the table and the grid read those on their
 * next reload. The mode is held by the selected state of the top buttons, which changeSearch sets
 * and listedOffers reads when it filters. idFranchise_ above 0 turns the table into one club's
 * list, and it must be set before the answer is filled in, because sorting and layout depend on
 * it. Pictures arrive on a separate path, matched by tag and URL.
 */
#include "screens/market/AuctionViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/framework/Navigator.h"
#include "screens/market/Auction.h"
#include "screens/market/AuctionCell.h"
#include "screens/market/LicenseBuyOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <cstdio>

using VSMSafeAccess::vsm_arrayValueForKey;
using VSMSafeAccess::vsm_dictRefForKey;

namespace {

// The format must hold exactly one %d. With "shield_%d.png" and 12 the result is "shield_12.png";
// a result past 127 characters is cut, not overrun.
std::string withNumber(const char* format, int number)
{
    char name[128];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Looks at the view's own hidden flag only, and counts a null view as not shown.
bool isShown(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }

} // namespace

AuctionViewController::AuctionViewController(const std::string& nibName) : KLViewController(nibName) {}

AuctionViewController::~AuctionViewController() = default;

std::string AuctionViewController::getControllerName() const { return text("seccion", "btn_fichajes"); }

void AuctionViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    // The order of this collection matters: isPositionSelected takes the button at index 0 for
    // position 1, index 1 for position 2 and so on.
    nib.outletCollection("arrayPositionButtons", arrayPositionButtons_);
    nib.outlet("tableView", tableView_);
    nib.outlet("lblNoBids", lblNoBids_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("btnNumPlayers", btnNumPlayers_);
    nib.outlet("lblNumPlayers", lblNumPlayers_);
    nib.outlet("collectionView", collectionView_);
    nib.outlet("filtersView", filtersView_);
    nib.outlet("topFranchiseView", topFranchiseView_);
    nib.outlet("btnMyBids", btnMyBids_);
    nib.outlet("btnFilter", btnFilter_);
    nib.outlet("topBoxView", topBoxView_);
    nib.outlet("btnMyBidsBox", btnMyBidsBox_);
    nib.outlet("btnFilterBox", btnFilterBox_);
    nib.outlet("btnDirectBuy", btnDirectBuy_);
    nib.outlet("btnChangeTeam", btnChangeTeam_);
    nib.action("changeSearch", [this](ui::Control& sender) {
        // The action hands over a plain control, while changeSearch compares and toggles buttons,
        // so a sender of another type is ignored.
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            changeSearch(*button);
    });
    nib.action("openCloseFilters", [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            openCloseFilters(*button);
    });
    nib.action("changeTeam", [this] { changeTeam(); });
    nib.action("goToYourPlayers", [this] { goToYourPlayers(); });
}

// ---- layout

void AuctionViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    auto& center = base::NotificationCenter::defaultCenter();
    // Coming back to the foreground is treated as a new appearance, so the list is requested again
    // for the club in idFranchise_.
    observations_.push_back(center.observe(kEnterForegroundNotification,
                                           base::bindWeak(this, [](AuctionViewController& screen,
                                                                   const base::Notification&) {
                                               screen.viewDidAppear(false);
                                           })));
    // The notification's userInfo is itself the list answer, so a bid refills the screen without a
    // second request.
    observations_.push_back(center.observe(kRefreshAuctionList,
                                           base::bindWeak(this, [](AuctionViewController& screen,
                                                                   const base::Notification& notification) {
                                               screen.newBidDone(notification.userInfo);
                                           })));
    observations_.push_back(center.observe(ScreenOverlay::kHasClosedNotification,
                                           base::bindWeak(this, [](AuctionViewController& screen,
                                                                   const base::Notification&) {
                                               screen.updateYourPlayersAmount();
                                           })));

    const bool box = AppConfigManager::isBoxLicence();
    // The two bars exclude each other: the box edition shows topBoxView_, the other one
    // topFranchiseView_.
    ui::outlets::hideView(topBoxView_, !box);
    ui::outlets::hideView(topFranchiseView_, box);
    // Under the auctions button of the bar on show, at its own height.
    const auto bar = box ? topBoxView_ : topFranchiseView_;
    const auto button = editionFilterButton();
    if (bar && button) {
        auto frame = filtersView_->frame();
        // Centres the panel on the button, whose frame is counted from the bar's left edge. With
        // the bar at 10, the button's middle at 60 and a panel 100 wide, x becomes 10 + 60 - 50 =
        // 20. The y stays as laid out, since openCloseFilters reads the panel's side from its
        // sign.
        frame.origin.x = bar->frame().x() + button->frame().midX() - frame.width() / 2;
        filtersView_->setFrame(frame);
    }
    navigationItem()->setPrompt(" ");
    const int idTeam = UserManager::sharedManager().idTeam();
    askPicture(withNumber("personalizada.background_league2_%d.jpg", idTeam), kBackgroundUserInfo);
    if (box)
        askPicture(withNumber("personalizada.auction_button_on_%d.png", idTeam), kButtonBoxUserInfo);
    else
        askPicture(withNumber("personalizada.auction_button_on_franchise_%d.png", idTeam), kButtonUserInfo);
    updateYourPlayersAmount();

    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(base::sharedSelf(this)));
    tableView_->setBackgroundColor(gfx::Color::clear());
    // The identifier has to be the one collectionViewCellForItemAtIndexPath dequeues with, and the
    // registration has to come before the first cell is asked for.
    collectionView_->registerNib(LicenseViewCell::kNibName, kLicenseCellIdentifier);
    collectionView_->setBackgroundColor(gfx::Color::clear());
    collectionView_->setDataSource(base::weakSelf(this));
    collectionView_->setDelegate(std::shared_ptr<ui::CollectionViewDelegate>(base::sharedSelf(this)));

    const auto upper = [](const char* reference) { return LocaleUppercase::upper(text("subasta", reference)); };
    for (const auto& button : {btnFilter_, btnFilterBox_})
        if (button)
            button->setTitle(upper("subastas"));
    for (const auto& button : {btnMyBids_, btnMyBidsBox_})
        if (button)
            button->setTitle(upper("mis_pujas"));
    btnDirectBuy_->setTitle(upper("compra_directa"));
    btnChangeTeam_->setTitle(upper("cambiar_equipo"));
    // Starts the screen in auctions mode. With no button selected none of the three modes would
    // hold, and the row count would leave the empty-list message alone.
    setAuctionsButtonsSelected(true);
}

// A picture already cached comes back at once and is passed through imageManager by hand, so early
// and late pictures are applied by the same code. Without a URL nothing is asked and the present
// picture stays.
void AuctionViewController::askPicture(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url)
        return;
    // Noted before the request because imageManager compares against it. A later request under the
    // same tag replaces the entry, which is what makes the earlier picture stale.
    pictureURLs_[userInfo] = *url;
    // The tag is wrapped in a std::string because imageManager casts the std::any to exactly that
    // type; a bare const char* would fail the cast and the picture would be dropped.
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(userInfo), true))
        imageManager(*VSMImageManager::sharedManager(), cached, *url, std::string(userInfo));
}

void AuctionViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                         const std::string& url, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    // A late picture asked for before another (a club changed) is not wanted.
    const auto asked = pictureURLs_.find(*tag);
    if (asked == pictureURLs_.end() || asked->second != url)
        return;
    if (*tag == kBackgroundUserInfo) {
        imgBackground_->setImage(image);
    } else if (*tag == kButtonBoxUserInfo) {
        // The my-bids button is converted by hand because a braced list in a range for needs a
        // single element type, and MenuButton pointers differ from Button pointers.
        for (const auto& button : {btnFilterBox_, std::shared_ptr<ui::Button>(btnMyBidsBox_), btnDirectBuy_})
            if (button)
                button->setBackgroundImage(image, ui::ControlState::Selected);
    } else if (*tag == kButtonUserInfo) {
        for (const auto& button : {btnFilter_, std::shared_ptr<ui::Button>(btnMyBids_)})
            if (button)
                button->setBackgroundImage(image, ui::ControlState::Selected);
    } else if (*tag == kChangeTeamUserInfo) {
        btnChangeTeam_->setImage(image, ui::ControlState::Normal);
    }
}

// ---- loading

void AuctionViewController::viewDidAppear(bool animated)
{
    KLViewController::viewDidAppear(animated);
    // With the grid hidden the table is set up afresh. A club list loses its change-team button
    // here and gets it back once the request below is answered, since requestFinishedLoading shows
    // it for a club. With the grid on show, changeSearch leads back to the auctions table.
    if (!isShown(collectionView_)) {
        hideChangeTeamButton();
        ui::outlets::hideView(collectionView_, true);
        ui::outlets::hideView(tableView_, false);
        tableView_->reloadData();
    } else {
        changeSearch(*btnFilterBox_);
    }
    refreshListWithIdFranchise(idFranchise_);
}

// The club is remembered as well as sent: filling the answer reads it to choose the sorting and
// the layout, and viewDidAppear repeats the request with it.
void AuctionViewController::refreshListWithIdFranchise(int idFranchise)
{
    idFranchise_ = idFranchise;
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}, {"id_franquicia", idFranchise}}, true, base::sharedSelf(this),
        [](AuctionViewController& screen, const Json& answer) { screen.fillControllerWithDictionary(answer); });
}

void AuctionViewController::newBidDone(const Json& answer)
{
    // Holds only while the answer is being filled in, because requestFinishedLoading clears it at
    // the end.
    isPurchase_ = true;
    fillControllerWithDictionary(answer);
}

// The offers are replaced on each call, so an answer without any empties the table. The clubs are
// replaced only when the answer brings some.
void AuctionViewController::fillControllerWithDictionary(const Json& answer)
{
    // Set before the reload at the end, whose row count may then show the empty-list message.
    listAnswered_ = true;
    arraySignings_.clear();
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    const Json offers = vsm_arrayValueForKey(datos, "subastas_actuales");
    // These pointers lead into the local offers, so they may be sorted and read here but must not
    // be kept past this method.
    std::vector<const Json*> entries;
    if (offers.is_array())
        for (const Json& entry : offers)
            if (entry.is_object())
                entries.push_back(&entry);
    if (idFranchise_ > 0) {
        // A club's players by place, as its squad lists them.
        std::vector<std::pair<const Json*, std::shared_ptr<Footballer>>> read;
        // A footballer is built once for each entry just to compare places, then dropped; the pair
        // keeps it beside its entry so that the sort can move both together.
        for (const Json* entry : entries)
            read.emplace_back(entry, Footballer::makeFootballerWithDictionary(*entry, Signing::kRealTeamPlayerType,
                                                                              Footballer::Reminders::Never));
        // The stable sort keeps players who compare equal in the order the server sent them.
        std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
            return FootballersList::compareFootballersByPlace(*a.second, *b.second);
        });
        for (std::size_t k = 0; k < read.size(); ++k)
            entries[k] = read[k].first;
    }
    for (const Json* entry : entries)
        arraySignings_.push_back(Auction::initWithDictionary(*entry));

    const Json franchises = vsm_arrayValueForKey(datos, "franquicias");
    // A bid answer may come without clubs; keeping the old ones then saves the grid from going
    // blank.
    if (franchises.is_array() && !franchises.empty()) {
        arrayOfficialTeams_.clear();
        for (const Json& franchise : franchises)
            if (franchise.is_object())
                arrayOfficialTeams_.push_back(std::make_shared<RealTeam>(franchise, 0));
    }
    requestFinishedLoading();
}

// Only a club's list changes the layout here; for the general market the views stay as
// changeSearch left them and are just reloaded.
void AuctionViewController::requestFinishedLoading()
{
    if (idFranchise_ > 0) {
        // Tells openCloseFilters that the table holds one club, so the next tap on the auctions
        // button has to fetch the general market instead of sliding the panel.
        forzeReload_ = true;
        ui::outlets::hideView(tableView_, false);
        askPicture(withNumber("shield_%d.png", idFranchise_), kChangeTeamUserInfo);
        showChangeTeamButton();
        ui::outlets::hideView(collectionView_, true);
        // Turns all position toggles on, since one left off from earlier filtering would hide part
        // of the club's players.
        for (const auto& toggle : arrayPositionButtons_)
            toggle->setSelected(true);
        // The auctions branch of changeSearch enables them again.
        setMyBidsButtonsEnabled(false);
    }
    collectionView_->reloadData();
    tableView_->reloadData();
    isPurchase_ = false;
}

// ---- modes

bool AuctionViewController::isFilterMode() const
{
    return (btnFilter_->isSelected()) || (btnFilterBox_->isSelected());
}

bool AuctionViewController::isMyBidsMode() const
{
    return (btnMyBids_->isSelected()) || (btnMyBidsBox_->isSelected());
}

bool AuctionViewController::isDirectBuyMode() const { return btnDirectBuy_ && btnDirectBuy_->isSelected(); }

std::shared_ptr<ui::Button> AuctionViewController::editionFilterButton() const
{
    return AppConfigManager::isBoxLicence() ? btnFilterBox_ : btnFilter_;
}

std::shared_ptr<MenuButton> AuctionViewController::editionMyBidsButton() const
{
    return AppConfigManager::isBoxLicence() ? btnMyBidsBox_ : btnMyBids_;
}

// Both editions' buttons are set alike, because the mode tests accept either of them and one left
// selected would keep its mode alive.
void AuctionViewController::setAuctionsButtonsSelected(bool on)
{
    for (const auto& button : {btnFilter_, btnFilterBox_})
        if (button)
            button->setSelected(on);
}

void AuctionViewController::setMyBidsButtonsSelected(bool on)
{
    for (const auto& button : {btnMyBids_, btnMyBidsBox_})
        if (button)
            button->setSelected(on);
}

void AuctionViewController::setMyBidsButtonsEnabled(bool on)
{
    for (const auto& button : {btnMyBids_, btnMyBidsBox_})
        if (button)
            button->setEnabled(on);
}

bool AuctionViewController::isPositionButton(const ui::Button& button) const
{
    return std::any_of(arrayPositionButtons_.begin(), arrayPositionButtons_.end(),
                       [&](const auto& toggle) { return toggle.get() == &button; });
}

bool AuctionViewController::isAuctionsButton(const ui::Button& button) const
{
    return &button == btnFilter_.get() || &button == btnFilterBox_.get();
}

// Table and grid share the place, so showing one hides the other.
void AuctionViewController::showTable(bool on)
{
    ui::outlets::hideView(tableView_, !on);
    ui::outlets::hideView(collectionView_, on);
}

void AuctionViewController::bannerOnIfNone()
{
    // A banner already there is kept, so switching between auctions and my bids does not add
    // another.
    if (adView())
        return;
    setShowAd(true);
    forzeAddAd();
}

// Clears the three modes, then selects exactly one: direct buy, my bids, or auctions for any other
// sender. A position toggle counts as any other sender, so using one in my-bids mode leads back to
// the auctions.
void AuctionViewController::changeSearch(ui::Button& sender)
{
    // A second tap on direct buy changes nothing; without this the clearing below would run and
    // the grid would be reloaded for no gain.
    if (&sender == btnDirectBuy_.get() && sender.isSelected())
        return;
    setAuctionsButtonsSelected(false);
    setMyBidsButtonsSelected(false);
    btnDirectBuy_->setSelected(false);

    if (&sender == btnDirectBuy_.get()) {
        showTable(false);
        collectionView_->reloadData();
        setShowAd(false);
        forzeHideAd();
        btnDirectBuy_->setSelected(true);
    } else if (&sender == btnMyBids_.get() || &sender == btnMyBidsBox_.get()) {
        setMyBidsButtonsSelected(true);
        showTable(true);
        bannerOnIfNone();
    } else {
        setAuctionsButtonsSelected(true);
        showTable(true);
        setMyBidsButtonsEnabled(true);
        bannerOnIfNone();
    }
    const bool toggle = isPositionButton(sender);
    if (toggle) {
        // The clearing above does not touch the position toggles, so each flips on its own and
        // several can be on together.
        sender.setSelected(!sender.isSelected());
        setAuctionsButtonsSelected(true);
    }
    // A position toggle leaves the panel out, so that several positions can be switched one after
    // another.
    if (filterShowing_ && !toggle)
        openCloseFilters(sender);
    // Comes after the buttons and views are set: the row count reads the mode from the buttons,
    // and the empty-list message depends on whether the table is hidden.
    tableView_->reloadData();
    hideChangeTeamButton();
}

// The auctions button does one of three things: it leaves a club's list, returns from another
// mode, or slides the panel when the auctions are already on show. Other senders go straight to
// the slide.
void AuctionViewController::openCloseFilters(ui::Button& sender)
{
    if (isAuctionsButton(sender)) {
        const auto button = editionFilterButton();
        if (forzeReload_) {
            refreshListWithIdFranchise(0);
            if (button)
                changeSearch(*button);
            forzeReload_ = false;
            return;
        }
        // In my-bids or direct-buy mode the tap only switches back to the auctions; the next tap
        // opens the panel.
        if (button && !button->isSelected()) {
            changeSearch(*button);
            return;
        }
    }
    // A tap during a slide is dropped. The target is worked out from the panel's present frame and
    // filterShowing_ changes only at the end, so a second slide would start from wrong values.
    if (filterSliding_)
        return;
    const bool wasOut = filterShowing_;
    // Has to be visible before it moves, or the slide out could not be seen; on the way back it is
    // hidden once the slide ends.
    filtersView_->setHidden(false);
    auto frame = filtersView_->frame();
    // Moves the panel by its own height, down when its y is negative and up otherwise. With a
    // height of 120, a y of -80 becomes 40, and the next slide brings it back to -80.
    frame.origin.y += frame.y() < 0 ? frame.height() : -frame.height();
    filterSliding_ = true;
    auto weak = base::weakSelf(this);
    // The animation holds the panel itself but the screen only weakly, so a screen closed during
    // the slide is not kept alive and the completion then does nothing.
    ui::View::animate(
        kFilterSlideDuration, [panel = filtersView_, frame] { panel->setFrame(frame); },
        [weak, wasOut](bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->filterSliding_ = false;
            if (wasOut && screen->filtersView_)
                screen->filtersView_->setHidden(true);
            screen->filterShowing_ = !wasOut;
        });
}

// ---- the change-team button

void AuctionViewController::showChangeTeamButton()
{
    // Each answer for a club comes through here, and without this guard each would push the table
    // down again. With a button 40 high, a table at y 100 and 400 high goes to y 140 and 360 high,
    // its bottom edge unmoved; a second pass would make it 180 and 320.
    if (changeTeamShowing_)
        return;
    changeTeamShowing_ = true;
    btnChangeTeam_->setHidden(false);
    auto frame = tableView_->frame();
    frame.origin.y += btnChangeTeam_->frame().height();
    frame.size.height -= btnChangeTeam_->frame().height();
    tableView_->setFrame(frame);
}

// The exact reverse of showChangeTeamButton, which works only while the button keeps the same
// height between the two calls.
void AuctionViewController::hideChangeTeamButton()
{
    if (!changeTeamShowing_)
        return;
    changeTeamShowing_ = false;
    btnChangeTeam_->setHidden(true);
    auto frame = tableView_->frame();
    frame.origin.y -= btnChangeTeam_->frame().height();
    frame.size.height += btnChangeTeam_->frame().height();
    tableView_->setFrame(frame);
}

// Swaps a club's list for the grid of clubs; with the grid already up there is nothing to do.
void AuctionViewController::changeTeam()
{
    if (isShown(collectionView_))
        return;
    ui::outlets::hideView(collectionView_, false);
    hideChangeTeamButton();
    ui::outlets::hideView(tableView_, true);
    // Without this the next viewDidAppear would ask for the old club again and its answer would
    // cover the grid.
    idFranchise_ = 0;
}

// ---- the squad

void AuctionViewController::updateYourPlayersAmount()
{
    const auto& squad = UserManager::sharedManager().footballersList();
    char amount[64];
    // The line break puts the squad size above the limit, as "18" over "/25". A squad not there
    // counts as 0.
    std::snprintf(amount, sizeof amount, "%d\n/%d", squad ? squad->amountOfFootballers() : 0,
                  AppConfigManager::sharedManager().maxPlayersTeam());
    lblNumPlayers_->setText(amount);
}

void AuctionViewController::goToYourPlayers() { Navigator::shared().showOwnPlayers(); }

// ---- the listing

bool AuctionViewController::isPositionSelected(int position) const
{
    // Positions 1 to 4 map to indexes 0 to 3. Position 0, which listedOffers uses for an auction
    // without a footballer, is refused, so such an auction is not listed.
    if (position < 1 || position > 4 || std::size_t(position) > arrayPositionButtons_.size())
        return false;
    return arrayPositionButtons_[std::size_t(position - 1)]->isSelected();
}

// Worked out anew on each call, both for the row count and for each cell. Row numbers therefore
// stay valid only until a toggle, the mode or the offers change, and such a change has to be
// followed by a table reload.
std::vector<std::shared_ptr<Auction>> AuctionViewController::listedOffers() const
{
    const bool myBids = isMyBidsMode();
    std::vector<std::shared_ptr<Auction>> listed;
    for (const auto& auction : arraySignings_) {
        const int position = auction->myFootballer() ? auction->myFootballer()->position() : 0;
        if (!isPositionSelected(position))
            continue;
        // Being outbid still counts as the manager's own, so a lost lead stays in the my-bids
        // list.
        const bool mine = auction->bidState() == Auction::kBidLeads || auction->bidState() == Auction::kBidOutbid;
        if (myBids && !mine)
            continue;
        listed.push_back(auction);
    }
    return listed;
}

// Ignores the toggles and the mode, so the badge shows the bids of the whole list. With three
// bids, one of them in a position switched off, the table lists two and the badge says 3.
int AuctionViewController::countMine() const
{
    return int(std::count_if(arraySignings_.begin(), arraySignings_.end(), [](const auto& auction) {
        return auction->bidState() == Auction::kBidLeads || auction->bidState() == Auction::kBidOutbid;
    }));
}

std::shared_ptr<Auction> AuctionViewController::getAuctionAtPosition(int row) const
{
    const auto listed = listedOffers();
    // Also covers a row asked for after the list has shrunk; the callers get null and must test
    // for it.
    if (row < 0 || std::size_t(row) >= listed.size())
        return nullptr;
    return listed[std::size_t(row)];
}

// Shows a message only for a count of 0 after an answer has come. My-bids mode has its own text;
// otherwise a hidden table, as in direct buy, keeps the label hidden too.
void AuctionViewController::activeBidMessage(int count)
{
    if (count != 0 || !listAnswered_) {
        lblNoBids_->setHidden(true);
        return;
    }
    if (isMyBidsMode()) {
        lblNoBids_->setText(text("subasta", "no_tienes_pujas"));
        lblNoBids_->setHidden(false);
    } else if (!isShown(tableView_)) {
        lblNoBids_->setHidden(true);
    } else {
        lblNoBids_->setText(text("subasta", "no_jugadores"));
        lblNoBids_->setHidden(false);
    }
}

void AuctionViewController::paintCustomBadgetWithBids(int count)
{
    // The badge is touched only when the number changes. The stored number starts at 0, so a first
    // count of 0 leaves the button as it is.
    if (count == myBidsNumber_)
        return;
    myBidsNumber_ = count;
    if (auto button = editionMyBidsButton())
        button->setBadgeIconNumber(count);
}

// Besides counting, this refreshes the badge and the empty-list message, so a table reload brings
// all three up to date together.
int AuctionViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    const int listed = int(listedOffers().size());
    const int mine = countMine();
    paintCustomBadgetWithBids(mine);
    // My-bids mode passes the unfiltered count. With two bids, both in positions switched off, the
    // table is empty but the message that there are no bids stays away, since it would be untrue.
    if (isFilterMode() || isDirectBuyMode())
        activeBidMessage(listed);
    else if (isMyBidsMode())
        activeBidMessage(mine);
    return listed;
}

std::shared_ptr<ui::TableViewCell> AuctionViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                        ui::IndexPath indexPath)
{
    const auto auction = getAuctionAtPosition(indexPath.row);
    if (!auction)
        return std::make_shared<ui::TableViewCell>();
    const std::string nibName = AuctionCell::nibNameForAuction(*auction);
    // The nib name doubles as the reuse key, so a recycled cell already has the layout this kind
    // of auction needs.
    auto cell = std::dynamic_pointer_cast<AuctionCell>(table.dequeueReusableCell(nibName));
    if (!cell) {
        cell = AuctionCell::auctionCellWithNibName(nibName);
        if (!cell)
            return std::make_shared<ui::TableViewCell>();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    cell->fillWithAuction(auction);
    return cell;
}

void AuctionViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    table.deselectRowAtIndexPath(indexPath, false);
    // The cast gives null for the blank cell that stands in for a missing offer, so a tap there
    // opens nothing.
    if (auto cell = std::dynamic_pointer_cast<AuctionCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->showBigCard();
}

// ---- the licence grid

int AuctionViewController::getNumberOfOfficialTeams() const { return int(arrayOfficialTeams_.size()); }

std::shared_ptr<RealTeam> AuctionViewController::getCoorporativeTeamAtPosition(int index) const
{
    if (index < 0 || index >= getNumberOfOfficialTeams())
        return nullptr;
    return arrayOfficialTeams_[std::size_t(index)];
}

int AuctionViewController::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    return getNumberOfOfficialTeams();
}

std::shared_ptr<ui::CollectionViewCell> AuctionViewController::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell =
        std::dynamic_pointer_cast<LicenseViewCell>(collection.dequeueReusableCell(kLicenseCellIdentifier, indexPath));
    if (cell) {
        cell->setBackgroundColor(gfx::Color::clear());
        cell->fillDirectBuyWithTeam(getCoorporativeTeamAtPosition(indexPath.row));
    }
    return cell;
}

// The order of the tests decides the tap: a licence equipable or equipped lists its players, one
// not available does nothing, and one on offer opens the purchase overlay, after fetching its
// players if there are none yet.
void AuctionViewController::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& /*collection*/,
                                                                   ui::IndexPath indexPath)
{
    const auto team = getCoorporativeTeamAtPosition(indexPath.row);
    if (!team)
        return;
    if (team->isEquipable() || team->isEquiped()) {
        refreshListWithIdFranchise(team->idTeam());
        return;
    }
    if (!team->isAvailable())
        return;
    // An empty list counts as not fetched, so a club that was answered with no players is asked
    // for again on the next tap.
    if (!team->footballersList() || team->footballersList()->amountOfFootballers() == 0) {
        askClubPlayers(team);
        return;
    }
    showLicenseOverlayWithTeam(team);
}

void AuctionViewController::askClubPlayers(const std::shared_ptr<RealTeam>& team)
{
    const int idTeam = team->idTeam();
    // One request a club: a second tap waits for the first answer.
    if (std::find(askingPlayers_.begin(), askingPlayers_.end(), idTeam) != askingPlayers_.end())
        return;
    askingPlayers_.push_back(idTeam);
    auto weak = base::weakSelf(this);
    // A list answer may replace the clubs while this request is out. The team is then gone, and
    // the answer is dropped instead of opening an overlay for a club no longer in the grid.
    std::weak_ptr<RealTeam> weakTeam = team;
    // Takes the club off the waiting list. It runs from the answer and is also handed over as the
    // request's last handler; a club left on the list would ignore later taps.
    const auto done = [weak, idTeam] {
        if (auto screen = weak.lock())
            std::erase(screen->askingPlayers_, idTeam);
    };
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "compra_directa"}, {"id_franquicia", idTeam}}, true,
        [weak, weakTeam, done](const Json& answer) {
            done();
            auto screen = weak.lock();
            auto team = weakTeam.lock();
            if (!screen || !team)
                return;
            const Json& players = vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "jugadores");
            // The players may come as an array or as an object, and each has its own reader;
            // anything else becomes an empty object, so the overlay still opens, with no players.
            team->setFootballersList(
                players.is_array()
                    ? FootballersList::initWithFootballersArray(players, RealTeam::kRealTeamPlayerType)
                    : FootballersList::initWithFootballersDictionary(players.is_object() ? players : Json::object(),
                                                                     RealTeam::kRealTeamPlayerType,
                                                                     RealTeam::kFootballersOrdering));
            screen->showLicenseOverlayWithTeam(team);
        },
        done);
}

void AuctionViewController::showLicenseOverlayWithTeam(const std::shared_ptr<RealTeam>& team)
{
    auto weak = base::weakSelf(this);
    std::weak_ptr<RealTeam> weakTeam = team;
    // The callback reaches the overlay through licenseOverlay_ instead of capturing it, as an
    // overlay holding a callback that holds the overlay would never be freed.
    auto overlay = LicenseBuyOverlay::returnOnLicense([weak, weakTeam](int /*idTeam*/) {
        auto screen = weak.lock();
        if (!screen)
            return;
        if (auto bought = weakTeam.lock())
            bought->setLicStatus(RealTeam::kLicenceOwned);
        if (screen->licenseOverlay_)
            screen->licenseOverlay_->hide();
        if (screen->collectionView_)
            screen->collectionView_->reloadData();
    });
    licenseOverlay_ = overlay;
    overlay->setTheTeam(team);
    overlay->show();
}

// ---- the banner

void AuctionViewController::resizeForBanner(double by)
{
    // Both views are resized although one is hidden, so the other has the right height when the
    // mode changes.
    growHeightForBanner(tableView_, by);
    growHeightForBanner(collectionView_, by);
}

// Appearing and disappearing must come in pairs, as each shifts the present height: 400 becomes
// 350 with the banner and 400 again without it.
void AuctionViewController::adViewDidAppear() { resizeForBanner(-kBannerHeight); }

void AuctionViewController::adViewDidDisappear() { resizeForBanner(kBannerHeight); }
