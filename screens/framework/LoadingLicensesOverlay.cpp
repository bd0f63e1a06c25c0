/*
 * Plays a map animation in which points pop up one after another, some with widening rings, and
 * then hides itself. showWithArray filters the records, builds one image view per record and
 * starts the chain; startAnimation takes one view per call and re-arms its own timer until the
 * queue is empty. A separate timer brings in the header and the looping picture. The record list
 * stays whole while the view queue shrinks, and myIndex_ links a view to its record. Timers hold
 * the overlay weakly, so a pending one does not keep it alive.
 */
#include "screens/framework/LoadingLicensesOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/Random.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "screens/framework/FrameImages.h"

#include <iostream>

using namespace VSMSafeAccess;

namespace {

// A square of `side` points about `centre`.
gfx::Rect square(gfx::Point centre, double side) { return {centre.x - side / 2, centre.y - side / 2, side, side}; }

void setScale(ui::View& view, double scale) { view.setTransform(gfx::AffineTransform::scale(scale, scale)); }

} // namespace

std::shared_ptr<LoadingLicensesOverlay> LoadingLicensesOverlay::make()
{
    return Kolvane::makeViewWithNibName<LoadingLicensesOverlay>(kNibName);
}

void LoadingLicensesOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgTxtLoading", imgTxtLoading_);
    nib.outlet("imgLoading", imgLoading_);
    nib.outlet("containerPointsView", containerPointsView_);
}

bool LoadingLicensesOverlay::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<LoadingLicensesOverlay> properties{
        {"headerY", ui::nib::field(&LoadingLicensesOverlay::headerY_, ui::nib::number)},
    };
    // The class's own property is tried first and other names go to the base, so false means that
    // neither took it.
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

void LoadingLicensesOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    arrayImgRadar_.clear();
    arrayPaisesData_ = Json::array();
    // startAnimation increments before use, so -1 gives the first point index 0.
    myIndex_ = -1;
}

int LoadingLicensesOverlay::getCircleRadiusTypeWithInt(int radio)
{
    switch (radio) {
    case 1:
        return 36;
    case 2:
        return 54;
    case 3:
        return 74;
    // Any other code, including 0, gets the smallest circle.
    default:
        return 34;
    }
}

int LoadingLicensesOverlay::circleSizeOfPoint(int index) const
{
    // An index outside the records is answered with the default size of 34 instead of being read.
    if (index < 0 || size_t(index) >= arrayPaisesData_.size())
        return getCircleRadiusTypeWithInt(0);
    return getCircleRadiusTypeWithInt(vsm_intForKey(arrayPaisesData_[size_t(index)], "radio"));
}

void LoadingLicensesOverlay::showWithArray(const Json& points)
{
    // Only objects are kept, so the views built below match the records one to one and in the same
    // order. Null is accepted silently as an empty list, while any other non-array is logged
    // first.
    arrayPaisesData_ = Json::array();
    if (points.is_array()) {
        for (const Json& point : points) {
            if (point.is_object())
                arrayPaisesData_.push_back(point);
            else
                std::clog << "[LoadingLicensesOverlay] a country point that is no record is left out: " << point.dump()
                          << "\n";
        }
    } else if (!points.is_null()) {
        std::clog << "[LoadingLicensesOverlay] the country points are no list; the map shows none\n";
    }

    // The coordinates are halved on a phone: a record at x 300, y 120 is centred at 150, 60.
    // Elsewhere they are used as they are.
    const double divisor = VSMUserInterfaceIdiom::vsm_isIPhoneDevice() ? 2 : 1;
    const auto pointImage = gfx::Image::named(kPointImage);
    arrayImgRadar_.clear();
    for (const Json& point : arrayPaisesData_) {
        const gfx::Point centre{vsm_floatForKey(point, "x") / divisor, vsm_floatForKey(point, "y") / divisor};
        auto view = ui::ImageView::make(square(centre, kPointSize));
        if (pointImage)
            view->setImage(pointImage);
        else
            view->setImageNamed(kPointImage);
        arrayImgRadar_.push_back(std::move(view));
    }

    // The first point is placed before the overlay shows. With no points this call only starts the
    // hide timer, so the overlay still appears for a while.
    startAnimation();
    show();
    imgLoading_->setHidden(true);
    headerTimer_.start(base::Duration(kHeaderDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<LoadingLicensesOverlay>(weak.lock()))
            self->headerAnimation();
    });
}

void LoadingLicensesOverlay::headerAnimation()
{
    // Only the vertical position changes: the present x is passed back in. The target height comes
    // from the interface file through the headerY property.
    Kolvane::moveViewToYPosition(*imgTxtLoading_, headerY_, imgTxtLoading_->frame().x(), true);
    imgLoading_->setHidden(false);
    auto frames = FrameImages::named("loading_worldmap_%02d.png", 1, kLoadingFrames, imgLoading_->bounds().size);
    imgLoading_->setAnimationImages(std::move(frames));
    imgLoading_->setAnimationDuration(kLoadingCycle);
    imgLoading_->setAnimationRepeatCount(0);
    imgLoading_->startAnimating();
}

void LoadingLicensesOverlay::startAnimation()
{
    auto weak = weak_from_this();
    // The call after the last point lands here, so three points mean four calls. The last one
    // schedules the hiding and ends the chain.
    if (arrayImgRadar_.empty()) {
        hideTimer_.start(base::Duration(kHideDelay), [weak] {
            if (auto self = std::static_pointer_cast<LoadingLicensesOverlay>(weak.lock()))
                self->hide();
        });
        return;
    }
    ++myIndex_;
    // The pointer is copied out before the erase, which would otherwise drop the queue's reference
    // to the view.
    auto view = arrayImgRadar_.front();
    arrayImgRadar_.erase(arrayImgRadar_.begin());
    // A size of 36 comes from code 1. Such a point gets its own dot size about the same centre,
    // and pointsAnimationWithImage gives it no ring.
    if (circleSizeOfPoint(myIndex_) == 36)
        view->setFrame(square(view->center(), kSmallCircleDotSize));
    containerPointsView_->addSubview(view);
    pointsAnimationWithImage(view, myIndex_);
    // A draw of 0 waits 0.1 seconds and a draw of 5 waits 0.6, so the points appear at an uneven
    // pace. The added 1 keeps a zero draw from firing with no delay.
    const double delay = double(base::randomUniform(6) + 1) / 10.0;
    nextPointTimer_.start(base::Duration(delay), [weak] {
        if (auto self = std::static_pointer_cast<LoadingLicensesOverlay>(weak.lock()))
            self->startAnimation();
    });
}

void LoadingLicensesOverlay::pointsAnimationWithImage(const std::shared_ptr<ui::ImageView>& view, int index)
{
    // The view starts at nothing, overshoots to 1.3 times its size and settles at 1. The settling
    // is started from the completion of the growth, so the two never compete for the transform.
    setScale(*view, 0);
    std::weak_ptr<ui::ImageView> weakView = view;
    ui::View::animate(kGrowDuration, [view] { setScale(*view, 1.3); }, [weakView](bool) {
        if (auto view = weakView.lock())
            ui::View::animate(kSettleDuration, [view] { setScale(*view, 1); });
    });

    // A wider circle gets a ring 10 points wider around the point, and so on
    // until the rings span it.
    const int circle = circleSizeOfPoint(index);
    // The width is read from the bounds, which a transform leaves alone; the frame would be empty
    // at scale 0.
    const double width = view->bounds().width();
    if (!(2 * width < circle) || circle == 36)
        return;
    // The new side is the old one plus 10. With a circle of 74 and a point 20 wide, 40 is below 74
    // and gives a ring of 30, then 60 gives one of 40, and 80 ends the recursion. With a circle of
    // 54 it stops after the ring of 30.
    auto ring = ui::ImageView::make(square(view->center(), (2 * width + 20) / 2));
    if (view->image())
        ring->setImage(view->image());
    else
        ring->setImageNamed(kPointImage);
    // The wait covers both phases of the current animation, so a ring starts once the one inside
    // it has settled. The closure owns the ring, which has no parent until it is added, and passes
    // the same index on so that the limit stays that of the same record.
    rings_.performAfter("ring", base::Duration(kGrowDuration + kSettleDuration),
                        [weak = weak_from_this(), ring, index] {
                            auto self = std::static_pointer_cast<LoadingLicensesOverlay>(weak.lock());
                            if (!self || !self->containerPointsView_)
                                return;
                            self->containerPointsView_->addSubview(ring);
                            self->pointsAnimationWithImage(ring, index);
                        });
}
