#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

class EliminatoryMatchView;
class TournamentMatches;

namespace ui {
class GestureRecognizer;
class ImageView;
} // namespace ui

// The knockout bracket on a content view that pans, pinches and zooms by a
// double tap: the rounds of 32, 16, the quarter- and semi-finals as columns
// from both sides converging on the final in the middle, the third-place
// match under the final, and arrows from each pair of ties into the next
// round. Laid out once from a fixture list; the ties' numbers become their
// 0-based place in the round. Its own scroll delegate. Main thread only.
class EliminatoriesScrollview : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    static constexpr double kDecelerationRate = 0.4;
    static constexpr double kDoubleTapZoomFactor = 1.5;
    // How far the final sits above the first semi-final.
    static constexpr double kFinalRisePhone = 39;
    static constexpr double kFinalRiseTablet = 80;
    // The room of the final's column between the two halves.
    static constexpr double kFinalColumnPhone = 313 + 20;
    static constexpr double kFinalColumnTablet = 626 + 40;

    struct Arrow {
        std::string imageName;
        gfx::Rect frame;
        bool mirrored = false;
    };

    EliminatoriesScrollview() = default;
    explicit EliminatoriesScrollview(const gfx::Rect& frame)
        : ui::ScrollView(frame)
    {
    }

    // Lays out every tie of rounds -7 to -3 and sets the zoom up.
    void fillWithMatches(const TournamentMatches& matches);
    // The tie to centre a round on: the user's, else the round's first; -10
    // reads as the final. Null when the round has no tie.
    std::shared_ptr<EliminatoryMatchView> getViewOfRound(int round) const;
    std::shared_ptr<EliminatoryMatchView> getViewOfRound(int round, int matchNumber) const;
    // Back to zoom 1; the final scrolls to its corner, any other tie zooms
    // to fill the view.
    void centerScrollOnView(const std::shared_ptr<EliminatoryMatchView>& view);

    void initializeZoomWithMaxSize(gfx::Size size);
    // The content size at the present zoom.
    void centerScrollViewContents();
    void scrollViewDoubleTapped(ui::GestureRecognizer& recognizer);
    void pinchDone(ui::GestureRecognizer& recognizer);
    static double logWithBase(double base, int number);

    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
    void scrollViewDidZoom(ui::ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<EliminatoryMatchView>>& arrayMatchViews() const { return arrayMatchViews_; }
    const std::shared_ptr<ui::View>& view2Scroll() const { return view2Scroll_; }
    gfx::Size maxSize() const { return maxSize_; }
    // The arrows drawn, in the order drawn.
    const std::vector<Arrow>& arrows() const { return arrows_; }
    bool hasRoundOf32() const { return hasRoundOf32_; }

private:
    void layRound(const TournamentMatches& matches, int round, double column);
    void placeFinal(EliminatoryMatchView& view, int index);
    // The connector of an even tie of rounds -7 to -4 (and of the second
    // semi-final) into the next round.
    void addArrow(int round, double column, const EliminatoryMatchView& view, bool left, int index);
    // A bracket whose final would stand above the top (no earlier rounds to
    // lift it) moves down so that nothing is cut off.
    void keepBelowTheTop();

    std::vector<std::shared_ptr<EliminatoryMatchView>> arrayMatchViews_;
    std::vector<std::shared_ptr<ui::ImageView>> arrowViews_;
    std::vector<Arrow> arrows_;
    std::shared_ptr<ui::View> view2Scroll_;
    gfx::Size maxSize_;
    double maxX_ = 0, maxY_ = 0;
    bool hasRoundOf32_ = false;
    bool zoomReady_ = false;
    double pinchStartZoom_ = 1;
};
