#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimation.h"

#include <cstdint>
#include <string>

// An image that draws the user's attention by an endless gentle pulse (or a
// bobbing arrow) until it is stopped, until missionFinished lets the current
// step end, or until it leaves the view hierarchy. Made from an interface
// file. Main thread.
class MissionIndicatorImageView : public ui::ImageView, public ui::ViewAnimationDelegate {
public:
    MissionIndicatorImageView();

    bool shouldStop() const { return shouldStop_; }
    bool animating() const { return animating_; }

    // Clears shouldStop; starts the pulse (or arrow) loop unless one runs.
    void startAdvertingUser();
    void startAdvertingUserWithArrow();
    // Sets shouldStop; a running loop is marked stopped and the view hidden.
    void stopAdvertingUser();
    // Sets shouldStop only: the loop ends after its current step.
    void missionFinished();

    // The steps: "animation1"/"animation2" (pulse, 2.0 s each) and
    // "animation3"/"animation4" (arrow 5 pt down and up, 0.5 s each).
    void firstStepOfAnimation();
    void otherStepOfAnimation();
    void firstStepOfAnimationWithArrow();
    void otherStepOfAnimationWithArrow();

    // Chains the steps.
    void animationDidStop(const std::string& name, bool finished, void* context) override;

private:
    void start(bool arrow);
    void beginStep(const char* name, double duration);
    void scheduleStep(const std::string& name, double delay);
    void* loopContext() const;

    bool shouldStop_ = false;
    bool animating_ = false;
    // Each loop has its own number: the step of a loop that was stopped and
    // replaced by a new one before it ended must not chain a second loop.
    std::uintptr_t loop_ = 0;
    base::OneShotTimer nextStep_;
};
