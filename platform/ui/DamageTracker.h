#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/DamageRegion.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerRasterCache.h"
#include "platform/ui/LayerRenderer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui {

// Remembers, layer by layer, what the last frame drawn of a layer tree shows
// and tells which part of the next frame changed, as a window server's damage
// tracking does. Each update walks the tree as presented at the clock time
// and compares every layer with how it was last drawn: where it lands in
// device pixels, its effective opacity and clip, its colours and shape, its
// place among its siblings, the stamp of what it draws itself and, for a
// layer whose delegate draws it, the size the delegate lays its drawing out
// in (the model's: a label whose box grew by a fraction of a pixel may show
// its whole text where it showed a cut one). A layer
// that moved or faded by less than kThreshold (half a device pixel, half a
// level of 255) keeps its drawn state: slow motion draws only once it shows.
// A changed layer damages where it was and where it is now.
//
// As a LayerDrawSource it draws every layer as it is recorded (so a layer
// that kept its state is drawn again exactly where the last frame shows it)
// and skips the layers outside the damage. Main thread.
class DamageTracker : public LayerDrawSource {
public:
    static constexpr double kThreshold = 0.5;

    // Compares the tree of `root`, presented at `now` and drawn at `scale`
    // device pixels a point onto a frame of `framePixels`, with the last
    // frame; returns what must be drawn again (empty: nothing to draw) and
    // takes the tree's new state as drawn.
    const DamageRegion& update(const Layer& root, double scale, double now, gfx::Size framePixels);
    // The next update damages the whole frame (a new frame buffer).
    void invalidate();
    // The next update draws the whole tree as presented then, trusting
    // nothing of the frames before (a window shown again, resized).
    void redrawAll();
    const DamageRegion& damage() const { return damage_; }

    LayerPresentation presentationOf(const Layer& layer, double now) const override;
    std::optional<gfx::AffineTransform> placementOf(const Layer& layer) const override;
    bool skips(const Layer& layer) const override;
    void drawDelegate(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas) const override;
    const LayerRasterCache& rasters() const { return rasters_; }

    // The layers of the last frame drawn.
    std::size_t layerCount() const { return drawn_.size(); }
    // Where a layer and its sublayers land in device pixels, as last drawn;
    // empty when it was not drawn.
    gfx::Rect drawnExtent(const Layer& layer) const;

private:
    // A layer as drawn in the last frame.
    struct Drawn {
        LayerPresentation presentation;
        // Device pixels from the layer's own coordinates (its transition
        // applied); a layer turned in perspective keeps its projection.
        gfx::AffineTransform toDevice;
        // Where it is drawn: toDevice, on whole pixels while it moves.
        gfx::AffineTransform placement;
        std::optional<gfx::Homography> projection;
        double opacity = 1;
        std::optional<gfx::Rect> clip;
        std::uint64_t contentStamp = 0;
        // The size the delegate draws in (empty without a delegate).
        gfx::Size delegateSize;
        std::uint64_t parentId = 0;
        // For a layer in perspective or with a mask, whose insides are
        // drawn apart: the latest change below it.
        std::uint64_t innerStamp = 0;
        bool innerAnimating = false;
        gfx::Rect ownExtent;
        gfx::Rect treeExtent;
        // What the delegate draws, in the layer's coordinates, measured for
        // a content stamp and delegate size.
        std::optional<gfx::Rect> delegateInk;
        std::uint64_t inkStamp = 0;
        gfx::Size inkSize;
        // The sublayers' ids in drawing order.
        std::vector<std::uint64_t> childOrder;
        std::uint64_t walk = 0;
    };

    struct Parent {
        gfx::AffineTransform toDevice;
        double opacity = 1;
        std::optional<gfx::Rect> clip;
        std::uint64_t id = 0;
        // Set under a moving layer: the device shift that puts it on whole
        // pixels, which everything it carries takes too.
        std::optional<gfx::Point> snap;
    };

    gfx::Rect visit(const Layer& layer, const Parent& parent);
    Drawn presentNow(const Layer& layer, const Parent& parent) const;
    bool differs(const Drawn& was, const Drawn& now) const;
    bool geometryDiffers(const Drawn& was, const Drawn& now) const;
    std::optional<gfx::Point> snapOf(const Layer& layer, const gfx::AffineTransform& toDevice,
                                     const Parent& parent) const;
    gfx::Rect ownExtent(const Layer& layer, Drawn& drawn) const;
    gfx::Rect localInk(const Layer& layer, Drawn& drawn) const;
    void damageReordering(const std::vector<std::uint64_t>& was, const std::vector<std::uint64_t>& now,
                          const std::vector<std::pair<std::uint64_t, gfx::Rect>>& treesWere);

    std::unordered_map<std::uint64_t, Drawn> drawn_;
    mutable LayerRasterCache rasters_;
    DamageRegion damage_;
    double scale_ = 0;
    double now_ = 0;
    gfx::Size framePixels_;
    std::uint64_t walk_ = 0;
    bool wholeFrame_ = true;
};

} // namespace ui
