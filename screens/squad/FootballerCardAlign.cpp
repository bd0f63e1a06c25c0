/*
 * Draws a footballer's card on the line-up pitch in one of two modes: a range picture with the
 * level, or a data view with a fitness bar that grows while its percentage counts up.
 * updateValuesOfFootballer sets the texts and hands over to configureEFState, which reads the mode
 * from the user defaults and calls showFitness only in the advanced one. awakeFromNib must have
 * run before, because the animation starts from the frame and transform it stores.
 */
#include "screens/squad/FootballerCardAlign.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The card's data shrinks on the crowded lines of the pitch.
double dataScaleForPosition(int position)
{
    switch (position) {
    case 1: return 0.75;
    case 2: return 0.85;
    case 3: return 0.9;
    default: return 1.0;
    }
}

} // namespace

FootballerCardAlign::FootballerCardAlign() = default;
FootballerCardAlign::~FootballerCardAlign() = default;

// Positions count from 1 and the array from 0: position 2 reads index 1, "FootballerCardAlignDF".
// 0 or 5 gives nothing.
std::optional<std::string> FootballerCardAlign::nibNameForPosition(int position)
{
    static constexpr std::array<const char*, 4> kNames
        = {"FootballerCardAlignGK", "FootballerCardAlignDF", "FootballerCardAlignMD", "FootballerCardAlignFW"};
    if (position < 1 || position > 4)
        return std::nullopt;
    return kNames[position - 1];
}

void FootballerCardAlign::bindOutlets(ui::NibBinder& nib)
{
    FootballerCardView::bindOutlets(nib);
    nib.outlet("imgLineUpRange", imgLineUpRange_);
    nib.outlet("viewData", viewData_);
    nib.outlet("lblEF", lblEF_);
    nib.outlet("viewEF", viewEF_);
    nib.outlet("imgAt", imgAt_);
    nib.outlet("imgDf", imgDf_);
}

void FootballerCardAlign::awakeFromNib()
{
    FootballerCardView::awakeFromNib();
    // Stored before the bar is emptied below, since this is the only record of its full frame. A
    // frame at y 10 with height 40 gives an empty bar at y 50.
    frameInit_ = viewEF_->frame();
    transfInit_ = viewData_->transform();
    // The file draws the bar full; it starts empty at the bottom of that frame.
    viewEF_->setFrame({frameInit_.x(), frameInit_.y() + frameInit_.height(), frameInit_.width(), 0});
}

void FootballerCardAlign::addNotificationAdvancedMode()
{
    // Until this is called, a change of mode shows only at the next update of the card.
    advancedMode_ = base::NotificationCenter::defaultCenter().observe(
        kAdvancedModeChangedNotification, [this](const base::Notification&) { updateValuesOfFootballer(); });
}

// The lower bound belongs to the class: 29 gives "0_29", 30 gives "30_59", 94 gives "60_94" and 95
// gives "95_100". Negative values fall into the first class and those above 100 into the last.
std::string FootballerCardAlign::fitnessClass(int muscle)
{
    // Classes, not pictures: each names the line-up bar "lineup_<class>".
    const char* fitness = muscle < 30 ? "0_29" : muscle < 60 ? "30_59" : muscle < 95 ? "60_94" : "95_100";
    return std::string(fitness) + ".png";
}

void FootballerCardAlign::updateValuesOfFootballer()
{
    const auto shown = footballer();
    if (!shown)
        return;
    // Set before configureEFState, because showFitness copies this text into the counting label.
    lblEF_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(shown->muscle()) + "%");
    // Large enough for any int: 12 characters before the number, at most 11 for it, 4 after it and
    // the closing zero make 28.
    char name[48];
    std::snprintf(
        name, sizeof name, "lineup_range%d.png", shown->playing() == 3 ? shown->newRange() : shown->range());
    imgLineUpRange_->setImageNamed(name);
    configureEFState();
    FootballerCardView::updateValuesOfFootballer();
}

void FootballerCardAlign::configureEFState()
{
    // The two modes exclude each other: the range picture and level are hidden exactly when the
    // data view is shown. The simple mode stops below, before any animation.
    const bool advanced = base::UserDefaults::standard().boolForKey(kAdvancedModeKey);
    imgLineUpRange_->setHidden(advanced);
    if (lblLevel_)
        lblLevel_->setHidden(advanced);
    viewData_->setHidden(!advanced);
    if (!advanced || !footballer())
        return;
    showFitness(footballer()->muscle());
}

void FootballerCardAlign::removeCountingLabel()
{
    // Taken out of its parent view first; dropping the reference alone could leave the label on
    // the card.
    if (countingLabel_)
        countingLabel_->removeFromSuperview();
    countingLabel_.reset();
}

// Needs a footballer set, as the position is read from it at the end; configureEFState checks this
// before calling.
void FootballerCardAlign::showFitness(int muscle)
{
    shownFitnessClass_ = fitnessClass(muscle);
    const gfx::ImageRef pattern = gfx::Image::named("lineup_" + shownFitnessClass_);
    if (pattern)
        viewEF_->layer()->setBackgroundPattern(pattern);

    // A redraw replays the whole growth: an earlier count goes first.
    removeCountingLabel();
    auto counting = ui::CountingLabel::make(lblEF_->frame());
    counting->setBackgroundColor(gfx::Color::clear());
    counting->setFont(lblEF_->font());
    // A label's text takes one colour: the middle of the class's pattern.
    if (pattern)
        lblEF_->setTextColor(pattern->pixelAt(pattern->pixelWidth() / 2, pattern->pixelHeight() / 2));
    counting->setTextColor(lblEF_->textColor());
    counting->setShadowColor(lblEF_->shadowColor());
    counting->setShadowOffset({0, 1});
    counting->setTextAlignment(gfx::TextAlignment::Center);
    counting->setText(lblEF_->text());
    counting->setMethod(ui::CountingLabel::Method::EaseInOut);
    counting->setFormat("%d%%");
    viewData_->addSubview(counting);
    lblEF_->setHidden(true);
    countingLabel_ = counting;

    const gfx::Rect now = viewEF_->frame();
    // Puts the bar back to zero height at the bottom of its full frame, so that a redraw grows
    // from empty and not from the height last reached.
    viewEF_->setFrame({now.x(), frameInit_.y() + frameInit_.height(), now.width(), 0});
    viewData_->setTransform(transfInit_);

    struct Moved {
        std::shared_ptr<ui::View> view;
        gfx::Rect frame;
    };
    // Notes where each icon and figure belongs, then gathers them, invisible, at the middle of the
    // data view; the animation moves them back. Outlets that are absent are skipped.
    std::vector<Moved> moved;
    for (const std::shared_ptr<ui::View>& view : {std::shared_ptr<ui::View>(imgAt_), std::shared_ptr<ui::View>(imgDf_),
             std::shared_ptr<ui::View>(lblAttack_), std::shared_ptr<ui::View>(lblDefense_)}) {
        if (!view)
            continue;
        moved.push_back({view, view->frame()});
        // A centre is given in the coordinates of the parent view: inside the data view it is the
        // middle of its bounds, (30, 20) for 60 by 40, otherwise the data view's own centre.
        const gfx::Point centre = view->superview() == viewData_
            ? gfx::Point {viewData_->bounds().width() / 2, viewData_->bounds().height() / 2}
            : viewData_->center();
        view->setCenter(centre);
        view->setAlpha(0);
    }

    if (countingLabel_)
        countingLabel_->countFrom(0, muscle, kFitnessAnimationSeconds);

    // Server data outside 0-100 keeps its figure but never overflows the bar.
    const double height = fitnessBarHeight() * std::clamp(static_cast<double>(muscle), 0.0, 100.0) / 100.0;
    auto weakSelf = base::weakSelf(this);
    std::weak_ptr<ui::CountingLabel> counted = countingLabel_;
    ui::View::animate(
        kFitnessAnimationSeconds,
        [this, height, moved] {
            const gfx::Rect bar = viewEF_->frame();
            // The top moves up by as much as the height grows, so the bottom stays put: from y 50
            // and height 0 to y 32 and height 18.
            viewEF_->setFrame({bar.x(), bar.y() - height, bar.width(), height});
            for (const Moved& m : moved) {
                m.view->setFrame(m.frame);
                m.view->setAlpha(1.0);
            }
        },
        [weakSelf, counted](bool) {
            auto self = weakSelf.lock();
            // A later redraw owns the label now: only this growth's label goes.
            if (!self || !counted.lock() || self->countingLabel_ != counted.lock())
                return;
            // The growth is over: the counting label goes and the fixed one, hidden since the
            // start, shows the same percentage again.
            self->removeCountingLabel();
            if (self->lblEF_)
                self->lblEF_->setHidden(false);
        });

    viewData_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    const double scale = dataScaleForPosition(footballer()->position());
    // Scaled from the stored transform, not the current one, so redraws do not add up: position 1
    // stays at 0.75 instead of shrinking to 0.5625 the second time.
    viewData_->setTransform(transfInit_.scaled(scale, scale));
}
