#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A stack of picture frames shown one at a time; it turns from one frame to
// another like the card of a split-flap display: the upper half of the frame
// shown folds down about the middle in perspective, uncovering the upper half
// of the next, whose lower half then unfolds over the old one. A FlipTransform
// decides which frame comes next and when. At rest it shows the last frame
// added. Main thread only; made with make().
class FlipView : public View {
public:
    // Layer keys of the two folding halves' turns, so tests can see them.
    static constexpr const char* kFoldKey = "flip.fold";
    static constexpr const char* kUnfoldKey = "flip.unfold";

    // Only animation type 0 (the split flap) exists; others turn the same way.
    FlipView(int animationType, const gfx::Rect& frame);
    static std::shared_ptr<FlipView> make(int animationType, const gfx::Rect& frame);

    int animationType() const { return animationType_; }

    // Rounds the corners of the frame and of each half while turning.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    // A frame of a picture only. A missing picture (null, or a resource image
    // that cannot be read) is drawn as a labelled placeholder.
    void addFrame(gfx::ImageRef image);
    void addFrameWithImageNamed(const std::string& name);
    std::size_t frameCount() const { return frames_.size(); }
    // The frame shown at rest, or -1 without frames; during a turn, the frame
    // it turns to.
    int currentFrame() const { return current_; }

    // Shows frame `index` at once, cutting short a turn in progress (its
    // completion hears finished = false). Out of range: logged, nothing
    // changes.
    bool showFrame(int index);

    // Turns to frame `index` over `duration` seconds on the loop's clock,
    // seen from `perspectiveDepth` points away, then runs `done(true)`. A
    // turn in progress is cut short first. A duration of 0 shows the frame at
    // once and runs `done` before returning.
    using Completion = std::function<void(bool finished)>;
    void flipTo(int index, double duration, double perspectiveDepth, Completion done);
    bool isFlipping() const { return flipping_; }

private:
    struct Frame {
        gfx::ImageRef image;
        std::string name; // for the placeholder of a missing picture
    };

    void showAtRest();
    void turnEnded();
    // Back at rest; the completion of the turn, for the caller to run.
    Completion endTurn();
    std::shared_ptr<Layer> makeHalf(const Frame& frame, bool upper) const;
    static void paint(Layer& layer, const Frame& frame);

    int animationType_;
    double cornerRadius_ = 0;
    std::vector<Frame> frames_;
    int current_ = -1;
    bool flipping_ = false;
    std::vector<std::shared_ptr<Layer>> halves_;
    Completion done_;
    base::OneShotTimer turnEnd_;
};

enum class FlipDirection { Forwards, Backwards };

// Steps a FlipView through its frames: forwards to the next frame (the last
// wraps to the first) or backwards to the one before (the first wraps to the
// last). A step asked while one runs waits its turn; with repeat on, steps
// follow one another, `repeatDelay` apart, until stop(). A jump of the view
// (showFrame) during a step drops the steps still waiting. Made with make().
class FlipTransform : public std::enable_shared_from_this<FlipTransform> {
public:
    // The least time between repeated steps that take no time themselves.
    static constexpr double kIdleRepeatInterval = 1.0 / 60;

    FlipTransform(int sequenceType, FlipDirection direction);
    // Only sequence type 0 (one frame per step) exists; others step the same.
    static std::shared_ptr<FlipTransform> make(int sequenceType, FlipDirection direction);

    FlipTransform(const FlipTransform&) = delete;
    FlipTransform& operator=(const FlipTransform&) = delete;

    int sequenceType() const { return sequenceType_; }
    FlipDirection direction() const { return direction_; }
    void setDirection(FlipDirection direction) { direction_ = direction; }
    // Distance of the eye in points: smaller is a stronger perspective.
    double perspectiveDepth() const { return perspectiveDepth_; }
    void setPerspectiveDepth(double depth);
    // Seconds one step takes; 0 changes frames without turning.
    double stepDuration() const { return stepDuration_; }
    void setStepDuration(double seconds);
    double repeatDelay() const { return repeatDelay_; }
    void setRepeatDelay(double seconds);
    bool repeats() const { return repeats_; }
    void setRepeats(bool on) { repeats_ = on; }

    // The view it turns (kept).
    const std::shared_ptr<FlipView>& view() const { return view_; }
    void setView(std::shared_ptr<FlipView> view);

    // One step in the current direction.
    void step();
    bool isStepping() const { return stepping_; }
    // Steps asked and not begun yet.
    std::size_t pendingSteps() const { return pending_; }
    // Drops the waiting steps and turns repeat off; a step under way finishes.
    void stop();

private:
    void startStep();
    void stepFinished(bool finished);
    void repeatStep();
    int nextFrame() const;

    int sequenceType_;
    FlipDirection direction_;
    double perspectiveDepth_ = 500;
    double stepDuration_ = 0.5;
    double repeatDelay_ = 0;
    bool repeats_ = false;
    std::shared_ptr<FlipView> view_;
    bool stepping_ = false;
    double stepBegan_ = 0;
    std::size_t pending_ = 0;
    base::OneShotTimer repeat_;
};

} // namespace ui
