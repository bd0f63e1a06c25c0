/*
 * Wraps a movie player and the view meant for its picture. prepareLocalMovie() comes first; until
 * then playMovie() and stopMovie() do nothing.
 */
#include "app/VSMMovieView.h"

#include "platform/device/MediaResource.h"
#include "platform/device/MoviePlayer.h"

#include <iostream>

VSMMovieView::VSMMovieView() = default;

VSMMovieView::VSMMovieView(const gfx::Rect& frame) : ui::View(frame) {}

VSMMovieView::~VSMMovieView()
{
    if (playerView_)
        playerView_->removeFromSuperview();
}

std::optional<std::string> VSMMovieView::localMovieURL(const std::string& name)
{
    // The slash is put in front here, so callers pass the bare name: "intro.mp4" is looked up as
    // "/intro.mp4".
    const device::MediaResource movie = device::MediaResource::find("/" + name);
    if (!movie.exists)
        return std::nullopt;
    return movie.path.string();
}

void VSMMovieView::prepareLocalMovie(const std::string& name)
{
    if (!moviePlayer_) {
        moviePlayer_ = device::MoviePlayer::make();
        // The picture fills the view, stretched.
        playerView_ = ui::View::make({0, 0, bounds().width(), bounds().height()});
        playerView_->setBackgroundColor(gfx::Color::black());
        // The frame is taken from the bounds only once, so the mask makes the picture follow later
        // size changes.
        playerView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        addSubview(playerView_);
    }
    const auto url = localMovieURL(name);
    if (!url)
        std::clog << "[VSMMovieView] no movie " << name << " among the resources\n";
    // A missing file sets an empty path, so the movie prepared before does not stay loaded.
    moviePlayer_->setContentFile(url.value_or(""));
    moviePlayer_->prepareToPlay();
    moviePlayer_->stop();
}

void VSMMovieView::playMovie()
{
    if (moviePlayer_)
        moviePlayer_->play();
}

void VSMMovieView::stopMovie()
{
    if (moviePlayer_ && moviePlayer_->isPlaying())
        moviePlayer_->stop();
}
