#pragma once

#include <string>
#include <vector>

namespace sample {

struct SamplePlayer {
    std::string name;
    std::string position;
    int rating;
};

// The few players the sample squad shows.
const std::vector<SamplePlayer>& sampleRoster();

} // namespace sample
