/*
 * Pairs each colour with a location to build gradient stops, in the order given.
 */
#include "platform/gfx/Gradient.h"

namespace gfx {

Gradient Gradient::linear(const std::vector<Color>& colors, const std::vector<double>& locations)
{
    Gradient g;
    const bool explicitLocations = locations.size() == colors.size();
    for (size_t i = 0; i < colors.size(); ++i) {
        // A lone colour stays at 0, avoiding division by zero; three spread to 0, 0.5 and 1.
        double at = 0;
        if (explicitLocations)
            at = locations[i];
        else if (colors.size() > 1)
            at = static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        g.stops.push_back({at, colors[i]});
    }
    return g;
}

} // namespace gfx
