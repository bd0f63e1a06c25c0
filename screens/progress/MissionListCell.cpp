/*
 * Fills one row of the mission list: countdown, progress bar, state icon, texts and awards. The
 * row is reused, so each fill sets both the running and the finished look in full instead of
 * relying on what was there. Filling is not purely visual, as a mission that has reached its total
 * is also marked complete. Award pictures that arrive later come back through imageManager, which
 * finds their icon by slot number.
 */
#include "screens/progress/MissionListCell.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/Mission.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/BarFill.h"
#include "screens/progress/MissionOverlayFill.h"

std::shared_ptr<MissionListCell> MissionListCell::make()
{
    return Kolvane::makeViewWithNibName<MissionListCell>(kNibName);
}

void MissionListCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outletCollection("arrayAwardIcons", arrayAwardIcons_);
    nib.outletCollection("arrayAwardLabels", arrayAwardLabels_);
    nib.outlet("barBackgroundView", barBackgroundView_);
    nib.outlet("barView", barView_);
    nib.outlet("lblProgress", lblProgress_);
    nib.outlet("lblTimer", lblTimer_);
    nib.outlet("imgClock", imgClock_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblDesc", lblDesc_);
    nib.outlet("lblGetPrize", lblGetPrize_);
    nib.outlet("icoCellDetail", icoCellDetail_);
}

void MissionListCell::fillWithMission(const std::shared_ptr<Mission>& mission)
{
    mission_ = mission;
    if (!mission)
        return;
    Mission& m = *mission;

    // Tutorials show no clock, nor does a mission with less than 1 left in missionTime.
    const bool counts = !m.isTutorial() && m.missionTime() >= 1;
    imgClock_->setHidden(!counts);
    lblTimer_->setHidden(!counts);
    // The else branch matters for a reused row, whose timer may still be running for the mission
    // shown before.
    if (counts)
        lblTimer_->startCountdownWithDelegate({}, m.missionTime(), kTimerFormat);
    else
        lblTimer_->stopTimer();

    lblGetPrize_->setText(I18nManager::getTextWithSection("comun", "recoger"));
    lblGetPrize_->setHidden(true);
    // Must come after the countdown is set up, since a reached mission hides the clock and stops
    // the timer that may just have been started.
    if (m.reachedTotal()) {
        imgClock_->setHidden(true);
        // Stopped, its last text would stay without the clock beside it.
        lblTimer_->stopTimer();
        lblTimer_->setHidden(true);
        lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#003333"));
        setBarFill(*barView_, gfx::Image::named("progressbar_completed_task.png"));
        icoCellDetail_->setImageNamed("ok_task.png");
        // Reached on the device: collectable from the row (a tutorial too).
        m.setState(Mission::kStateComplete);
    } else {
        // Undoes the finished look that a reused row may still carry.
        lblProgress_->setTextColor(VSMConvert::vsm_colorWithHexString("#ffffff"));
        setBarFill(*barView_, gfx::Image::named("progressbar_task.png"));
        icoCellDetail_->setImageNamed("next_task.png");
    }

    lblTitle_->setText(m.title().value_or(""));
    lblDesc_->setText(m.desc().value_or(""));
    lblProgress_->setText(MissionOverlayFill::progressText(m));
    // The width is worked out from the background view and the mission, so the bar's image is set
    // above and its length here.
    MissionOverlayFill::setFillWidth(*barBackgroundView_, *barView_, m);
    // The cell passes itself as the receiver of award pictures, which needs it to be owned by a
    // shared_ptr.
    MissionOverlayFill::fillAwards(arrayAwardIcons_, arrayAwardLabels_, m,
                                   base::sharedSelf(this));
}

void MissionListCell::imageManager(VSMImageManager&, const gfx::ImageRef& image, const std::string&,
                                   const std::any& userInfo)
{
    // The slot is an index into the award icons. A missing image, a negative or too large slot, or
    // an unbound icon leaves the row unchanged.
    const int slot = MissionOverlayFill::slotOfUserInfo(userInfo);
    if (!image || slot < 0 || slot >= int(arrayAwardIcons_.size()) || !arrayAwardIcons_[std::size_t(slot)])
        return;
    arrayAwardIcons_[std::size_t(slot)]->setImage(image);
}
