/*
 * Records sounds instead of playing them and reports their end through delayed calls. Both play
 * methods first add a record, then hand the callback to finishAfter() with the length to wait,
 * which is 0 when the resource has no known duration.
 */
#include "platform/device/Sound.h"

#include "platform/base/RunLoop.h"
#include "platform/device/MediaResource.h"

#include <algorithm>

namespace device {
constinit base::Shared<Sound> Sound::shared_{"Sound", {base::SharedBand::Platform, 4}};

Sound& Sound::shared() { return shared_.ref(); }

Sound::Sound() = default;

Sound::~Sound() = default;

void Sound::playSound(const std::string& name, std::function<void()> finished)
{
    MediaResource resource = MediaResource::find(name);
    record(Played{name, 0, resource.exists, base::now()});
    finishAfter(resource.duration.value_or(0), std::move(finished));
}

void Sound::playSystemSound(int soundId, std::function<void()> finished)
{
    record(Played{{}, soundId, true, base::now()});
    finishAfter(0, std::move(finished));
}

void Sound::record(Played played)
{
    played_.push_back(std::move(played));
    // One record is added at a time, so dropping one is enough: the 1001st pushes out the first.
    if (played_.size() > kMaxPlayed)
        played_.erase(played_.begin());
}

void Sound::finishAfter(double seconds, std::function<void()> finished)
{
    // Without a callback there is nothing to report, so no delayed call is queued.
    if (!finished)
        return;
    pending_.performAfter("finished", base::Duration(seconds), std::move(finished));
}

} // namespace device
