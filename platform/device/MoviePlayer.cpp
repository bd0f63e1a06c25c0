/*
 * Imitates playback with a one-shot timer: play() looks up the file, logs it and starts the timer,
 * and finish() later posts the notification and then calls the handler. stop() cancels the timer,
 * so neither happens. The play log is shared by the players and has its own mutex.
 */
#include "platform/device/MoviePlayer.h"

#include "platform/base/NotificationCenter.h"
#include "platform/device/MediaResource.h"

#include <mutex>

namespace device {
namespace {

constexpr std::size_t kMaxPlayLog = 100;

std::mutex playLogMutex;

// The caller must hold playLogMutex for as long as it uses the reference.
std::vector<std::string>& playLogLocked()
{
    static std::vector<std::string> log;
    return log;
}

} // namespace

std::shared_ptr<MoviePlayer> MoviePlayer::make(std::string contentFile)
{
    // finish() calls shared_from_this(), which throws unless a shared_ptr owns the player, as it
    // does here.
    return std::make_shared<MoviePlayer>(std::move(contentFile));
}

MoviePlayer::MoviePlayer(std::string contentFile) : contentFile_(std::move(contentFile)) {}

void MoviePlayer::setContentFile(std::string contentFile)
{
    // Keeps a finish of the old file from being reported after the change; the new file waits for
    // its own play().
    stop();
    contentFile_ = std::move(contentFile);
}

bool MoviePlayer::hasContent() const { return MediaResource::find(contentFile_).exists; }

double MoviePlayer::duration() const { return MediaResource::find(contentFile_).duration.value_or(0); }

void MoviePlayer::play()
{
    // A second call during playback neither logs the file again nor restarts the timer.
    if (playing_)
        return;
    MediaResource movie = MediaResource::find(contentFile_);
    {
        std::lock_guard lock(playLogMutex);
        auto& log = playLogLocked();
        log.push_back(contentFile_);
        if (log.size() > kMaxPlayLog)
            log.erase(log.begin());
    }
    playing_ = true;
    // The reason is settled at the start. A missing file has no duration, so its error is reported
    // through a timer of 0 seconds.
    MovieFinishReason reason = movie.exists ? MovieFinishReason::PlaybackEnded : MovieFinishReason::PlaybackError;
    pending_.start(base::Duration(movie.duration.value_or(0)), [this, reason] { finish(reason); });
}

void MoviePlayer::stop()
{
    pending_.stop();
    playing_ = false;
}

void MoviePlayer::finish(MovieFinishReason reason)
{
    // Cleared before anyone is told, so an observer or the handler can call play() again.
    playing_ = false;
    auto self = shared_from_this(); // the observers may drop their reference
    base::NotificationCenter::defaultCenter().post(kMoviePlayerPlaybackDidFinishNotification, self,
                                                   Json{{kMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}});
    if (auto handler = finishedHandler_)
        handler(reason);
}

std::vector<std::string> MoviePlayer::playLog()
{
    std::lock_guard lock(playLogMutex);
    return playLogLocked();
}

void MoviePlayer::clearPlayLog()
{
    std::lock_guard lock(playLogMutex);
    playLogLocked().clear();
}

} // namespace device
