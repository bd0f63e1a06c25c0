#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace device {
class MoviePlayer;
} // namespace device

// Plays a movie file of the resources without controls, its picture
// stretched over the view. The player is made on first use and goes with the
// view. Main thread only.
class VSMMovieView : public ui::View {
public:
    VSMMovieView();
    explicit VSMMovieView(const gfx::Rect& frame);
    ~VSMMovieView() override;

    // The resource path of `name` ("/<name>"), or nothing when there is no
    // such resource.
    static std::optional<std::string> localMovieURL(const std::string& name);

    // Makes the player on first use, gives it the file (no content when the
    // file is missing), prepares it and keeps it stopped.
    void prepareLocalMovie(const std::string& name);
    void playMovie();
    void stopMovie();

    const std::shared_ptr<device::MoviePlayer>& moviePlayer() const { return moviePlayer_; }
    // Where the player's picture goes.
    const std::shared_ptr<ui::View>& playerView() const { return playerView_; }

private:
    std::shared_ptr<device::MoviePlayer> moviePlayer_;
    std::shared_ptr<ui::View> playerView_;
};
