#pragma once

namespace gfx {

// Which part of a mask image decides how much of the masked drawing shows.
enum class MaskMode {
    Alpha,            // the mask's opacity: opaque shows, transparent hides
    Luminance,        // the mask's brightness: white shows, black hides
    InverseLuminance, // an image mask as Core Graphics makes one from a grey bitmap: black shows, white hides
};

} // namespace gfx
