#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <optional>

namespace gfx {
class Image;
}

namespace shell {

// What a picture draws under a text: the layout check reads the picture's
// own pixels, since a highlight or a row's art decides how a text reads on it.
struct PictureUnderText {
    gfx::Color mean;      // the mean colour of the opaque pixels under the text
    double nearShare = 0; // the share of them that read as the text's own colour
    // The share of neighbouring samples across which the art changes sharply:
    // the edges of something drawn in it (an icon of a row's art), which a
    // smooth band or gradient has none of.
    double edgeShare = 0;
    // The edge share in the square of the text's height that has the most:
    // a drawing under a few letters of a long text.
    double busiestSquareEdgeShare = 0;
};

// `drawn` is where the picture's art is drawn and `text` where the text is,
// both in one space; `veil`, a translucent colour laid over the picture (a
// panel's background). Nullopt when the picture lets what is under it
// through at most of the text.
std::optional<PictureUnderText> sampleUnderText(const gfx::Image& art, const gfx::Rect& drawn,
                                                const gfx::Rect& text, const gfx::Color& textColour,
                                                std::optional<gfx::Color> veil = std::nullopt);

// The relative luminance of an opaque colour (0 black to 1 white).
double relativeLuminance(const gfx::Color& c);

} // namespace shell
