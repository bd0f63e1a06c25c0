#include "screens/tournaments/EliminatoriesScrollview.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/Rival.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/EliminatoryMatchView.h"
#include "screens/tournaments/Tournament.h"

#include <algorithm>
#include <cmath>

namespace {

// The gaps each tie's place is computed with: g1 down a column, g2 across
// the columns.
double g1() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 20 : 10; }
double g2() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 40 : 20; }

} // namespace

double EliminatoriesScrollview::logWithBase(double base, int number) { return std::log(number) / std::log(base); }

void EliminatoriesScrollview::fillWithMatches(const TournamentMatches& matches)
{
    if (view2Scroll_)
        view2Scroll_->removeFromSuperview();
    view2Scroll_ = ui::View::make({0, 0, bounds().width(), bounds().height()});
    addSubview(view2Scroll_);
    setDecelerationRate(kDecelerationRate);
    arrayMatchViews_.clear();
    arrowViews_.clear();
    arrows_.clear();
    maxX_ = maxY_ = 0;
    hasRoundOf32_ = false;

    double column = 0;
    for (int round = Tournament::kRoundOf32; round <= Tournament::kRoundFinal; ++round) {
        if (matches.getMatchesOfRound(round, std::nullopt).empty())
            continue;
        layRound(matches, round, column);
        column += 1;
    }
    keepBelowTheTop();
    initializeZoomWithMaxSize({maxX_, maxY_});
}

void EliminatoriesScrollview::layRound(const TournamentMatches& matches, int round, double column)
{
    const auto ties = matches.getMatchesOfRound(round, std::nullopt);
    const int count = int(ties.size());
    for (int i = 0; i < count; ++i) {
        const auto& match = ties[std::size_t(i)];
        match->setMatchNumber(i);
        const bool final = round == Tournament::kRoundFinal;
        const bool left = i < count / 2;
        const double side = final || left ? 0 : logWithBase(2, count);
        auto view = EliminatoryMatchView::make(final  ? EliminatoryMatchView::kFinalNibName
                                               : left ? EliminatoryMatchView::kLeftNibName
                                                      : EliminatoryMatchView::kRightNibName);
        if (!view)
            continue;
        view->fillWithMatch(match);
        view2Scroll_->addSubview(view);
        arrayMatchViews_.push_back(view);

        const double w = view->frame().width();
        const double h = view->frame().height();
        if (final) {
            placeFinal(*view, i);
        } else {
            const double n = std::trunc(w + g2());
            double x = std::trunc(column * n);
            double y = 0;
            if (!left)
                x = (2 * side - 1) * n + std::trunc(column * n) +
                    (VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kFinalColumnTablet : kFinalColumnPhone);
            if (!left) {
                if (auto mirror = getViewOfRound(round, i - count / 2))
                    y = mirror->frame().y();
            } else if (column == 0) {
                y = i * std::trunc(h + g1()) + g1() * (i / 2);
            } else {
                // Centred on the two ties that feed it.
                auto a = getViewOfRound(round - 1, 2 * i);
                auto b = getViewOfRound(round - 1, 2 * i + 1);
                const int top = a ? int(a->frame().y()) : 0;
                const int bottom = b ? int(b->frame().y() + b->frame().height()) : 0;
                y = std::max(0, (top + bottom) / 2 - int(h) / 2);
            }
            view->setFrame({x, y, w, h});
            addArrow(round, column, *view, left, i);
        }
        const gfx::Rect frame = view->frame();
        maxX_ = std::max(maxX_, std::trunc(frame.x() + frame.width()));
        maxY_ = std::max(maxY_, std::trunc(frame.y() + frame.height()));
    }
}

void EliminatoriesScrollview::placeFinal(EliminatoryMatchView& view, int index)
{
    const double w = view.frame().width();
    const double h = view.frame().height();
    const double rise = VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kFinalRiseTablet : kFinalRisePhone;
    const bool thirdPlace = index == 1;
    if (view.lblFinalMatch())
        view.lblFinalMatch()->setText(I18nManager::getTextWithSection("torneos", thirdPlace ? "tercer_puesto" : "final"));
    if (thirdPlace) {
        auto final = getViewOfRound(Tournament::kRoundFinal, 0);
        const gfx::Rect above = final ? final->frame() : gfx::Rect{g2(), -rise, w, 0};
        view.setFrame({above.x(), above.y() + h + g1(), w, h});
        return;
    }
    if (auto semi = getViewOfRound(Tournament::kRoundSemiFinal, 0)) {
        const gfx::Rect from = semi->frame();
        view.setFrame({from.x() + from.width() + g2(), from.y() - rise, w, h});
    } else {
        view.setFrame({g2(), -rise, w, h});
    }
}

void EliminatoriesScrollview::addArrow(int round, double column, const EliminatoryMatchView& view, bool left, int index)
{
    if (round == Tournament::kRoundOf32)
        hasRoundOf32_ = true;
    // Each connector's art is cut to the spacing of the column it stands in,
    // so it is chosen by the column: a bracket that starts at the
    // quarter-finals has them in the first column, whose pairs lie closest
    // together, and a taller connector would run on below the pair.
    std::string name;
    if (round == Tournament::kRoundSemiFinal)
        name = "arrow4.png";
    else if (column < 1)
        name = "arrow1.png";
    else if (column < 2)
        name = "arrow2.png";
    else
        name = "arrow3.png";
    const bool even = index % 2 == 0;
    const bool secondSemi = round == Tournament::kRoundSemiFinal && index == 1;
    if (!even && !secondSemi)
        return;
    const bool mirrored = !left;
    auto image = gfx::Image::named(name);
    gfx::Size size = image ? image->size() : gfx::Size{0, 0};
    if (!VSMUserInterfaceIdiom::vsm_isIPadDevice())
        size = {size.width / 2, size.height / 2};
    const gfx::Rect tie = view.frame();
    const double x = mirrored ? tie.x() - size.width : tie.x() + tie.width();
    const gfx::Rect frame{x, tie.y() + tie.height() / 2, size.width, size.height};
    auto arrow = std::make_shared<ui::ImageView>(frame);
    arrow->setImageNamed(name);
    if (mirrored)
        arrow->setTransform(gfx::AffineTransform::scale(-1, 1));
    view2Scroll_->addSubview(arrow);
    arrowViews_.push_back(arrow);
    arrows_.push_back({name, frame, mirrored});
}

void EliminatoriesScrollview::keepBelowTheTop()
{
    double top = 0;
    for (const auto& view : arrayMatchViews_)
        top = std::min(top, view->frame().y());
    if (top >= 0)
        return;
    const double shift = -top;
    for (const auto& view : arrayMatchViews_) {
        gfx::Rect frame = view->frame();
        view->setFrame({frame.x(), frame.y() + shift, frame.width(), frame.height()});
    }
    for (std::size_t i = 0; i < arrowViews_.size(); ++i) {
        gfx::Rect frame = arrows_[i].frame;
        arrows_[i].frame = {frame.x(), frame.y() + shift, frame.width(), frame.height()};
        arrowViews_[i]->setCenter({arrows_[i].frame.midX(), arrows_[i].frame.midY()});
    }
    maxY_ += shift;
}

std::shared_ptr<EliminatoryMatchView> EliminatoriesScrollview::getViewOfRound(int round) const
{
    if (round == Tournament::kRoundAwardReady)
        round = Tournament::kRoundFinal;
    std::shared_ptr<EliminatoryMatchView> first;
    for (const auto& view : arrayMatchViews_) {
        const auto& match = view->myMatch();
        if (!match || match->round() != round)
            continue;
        if (!first)
            first = view;
        if ((match->localRival() && match->localRival()->isTheUser()) ||
            (match->visitorRival() && match->visitorRival()->isTheUser()))
            return view;
    }
    return first;
}

std::shared_ptr<EliminatoryMatchView> EliminatoriesScrollview::getViewOfRound(int round, int matchNumber) const
{
    for (const auto& view : arrayMatchViews_) {
        const auto& match = view->myMatch();
        if (match && match->round() == round && match->matchNumber() == matchNumber)
            return view;
    }
    return nullptr;
}

void EliminatoriesScrollview::centerScrollOnView(const std::shared_ptr<EliminatoryMatchView>& view)
{
    if (!view)
        return;
    if (zoomScale() != 1) {
        setZoomScale(1);
        centerScrollViewContents();
    }
    const gfx::Rect frame = view->frame();
    if (view->myMatch() && view->myMatch()->round() == Tournament::kRoundFinal) {
        // Within the content, as a scroll the user makes would be; the
        // frame is the content view's, so at the zoom the content is drawn.
        const double scale = zoomScale();
        const double x = std::clamp(frame.x() * scale, 0.0, std::max(0.0, contentSize().width - bounds().width()));
        const double y = std::clamp(frame.y() * scale, 0.0, std::max(0.0, contentSize().height - bounds().height()));
        setContentOffset({x, y}, true);
        return;
    }
    zoomToRect(frame, true);
}

void EliminatoriesScrollview::initializeZoomWithMaxSize(gfx::Size size)
{
    setDelegate(base::weakSelf(this));
    maxSize_ = size;
    // Our scroll view sizes its content from the zooming view, so that view
    // covers every tie, from the content's origin: grown by its bounds alone
    // it kept its first centre and stood up and to the left of its place
    // until a zoom put it back, so a bracket opened at zoom 1 (on its final)
    // showed other ties than those scrolled to.
    if (view2Scroll_)
        view2Scroll_->setFrame({0, 0, size.width, size.height});
    setContentSize(size);
    const bool empty = size.width <= 0 || size.height <= 0;
    // The bracket fills the frame, but is never zoomed in past the largest
    // zoom the interface allows: a draw of four ties, two rows high, would
    // otherwise be shown at three times its size, each tie wider than the
    // screen.
    const double filling = empty ? 1 : std::max(frame().width() / size.width, frame().height() / size.height);
    setMinimumZoomScale(std::min(filling, std::max(1.0, maximumZoomScale())));
    if (!zoomReady_) {
        auto weak = base::weakSelf(this);
        auto doubleTap = ui::TapGestureRecognizer::make([weak](ui::GestureRecognizer& recognizer) {
            if (auto scroll = weak.lock())
                scroll->scrollViewDoubleTapped(recognizer);
        });
        doubleTap->setNumberOfTapsRequired(2);
        addGestureRecognizer(doubleTap);
        addGestureRecognizer(ui::PinchGestureRecognizer::make([weak](ui::GestureRecognizer& recognizer) {
            if (auto scroll = weak.lock())
                scroll->pinchDone(recognizer);
        }));
        zoomReady_ = true;
    }
    centerScrollViewContents();
}

void EliminatoriesScrollview::centerScrollViewContents()
{
    setContentSize({maxSize_.width * zoomScale(), maxSize_.height * zoomScale()});
}

std::shared_ptr<ui::View> EliminatoriesScrollview::viewForZoomingInScrollView(ui::ScrollView& /*scrollView*/)
{
    return view2Scroll_;
}

void EliminatoriesScrollview::scrollViewDidZoom(ui::ScrollView& /*scrollView*/)
{
    const double clamped = std::clamp(zoomScale(), minimumZoomScale(), std::max(minimumZoomScale(), maximumZoomScale()));
    setZoomScale(clamped, true);
    centerScrollViewContents();
}

// The fingers' spread counts from the zoom the pinch began at (the one a
// zoom still under way heads to), so each pinch zooms on from where the last
// left the bracket, and the tie under the fingers stays under them.
void EliminatoriesScrollview::pinchDone(ui::GestureRecognizer& recognizer)
{
    const auto* pinch = dynamic_cast<ui::PinchGestureRecognizer*>(&recognizer);
    if (!pinch || !view2Scroll_)
        return;
    if (pinch->state() == ui::GestureRecognizerState::Began) {
        pinchStartZoom_ = targetZoomScale();
        return;
    }
    const double scale =
        std::clamp(pinchStartZoom_ * pinch->scale(), minimumZoomScale(), std::max(minimumZoomScale(), maximumZoomScale()));
    const gfx::Point content = pinch->locationInView(view2Scroll_.get());
    const gfx::Point inView = pinch->locationInView(this);
    const gfx::Point fromCorner{inView.x - bounds().x(), inView.y - bounds().y()};
    zoomToRect({content.x - fromCorner.x / scale, content.y - fromCorner.y / scale, bounds().width() / scale,
                bounds().height() / scale},
               true);
    centerScrollViewContents();
}

void EliminatoriesScrollview::scrollViewDoubleTapped(ui::GestureRecognizer& recognizer)
{
    if (!view2Scroll_)
        return;
    const gfx::Point point = recognizer.locationInView(view2Scroll_.get());
    const double scale = std::min(kDoubleTapZoomFactor * zoomScale(), maximumZoomScale());
    if (!(scale > 0))
        return;
    const double w = bounds().width() / scale;
    const double h = bounds().height() / scale;
    zoomToRect({point.x - w / 2, point.y - h / 2, w, h}, true);
    centerScrollViewContents();
}
