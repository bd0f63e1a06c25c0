/*
 * Runs the screen of improvement slots: one slot per gap, filled with the footballers improving
 * now, plus the picking, the paid finish and the end of a countdown. requestFinishedLoading
 * discards the slots and builds them anew, so no slot should be counted on across a refresh.
 * isSelecting_ keeps a second picker from opening over the first, and type_ remembers which
 * refusal was shown so that userSaidYes knows where to lead. Slots, picker, timer and
 * notifications all reach the screen through weak references, so none of them keeps it alive.
 */
#include "screens/squad/ImprovementViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/ImprovementView.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/framework/KLProgressBar.h"

#include <algorithm>
#include <any>
#include <cmath>

using VSMSafeAccess::vsm_dictValueForKey;
using VSMSafeAccess::vsm_intForKey;

ImprovementViewController::ImprovementViewController(const std::string& nibName)
    : ImprovementViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

// A negative count becomes 0, for which requestFinishedLoading builds no slots.
int ImprovementViewController::improvementGaps() { return std::max(0, EmployeeManager::sharedManager().improvementGaps()); }

// Centres each slot in one of `gaps` equal columns; gaps must be above 0, as it divides the width.
// For width 320, two gaps and a slot 140 wide, the column is 160 and the offset 80 - 70 = 10,
// giving x = 10 and x = 170. Only the offset inside the column is truncated, so with three gaps x
// may still hold a fraction.
gfx::Point ImprovementViewController::slotOrigin(double width, int gaps, int index, const gfx::Rect& slot)
{
    const double column = width / gaps;
    const double x = std::trunc(column * 0.5 - slot.width() / 2) + column * index;
    // Starts from the height the slot has in its interface file; the additions below push it
    // further down.
    double y = slot.y();
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        y += kWidePhoneDrop;
    // The middle slot of three stands higher.
    if (gaps == 3 && (index == 0 || index == 2))
        y += 50;
    return {x, y};
}

// ---- the slots

void ImprovementViewController::requestFinishedLoading()
{
    // Taken out of the container first: clearing the list alone would leave the old slots on
    // screen as subviews, under the new ones.
    for (const auto& slot : arrayContainerPlayers_)
        slot->removeFromSuperview();
    arrayContainerPlayers_.clear();
    const int gaps = improvementGaps();
    const double width = viewImprovementContainer_->frame().width();
    for (int index = 0; index < gaps; ++index) {
        auto slot = ImprovementView::make();
        // If a slot cannot be made the loop ends with those built so far, and the filling below
        // works with that smaller number.
        if (!slot)
            break;
        // Set before any filling, because a footballer with no time left is reported to the
        // delegate as soon as he is filled in.
        slot->setDelegate(base::weakSelf(this));
        gfx::Rect place = slot->frame();
        place.origin = slotOrigin(width, gaps, index, place);
        slot->setFrame(place);
        viewImprovementContainer_->addSubview(slot);
        arrayContainerPlayers_.push_back(slot);
        slot->fillViewWithFootballer(nullptr);
    }
    const auto& improving = improvementFootballers()->allFootballers();
    // Each footballer takes the first slot whose card holds nobody, so the slots fill from the
    // left in the list's order. With two slots and three footballers, the third is not shown.
    for (const auto& footballer : improving) {
        auto free = std::find_if(arrayContainerPlayers_.begin(), arrayContainerPlayers_.end(),
                                 [](const auto& slot) { return !slot->footballer(); });
        if (free == arrayContainerPlayers_.end())
            break;
        (*free)->fillViewWithFootballer(footballer);
    }
    if (!improving.empty())
        UserManager::sharedManager().setForzeReloadDesktop(true);
    updateGapsButton();
}

void ImprovementViewController::updateGapsButton()
{
    const Json team = vsm_dictValueForKey(UserManager::sharedManager().section_buttons(), "equipo");
    // Both conditions must hold: the assistant coach is below the highest employee level, and the
    // team section's buttons carry a non-zero "mejorar_empleado".
    const bool improvable =
        EmployeeManager::sharedManager().assistantCoachLevel() < AppConfigManager::sharedManager().maxEmployeeLvl() &&
        vsm_intForKey(team, "mejorar_empleado") != 0;
    btnGaps_->setHidden(!improvable);
    // Improving footballers over gaps: one footballer in two gaps reads "1/2".
    if (improvable)
        btnGaps_->setTitle(std::to_string(improvementFootballers()->amountOfFootballers()) + "/" +
                           std::to_string(improvementGaps()));
}

// ---- picking

void ImprovementViewController::improvementViewSelectedFootboller(ImprovementView& /*view*/)
{
    // Drops further taps, from this slot or another, while a choice is in progress.
    if (isSelecting_)
        return;
    isSelecting_ = true;
    // The block is bound weakly, so a pick made after the screen has gone does nothing.
    auto picker = FootballerFilterOverlay::makeViewWithNibName(
        kPickerNibName, userFootballers(), kPickerType,
        base::bindWeak(this, [](ImprovementViewController& screen, const std::shared_ptr<Footballer>& footballer) {
            screen.picked(footballer);
        }));
    // Without a picker no closing notification will follow to release the flag, so it is released
    // here.
    if (picker)
        picker->show();
    else
        isSelecting_ = false;
}

void ImprovementViewController::picked(const std::shared_ptr<Footballer>& footballer)
{
    if (footballer) {
        // 0 goes on to the improvement, 1 is refused as a starter and 4 as one in training; other
        // values end the pick without a message.
        switch (footballer->playing()) {
        case 0:
            simulateImproveFootballer(footballer);
            break;
        case 1:
            refuse(kStarterAskType, "msg_ko_mejorar_alineados", footballer);
            break;
        case 4:
            refuse(kTrainingAskType, "msg_ko_mejorar_entrenando", footballer);
            break;
        default:
            break;
        }
    }
    // Reached on each path, a null footballer included, so the slots respond to taps again.
    isSelecting_ = false;
}

void ImprovementViewController::refuse(int askType, const char* reference,
                                       const std::shared_ptr<Footballer>& footballer)
{
    // Stored before the question is shown, because userSaidYes takes no argument and has only this
    // to tell the refusals apart.
    type_ = askType;
    ErrorCustomMessageOverlay::make()->showWithAskType(
        askType, I18nManager::getTextWithSection("error", reference, footballer->name()).value_or(""), std::nullopt,
        footballer, base::weakSelf(this));
}

void ImprovementViewController::userSaidYes()
{
    // A yes opens the club section that matches the question: line-up for a starter, training for
    // one in training, employee improvement for the level cap. Other values do nothing.
    switch (type_) {
    case kStarterAskType:
        openClubChild(ClubController::kAlignment);
        break;
    case kTrainingAskType:
        openClubChild(ClubController::kTraining);
        break;
    case kLevelCapAskType:
        openClubChild(ClubController::kImproveEmployee);
        break;
    default:
        break;
    }
}

// ---- finishing at once and the end of a countdown

void ImprovementViewController::terminatePlayer(ImprovementView& view)
{
    auto footballer = view.footballer();
    if (!footballer)
        return;
    const auto& priceLabel = view.pTraining() ? view.pTraining()->lblCurrentShieldCost() : nullptr;
    // Read back from the slot's label, so the check uses the figure on display. Having exactly the
    // price is enough: with 5 shields a price of 5 goes ahead, while 6 opens the no-shields
    // message.
    const int price = priceLabel ? VSMSafeAccess::vsm_intValue(Json(priceLabel->text())) : 0;
    if (UserManager::sharedManager().shields() < price) {
        ErrorMessageOverlay::make()->showWithType(kNoShieldsType);
        return;
    }
    forzeTerminateTraining(*footballer);
}

void ImprovementViewController::refreshControllerTimerEndWithFootballer(const std::shared_ptr<Footballer>& footballer)
{
    // The squad list takes in the footballer at once, ahead of the refresh that is put off below.
    if (const auto& squad = UserManager::sharedManager().footballersList())
        squad->updateFootballersListWithFootballer(footballer);
    // On the next turn of the loop: the slot asking is one of those the
    // rebuild replaces.
    refreshTimer_.start(base::Duration(0),
                        base::bindWeak(this, [](ImprovementViewController& screen) { screen.refreshController(); }));
}

void ImprovementViewController::goToEmployeeImprovement()
{
    ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName, ClubController::kImproveEmployee);
}

void ImprovementViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                             const std::string& /*url*/, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // Acts only on this screen's own tag and a real picture; otherwise the background stays as it
    // is.
    if (tag && image && *tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
}

// ---- life cycle

void ImprovementViewController::bindOutlets(ui::NibBinder& nib)
{
    ImprovementViewControllerCore::bindOutlets(nib);
    nib.outlet("txtImproveFootballer", txtImproveFootballer_);
    nib.outlet("viewImprovementContainer", viewImprovementContainer_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("btnGaps", btnGaps_);
    nib.action("goToEmployeeImprovement", [this] { goToEmployeeImprovement(); });
}

void ImprovementViewController::viewDidLoad()
{
    ImprovementViewControllerCore::viewDidLoad();
    navigationItem()->setPrompt(" ");
    isSelecting_ = false;
    // The ad shows with two gaps or fewer, and on a wide phone whatever the count; three gaps on
    // another device leave it out.
    setShowAd(improvementGaps() <= 2 || VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    txtImproveFootballer_->setText(I18nManager::getTextWithSection("mejorar", "mejora_nivel"));
    // One background per team: team 12 asks for "personalizada.background_improve_12.jpg". A
    // picture not returned at once is delivered to imageManager under the background tag.
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        Json("personalizada.background_improve_" + std::to_string(UserManager::sharedManager().idTeam()) + ".jpg"));
    if (url) {
        if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                        std::string(kBackgroundUserInfo), true))
            imgBackground_->setImage(cached);
    }
    // Covers a picker closed without a pick, when picked() is never called and the flag would
    // otherwise block later taps. The handler does not look at which overlay closed, so the
    // closing of another one releases the flag as well.
    overlayClosedObservation_ = base::NotificationCenter::defaultCenter().observe(
        ScreenOverlay::kHasClosedNotification,
        base::bindWeak(this, [](ImprovementViewController& screen, const base::Notification&) {
            screen.isSelecting_ = false;
        }));
}

void ImprovementViewController::viewWillAppear(bool animated)
{
    ImprovementViewControllerCore::viewWillAppear(animated);
    // Starts each appearance with selection allowed, whatever state the screen was left in.
    isSelecting_ = false;
}

void ImprovementViewController::viewDidAppear(bool animated)
{
    ImprovementViewControllerCore::viewDidAppear(animated);
    // Runs at each appearance, not just the first, so a return from another screen also refreshes
    // the slots.
    refreshController();
}
