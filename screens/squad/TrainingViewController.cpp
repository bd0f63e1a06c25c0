/*
 * Turns two numbers, the footballers in training and the coach's slots, into table rows, and turns
 * taps in those rows into training requests. The static layout functions take both numbers as
 * arguments; the data source methods pass in the current list size and trainingGaps(). A tap on a
 * free slot opens a picker, picked() trains or refuses the choice, and the base class sends the
 * request, rebuilds the lists and calls requestFinishedLoading(), which reloads the table.
 * Meanwhile isSelecting_ blocks a second picker, and type_ and indice_ carry a refusal or a forced
 * finish over to the later callback.
 */
#include "screens/squad/TrainingViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/TrainingCell.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ShopNotifications.h"

#include <algorithm>

using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;

TrainingViewController::TrainingViewController(const std::string& nibName)
    : TrainingViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

int TrainingViewController::trainingGaps()
{
    // Never a negative count of slots, whatever the record says.
    return std::max(0, EmployeeManager::sharedManager().trainingGaps());
}

// ---- layout

int TrainingViewController::numberOfSections(int inTraining, int gaps) { return inTraining == gaps ? 1 : 2; }

// Must agree with numberOfSections() and trainingIndexOfRow(). With 2 footballers in 4 slots,
// section 0 has 1 row and section 1 has 4 - 1 = 3, which together make the 4 slots; with 4 in 4,
// the single section has all 4.
int TrainingViewController::numberOfRows(int inTraining, int gaps, int section)
{
    if (inTraining == gaps)
        return section == 0 ? gaps : 0;
    if (inTraining < gaps)
        return section == 0 ? 1 : gaps - 1;
    return gaps;
}

// Gives an index into the training list, or nothing for a free slot. With 2 footballers in 4
// slots, section 0 gives nothing, rows 0 and 1 of section 1 give 0 and 1, and row 2 gives nothing.
std::optional<int> TrainingViewController::trainingIndexOfRow(int inTraining, int gaps, ui::IndexPath indexPath)
{
    if (inTraining == gaps)
        return indexPath.row < inTraining ? std::optional<int>(indexPath.row) : std::nullopt;
    // The first section holds the free slots; the second the footballers in
    // training, then free slots.
    if (indexPath.section == 0)
        return std::nullopt;
    return indexPath.row < inTraining ? std::optional<int>(indexPath.row) : std::nullopt;
}

int TrainingViewController::numberOfSectionsInTableView(ui::TableView& /*table*/)
{
    return numberOfSections(trainingFootballers()->amountOfFootballers(), trainingGaps());
}

int TrainingViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    // The button's count is brought up to date here because every reload asks for row counts, so
    // no caller of reloadData() has to remember it.
    updateGapsButton();
    return numberOfRows(trainingFootballers()->amountOfFootballers(), trainingGaps(), section);
}

void TrainingViewController::updateGapsButton()
{
    // The button needs both a coach below the highest employee level and a nonzero
    // "mejorar_empleado" entry in the "equipo" section. Its title is then taken over slots, such
    // as "2/4".
    const Json team = vsm_dictValueForKey(UserManager::sharedManager().section_buttons(), "equipo");
    const bool improvable =
        EmployeeManager::sharedManager().assistantCoachLevel() < AppConfigManager::sharedManager().maxEmployeeLvl() &&
        vsm_intForKey(team, "mejorar_empleado") != 0;
    btnGaps_->setHidden(!improvable);
    if (improvable)
        btnGaps_->setTitle(std::to_string(trainingFootballers()->amountOfFootballers()) + "/" +
                           std::to_string(trainingGaps()));
}

std::shared_ptr<ui::TableViewCell> TrainingViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                          ui::IndexPath indexPath)
{
    // A dequeued cell may still show another row, so the tag and the footballer are set again
    // below for new and reused cells alike. If no training cell can be made, a plain one is
    // returned, as the table needs some cell.
    auto cell = std::dynamic_pointer_cast<TrainingCell>(table.dequeueReusableCell(TrainingCell::kIdentifier));
    if (!cell) {
        cell = TrainingCell::make();
        if (!cell)
            return ui::TableViewCell::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    cell->setTag(indexPath.row);
    std::shared_ptr<Footballer> footballer;
    const auto& training = trainingFootballers()->allFootballers();
    if (auto index = trainingIndexOfRow(int(training.size()), trainingGaps(), indexPath))
        footballer = training[*index];
    // terminatePlayer() leaves a flag and an index path behind, and the first cell built for that
    // path uses them up. Clearing the flag here keeps later reloads and scrolling from animating
    // the row again.
    bool animated = false;
    if (isFinishedForzed() && indice_ && *indice_ == indexPath) {
        animated = true;
        setIsFinishedForzed(false);
    }
    // A null footballer makes this a free slot.
    cell->fillCellWithFootballer(footballer, animated);
    return cell;
}

double TrainingViewController::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

void TrainingViewController::requestFinishedLoading()
{
    tableView_->reloadData();
}

// ---- putting a footballer into training

void TrainingViewController::trainingCellSelectedFootboller(TrainingCell& /*cell*/)
{
    // The flag is raised before the picker is made, so a second tap cannot open another. It is
    // lowered by picked(), by the closing of an overlay and when the screen appears.
    if (isSelecting_)
        return;
    isSelecting_ = true;
    auto picker = FootballerFilterOverlay::makeViewWithNibName(
        kPickerNibName, userFootballers(), kPickerType,
        base::bindWeak(this, [](TrainingViewController& screen, const std::shared_ptr<Footballer>& footballer) {
            screen.picked(footballer);
        }));
    // Without a picker neither picked() nor a closing overlay would follow, so the flag is lowered
    // here; otherwise the free slots would ignore further taps.
    if (picker)
        picker->show();
    else
        isSelecting_ = false;
}

// Only a footballer whose playing() is 0 goes into training. 1 and 3 are refused with a question
// that leads to the line-up or to the improvement screen, and other values or a null choice do
// nothing. The selection flag is lowered in each case.
void TrainingViewController::picked(const std::shared_ptr<Footballer>& footballer)
{
    if (footballer) {
        switch (footballer->playing()) {
        case 0:
            trainFootballer(*footballer);
            break;
        case 1:
            refuse(kStarterAskType, "msg_ko_entrenar_alineados", footballer);
            break;
        case 3:
            refuse(kImprovingAskType, "msg_ko_entrenar_mejorando", footballer);
            break;
        default:
            break;
        }
    }
    isSelecting_ = false;
}

void TrainingViewController::refuse(int askType, const char* reference, const std::shared_ptr<Footballer>& footballer)
{
    // Kept because userSaidYes() gets no arguments and has only type_ to tell which question was
    // answered.
    type_ = askType;
    const std::string message =
        I18nManager::getTextWithSection("error", reference, footballer->name()).value_or("");
    ErrorCustomMessageOverlay::make()->showWithAskType(askType, message, std::nullopt, footballer,
                                                       base::weakSelf(this));
}

void TrainingViewController::userSaidYes()
{
    // Type 20 opens the alignment child and type 23 the player improvement child. Any other type
    // leaves kNoChild, and nothing is opened or closed.
    int child = ClubController::kNoChild;
    if (type_ == kStarterAskType)
        child = ClubController::kAlignment;
    else if (type_ == kImprovingAskType)
        child = ClubController::kImprovePlayer;
    if (child == ClubController::kNoChild)
        return;
    // Holds this screen through the change of controller, which may drop other references to it;
    // the notification after it still needs the screen as its sender.
    auto keep = base::sharedSelf(this);
    ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, child);
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification, keep);
}

// ---- the slots' decisions

void TrainingViewController::terminatePlayer(TrainingCell& cell)
{
    // The path and the flag are stored before the request goes out, because the reload that
    // follows the answer reads them. Should the cell have no index path, indice_ is empty and no
    // row is animated.
    auto footballer = cell.footballer();
    if (!footballer)
        return;
    indice_ = tableView_->indexPathForCell(cell);
    setIsFinishedForzed(true);
    forzeTerminateTraining(*footballer);
}

void TrainingViewController::removePlayer(TrainingCell& cell)
{
    // Unlike terminatePlayer() this leaves the forced finish flag alone, so it asks for no
    // animation.
    if (auto footballer = cell.footballer())
        removePlayerFromTraining(*footballer);
}

void TrainingViewController::refreshControllerWithCell(TrainingCell& cell)
{
    auto footballer = cell.footballer();
    if (!footballer)
        return;
    // The squad is updated as well as the training list, because the next rebuild starts from the
    // squad. No request is sent.
    if (const auto& squad = UserManager::sharedManager().footballersList())
        squad->updateFootballersListWithFootballer(footballer);
    trainingFootballers()->updateFootballersListWithFootballer(footballer);
    // The reload waits for kRefreshDelay, so the table is not reloaded while the cell that called
    // is still in this method.
    reloadTimer_.start(base::Duration(kRefreshDelay), base::bindWeak(this, [](TrainingViewController& screen) {
                           if (screen.tableView_)
                               screen.tableView_->reloadData();
                       }));
}

// ---- buttons and banner

void TrainingViewController::goToEmployeeImprovement()
{
    ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, ClubController::kImproveEmployee);
}

void TrainingViewController::isotonicDrinkBtnTapped() { Navigator::shared().showShopView(); }

// The table gives up 50 of its height while the banner shows and gets the same amount back when it
// goes.
void TrainingViewController::adViewDidAppear() { growHeightForBanner(tableView_, -kBannerHeight); }

void TrainingViewController::adViewDidDisappear() { growHeightForBanner(tableView_, kBannerHeight); }

void TrainingViewController::showDrinks()
{
    btnDrinks_->setTitle(std::to_string(UserManager::sharedManager().bottles()));
}

// Runs when an overlay has closed, whichever it was. A picker closed without a choice thus frees
// the slots too, and the drink count catches up with what happened in the overlay.
void TrainingViewController::defaultIsSelecting()
{
    isSelecting_ = false;
    showDrinks();
}

// ---- life cycle

void TrainingViewController::bindOutlets(ui::NibBinder& nib)
{
    TrainingViewControllerCore::bindOutlets(nib);
    nib.outlet("tableView", tableView_);
    nib.outlet("txtImproveFootballer", txtImproveFootballer_);
    nib.outlet("btnGaps", btnGaps_);
    nib.outlet("btnDrinks", btnDrinks_);
    nib.action("goToEmployeeImprovement", [this] { goToEmployeeImprovement(); });
    nib.action("isotonicDrinkBtnTapped", [this] { isotonicDrinkBtnTapped(); });
}

void TrainingViewController::viewDidLoad()
{
    TrainingViewControllerCore::viewDidLoad();
    navigationItem()->setPrompt(" ");
    isSelecting_ = false;
    // The banner is allowed from 3 slots up, or on a wide iPhone whatever the number of slots.
    setShowAd(trainingGaps() >= 3 || VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    txtImproveFootballer_->setText(I18nManager::getTextWithSection("entrenamiento", "mejora_rendimiento"));
    showDrinks();
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
    // Held for the life of the screen, unlike shopObservation_, which is dropped on each
    // disappearance.
    overlayClosedObservation_ = base::NotificationCenter::defaultCenter().observe(
        ScreenOverlay::kHasClosedNotification,
        base::bindWeak(this, [](TrainingViewController& screen, const base::Notification&) {
            screen.defaultIsSelecting();
        }));
}

void TrainingViewController::viewWillAppear(bool animated)
{
    TrainingViewControllerCore::viewWillAppear(animated);
    isSelecting_ = false;
}

void TrainingViewController::viewDidAppear(bool animated)
{
    TrainingViewControllerCore::viewDidAppear(animated);
    // Picks up squad changes made while another screen was in front; it works from the local squad
    // and sends no request.
    refreshController();
    shopObservation_ = base::NotificationCenter::defaultCenter().observe(
        ShopNotifications::kShopViewWillHideHavingPurchasedSomething,
        base::bindWeak(this, [](TrainingViewController& screen, const base::Notification&) {
            screen.refreshController();
        }));
}

void TrainingViewController::viewDidDisappear(bool animated)
{
    TrainingViewControllerCore::viewDidDisappear(animated);
    // Purchases refresh the screen only while it is shown; viewDidAppear() subscribes again and
    // rebuilds anyway, so changes made in between are not lost.
    shopObservation_ = {};
}
