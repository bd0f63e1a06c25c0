#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>

namespace ui {
class ShapeLayer;
}

// The user's reputation pentagon: five corners, one per reputation part, each
// on the line from the chart's centre to the full pentagon's corner at the
// part's fraction (not clamped: a fraction above 1 lies beyond the chart, a
// negative one on the far side of the centre). Corners clockwise from the
// left: 0 level, 1 tournaments (top), 2 league, 3 players, 4 cash and shields.
// Drawn on a shape layer: the outline grows from the centre while its stroke
// runs round; then the shape blinks, a dot pops on each corner in turn, and
// the fill deepens. Every step follows the previous one's end on the clock.
// Main thread only.
class PolygonView : public ui::View, public ui::AnimationDelegate {
public:
    static constexpr const char* kStrokeColor = "#eb6140";
    static constexpr double kFillAlpha = 0.3;
    static constexpr double kDeepFillAlpha = 0.75;
    static constexpr double kDrawDuration = 1.0;
    static constexpr double kBlinkDuration = 0.1;
    static constexpr double kDotDuration = 0.1;
    static constexpr double kFillDuration = 0.2;
    static constexpr const char* kPathAnimationKey = "pathAnimation";
    static constexpr const char* kStrokeEndAnimationKey = "strokeEndAnimation";
    static constexpr const char* kScaleAnimationKey = "scaleAnimation";
    static constexpr const char* kBlinkAnimationKey = "blinkAnimation";
    static constexpr const char* kFillAnimationKey = "fillAnimation";
    static constexpr const char* kDotImage = "punto_vertice.png";

    PolygonView();
    explicit PolygonView(const gfx::Rect& frame);

    // Reads the five fractions from the reputation manager and draws anew.
    void showPolygonView();
    // Sets the fractions directly (corner order: level, tournaments, league,
    // players, cash and shields) and draws anew.
    void showWithFractions(float level, float tournaments, float league, float players, float cashShields);

    void generatePoints();
    void drawWithPaths();
    // The user's pentagon, and the same six points all at the centre.
    gfx::Path bezierPath() const;
    gfx::Path getZeroPath() const;
    void animateVerticeWithPoint(gfx::Point point);
    void blinkAnimation();
    void increaseOpacity();
    // Ends every running step: nothing more is drawn until the next showing.
    void stopAnimations();

    void animationDidStop(ui::Animation& animation, bool finished) override;

    // The full pentagon's corners in this view's size (phone or tablet
    // offsets).
    std::array<gfx::Point, 5> fullCorners() const;

    int pointCount() const { return pointCount_; }
    float level() const { return level_; }
    float tournaments() const { return tournaments_; }
    float league() const { return league_; }
    float players() const { return players_; }
    float cashShields() const { return cashShields_; }
    const std::shared_ptr<ui::ShapeLayer>& bezier() const { return bezier_; }
    const std::array<gfx::Point, 6>& arrayPoints() const { return arrayPoints_; }
    gfx::Point centerPentagonFull() const { return centerPentagonFull_; }

private:
    int pointCount_ = 0;
    float level_ = 0, tournaments_ = 0, league_ = 0, players_ = 0, cashShields_ = 0;
    std::shared_ptr<ui::ShapeLayer> bezier_;
    std::array<gfx::Point, 6> arrayPoints_{};
    gfx::Point centerPentagonFull_;
};
