#include "platform/shell/layout/PictureSampling.h"

#include "platform/gfx/Image.h"
#include "platform/shell/layout/LayoutFault.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

// A grid this fine finds an icon of a row's art under a text of a few words
// and stays cheap on a screen full of texts.
constexpr int kColumns = 40;
constexpr int kRows = 12;
// Below this a pixel lets the colour under the picture through.
constexpr double kOpaquePixel = 0.5;
// A pixel whose contrast with the text is below this reads as part of it.
constexpr double kSameAsText = 2.0;
// Neighbouring samples this far apart in contrast lie across an edge.
constexpr double kEdge = 1.6;
// Samples a side of a square of the text's height.
constexpr int kSquareSamples = 12;
// Letters' heights in a stretch: a word of a few letters.
constexpr int kLettersInAStretch = 3;

double channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

} // namespace

double relativeLuminance(const gfx::Color& c)
{
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

namespace {

// The colour at a point of the common space: the art's, or where it lets
// them through, what is below it; the veil laid over it. Nullopt where
// nothing opaque is drawn.
struct ArtReader {
    const gfx::Image& art;
    const gfx::Rect& drawn;
    std::optional<gfx::Color> veil;
    const std::vector<PictureBelow>& below;

    static std::optional<gfx::Color> pixel(const gfx::Image& image, const gfx::Rect& place, double x, double y)
    {
        const int px = int((x - place.x()) / place.width() * image.pixelWidth());
        const int py = int((y - place.y()) / place.height() * image.pixelHeight());
        gfx::Color c =
            image.pixelAt(std::clamp(px, 0, image.pixelWidth() - 1), std::clamp(py, 0, image.pixelHeight() - 1));
        if (c.a < kOpaquePixel)
            return std::nullopt;
        return c;
    }

    std::optional<gfx::Color> unveiled(double x, double y) const
    {
        if (drawn.contains({x, y}))
            if (auto c = pixel(art, drawn, x, y))
                return c;
        for (const PictureBelow& layer : below) {
            if (!layer.art)
                return layer.colour;
            if (layer.drawn.width() > 0 && layer.drawn.height() > 0 && layer.drawn.contains({x, y}))
                if (auto c = pixel(*layer.art, layer.drawn, x, y))
                    return c;
        }
        return std::nullopt;
    }

    std::optional<gfx::Color> at(double x, double y) const
    {
        auto c = unveiled(x, y);
        if (c && veil)
            c = gfx::Color{veil->r * veil->a + c->r * (1 - veil->a), veil->g * veil->a + c->g * (1 - veil->a),
                           veil->b * veil->a + c->b * (1 - veil->a), 1};
        return c;
    }
};

// The share of edges in the square of the text's height where the art has
// the most: an icon under a few letters of a long name is lost in the share
// over the whole text, not in the square it stands in.
double busiestSquare(const ArtReader& reader, const gfx::Rect& common)
{
    const double side = common.height();
    if (side <= 0 || common.width() < 2 * side)
        return 0;
    double busiest = 0;
    for (double left = common.x(); left + side <= common.maxX() + 0.5; left += side / 2) {
        int edges = 0, pairs = 0;
        for (int row = 0; row < kSquareSamples; ++row) {
            std::optional<double> previous;
            for (int column = 0; column < kSquareSamples; ++column) {
                const auto c = reader.at(left + side * (column + 0.5) / kSquareSamples,
                                         common.y() + side * (row + 0.5) / kSquareSamples);
                if (!c) {
                    previous.reset();
                    continue;
                }
                const double luminance = relativeLuminance(*c);
                if (previous) {
                    ++pairs;
                    if (contrastRatio(luminance, *previous) >= kEdge)
                        ++edges;
                }
                previous = luminance;
            }
        }
        if (pairs * 2 >= kSquareSamples * (kSquareSamples - 1))
            busiest = std::max(busiest, double(edges) / pairs);
    }
    return busiest;
}

// The share of samples reading as the text's colour in the stretch of a
// few letters where it is highest.
double nearestStretch(const ArtReader& reader, const gfx::Rect& common, double textLuminance)
{
    const double side = common.height();
    const double stretch = kLettersInAStretch * side;
    if (side <= 0 || common.width() < stretch)
        return 0;
    const int columns = kSquareSamples * kLettersInAStretch;
    double nearest = 0;
    for (double left = common.x(); left + stretch <= common.maxX() + 0.5; left += side / 2) {
        int near = 0, opaque = 0;
        for (int row = 0; row < kSquareSamples; ++row)
            for (int column = 0; column < columns; ++column) {
                const auto c = reader.at(left + stretch * (column + 0.5) / columns,
                                         common.y() + side * (row + 0.5) / kSquareSamples);
                if (!c)
                    continue;
                ++opaque;
                if (contrastRatio(relativeLuminance(*c), textLuminance) < kSameAsText)
                    ++near;
            }
        if (opaque * 2 >= columns * kSquareSamples)
            nearest = std::max(nearest, double(near) / opaque);
    }
    return nearest;
}

} // namespace

std::optional<PictureUnderText> sampleUnderText(const gfx::Image& art, const gfx::Rect& drawn, const gfx::Rect& text,
                                                const gfx::Color& textColour, std::optional<gfx::Color> veil,
                                                const std::vector<PictureBelow>& below)
{
    // Where the art ends, what is below it is read on: the text's whole
    // width when a picture or a colour lies under the rest of it.
    gfx::Rect common = text.intersection(drawn);
    if (!below.empty())
        common = text;
    if (common.width() <= 0 || common.height() <= 0 || drawn.width() <= 0 || drawn.height() <= 0)
        return std::nullopt;
    const ArtReader reader{art, drawn, veil, below};
    const double textLuminance = relativeLuminance(textColour);
    double r = 0, g = 0, b = 0;
    int opaque = 0, near = 0, all = 0, edges = 0, pairs = 0;
    for (int row = 0; row < kRows; ++row) {
        std::optional<double> previous;
        for (int column = 0; column < kColumns; ++column) {
            const auto c = reader.at(common.x() + common.width() * (column + 0.5) / kColumns,
                                     common.y() + common.height() * (row + 0.5) / kRows);
            ++all;
            if (!c) {
                previous.reset();
                continue;
            }
            ++opaque;
            r += c->r, g += c->g, b += c->b;
            const double luminance = relativeLuminance(*c);
            if (contrastRatio(luminance, textLuminance) < kSameAsText)
                ++near;
            if (previous) {
                ++pairs;
                if (contrastRatio(luminance, *previous) >= kEdge)
                    ++edges;
            }
            previous = luminance;
        }
    }
    if (opaque * 2 < all)
        return std::nullopt;
    return PictureUnderText{gfx::Color{r / opaque, g / opaque, b / opaque, 1}, double(near) / opaque,
                            pairs ? double(edges) / pairs : 0, busiestSquare(reader, common),
                            nearestStretch(reader, common, textLuminance)};
}

} // namespace shell
