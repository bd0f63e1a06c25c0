#pragma once

#include "platform/base/OneShotTimer.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>

class LoadingFakeLicensesOverlay;
class LoadingFakeMovieView;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The multi-club edition's intro while the start-up loads: the movie
// (step 1), the official clubs' shields (step 2), then the tap-to-enter screen
// with the bouncing ball (step 3). Only a tap at step 3 ends it: with a user
// logged in it fades and runs its block, without one it closes silently and
// marks the loading view finished. A closed game shows the game-closed
// overlay after the movie and never takes a tap. Main thread only.
class AnimationFakeView : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "AnimationFakeView";
    static constexpr double kFadeDuration = 1.0;
    static constexpr int kBallFrames = 27;
    static constexpr double kBallFirstPass = 1.8;
    static constexpr int kBallLoopFirst = 19;
    static constexpr int kBallLoopLast = 26;
    static constexpr double kBallLoopCycle = 0.45;
    static constexpr double kLabelDelay = 0.9;

    // A new intro from its interface file, running.
    static std::shared_ptr<AnimationFakeView> showOverlayonHide(std::function<void()> onHide);

    // Zooms in on top of the window and starts step 1.
    void show() override;
    // Only with a block: a 1.0-s fade, then the block.
    void hide() override;
    // Closes the movie and the shields if still there, marks the loading view
    // finished and closes at once.
    void silentHide();

    void tryBOXAnimationStep1();
    void tryBOXAnimationStep2();
    void tryBOXAnimationStep3();
    void labelEnterAnimation();

    int animationStep() const { return animationStep_; }
    const std::shared_ptr<LoadingFakeMovieView>& loadingFakeMovieView() const { return loadingFakeMovieView_; }
    const std::shared_ptr<LoadingFakeLicensesOverlay>& loadingFakeLicensesOverlay() const
    {
        return loadingFakeLicensesOverlay_;
    }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgGradientBack() const { return imgGradientBack_; }
    const std::shared_ptr<ui::Label>& lblVersion() const { return lblVersion_; }
    const std::shared_ptr<ui::Label>& lblEnter() const { return lblEnter_; }
    const std::shared_ptr<ui::View>& viewBallAnimation() const { return viewBallAnimation_; }
    const std::shared_ptr<ui::ImageView>& imgBallAnimation() const { return imgBallAnimation_; }

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void movieFinished();
    void loopBall();

    int animationStep_ = 1;
    std::shared_ptr<ui::ImageView> imgBackground_, imgGradientBack_, imgBallAnimation_;
    std::shared_ptr<ui::Label> lblVersion_, lblEnter_;
    std::shared_ptr<ui::View> viewBallAnimation_;
    std::shared_ptr<LoadingFakeMovieView> loadingFakeMovieView_;
    std::shared_ptr<LoadingFakeLicensesOverlay> loadingFakeLicensesOverlay_;
    std::function<void()> hideBlock_;
    bool fading_ = false;
};
