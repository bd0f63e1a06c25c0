/*
 * Plays a movie over the window and hands control on when playback finishes. Loading from the
 * interface file subscribes to the finish notification and prepares the movie; the notification
 * leads through hide, a short timer and fadeOut to the stored block and the closing. silentHide
 * cuts that road short.
 */
#include "app/LoadingFakeMovieView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "app/IntroOverlayPlacement.h"
#include "app/VSMMovieView.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/MoviePlayer.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<LoadingFakeMovieView> LoadingFakeMovieView::showOverlayonHide(std::function<void()> onHide)
{
    auto overlay = Kolvane::makeWideViewWithNibName<LoadingFakeMovieView>(kNibName);
    // Stored before show, because hide does nothing without a block and playback may finish at
    // once.
    overlay->hideBlock_ = std::move(onHide);
    overlay->show();
    return overlay;
}

void LoadingFakeMovieView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("videoView", videoView_);
}

void LoadingFakeMovieView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    movieFinished_ = base::NotificationCenter::defaultCenter().observe(
        device::kMoviePlayerPlaybackDidFinishNotification,
        base::bindWeak(this, [](LoadingFakeMovieView& view, const base::Notification&) { view.hide(); }));
    videoView_->prepareLocalMovie(kMovieName);
}

void LoadingFakeMovieView::show()
{
    videoView_->stopMovie();
    videoView_->playMovie();
    showWithoutAddingToScreen();
    IntroOverlayPlacement::putOnTopOfWindow(*this);
}

void LoadingFakeMovieView::hide()
{
    // The finish notification is not filtered by player, so hiding_ lets just the first call start
    // the fade.
    if (!hideBlock_ || hiding_)
        return;
    hiding_ = true;
    fadeTimer_.start(base::Duration(kFadeDelay), base::bindWeak(this, &LoadingFakeMovieView::fadeOut));
}

void LoadingFakeMovieView::fadeOut()
{
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::View::animate(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
        auto self = std::static_pointer_cast<LoadingFakeMovieView>(weak.lock());
        if (!self)
            return;
        // A copy, so the running block survives a silentHide that clears hideBlock_.
        if (auto block = self->hideBlock_)
            block();
        // The base version closes; this class's own hide would stop at the hiding_ test.
        self->ScreenOverlay::hide();
    });
}

void LoadingFakeMovieView::silentHide()
{
    fadeTimer_.stop();
    hideBlock_ = nullptr;
    ScreenOverlay::hide();
}
