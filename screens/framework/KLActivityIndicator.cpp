/*
 * Shows a club picture inside a turning ring. Waking from the interface file loads the picture at
 * once or waits for the configuration notification; that path and a change of club both end in
 * appConfigDownloaded, which asks the image manager for it. A picture not yet at hand comes later
 * through imageManager. Starting and stopping touch only the ring and the view's visibility.
 */
#include "screens/framework/KLActivityIndicator.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"

#include <cmath>

void KLActivityIndicator::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("shieldImage", shieldImage_);
    nib.outlet("rotatingImage", rotatingImage_);
}

void KLActivityIndicator::awakeFromNib()
{
    ui::View::awakeFromNib();
    if (AppConfigManager::sharedManager().isLoaded()) {
        appConfigDownloaded();
    } else {
        appConfigReceived_ = base::NotificationCenter::defaultCenter().observe(
            kAppConfigReceivedNotification,
            base::bindWeak(this, [](KLActivityIndicator& self, const base::Notification&) { self.appConfigDownloaded(); }));
    }
    if (AppConfigManager::isBoxLicence()) {
        franchiseChanged_ = KLFranchiseManager::sharedManager().observe(
            "idFranchise", base::bindWeak(this, &KLActivityIndicator::observeValueForKeyPath));
    }
}

void KLActivityIndicator::appConfigDownloaded()
{
    // The club number names the picture: club 12 gives "shield_12.png".
    const int idClub = AppConfigManager::isBoxLicence() ? KLFranchiseManager::sharedManager().idFranchise()
                                                        : AppConfigManager::sharedManager().idMasterTeam();
    const auto url = AppConfigManager::CDNBaseURLWithImageName("shield_" + std::to_string(idClub) + ".png");
    gfx::ImageRef image;
    if (url) {
        auto self = base::weakSelf(this);
        image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                              std::string("local"), true);
    }
    // A shield still downloading leaves the view empty until it arrives.
    if (shieldImage_)
        shieldImage_->setImage(image);
    // Ends the wait begun in awakeFromNib, so later configuration notifications do not reload the
    // shield.
    appConfigReceived_.reset();
}

void KLActivityIndicator::observeValueForKeyPath(const std::string& keyPath)
{
    if (keyPath == "idFranchise")
        appConfigDownloaded();
}

void KLActivityIndicator::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // A null image is dropped, so the view keeps what it already shows.
    if (image && shieldImage_)
        shieldImage_->setImage(image);
}

void KLActivityIndicator::startAnimating()
{
    if (rotatingImage_) {
        auto spin = ui::BasicAnimation::animationWithKeyPath("transform.rotation");
        spin->setFromValue(0.0);
        // A full turn in radians (2π): the end angle looks like the start, so repeats join without
        // a jump.
        spin->setToValue(6.2831855);
        spin->setDuration(1.0);
        // An infinite count, so the ring turns until stopAnimating removes the animation.
        spin->setRepeatCount(HUGE_VAL);
        rotatingImage_->layer()->addAnimation(spin, kRotationKey);
    }
    setHidden(false);
}

void KLActivityIndicator::stopAnimating()
{
    // Clears every animation on the ring's layer, not just the one under kRotationKey.
    if (rotatingImage_)
        rotatingImage_->layer()->removeAllAnimations();
    setHidden(true);
}
