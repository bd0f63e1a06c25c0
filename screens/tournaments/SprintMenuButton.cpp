/*
 * Keeps the live badge of a menu entry in step with the user's section data. Loading the view
 * subscribes to "section_buttons", and both a change there and a new title lead to
 * configureButton, which restarts the countdown or hides the badge. When the count runs out the
 * label calls back, the badge goes and the ring becomes the background.
 */
#include "screens/tournaments/SprintMenuButton.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"

using namespace VSMSafeAccess;

std::shared_ptr<SprintMenuButton> SprintMenuButton::make()
{
    return Kolvane::makeViewWithNibName<SprintMenuButton>(kNibName);
}

void SprintMenuButton::bindOutlets(ui::NibBinder& nib)
{
    MenuButton::bindOutlets(nib);
    nib.outlet("liveView", liveView_);
    nib.outlet("txtLiveTime", txtLiveTime_);
    nib.outlet("lblTimer", lblTimer_);
}

void SprintMenuButton::awakeFromNib()
{
    MenuButton::awakeFromNib();
    // The badge never takes the entry's touches.
    liveView_->setUserInteractionEnabled(false);
    // The callback holds a bare this, so the subscription is a member and must not outlive the
    // button.
    sectionButtons_ = UserManager::sharedManager().observe("section_buttons", [this](const std::string&) {
        configureButton();
    });
}

void SprintMenuButton::setTitleAndImage(const std::string& title, const std::string& imageName)
{
    txtLiveTime_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("sprints", "live")));
    MenuButton::setTitleAndImage(title, imageName);
    configureButton();
}

void SprintMenuButton::configureButton()
{
    const Json& home = vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "inicio");
    remainingTime_ = vsm_intForKey(home, "sprints_remaining_time");
    // The old count stops before either branch; otherwise a refresh with 0 seconds left would hide
    // the badge with the old count still running behind it.
    lblTimer_->stopTimer();
    if (remainingTime_ <= 0) {
        liveView_->setHidden(true);
        return;
    }
    liveView_->setHidden(false);
    lblTimer_->startCountdownWithDelegate(
        base::weakSelf(this),
        remainingTime_, kTimerFormat);
}

void SprintMenuButton::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    label.stopTimer();
    liveView_->setHidden(true);
    setBackgroundImage(gfx::Image::named(kRingImage));
}
