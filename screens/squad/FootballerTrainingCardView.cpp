/*
 * Draws a small footballer card with a fitness bar whose fill, figure and picture follow the
 * footballer's muscle value. The view keeps no footballer of its own: the card operations go
 * through the inner card, which the factory adds once the interface file is loaded. Filling the
 * card does not touch the bar, so a caller fills first and then calls refreshProgressBar. That
 * refresh works out its geometry from the frames of the outlets, so it needs a view whose outlets
 * are bound.
 */
#include "screens/squad/FootballerTrainingCardView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/BarFill.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>

FootballerTrainingCardView::FootballerTrainingCardView() = default;
FootballerTrainingCardView::~FootballerTrainingCardView() = default;

std::shared_ptr<FootballerTrainingCardView> FootballerTrainingCardView::makeViewWithNibName(
    const std::string& /*ignored*/)
{
    auto view = Kolvane::makeViewWithNibName<FootballerTrainingCardView>(kNibName);
    view->setFootballerCardView(FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName));
    return view;
}

void FootballerTrainingCardView::setFootballerCardView(std::shared_ptr<FootballerCardView> card)
{
    // The old card leaves the view tree while its pointer is still held; replaced first, it would
    // stay on screen with nothing here left to remove it. Passing null just takes the card away.
    if (footballerCardView_)
        footballerCardView_->removeFromSuperview();
    footballerCardView_ = std::move(card);
    if (footballerCardView_)
        addSubview(footballerCardView_);
}

void FootballerTrainingCardView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("lblMuscle", lblMuscle_);
    nib.outlet("progressBar", progressBar_);
    nib.outlet("progressBarPattern", progressBarPattern_);
}

std::shared_ptr<Footballer> FootballerTrainingCardView::footballer() const
{
    return footballerCardView_ ? footballerCardView_->footballer() : nullptr;
}

bool FootballerTrainingCardView::isBig() const { return footballerCardView_ && footballerCardView_->isBig(); }

void FootballerTrainingCardView::setIsBig(bool big)
{
    if (footballerCardView_)
        footballerCardView_->setIsBig(big);
}

bool FootballerTrainingCardView::isMini() const { return footballerCardView_ && footballerCardView_->isMini(); }

void FootballerTrainingCardView::setIsMini(bool mini)
{
    if (footballerCardView_)
        footballerCardView_->setIsMini(mini);
}

void FootballerTrainingCardView::fillWithFootballer(std::shared_ptr<Footballer> footballer)
{
    if (footballerCardView_)
        footballerCardView_->fillWithFootballer(std::move(footballer));
}

void FootballerTrainingCardView::startLoadingFace()
{
    if (footballerCardView_)
        footballerCardView_->startLoadingFace();
}

void FootballerTrainingCardView::setUpperView(std::weak_ptr<FootballerCardTouchReceiver> upperView)
{
    if (footballerCardView_)
        footballerCardView_->setUpperView(std::move(upperView));
}

std::string FootballerTrainingCardView::barImageName(int muscle)
{
    // The bounds are exclusive and tested in rising order: 29 gives the first picture, 30 the
    // second, 94 the third and 95 the last. Negative values fall into the first and values above
    // 100 into the last.
    if (muscle < 30)
        return "filterbar_0_29.png";
    if (muscle < 60)
        return "filterbar_30_59.png";
    if (muscle < 95)
        return "filterbar_60_94.png";
    return "filterbar_95_100.png";
}

void FootballerTrainingCardView::refreshProgressBar()
{
    const auto shown = footballer();
    if (!shown)
        return;
    const int muscle = shown->muscle();
    lblMuscle_->setText(std::to_string(muscle));
    // Set on each refresh, because an earlier low value may have left the label grey.
    lblMuscle_->setTextColor(gfx::Color::rgb255(kLabelRed, kLabelGreen, kLabelBlue, 1.0));

    const gfx::Rect fill = progressBarPattern_->frame();
    // Server data outside 0-100 keeps its figure but never overflows the track.
    const double share = std::clamp(static_cast<double>(muscle), 0.0, 100.0) / 100.0;
    // Measured against the track, not the fill's current width, so repeated refreshes do not
    // shrink it further. On a track 200 wide, muscle 45 gives 90 and muscle 130 gives 200.
    const double width = progressBar_->frame().width() * share;
    progressBarPattern_->setFrame({fill.x(), fill.y(), width, fill.height()});

    const gfx::Rect label = lblMuscle_->frame();
    double x = 0;
    // With that track, a fill starting at 0 and a label 40 wide, muscle 45 puts the label at 90 -
    // 40 - 5 = 45; muscle 20 gives a fill of 40 and puts it at 45 too, but outside the fill.
    if (muscle >= 30) {
        // Inside the fill, ending just before its right end.
        lblMuscle_->setTextAlignment(gfx::TextAlignment::Right);
        x = fill.x() + width - label.width() - kLabelGap;
    } else {
        // Too short a fill to hold it: just right of the fill, in grey.
        lblMuscle_->setTextColor(gfx::Color::rgba(0.8, 0.8, 0.8, 1.0));
        lblMuscle_->setTextAlignment(gfx::TextAlignment::Left);
        x = fill.x() + width + kLabelGap;
    }
    lblMuscle_->setFrame({x, label.y(), label.width(), label.height()});

    shownBarImageName_ = barImageName(muscle);
    if (auto pattern = gfx::Image::named(shownBarImageName_))
        setBarFill(*progressBarPattern_, pattern);
}
