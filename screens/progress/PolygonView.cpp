/*
 * Draws a pentagon from five fractions and animates it as a chain of steps. A showing stores the
 * fractions, generatePoints works out the centre and the corners, and drawWithPaths replaces the
 * old layer and dots and starts the growth. From there control comes back through
 * animationDidStop: the path animation and each dot's scale animation carry the point for the next
 * step in their "point" value. pointCount_ counts the dots, and after the fifth the fill deepens.
 */
#include "screens/progress/PolygonView.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Managers/Reputation.h"
#include "Managers/ReputationManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ShapeLayer.h"

#include <vector>

namespace {

// The chart's corner offsets: how far below the top the side corners sit
// (above the middle), and where the bottom corners stand.
struct Offsets {
    double d, a, b;
};
constexpr Offsets kPhoneOffsets{20, 35, 147};
constexpr Offsets kTabletOffsets{40, 70, 294};
// The dot's picture size when the picture is missing (a placeholder shows).
constexpr gfx::Size kDotFallbackSize{16, 16};

Offsets offsets() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? kTabletOffsets : kPhoneOffsets; }

gfx::Color color(double alpha) { return VSMConvert::vsm_colorWithHexString(PolygonView::kStrokeColor, alpha); }

Json pointValue(gfx::Point p) { return Json::array({p.x, p.y}); }

// Gives nothing unless the value is a pair of numbers, so an animation that carries no point can
// be told apart.
std::optional<gfx::Point> pointFrom(const Json& value)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return gfx::Point{value[0].get<double>(), value[1].get<double>()};
}

// The outline closes through the sixth point, which has to equal the first; no separate closing
// call is made.
gfx::Path closedPath(const std::array<gfx::Point, 6>& points)
{
    gfx::Path path;
    path.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

} // namespace

PolygonView::PolygonView() = default;

PolygonView::PolygonView(const gfx::Rect& frame) : ui::View(frame) {}

void PolygonView::showPolygonView()
{
    const ReputationManager& reputation = ReputationManager::sharedManager();
    showWithFractions(reputation.getPercentageFromType(Reputation::kLevel),
                      reputation.getPercentageFromType(Reputation::kTournaments),
                      reputation.getPercentageFromType(Reputation::kLeagues),
                      reputation.getPercentageFromType(Reputation::kPlayers),
                      reputation.getPercentageFromType(Reputation::kCashShields));
}

void PolygonView::showWithFractions(float level, float tournaments, float league, float players, float cashShields)
{
    level_ = level;
    tournaments_ = tournaments;
    league_ = league;
    players_ = players;
    cashShields_ = cashShields;
    generatePoints();
}

// The bottom corners stand at fixed x positions that do not scale with the view, so the base is
// centred at a width of 182 on the phone (35 + 147) and 364 on the tablet (70 + 294).
std::array<gfx::Point, 5> PolygonView::fullCorners() const
{
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    const Offsets o = offsets();
    return {gfx::Point{0, h / 2 - o.d}, gfx::Point{w / 2, 0}, gfx::Point{w, h / 2 - o.d}, gfx::Point{o.b, h},
            gfx::Point{o.a, h}};
}

void PolygonView::generatePoints()
{
    pointCount_ = 0;
    const auto full = fullCorners();
    gfx::Point sum;
    for (const auto& corner : full) {
        sum.x += corner.x;
        sum.y += corner.y;
    }
    // The mean of the five corners, not the middle of the bounds. On the phone at 182 x 180 the y
    // values 70, 0, 70, 180 and 180 average 100, so the centre is (91, 100).
    centerPentagonFull_ = {sum.x / 5, sum.y / 5};
    // Must keep the order of fullCorners. With the centre at (91, 100), a level of 0.5 puts corner
    // 0, whose full place is (0, 70), at (45.5, 85).
    const std::array<float, 5> fractions = {level_, tournaments_, league_, players_, cashShields_};
    for (std::size_t i = 0; i < full.size(); ++i) {
        const double f = fractions[i];
        arrayPoints_[i] = {centerPentagonFull_.x + f * (full[i].x - centerPentagonFull_.x),
                           centerPentagonFull_.y + f * (full[i].y - centerPentagonFull_.y)};
    }
    // The repeated first point closes the outline and also gives the fifth dot an index 5 to read
    // in animateVerticeWithPoint.
    arrayPoints_[5] = arrayPoints_[0];
    drawWithPaths();
}

gfx::Path PolygonView::bezierPath() const { return closedPath(arrayPoints_); }

gfx::Path PolygonView::getZeroPath() const
{
    std::array<gfx::Point, 6> centre;
    centre.fill(centerPentagonFull_);
    return closedPath(centre);
}

void PolygonView::drawWithPaths()
{
    stopAnimations();
    // Copied first, so that removing dots cannot disturb the loop. Every subview goes, so other
    // views placed in this one would be lost at each redraw.
    const std::vector<std::shared_ptr<ui::View>> dots = subviews();
    for (const auto& dot : dots)
        dot->removeFromSuperview();
    if (bezier_)
        bezier_->removeFromSuperlayer();

    const auto self = base::weakSelf(this);
    bezier_ = ui::ShapeLayer::layer();
    bezier_->setFrame(bounds());
    // The layer itself holds the final shape, so the outline stays once the animations are over.
    bezier_->setPath(bezierPath());
    bezier_->setStrokeColor(color(1.0));
    bezier_->setFillColor(color(kFillAlpha));
    bezier_->setLineWidth(1);
    bezier_->setStrokeEnd(1);

    auto grow = ui::BasicAnimation::animationWithKeyPath("path");
    grow->setDuration(kDrawDuration);
    grow->setFromValue(getZeroPath());
    grow->setToValue(bezierPath());
    // The first dot's position travels with this animation; the stroke carries none, so its end
    // starts nothing.
    grow->setValue("point", pointValue(arrayPoints_[0]));
    grow->setDelegate(self);
    auto stroke = ui::BasicAnimation::animationWithKeyPath("strokeEnd");
    stroke->setDuration(kDrawDuration);
    stroke->setFromValue(0.0);
    stroke->setToValue(1.0);
    stroke->setDelegate(self);
    bezier_->addAnimation(grow, kPathAnimationKey);
    bezier_->addAnimation(stroke, kStrokeEndAnimationKey);
    layer()->addSublayer(bezier_);
}

void PolygonView::animationDidStop(ui::Animation& animation, bool finished)
{
    if (!finished)
        return;
    const auto* property = dynamic_cast<ui::PropertyAnimation*>(&animation);
    if (!property)
        return;
    const auto point = pointFrom(animation.valueForKey("point"));
    if (!point)
        return;
    if (property->keyPath() == "path") {
        // The count restarts before the first dot. The blink runs beside the dots and has no
        // delegate, so the chain does not wait for it.
        pointCount_ = 0;
        animateVerticeWithPoint(*point);
        blinkAnimation();
    } else if (property->keyPath() == "transform.scale") {
        animateVerticeWithPoint(*point);
    }
}

void PolygonView::animateVerticeWithPoint(gfx::Point point)
{
    // Reached when the fifth dot's pop ends: the point it carried is dropped and the fill deepens
    // instead.
    if (pointCount_ > 4) {
        increaseOpacity();
        return;
    }
    ++pointCount_;
    auto dot = ui::ImageView::make();
    dot->setImageNamed(kDotImage);
    gfx::Size size = dot->image() ? dot->image()->size() : kDotFallbackSize;
    // The phone shows the picture at half size: 32 x 32 becomes 16 x 16, centred on the corner by
    // an offset of 8.
    const double divisor = VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 1 : 2;
    size = {size.width / divisor, size.height / divisor};
    dot->setFrame({point.x - size.width / 2, point.y - size.height / 2, size.width, size.height});
    addSubview(dot);

    auto pop = ui::BasicAnimation::animationWithKeyPath("transform.scale");
    pop->setDuration(kDotDuration);
    pop->setFromValue(0.0);
    pop->setToValue(1.5);
    // The count is already raised, so it is the index of the next corner: the first dot carries
    // point 1, the fifth carries point 5.
    pop->setValue("point", pointValue(arrayPoints_[static_cast<std::size_t>(pointCount_)]));
    pop->setDelegate(base::weakSelf(this));
    dot->layer()->addAnimation(pop, kScaleAnimationKey);
}

void PolygonView::blinkAnimation()
{
    if (!bezier_)
        return;
    auto blink = ui::BasicAnimation::animationWithKeyPath("opacity");
    blink->setDuration(kBlinkDuration);
    blink->setFromValue(1.0);
    blink->setToValue(0.0);
    blink->setAutoreverses(true);
    // Out and back twice takes 4 x 0.1 = 0.4 s and ends at full opacity.
    blink->setRepeatCount(2);
    bezier_->addAnimation(blink, kBlinkAnimationKey);
}

void PolygonView::increaseOpacity()
{
    if (!bezier_)
        return;
    auto deepen = ui::BasicAnimation::animationWithKeyPath("fillColor");
    deepen->setDuration(kFillDuration);
    deepen->setFromValue(color(kFillAlpha));
    deepen->setToValue(color(kDeepFillAlpha));
    deepen->setFillMode(ui::FillMode::Forwards);
    deepen->setRemovedOnCompletion(false);
    bezier_->addAnimation(deepen, kFillAnimationKey);
    // The model holds the deep fill too, so a redrawn or copied layer keeps it.
    bezier_->setFillColor(color(kDeepFillAlpha));
}

void PolygonView::stopAnimations()
{
    // Removed animations end unfinished, which starts no further step.
    if (bezier_) {
        // The fill animation is not in this list; it has no delegate, so its end leads to no
        // further step.
        for (const auto& key : {kPathAnimationKey, kStrokeEndAnimationKey, kBlinkAnimationKey})
            bezier_->removeAnimationForKey(key);
    }
    for (const auto& dot : subviews())
        dot->layer()->removeAllAnimations();
}
