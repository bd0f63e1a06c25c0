#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <optional>
#include <vector>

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
    // The near share in the stretch of a few letters (three times the text's
    // height) that has the most: a countdown whose middle lies on a face of
    // its own colour is lost there, whatever the rest of it lies on.
    double nearestStretchShare = 0;
};

// What lies under a picture where its art lets it through or ends: another
// picture (a full-screen background under a figure cut out of its own), or
// a plain colour (no art).
struct PictureBelow {
    const gfx::Image* art = nullptr;
    gfx::Rect drawn;
    gfx::Color colour;
};

// `drawn` is where the picture's art is drawn and `text` where the text is,
// both in one space; `veil`, a translucent colour laid over the picture (a
// panel's background); `below`, what is drawn under the picture, topmost
// first, read through where the art is see-through. Nullopt when nothing
// opaque is under most of the text.
std::optional<PictureUnderText> sampleUnderText(const gfx::Image& art, const gfx::Rect& drawn,
                                                const gfx::Rect& text, const gfx::Color& textColour,
                                                std::optional<gfx::Color> veil = std::nullopt,
                                                const std::vector<PictureBelow>& below = {});

// The relative luminance of an opaque colour (0 black to 1 white).
double relativeLuminance(const gfx::Color& c);

} // namespace shell
