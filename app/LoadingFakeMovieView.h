#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>

class VSMMovieView;

// The intro's movie ("VSM.m4v") over the whole screen. When a movie player
// reports that its playback finished, the overlay fades out and runs its
// block; a missing movie finishes at once, so the intro goes on. Main thread
// only.
class LoadingFakeMovieView : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "LoadingFakeMovieView";
    static constexpr const char* kMovieName = "VSM.m4v";
    static constexpr double kFadeDelay = 0.1;
    static constexpr double kFadeDuration = 1.0;

    // A new overlay from its interface file, playing.
    static std::shared_ptr<LoadingFakeMovieView> showOverlayonHide(std::function<void()> onHide);

    // Plays the movie from the start, zooms in and lies on top of the window.
    void show() override;
    // Only with a block: 0.1 s later a 1.0-s fade, then the block, then the
    // overlay closes. Once.
    void hide() override;
    // Closes at once; no block.
    void silentHide();

    const std::shared_ptr<VSMMovieView>& videoView() const { return videoView_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void fadeOut();

    std::shared_ptr<VSMMovieView> videoView_;
    std::function<void()> hideBlock_;
    bool hiding_ = false;
    base::Subscription movieFinished_;
    base::OneShotTimer fadeTimer_;
};
