/*
 * Compares a layer tree with the recorded state of what the screen shows and collects the pixels
 * to draw again. update walks the tree through visit, which computes each layer's present state,
 * compares it with its record in drawn_, and on a difference damages the old and new extents and
 * replaces the record. A record left alone keeps its old state, so small changes add up against
 * it. Records the walk did not reach are then damaged and erased. The const queries answer from
 * drawn_ and damage_, so they describe the latest update and belong after it.
 */
#include "platform/ui/DamageTracker.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/InkExtents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Antialiased edges reach into the pixel next to a shape's outline.
constexpr double kEdgePixels = 1;
// Opacity and colour components differing by less than half a level of 255
// give the same pixels.
constexpr double kLevel = DamageTracker::kThreshold / 255;

// The order runs round the rectangle and is the same for each call, so corners of two rectangles
// can be compared index by index.
std::array<gfx::Point, 4> corners(const gfx::Rect& r)
{
    return {gfx::Point{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
}

double distance(gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the corners of `bounds` land on the device, the projection's when
// the layer is turned in perspective; nullopt for a corner behind the eye.
std::array<std::optional<gfx::Point>, 4> deviceCorners(const gfx::Rect& bounds, const gfx::AffineTransform& toDevice,
                                                       const std::optional<gfx::Homography>& projection)
{
    std::array<std::optional<gfx::Point>, 4> out;
    const auto local = corners(bounds);
    for (std::size_t k = 0; k < 4; ++k)
        out[k] = projection ? projection->apply(local[k]) : std::optional<gfx::Point>(toDevice.apply(local[k]));
    return out;
}

bool colourDiffers(const gfx::Color& a, const gfx::Color& b)
{
    return std::fabs(a.r - b.r) >= kLevel || std::fabs(a.g - b.g) >= kLevel || std::fabs(a.b - b.b) >= kLevel ||
           std::fabs(a.a - b.a) >= kLevel;
}

// Comparing corners catches a change of size as well as of position. The rectangles are in device
// pixels, as the threshold is.
bool rectDiffers(const gfx::Rect& a, const gfx::Rect& b)
{
    const auto ca = corners(a), cb = corners(b);
    for (std::size_t k = 0; k < 4; ++k)
        if (distance(ca[k], cb[k]) >= DamageTracker::kThreshold)
            return true;
    return false;
}

// Device pixels a point of the layer spans (the mean scale of the mapping).
double pixelsPerPoint(const gfx::AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

bool shapeDiffers(const std::optional<ShapePresentation>& a, const std::optional<ShapePresentation>& b, double scale)
{
    if (a.has_value() != b.has_value())
        return true;
    if (!a)
        return false;
    if (a->path != b->path || colourDiffers(a->fillColor, b->fillColor) ||
        colourDiffers(a->strokeColor, b->strokeColor))
        return true;
    if (std::fabs(a->lineWidth - b->lineWidth) * scale >= DamageTracker::kThreshold)
        return true;
    // strokeEnd is taken as a fraction of the path's length: a step of 0.001 on a path 300 long at
    // scale 2 moves the end 0.6 pixels, which shows. The paths are equal by now, so either length
    // serves.
    return std::fabs(a->strokeEnd - b->strokeEnd) * a->path.length() * scale >= DamageTracker::kThreshold;
}

// The latest change in a layer's subtree, and whether some animation in it
// runs: what a layer drawn apart (in perspective, or a mask) is compared by.
void innerState(const Layer& layer, double now, std::uint64_t& stamp, bool& animating)
{
    stamp = std::max(stamp, layer.changeStamp());
    if (layer.hasRunningAnimations(now))
        animating = true;
    for (const auto& sub : layer.sublayers())
        innerState(*sub, now, stamp, animating);
    if (layer.mask())
        innerState(*layer.mask(), now, stamp, animating);
}

gfx::Rect clipped(const gfx::Rect& r, const std::optional<gfx::Rect>& clip)
{
    return clip ? r.intersection(*clip) : r;
}

} // namespace

// A layer with a record is presented as recorded, even if it has since moved by less than the
// threshold; drawing its live state in a damaged area would not line up with the pixels left
// around it.
LayerPresentation DamageTracker::presentationOf(const Layer& layer, double now) const
{
    auto it = drawn_.find(layer.id());
    return it == drawn_.end() ? layer.presentation(now) : it->second.presentation;
}

std::optional<gfx::AffineTransform> DamageTracker::placementOf(const Layer& layer) const
{
    auto it = drawn_.find(layer.id());
    // A perspective mapping cannot be given as an affine transform, so such a layer has no
    // placement to report.
    if (it == drawn_.end() || it->second.projection)
        return std::nullopt;
    return it->second.placement;
}

void DamageTracker::drawDelegate(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas) const
{
    auto it = drawn_.find(layer.id());
    // The raster cache needs an affine placement and a measured ink rectangle. Sublayers of a
    // layer in perspective are not visited and have no record, so they take the direct path.
    if (it == drawn_.end() || it->second.projection || !it->second.delegateInk) {
        LayerDrawSource::drawDelegate(layer, delegate, canvas);
        return;
    }
    rasters_.draw(layer, delegate, canvas, it->second.placement, *it->second.delegateInk);
}

bool DamageTracker::skips(const Layer& layer) const
{
    auto it = drawn_.find(layer.id());
    // A layer without a record is not skipped, since nothing is known of where it lands. The
    // extent of the whole subtree is tested because sublayers may reach outside their parent.
    return it != drawn_.end() && !damage_.intersects(it->second.treeExtent);
}

gfx::Rect DamageTracker::drawnExtent(const Layer& layer) const
{
    auto it = drawn_.find(layer.id());
    return it == drawn_.end() ? gfx::Rect{} : it->second.treeExtent;
}

// The records stay, so layers that changed too little to show are drawn again where they were.
void DamageTracker::invalidate() { wholeFrame_ = true; }

void DamageTracker::redrawAll()
{
    // Without records the next update takes each layer it reaches as new, with its live state,
    // instead of comparing it.
    drawn_.clear();
    rasters_ = LayerRasterCache();
    wholeFrame_ = true;
}

const DamageRegion& DamageTracker::update(const Layer& root, double scale, double now, gfx::Size framePixels)
{
    if (scale != scale_ || framePixels != framePixels_)
        wholeFrame_ = true;
    scale_ = scale;
    now_ = now;
    framePixels_ = framePixels;
    // visit marks the records it reaches with this number; an older number afterwards means the
    // layer was not drawn in this walk.
    ++walk_;
    damage_.clear();

    // The root has no parent to inherit from: full opacity, no clip, parent id 0 and no snap. At
    // scale 2 the point (10, 5) lands on the pixel position (20, 10).
    visit(root, {gfx::AffineTransform::scale(scale, scale), 1, std::nullopt, 0, std::nullopt});
    // What was drawn and is gone (removed, hidden, faded out) leaves a hole.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.walk == walk_) {
            ++it;
            continue;
        }
        // The layer's own extent is enough, because its sublayers were not reached through it
        // either and add theirs from their own records.
        damage_.add(it->second.ownExtent);
        rasters_.forget(it->first);
        it = drawn_.erase(it);
    }
    const gfx::Rect frame{0, 0, framePixels.width, framePixels.height};
    // The walk runs even when the whole frame is damaged, since the records must be brought up to
    // date for the next comparison.
    if (wholeFrame_)
        damage_.add(frame);
    damage_.clipTo(frame);
    wholeFrame_ = false;
    return damage_;
}

// The shift onto whole pixels of a layer that moves: decided where the
// motion starts (the animating layer, whose own axis-aligned placement's
// fraction it drops) and carried down unchanged, so what moves together
// keeps its relative places.
std::optional<gfx::Point> DamageTracker::snapOf(const Layer& layer, const gfx::AffineTransform& toDevice,
                                                const Parent& parent) const
{
    if (parent.snap)
        return parent.snap;
    // A turned or skewed layer is left alone, as a shift alone cannot put its edges on whole
    // pixels.
    if (!layer.hasRunningAnimations(now_) || toDevice.b != 0 || toDevice.c != 0)
        return std::nullopt;
    // A tx of 10.3 gives a shift of -0.3, and 10.6 gives 0.4.
    return gfx::Point{std::round(toDevice.tx) - toDevice.tx, std::round(toDevice.ty) - toDevice.ty};
}

DamageTracker::Drawn DamageTracker::presentNow(const Layer& layer, const Parent& parent) const
{
    Drawn d;
    d.presentation = layer.presentation(now_);
    const LayerPresentation& p = d.presentation;
    // Opacity multiplies down the tree: 0.5 inside 0.5 is 0.25. A fade scales it further by its
    // progress.
    d.opacity = parent.opacity * p.opacity;
    if (p.transition && p.transition->type == Transition::Type::Fade)
        d.opacity *= p.transition->progress;
    d.clip = parent.clip;
    d.contentStamp = layer.contentStamp();
    if (layer.delegate())
        d.delegateSize = layer.bounds().size;
    d.parentId = parent.id;
    if (!p.transform.isAffine()) {
        // A transform that is not affine may still project to an affine mapping; the layer then
        // takes the ordinary path and its sublayers are visited.
        if (const gfx::Homography placement = p.toSuperlayerProjected(); !placement.isAffine()) {
            // Drawn from where its parent is drawn.
            gfx::AffineTransform parentPlacement = parent.toDevice;
            // The parent's toDevice leaves out its snap, which has to be added here to match where
            // the parent is drawn.
            if (parent.snap) {
                parentPlacement.tx += parent.snap->x;
                parentPlacement.ty += parent.snap->y;
            }
            d.projection = placement.concat(gfx::Homography::fromAffine(parentPlacement));
        }
    }
    // These insides get no records of their own from this walk, so one stamp and one flag stand
    // for them: the whole subtree in perspective, or else just the mask's.
    if (d.projection)
        innerState(layer, now_, d.innerStamp, d.innerAnimating);
    else if (layer.mask())
        innerState(*layer.mask(), now_, d.innerStamp, d.innerAnimating);
    gfx::AffineTransform place = p.toSuperlayer();
    if (p.transition)
        place = p.transition->placement(p.bounds).concat(place);
    d.toDevice = place.concat(parent.toDevice);
    // toDevice keeps the true position, used to measure motion, while placement takes the snap and
    // says where the pixels go.
    d.placement = d.toDevice;
    if (const auto snap = snapOf(layer, d.toDevice, parent)) {
        d.placement.tx += snap->x;
        d.placement.ty += snap->y;
    }
    return d;
}

// Moved by half a device pixel at least, and (for a layer on whole pixels)
// to another pixel.
bool DamageTracker::geometryDiffers(const Drawn& was, const Drawn& now) const
{
    const auto a = deviceCorners(was.presentation.bounds, was.toDevice, was.projection);
    const auto b = deviceCorners(now.presentation.bounds, now.toDevice, now.projection);
    bool moved = false;
    for (std::size_t k = 0; k < 4; ++k) {
        // A corner that passed behind the eye or came back has no distance to measure and counts
        // as a change.
        if (a[k].has_value() != b[k].has_value())
            return true;
        if (a[k] && distance(*a[k], *b[k]) >= kThreshold)
            moved = true;
    }
    if (!moved || now.projection)
        return moved;
    // Real motion of a snapped layer may still land on the same pixels: from 10.6 to 11.2 it moves
    // 0.6, but both are drawn at 11, so nothing changes. The record then stays at 10.6 and later
    // motion is measured from there.
    const auto drawnA = corners(was.placement.apply(was.presentation.bounds));
    const auto drawnB = corners(now.placement.apply(now.presentation.bounds));
    for (std::size_t k = 0; k < 4; ++k)
        if (distance(drawnA[k], drawnB[k]) > 1e-9)
            return true;
    return false;
}

bool DamageTracker::differs(const Drawn& was, const Drawn& now) const
{
    // However small, a change of the delegate's size may change its whole
    // drawing (where a text is cut, where it wraps): what the frame shows of
    // it is all drawn again.
    if (was.contentStamp != now.contentStamp || was.delegateSize != now.delegateSize || was.parentId != now.parentId)
        return true;
    // Both must have a clip or both lack one before the next test reads the two.
    if (was.projection.has_value() != now.projection.has_value() || was.clip.has_value() != now.clip.has_value())
        return true;
    if (was.clip && rectDiffers(*was.clip, *now.clip))
        return true;
    // A running animation inside counts as a change in each frame, because its effect is not
    // compared here.
    if (now.innerAnimating || was.innerStamp != now.innerStamp)
        return true;
    if (std::fabs(was.opacity - now.opacity) >= kLevel)
        return true;
    if (geometryDiffers(was, now))
        return true;
    const LayerPresentation& p = was.presentation;
    const LayerPresentation& q = now.presentation;
    const double scale = pixelsPerPoint(now.placement);
    if (colourDiffers(p.backgroundColor, q.backgroundColor) || colourDiffers(p.borderColor, q.borderColor))
        return true;
    // Widths and radii are in the layer's points: a border grown by 0.2 at scale 2 changes by 0.4
    // pixels and is left as drawn.
    if (std::fabs(p.borderWidth - q.borderWidth) * scale >= kThreshold ||
        std::fabs(p.cornerRadius - q.cornerRadius) * scale >= kThreshold)
        return true;
    // The transition's progress needs no test of its own, since presentNow already worked it into
    // the placement and, for a fade, the opacity.
    if (p.transition.has_value() != q.transition.has_value())
        return true;
    return shapeDiffers(p.shape, q.shape, scale);
}

gfx::Rect DamageTracker::localInk(const Layer& layer, Drawn& drawn) const
{
    LayerDelegate* delegate = layer.delegate();
    if (!delegate)
        return {};
    // The delegate draws in the model's bounds, whatever an animation shows.
    const gfx::Size size = drawn.delegateSize;
    // Measuring runs the delegate's whole drawing, so the result is kept until the content stamp
    // or the size changes. Moving or fading a layer does not measure it again.
    if (!drawn.delegateInk || drawn.inkStamp != drawn.contentStamp || drawn.inkSize != size) {
        drawn.delegateInk = gfx::inkExtents([&](gfx::Canvas& canvas) {
            delegate->drawLayer(const_cast<Layer&>(layer), canvas);
        });
        drawn.inkStamp = drawn.contentStamp;
        drawn.inkSize = size;
    }
    return *drawn.delegateInk;
}

gfx::Rect DamageTracker::ownExtent(const Layer& layer, Drawn& drawn) const
{
    const LayerPresentation& p = drawn.presentation;
    const gfx::Rect& bounds = p.bounds;
    if (drawn.projection) {
        // Drawn flat at its bounds and carried over whole.
        gfx::Rect box;
        for (const auto& corner : deviceCorners(bounds, drawn.toDevice, drawn.projection)) {
            // With a corner behind the eye the other corners do not bound the shape, so the whole
            // frame counts, within the clip.
            if (!corner)
                return clipped({0, 0, framePixels_.width, framePixels_.height}, drawn.clip);
            // Each corner joins as a tiny square, because a bare point would be a rectangle
            // without area.
            box = box.unionWith({corner->x, corner->y, 0.001, 0.001});
        }
        return clipped(box.insetBy(-kEdgePixels, -kEdgePixels), drawn.clip);
    }

    // The parts are gathered in the layer's own coordinates and mapped to the device once at the
    // end.
    gfx::Rect inside;
    if (!p.backgroundColor.isClear() || layer.backgroundPattern())
        inside = bounds;
    if (auto gradient = dynamic_cast<const GradientLayer*>(&layer); gradient && !gradient->colors().empty())
        inside = inside.unionWith(bounds);
    if (layer.contents())
        inside = inside.unionWith(gfx::contentRect(layer.contentsGravity(), layer.contents()->size(), bounds));
    else if (!layer.missingContentsName().empty())
        inside = inside.unionWith(bounds);
    if (p.shape && !p.shape->path.isEmpty()) {
        // The box grows by the full line width on each side: 10 to 20 with a width of 4 becomes 6
        // to 24.
        const double stroke = p.shape->lineWidth;
        inside = inside.unionWith(p.shape->path.boundingBox().insetBy(-stroke, -stroke));
    }
    inside = inside.unionWith(localInk(layer, drawn));
    // The cut comes before the border is added, because the border's extent reaches outside the
    // bounds and must not be trimmed by them.
    if (layer.masksToBounds())
        inside = inside.intersection(bounds);
    if (p.borderWidth > 0 && !p.borderColor.isClear())
        inside = inside.unionWith(bounds.insetBy(-p.borderWidth, -p.borderWidth));
    if (inside.isEmpty())
        return {};
    // The extent follows placement, where the pixels really go, and not toDevice.
    return clipped(drawn.placement.apply(inside).insetBy(-kEdgePixels, -kEdgePixels), drawn.clip);
}

gfx::Rect DamageTracker::visit(const Layer& layer, const Parent& parent)
{
    // Returning before the record is marked leaves this layer and those below it to the sweep in
    // update, which damages where they were.
    if (layer.isHidden())
        return {};
    Drawn now = presentNow(layer, parent);
    // As the renderer: a layer of no opacity of its own is not drawn.
    if (now.opacity <= 0 || now.opacity <= parent.opacity * 0.001)
        return {};

    // The recursion below adds records to the same map while this one is still in use.
    auto [it, fresh] = drawn_.try_emplace(layer.id());
    Drawn& drawn = it->second; // element references survive rehashing
    // Every layer is compared with where the screen shows it, not with its
    // parent: slow motion adds up until it shows, whatever moves above it.
    std::optional<gfx::Point> snap = parent.snap;
    if (!snap && !now.projection && !(now.placement == now.toDevice))
        snap = gfx::Point{now.placement.tx - now.toDevice.tx, now.placement.ty - now.toDevice.ty};
    // Sublayers inherit the live state, even where this layer's record stays as it was. It is
    // built here because now is moved from below.
    Parent inner{now.toDevice, now.opacity, now.clip, layer.id(), snap};
    if (layer.masksToBounds() && !now.projection)
        inner.clip = clipped(now.placement.apply(now.presentation.bounds), now.clip);
    // These three are read before the record is replaced, which would lose the old parent and
    // extent.
    const bool projected = now.projection.has_value();
    const bool reparented = !fresh && drawn.parentId != now.parentId;
    const gfx::Rect treeWas = drawn.treeExtent;
    if (fresh || differs(drawn, now)) {
        if (!fresh)
            damage_.add(drawn.ownExtent);
        // The measured ink and the sublayer order outlive the change. Without them a layer that
        // only moved would be measured again, and its sublayers would look newly ordered.
        now.delegateInk = std::move(drawn.delegateInk);
        now.inkStamp = drawn.inkStamp;
        now.inkSize = drawn.inkSize;
        now.childOrder = std::move(drawn.childOrder);
        drawn = std::move(now);
        // The old extent was damaged before the record was replaced; the new one can be computed
        // only now, with the ink carried over.
        drawn.ownExtent = ownExtent(layer, drawn);
        damage_.add(drawn.ownExtent);
    }
    // An unchanged layer is marked as well, or the sweep would take it for gone.
    drawn.walk = walk_;

    gfx::Rect tree = drawn.ownExtent;
    if (!projected) {
        const auto& sublayers = layer.sublayers();
        // Most frames keep every sublayer where it was: nothing to compare.
        const bool sameOrder = std::equal(sublayers.begin(), sublayers.end(), drawn.childOrder.begin(),
                                          drawn.childOrder.end(),
                                          [](const auto& sub, std::uint64_t id) { return sub->id() == id; });
        // The old extents are copied before the sublayers are visited, because each visit
        // overwrites the one in its record.
        std::vector<std::pair<std::uint64_t, gfx::Rect>> treesWere;
        if (!sameOrder) {
            for (const auto& sub : sublayers)
                if (auto was = drawn_.find(sub->id()); was != drawn_.end())
                    treesWere.emplace_back(sub->id(), was->second.treeExtent);
        }
        for (const auto& sub : sublayers)
            tree = tree.unionWith(visit(*sub, inner));
        if (!sameOrder) {
            std::vector<std::uint64_t> order;
            for (const auto& sub : sublayers)
                order.push_back(sub->id());
            // This runs after the visits, since it reads the sublayers' new extents from their
            // records.
            damageReordering(drawn.childOrder, order, treesWere);
            drawn.childOrder = std::move(order);
        }
    }
    drawn.treeExtent = tree;
    // The sublayers still have the same parent and may see no change themselves, yet the whole
    // subtree now stacks elsewhere, so all of it is damaged in both places.
    if (reparented) {
        damage_.add(treeWas);
        damage_.add(tree);
    }
    return tree;
}

// Sublayers that kept their places relative to each other (others added or
// removed around them) change nothing; two that swapped places change the
// pixels where both reach.
void DamageTracker::damageReordering(const std::vector<std::uint64_t>& was, const std::vector<std::uint64_t>& now,
                                     const std::vector<std::pair<std::uint64_t, gfx::Rect>>& treesWere)
{
    // Only ids present in both orders are compared: 1, 2, 3 turned into 3, 1, 4 leaves 1, 3 before
    // and 3, 1 after.
    auto common = [](const std::vector<std::uint64_t>& order, const std::vector<std::uint64_t>& other) {
        std::vector<std::uint64_t> kept;
        for (auto id : order)
            if (std::find(other.begin(), other.end(), id) != other.end())
                kept.push_back(id);
        return kept;
    };
    const auto before = common(was, now), after = common(now, was);
    if (before == after)
        return;
    // A sublayer that had no record gives an empty rectangle, which adds no damage.
    auto treeWas = [&](std::uint64_t id) {
        for (const auto& [treeId, extent] : treesWere)
            if (treeId == id)
                return extent;
        return gfx::Rect{};
    };
    auto treeNow = [&](std::uint64_t id) {
        auto it = drawn_.find(id);
        return it == drawn_.end() ? gfx::Rect{} : it->second.treeExtent;
    };
    auto position = [&](std::uint64_t id) { return std::find(after.begin(), after.end(), id) - after.begin(); };
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (std::size_t j = i + 1; j < before.size(); ++j) {
            // A pair still in the same order is passed over. In the example 1 now stands at
            // position 1 and 3 at position 0, so that pair is damaged.
            if (position(before[i]) < position(before[j]))
                continue;
            // Stacking shows only where the two overlap, so the intersections are enough, one for
            // the old places and one for the new.
            damage_.add(treeWas(before[i]).intersection(treeWas(before[j])));
            damage_.add(treeNow(before[i]).intersection(treeNow(before[j])));
        }
    }
}

} // namespace ui
