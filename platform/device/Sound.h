#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Shared.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace device {

// System sounds. Nothing is heard on this platform: a sound is recorded
// (tests and the shell read what was played) and reports finished after its
// length (MediaResource) on the run loop's clock; a missing file, or one of
// unknown length, finishes on the next turn of the loop. Main thread only;
// pending reports go away with the object.
class Sound {
public:
    // The platform's vibration.
    static constexpr int kSystemSoundVibrate = 4095;
    // Records kept (oldest dropped first).
    static constexpr std::size_t kMaxPlayed = 1000;

    struct Played {
        std::string name;  // the file asked for; empty for a system sound id
        int systemSoundId = 0;
        bool found = false;
        double at = 0; // on the run loop's clock
    };

    static Sound& shared();

    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A sound file of the resources.
    void playSound(const std::string& name, std::function<void()> finished = {});
    // A sound of the system by id (kSystemSoundVibrate); finishes at once.
    void playSystemSound(int soundId, std::function<void()> finished = {});

    const std::vector<Played>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }

private:
    static base::Shared<Sound> shared_;
    void record(Played played);
    void finishAfter(double seconds, std::function<void()> finished);

    std::vector<Played> played_;
    base::DelayedCalls pending_;
};

} // namespace device
