/*
 * Runs the screen where the user challenges rivals and looks through past challenges. The base
 * class supplies the rivals, the messages and the requests, while this class draws them and brings
 * the view up to date when answers arrive. Two tables share one set of table methods, which tell
 * them apart by address. The history panel slides in from the right; showedHistoric_ says whether
 * it is open and so what the header's action button does. The header bar is fetched from a shared
 * place, so its button and badge are set on entering and taken away on leaving.
 */
#include "screens/leagues/ChallengeViewController.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/services/BetaReporting.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/leagues/CoorporativeTeamSelectionOverlay.h"
#include "screens/leagues/HistoricChallengeCell.h"
#include "screens/leagues/LeagueScreens.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/RivalCellInfoView.h"
#include "screens/leagues/records/KLMessage.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/Rival.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <any>

namespace {

// These tags travel with an image request and come back in imageManager, which picks the view by
// them.
constexpr const char* kMyShield = "myShield";
constexpr const char* kRivalShield = "rival";
constexpr const char* kBackground = "background";

// Lets viewDidLoad set titles without checking each outlet itself.
void setButtonTitle(const std::shared_ptr<ui::Button>& button, const std::string& title)
{
    if (button)
        button->setTitle(title);
}

std::string shieldName(int idTeam) { return "shield_" + std::to_string(idTeam) + ".png"; }

std::shared_ptr<HeaderView> header() { return HeaderView::getMasterHeaderView(); }

void betaLog(const std::string& line) { services::BetaReporting::shared().remoteLog(line); }

} // namespace

// An empty nib name falls back to this class's own.
ChallengeViewController::ChallengeViewController(const std::string& nibName)
    : ChallengeViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

std::shared_ptr<ChallengeViewController> ChallengeViewController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, int enemyTeamSelected)
{
    return ChallengeViewControllerCore::createControllerAutomaticallyWithNibName<ChallengeViewController>(
        nibName, enemyTeamSelected);
}

// ---- life cycle

void ChallengeViewController::bindOutlets(ui::NibBinder& nib)
{
    ChallengeViewControllerCore::bindOutlets(nib);
    nib.outlet("imgEnemyShield", imgEnemyShield_);
    nib.outlet("imgOwnedShield", imgOwnedShield_);
    nib.outlet("btnChangeEnemyTeam", btnChangeEnemyTeam_);
    nib.outlet("tableChallenge", tableChallenge_);
    nib.outlet("lblNoRival", lblNoRival_);
    nib.outlet("lblNoChallengesOnHistoric", lblNoChallengesOnHistoric_);
    nib.outlet("backgroundImage", backgroundImage_);
    nib.outlet("btnDragHistory", btnDragHistory_);
    nib.outlet("viewHistory", viewHistory_);
    nib.outlet("tableHistoric", tableHistoric_);
    nib.outlet("btnAll", btnAll_);
    nib.outlet("btnReceived", btnReceived_);
    nib.outlet("btnSended", btnSended_);
    nib.outlet("btnEmptyBasket", btnEmptyBasket_);
    nib.action("changeEnemyTeam", [this] { changeEnemyTeam(); });
    nib.action("cleanBasket", [this] { cleanBasket(); });
    nib.action("historyTapped", [this] { historyTapped(); });
    // The sender is needed to know which filter was tapped; one that is not a button is ignored.
    nib.action("historicSearchChanged", [this](ui::Control& sender) {
        if (auto* button = dynamic_cast<ui::Button*>(&sender))
            historicSearchChanged(*button);
    });
}

void ChallengeViewController::viewDidLoad()
{
    ChallengeViewControllerCore::viewDidLoad();
    navigationItem()->setPrompt(" ");
    setIsChallenging(false);
    if (auto bar = header())
        bar->showActionButtonAnimated(true, kRecordImage, base::weakSelf(this));
    // Decided once, here; changeEnemyTeam checks again when tapped.
    btnChangeEnemyTeam_->setHidden(!canChangeTeam());
    setButtonTitle(btnChangeEnemyTeam_, text("comun", "cambiar"));
    setButtonTitle(btnAll_, text("comun", "todos"));
    setButtonTitle(btnSended_, text("retos", "enviados"));
    setButtonTitle(btnReceived_, text("retos", "recibidos"));
    setButtonTitle(btnEmptyBasket_, text("comun", "borrar_todos"));
    lblNoChallengesOnHistoric_->setText(text("retos", "no_retos"));
    for (const auto& table : {tableChallenge_, tableHistoric_}) {
        if (!table)
            continue;
        table->setDataSource(base::weakSelf(this));
        table->setDelegate(base::sharedSelf(this));
    }
    // A rival's row acts through its buttons alone: a tap on the row itself
    // (a quick second tap on the result's "Continuar" lands there) marks none.
    if (tableChallenge_)
        tableChallenge_->setAllowsSelection(false);
    // The user's club picks both the own shield and the background: club 7 gives "shield_7.png"
    // and "personalizada.rivals_background_7.jpg".
    const int club = userClub();
    loadImage(shieldName(club), kMyShield);
    loadEnemyShield(enemyTeamSelected());
    loadImage("personalizada.rivals_background_" + std::to_string(club) + ".jpg", kBackground);
    // Starts with no rivals, so the table has no rows until a list is filled in.
    mutableRivals().clear();
}

void ChallengeViewController::viewWillAppear(bool animated)
{
    // Coming back from a match must clear this flag, or launchVersusWithRival would turn down each
    // further challenge.
    setIsChallenging(false);
    // viewWillDisappear hid the button, so it has to be put back on each return, not only on load.
    if (auto bar = header())
        bar->showActionButtonAnimated(true, kRecordImage, base::weakSelf(this));
    viewHistory_->setHidden(true);
    ChallengeViewControllerCore::viewWillAppear(animated);
}

void ChallengeViewController::viewWillDisappear(bool animated)
{
    ChallengeViewControllerCore::viewWillDisappear(animated);
    // The badge sits on the header's button, outside this screen's view, and would otherwise stay
    // there after leaving.
    removeBadges();
    if (auto bar = header())
        bar->hideActionButtonAnimated(true);
}

// ---- images

void ChallengeViewController::loadImage(const std::string& name, const char* userInfo)
{
    // Without an address the view keeps the picture it has.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // An image returned at once is passed to imageManager by hand, so it takes the same route by
    // tag as one that arrives later.
    if (auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(userInfo), true))
        imageManager(*VSMImageManager::sharedManager(), image, *url, std::string(userInfo));
}

void ChallengeViewController::loadEnemyShield(int idTeam) { loadImage(shieldName(idTeam), kRivalShield); }

void ChallengeViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                           const std::string& /*url*/, const std::any& userInfo)
{
    // A missing image leaves the old picture in place instead of clearing it.
    if (!image)
        return;
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag)
        return;
    // Stays null for an unknown tag, and the image is then dropped.
    std::shared_ptr<ui::ImageView> view;
    if (*tag == kMyShield)
        view = imgOwnedShield_;
    else if (*tag == kRivalShield)
        view = imgEnemyShield_;
    else if (*tag == kBackground)
        view = backgroundImage_;
    if (view)
        view->setImage(image);
}

// ---- the rivals

void ChallengeViewController::removeBadges()
{
    // Also runs before a new badge is added, so that badges do not pile up on the button.
    auto bar = header();
    if (bar && bar->btnAction())
        KLCustomBadge::removeCustomFromView(bar->btnAction()->subviews());
}

gfx::Rect ChallengeViewController::badgePlace(const ui::View& bar, ui::Button& button, gfx::Size size)
{
    // Over the top right corner of the picture a player sees: the tablet's
    // button is wider than its picture, which it draws at its own size in
    // its middle. A corner at the bar's (and the screen's) edge would cut
    // the badge, so it is pulled inside.
    button.layoutIfNeeded();
    const auto& picture = button.imageView();
    // A button without a picture is measured by its whole bounds.
    const gfx::Rect face = picture && picture->image() ? picture->frame() : button.bounds();
    // Lets the badge stick out 3 points to the right and 5 above. For a picture whose right edge
    // is at 40 and top at 10, a 20-point badge starts at x 23, y 5 and ends at x 43.
    gfx::Rect place{face.maxX() - size.width + 3, face.minY() - 5, size.width, size.height};
    // The overflow is measured in the bar's coordinates but corrected in the button's, which fits
    // as long as the two differ only by a shift. A badge ending at 323 in a bar 320 wide moves 3
    // to the left.
    const gfx::Rect inBar = button.convertRectToView(place, &bar);
    const gfx::Rect limits = bar.bounds();
    place.origin.x -= std::max(0.0, inBar.maxX() - limits.maxX());
    place.origin.x += std::max(0.0, limits.minX() - inBar.minX());
    place.origin.y += std::max(0.0, limits.minY() - inBar.minY());
    place.origin.y -= std::max(0.0, inBar.maxY() - limits.maxY());
    return place;
}

void ChallengeViewController::requestFinishedLoading()
{
    if (enemyTeamSelected() == userClub())
        loadEnemyShield(enemyTeamSelected());
    // One test drives both the scrolling and the "no rivals" label, so an empty table stays still
    // and shows the text.
    const bool any = !arrayRivals().empty();
    tableChallenge_->setScrollEnabled(any);
    lblNoRival_->setHidden(any);
    if (!any)
        lblNoRival_->setText(text("retos", "sin_rivales_retos"));
    tableChallenge_->reloadData();

    // Done before the count is looked at, so an old badge also goes when nothing is unread any
    // more.
    removeBadges();
    auto bar = header();
    if (numUnreadChallenge() > 0 && bar && bar->btnAction()) {
        auto badge = KLCustomBadge::customBadgeWithString(
            std::to_string(numUnreadChallenge()), gfx::Color::white(1), VSMConvert::vsm_colorWithRed(221, 145, 0),
            true, VSMConvert::vsm_colorWithRed(35, 30, 24), 0.6, false);
        const auto& button = bar->btnAction();
        const gfx::Size size = badge->frame().size;
        // The place is in the button's own coordinates because the badge becomes its subview.
        badge->setFrame(badgePlace(*bar, *button, size));
        button->addSubview(badge);
    }
    tableHistoric_->reloadData();
    // A finished load also closes an open history panel; with the panel closed this does nothing.
    closeHistoric();
}

// Returns null outside the list, so a row asked for after the list has shrunk is left unfilled.
std::shared_ptr<Rival> ChallengeViewController::getRivalAtPosition(int index) const
{
    const auto& rivals = arrayRivals();
    if (index < 0 || index >= int(rivals.size()))
        return nullptr;
    return rivals[std::size_t(index)];
}

std::shared_ptr<RivalCellInfoView> ChallengeViewController::getRivalCellWithTable(ui::TableView& table)
{
    auto cell = std::dynamic_pointer_cast<RivalCellInfoView>(table.dequeueReusableCell(RivalCellInfoView::kNibName));
    if (!cell) {
        cell = RivalCellInfoView::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    // Set on reused cells as well as new ones, so each cell handed out can start a challenge on
    // this screen.
    cell->setVersusLauncher(base::weakSelf(this));
    return cell;
}

void ChallengeViewController::launchVersusWithRival(const std::shared_ptr<Rival>& rival)
{
    // Tested before the flag is set, so a refusal does not block the next try. Energy equal to the
    // cost is enough: 5 against 5 goes ahead, 4 against 5 shows the message.
    if (UserManager::sharedManager().energy() < challengeCost()) {
        ErrorMessageOverlay::make()->showWithType(kNoEnergyMessage);
        return;
    }
    if (isChallenging())
        return;
    // Set before the base class starts the challenge, so a quick second tap stops at the test
    // above. viewWillAppear clears it.
    setIsChallenging(true);
    ChallengeViewControllerCore::launchVersusWithRival(rival);
}

void ChallengeViewController::launchVersusWithMatchResults(const std::shared_ptr<MatchResults>& result)
{
    // A result handed in from outside opens the same screen as a challenge made here.
    versusDoneWithResults(result);
}

void ChallengeViewController::versusDoneWithResults(const std::shared_ptr<MatchResults>& result)
{
    if (result) {
        // Raised before the result screen is made; AnimateMatch clears it when its animations are
        // stopped.
        UserManager::sharedManager().setIsChallengeAnmationShowing(true);
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
            MatchResultsViewController::kNibName);
        if (screen)
            screen->setMatchResults(result);
        return;
    }
    // Without a result there is no match to show, so the flag goes down and this screen stays.
    UserManager::sharedManager().setIsChallengeAnmationShowing(false);
    if (!showedHistoric_)
        return;
    // With the history still open, the header needs its close button again and no back button.
    if (auto bar = header()) {
        bar->showActionButtonAnimated(false, kCloseImage, base::weakSelf(this));
        bar->hideBackButtonAnimated(true);
    }
}

// ---- the club filter

bool ChallengeViewController::canChangeTeam()
{
    // One active cooperating team is enough; empty entries are passed over.
    for (const auto& [key, team] : AppConfigManager::sharedManager().dictCoorporativeTeams())
        if (team && team->active() && team->isCoorporative())
            return true;
    return false;
}

void ChallengeViewController::changeEnemyTeam()
{
    // The button was shown or hidden at load time, and the configuration may have changed since.
    if (!canChangeTeam())
        return;
    auto chooser = CoorporativeTeamSelectionOverlay::make();
    if (!chooser)
        return;
    // The chooser needs its controller before it shows, since that is who learns of the choice.
    chooser->setController(base::weakSelf(this));
    chooser->show();
}

void ChallengeViewController::teamSelected(int idTeam)
{
    // Converted before anything uses it, so the shield's name and the stored filter both get 0 for
    // the own club.
    if (idTeam == kOwnClub)
        idTeam = 0;
    loadEnemyShield(idTeam);
    setEnemyTeamSelected(idTeam);
    // The old club's rivals go before the new request. Until the table is reloaded, a row it still
    // asks for gets null from getRivalAtPosition.
    mutableRivals().clear();
    refresh();
}

// ---- the history panel

void ChallengeViewController::btnActionTapped()
{
    // With the panel closed the button does not open it directly: it asks for the messages, and
    // messagesHasBeenReceived opens the panel when they are there.
    if (showedHistoric_)
        historyTapped();
    else
        requestMessagesChallenge();
}

void ChallengeViewController::historyTapped()
{
    if (showedHistoric_)
        closeHistoric();
    else
        openHistoric();
}

void ChallengeViewController::openHistoric()
{
    if (showedHistoric_)
        return;
    showedHistoric_ = true;
    // A close shortly before may still have its hiding pending; without this stop it would hide
    // the panel just opened.
    hidePanelTimer_.stop();
    // Must be visible before the slide starts, because closing leaves it hidden.
    viewHistory_->setHidden(false);
    auto panel = viewHistory_;
    ui::View::beginAnimations(kMoveHistoryAnimation);
    ui::View::setAnimationDuration(kPanelDuration);
    // Opening in the middle of a closing slide goes on from where the panel is, without a jump.
    ui::View::setAnimationBeginsFromCurrentState(true);
    gfx::Rect frame = panel->frame();
    frame.origin.x = 0;
    panel->setFrame(frame);
    ui::View::commitAnimations();
    if (auto bar = header()) {
        // While the panel is open the action button closes it and the back button is gone, so the
        // panel has to be closed first.
        bar->showActionButtonAnimated(false, kCloseImage, base::weakSelf(this));
        bar->hideBackButtonAnimated(true);
    }
    removeBadges();
    tableHistoric_->reloadData();
}

void ChallengeViewController::closeHistoric()
{
    if (!showedHistoric_)
        return;
    removeBadges();
    showedHistoric_ = false;
    auto panel = viewHistory_;
    ui::View::beginAnimations(kMoveHistoryAnimation);
    ui::View::setAnimationDuration(kPanelDuration);
    ui::View::setAnimationBeginsFromCurrentState(true);
    gfx::Rect frame = panel->frame();
    // An x equal to the screen's width puts the panel just past the right edge: on a screen 320
    // wide it moves from 0 to 320.
    frame.origin.x = device::Screen::main().width();
    panel->setFrame(frame);
    ui::View::commitAnimations();
    // Hidden only after a delay, so the slide out can be seen. openHistoric stops this timer if
    // the panel is opened again in time.
    hidePanelTimer_.start(base::Duration(kPanelHideDelay), [panel] { panel->setHidden(true); });
    if (auto bar = header()) {
        // Undoes the header changes made by openHistoric.
        bar->showActionButtonAnimated(true, kRecordImage, base::weakSelf(this));
        bar->showBackButtonAnimated(true);
    }
}

void ChallengeViewController::historicSearchChanged(ui::Button& sender)
{
    // Tapping the filter already chosen changes nothing and saves a reload.
    if (sender.isSelected())
        return;
    // Clears all three before marking one, as the table methods read the filter from these
    // selected states and expect a single choice.
    for (const auto& button : {btnAll_, btnReceived_, btnSended_})
        if (button)
            button->setSelected(false);
    sender.setSelected(true);
    tableHistoric_->reloadData();
}

void ChallengeViewController::messagesHasBeenReceived()
{
    // Toggles the panel, so with it closed the new messages open it.
    historyTapped();
    // Goes back to the full list. If that filter is already chosen the call returns early, and the
    // reload in openHistoric has done the work.
    historicSearchChanged(*btnAll_);
}

void ChallengeViewController::messagesHasBeenCleaned()
{
    tableHistoric_->reloadData();
}

void ChallengeViewController::cleanBasket()
{
    // Only asks; nothing is erased until the answer reaches userSaidYes.
    ErrorMessageOverlay::make()->showWithAskType(kDeleteAllAskType, text("mensajes", "eliminar_todos"),
                                                 base::weakSelf(this));
}

void ChallengeViewController::userSaidYes() { eraseAllChallengeMessages(); }

// The row counts within the list the filter shows, so row 2 can be a different message under each
// filter. That is why a filter change has to reload the table.
std::shared_ptr<KLMessage> ChallengeViewController::historyEntryAtRow(int row) const
{
    if (btnSended_->isSelected())
        return getSendedChallengeAtPosition(row);
    if (btnReceived_->isSelected())
        return getReceivedChallengeAtPosition(row);
    const auto& all = arrayMessages();
    return row >= 0 && row < int(all.size()) ? all[std::size_t(row)] : nullptr;
}

void ChallengeViewController::removeSendedChallengeAtPosition(int index)
{
    // Here the index counts in the whole message list, not in the filtered one, and the entry goes
    // only if it is a sent challenge.
    auto& all = mutableMessages();
    if (index >= 0 && index < int(all.size()) && all[std::size_t(index)]->isSendedChallenge())
        all.erase(all.begin() + index);
}

void ChallengeViewController::removeReceivedChallengeAtPosition(int index)
{
    // Same indexing as for sent challenges: an entry of the other kind at that place is left
    // alone.
    auto& all = mutableMessages();
    if (index >= 0 && index < int(all.size()) && all[std::size_t(index)]->isReceivedChallenge())
        all.erase(all.begin() + index);
}

std::shared_ptr<HistoricChallengeCell> ChallengeViewController::getCellWithTable(ui::TableView& table)
{
    auto cell =
        std::dynamic_pointer_cast<HistoricChallengeCell>(table.dequeueReusableCell(HistoricChallengeCell::kNibName));
    // Only a new cell needs its background cleared; a reused one has been through here before.
    if (!cell) {
        cell = HistoricChallengeCell::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    return cell;
}

void ChallengeViewController::eraseOneMessageDone(const Json& answer)
{
    const int status = VSMSafeAccess::vsm_intForKey(answer, "status");
    // Any status other than these two leaves both the list and the table as they were.
    if (status != 0 && status != 99)
        return;
    auto& all = mutableMessages();
    // The message leaves the list before its row leaves the table, because the table's row count
    // is taken from the list.
    std::erase(all, myMessage());
    // The row was stored when the delete was confirmed, and the table may have fewer rows by the
    // time the answer comes.
    if (filaDeleteMsg_ < tableHistoric_->numberOfRowsInSection(0))
        tableHistoric_->deleteRowsAtIndexPaths({ui::IndexPath::forRow(filaDeleteMsg_, 0)},
                                               ui::TableViewRowAnimation::Right);
    // The server's list then replaces the local one, so the reload below shows what the answer
    // holds, not just the local removal.
    replaceMessagesWithList(
        VSMSafeAccess::vsm_arrayValueForKey(VSMSafeAccess::vsm_dictRefForKey(answer, "datos"), "historico"));
    tableHistoric_->reloadData();
}

// ---- tables

int ChallengeViewController::tableViewNumberOfRowsInSection(ui::TableView& table, int /*section*/)
{
    if (&table == tableChallenge_.get())
        return int(arrayRivals().size());
    // Starts from all messages and is narrowed by the filter, in the same order of tests as
    // historyEntryAtRow, so counts and rows agree.
    int count = int(arrayMessages().size());
    if (btnSended_->isSelected())
        count = getNumberOfHistericSended();
    else if (btnReceived_->isSelected())
        count = getNumberOfHistericReceived();
    // Counting also updates the "no challenges" label, so it follows each reload and filter change
    // without a call of its own.
    lblNoChallengesOnHistoric_->setHidden(count > 0);
    return count;
}

std::shared_ptr<ui::TableViewCell> ChallengeViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                           ui::IndexPath indexPath)
{
    if (&table == tableChallenge_.get()) {
        auto cell = getRivalCellWithTable(table);
        // The cost goes along with the rival, so the cell is filled with the current price of a
        // challenge.
        if (auto rival = getRivalAtPosition(indexPath.row))
            cell->setRival(rival, challengeCost());
        return cell;
    }
    auto cell = getCellWithTable(table);
    if (auto message = historyEntryAtRow(indexPath.row))
        cell->fillWithMessage(message, base::weakSelf(this));
    return cell;
}

bool ChallengeViewController::tableViewCanEditRowAtIndexPath(ui::TableView& table, ui::IndexPath /*indexPath*/)
{
    // Swiping to delete is offered in the history alone; rival rows stay fixed.
    return &table == tableHistoric_.get();
}

ui::TableViewCellEditingStyle ChallengeViewController::tableViewEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                                             ui::IndexPath indexPath)
{
    if (&table != tableHistoric_.get())
        return ui::TableViewCellEditingStyle::None;
    betaLog(std::string(__func__) + " [Line " + std::to_string(__LINE__) + "] Stile");
    // This query also remembers the message, which eraseOneMessageDone later removes from the
    // list. The commit method stores only the row.
    setMyMessage(historyEntryAtRow(indexPath.row));
    // The editing look goes on here and comes off in tableViewDidEndEditingRowAtIndexPath.
    if (auto cell = std::dynamic_pointer_cast<HistoricChallengeCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->setEditingLook(true);
    return ui::TableViewCellEditingStyle::Delete;
}

void ChallengeViewController::tableViewCommitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                          ui::IndexPath indexPath)
{
    if (&table != tableHistoric_.get() || style != ui::TableViewCellEditingStyle::Delete)
        return;
    betaLog(std::string(__func__) + " [Line " + std::to_string(__LINE__) + "] Row: " + std::to_string(indexPath.row));
    // Stored before the request starts, since eraseOneMessageDone reads it. The row itself stays
    // in the table until that answer.
    filaDeleteMsg_ = indexPath.row;
    betaLog(std::string(__func__) + " [Line " + std::to_string(__LINE__) + "] Deleting...");
    eraseOneMessage();
}

void ChallengeViewController::tableViewDidEndEditingRowAtIndexPath(ui::TableView& table,
                                                                   std::optional<ui::IndexPath> indexPath)
{
    // The end of editing may come without a row, and then there is no cell to restore.
    if (&table != tableHistoric_.get() || !indexPath)
        return;
    // The cast gives null when the table has no cell for that row, for instance one scrolled out
    // of view.
    if (auto cell = std::dynamic_pointer_cast<HistoricChallengeCell>(table.cellForRowAtIndexPath(*indexPath)))
        cell->setEditingLook(false);
}

// ---- banner

void ChallengeViewController::adViewDidAppear()
{
    // Both tables get shorter and the button below moves up by the same height, which frees a
    // strip for the banner.
    growHeightForBanner(tableChallenge_, -kBannerHeight);
    growHeightForBanner(tableHistoric_, -kBannerHeight);
    gfx::Rect frame = btnEmptyBasket_->frame();
    frame.origin.y -= kBannerHeight;
    btnEmptyBasket_->setFrame(frame);
}

void ChallengeViewController::adViewDidDisappear()
{
    // Undoes adViewDidAppear by difference, not from a stored layout, so the two calls must come
    // in pairs. With a height of 50, two appearances and one disappearance would leave everything
    // 50 points off.
    growHeightForBanner(tableChallenge_, kBannerHeight);
    growHeightForBanner(tableHistoric_, kBannerHeight);
    gfx::Rect frame = btnEmptyBasket_->frame();
    frame.origin.y += kBannerHeight;
    btnEmptyBasket_->setFrame(frame);
}
