#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace services {

// A full-screen ad as a device shows it: over the whole key window at once,
// taking every touch there until it ends, so a tap meant for what lies under
// it (the second tap of a double tap on the button that started the ad)
// reaches nothing. The local stand-ins put one up while their ad "plays".
class FullScreenAdCover final : public ui::View {
public:
    // How long a stand-in's ad stays up, on the main loop's clock.
    static constexpr double kShowSeconds = 1.0;

    // Covers the key window (when there is one) for kShowSeconds, then takes
    // the cover away and runs `ended` (also when the cover was taken off the
    // window sooner).
    static void present(std::function<void()> ended);
};

} // namespace services
