#pragma once

#include "platform/base/OneShotTimer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace device {

// Posted through base::NotificationCenter::defaultCenter() when a movie
// player stops by itself, with the player as object and the reason (a
// MovieFinishReason number) in the user info under the key below.
inline constexpr const char* kMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
inline constexpr const char* kMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

enum class MovieFinishReason { PlaybackEnded = 0, PlaybackError = 1 };

// Plays a movie file of the resources. There is no video decoding here: a
// movie "plays" for its length (MediaResource: the sidecar duration) on the
// run loop's clock, or finishes on the next turn of the loop when its length
// is unknown; a missing file finishes at once with PlaybackError. What was
// played is recorded. stop() ends a playback without a finish report.
// Main thread only; a player that goes away takes its pending finish with it.
class MoviePlayer : public std::enable_shared_from_this<MoviePlayer> {
public:
    static std::shared_ptr<MoviePlayer> make(std::string contentFile = {});
    explicit MoviePlayer(std::string contentFile);
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    const std::string& contentFile() const { return contentFile_; }
    void setContentFile(std::string contentFile);
    bool hasContent() const;
    // Seconds; 0 when unknown.
    double duration() const;

    void prepareToPlay() {}
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    // Told as the notification is posted.
    void setFinishedHandler(std::function<void(MovieFinishReason)> handler) { finishedHandler_ = std::move(handler); }

    // Every file any player started, oldest first (tests).
    static std::vector<std::string> playLog();
    static void clearPlayLog();

private:
    void finish(MovieFinishReason reason);

    std::string contentFile_;
    bool playing_ = false;
    base::OneShotTimer pending_;
    std::function<void(MovieFinishReason)> finishedHandler_;
};

} // namespace device
