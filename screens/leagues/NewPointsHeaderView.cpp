/*
 * Loads a league's header from its interface file, slides and fades its strip in once, and puts
 * the flag on it whether the image manager returns the picture directly or delivers it later
 * through the callback.
 */
#include "screens/leagues/NewPointsHeaderView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<NewPointsHeaderView> NewPointsHeaderView::make()
{
    return Kolvane::makeViewWithNibName<NewPointsHeaderView>(kNibName);
}

void NewPointsHeaderView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("subViewHeader", subViewHeader_);
    nib.outlet("imgHeader", imgHeader_);
    nib.outlet("lblHeader", lblHeader_);
}

void NewPointsHeaderView::animateHeaderView()
{
    if (animated_)
        return;
    animated_ = true;
    auto strip = subViewHeader_;
    ui::View::beginAnimations(kSlideAnimation);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDuration(kSlideDuration);
    gfx::Rect frame = strip->frame();
    // Only x changes, so the strip keeps the height, width and vertical place it already had.
    frame.origin.x = 0;
    strip->setFrame(frame);
    ui::View::commitAnimations();
    // Set between the two animation blocks, so the strip turns transparent at once instead of
    // fading out. The fade takes 0.2 s and the slide 0.3 s, so the strip is opaque before it
    // stops.
    strip->setAlpha(0);
    ui::View::beginAnimations(kAlphaAnimation);
    ui::View::setAnimationDuration(kAlphaDuration);
    strip->setAlpha(1);
    ui::View::commitAnimations();
}

void NewPointsHeaderView::setImgHeaderWithName(const std::string& url)
{
    std::weak_ptr<VSMImageManagerDelgate> self = base::sharedSelf(this);
    if (auto image = VSMImageManager::imageWithURL(url, self, {}, true); image)
        imgHeader_->setImage(image);
}

void NewPointsHeaderView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& /*userInfo*/)
{
    if (image)
        imgHeader_->setImage(image);
}
