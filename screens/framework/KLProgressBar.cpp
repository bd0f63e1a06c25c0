#include "screens/framework/KLProgressBar.h"

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/BarFill.h"
#include "screens/squad/records/Footballer.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kFitnessFull = 100;

bool drawable(int tope, int fullSize) { return tope > 0 && fullSize > 0; }

} // namespace

KLProgressBar::KLProgressBar() = default;

KLProgressBar::KLProgressBar(const gfx::Rect& frame) : VSMCountdownTimerLabel(frame) {}

KLProgressBar::~KLProgressBar() { progressBarDelegate_.reset(); }

int KLProgressBar::finishNowPrice(int secondsLeft, int secondsPerShield)
{
    const double price = std::ceil(double(secondsLeft) / double(secondsPerShield));
    return price > 0 ? int(price) : 1;
}

int KLProgressBar::fitnessFor(int tope, int fullSize, int secondsLeft)
{
    if (!drawable(tope, fullSize))
        return 0;
    // Single precision in this order, as the server's own figures are
    // rounded; the product is exact in 64 bits (a countdown far above the
    // full time must not overflow it).
    const float done = float((std::int64_t(tope) - secondsLeft) * fullSize);
    const float perPoint = done / float(tope);
    const float percent = perPoint * 100.0f;
    const float fitness = std::floor(percent / float(fullSize));
    if (!(fitness > 0))
        return 0;
    if (fitness >= kFitnessFull)
        return secondsLeft > 0 ? kFitnessFull - 1 : kFitnessFull;
    return int(fitness);
}

int KLProgressBar::widthFor(int tope, int fullSize, int secondsLeft)
{
    if (!drawable(tope, fullSize))
        return 0;
    const float width = std::round(float(std::int64_t(fullSize) * (std::int64_t(tope) - secondsLeft)) / float(tope));
    // Time left above the full time (an improvement of hours on a 100 s
    // bar) would give a negative width, a negative countdown one beyond
    // the bar.
    if (!(width > 0))
        return 0;
    return width >= float(fullSize) ? fullSize : int(width);
}

int KLProgressBar::rangeOfFitness(int fitness)
{
    if (fitness < 30)
        return 0;
    if (fitness < 60)
        return 30;
    if (fitness < 95)
        return 60;
    return 95;
}

std::string KLProgressBar::rangeName(int range)
{
    // A range name is a part of the pictures' names, not a picture itself.
    const char* bounds = range == 30 ? "30_59" : range == 60 ? "60_94" : range == 95 ? "95_100" : "0_29";
    return std::string(bounds) + ".png";
}

void KLProgressBar::drawTime()
{
    VSMCountdownTimerLabel::drawTime();
    const int secondsLeft = timeToEnd();
    if (myType_ == kTypeImprovement)
        showPrice(improvementPrice(secondsLeft));
    else if (myType_ == kTypeTraining)
        drawTraining(secondsLeft);
    else
        animated_ = false;
    drawWidth(secondsLeft);
}

void KLProgressBar::drawTraining(int secondsLeft)
{
    showPrice(trainingPrice(secondsLeft));
    // Without a full time or a width there is no fitness to show, and none
    // may be written into the footballer.
    if (!drawable(tope_, fullSize_))
        return;
    const int fitness = fitnessFor(tope_, fullSize_, secondsLeft);
    if (lblCurrentEf_)
        lblCurrentEf_->setText(std::to_string(fitness));
    const int range = rangeOfFitness(fitness);
    if (range != trainingRange_) {
        trainingRange_ = range;
        if (footballer_) {
            footballer_->setMuscle(fitness);
            tellDelegateUpdateViews();
        }
    }
    showRangeImages(rangeName(range));
}

void KLProgressBar::showRangeImages(const std::string& name)
{
    drawnRangeName_ = name;
    if (progressBarImg_)
        setBarFill(*progressBarImg_, gfx::Image::named("bar_" + name));
    if (imgBackRange_)
        imgBackRange_->setImageNamed("back_" + name);
}

void KLProgressBar::drawWidth(int secondsLeft)
{
    if (!progressBarImg_)
        return;
    gfx::Rect bar = progressBarImg_->frame();
    bar.size.width = widthFor(tope_, fullSize_, secondsLeft);
    if (animated_) {
        progressBarImg_->setFrame(bar);
        return;
    }
    ui::View::beginAnimations(kSlideAnimationName);
    ui::View::setAnimationDuration(kSlideDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
    progressBarImg_->setFrame(bar);
    ui::View::commitAnimations();
    animated_ = true;
}

void KLProgressBar::showPrice(int price)
{
    if (lblCurrentShieldCost_)
        lblCurrentShieldCost_->setText(std::to_string(price));
}

void KLProgressBar::tellDelegateUpdateViews()
{
    if (!footballer_)
        return;
    if (auto delegate = progressBarDelegate_.lock())
        delegate->viewNeedsToUpdate(footballer_);
}

void KLProgressBar::forzeAnimationFinished()
{
    if (animationImage_)
        animationImage_->setHidden(true);
}
