/*
 * Keeps a tree of layers, each with model values and a list of animations laid over them. Setters
 * change the model and stamp the layer from one counter shared by all layers, so a redraw can tell
 * what moved. Animations leave the model alone: presentation() copies it, then goes through the
 * list in the order added, reading the model value by key path, asking the animation for its value
 * and writing that into the copy. addAnimation stores a clone with timers for its start and end,
 * and the delegate hears of the end or the removal. Coordinates are converted between layers
 * through the root, by model values.
 */
#include "platform/ui/Layer.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/ViewAnimationRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {
namespace {

// A value of another kind counts as the fallback, so a colour given to "transform.rotation" turns
// nothing.
double asDouble(const AnimationValue& v, double fallback = 0)
{
    if (auto d = std::get_if<double>(&v))
        return *d;
    return fallback;
}

// The part of a transform a sub key path names ("transform.rotation.z" → a
// turn about z by the value).
gfx::Transform3D componentTransform(const std::string& sub, double v)
{
    if (sub == "rotation" || sub == "rotation.z")
        return gfx::Transform3D::rotation(v, 0, 0, 1);
    if (sub == "rotation.x")
        return gfx::Transform3D::rotation(v, 1, 0, 0);
    if (sub == "rotation.y")
        return gfx::Transform3D::rotation(v, 0, 1, 0);
    if (sub == "scale")
        return gfx::Transform3D::scale(v, v, 1);
    if (sub == "scale.x")
        return gfx::Transform3D::scale(v, 1, 1);
    if (sub == "scale.y")
        return gfx::Transform3D::scale(1, v, 1);
    if (sub == "translation.x")
        return gfx::Transform3D::translation(v, 0, 0);
    if (sub == "translation.y")
        return gfx::Transform3D::translation(0, v, 0);
    return {};
}

// The model's value of a transform component (as the platform reads it).
double componentValue(const std::string& sub, const gfx::Transform3D& t)
{
    // Row 0 is where the x axis lands, row 1 the y axis, and row 3 holds the translation. The
    // indices below rest on that layout.
    const auto& m = t.m;
    // Angles come back in radians within half a turn either way: a layer turned by 270 degrees
    // about z reads as -90, and a full turn as 0.
    if (sub == "rotation" || sub == "rotation.z")
        return std::atan2(m[0][1], m[0][0]);
    if (sub == "rotation.x")
        return std::atan2(m[1][2], m[1][1]);
    if (sub == "rotation.y")
        return std::atan2(-m[0][2], m[0][0]);
    // The length of the x axis stands for both directions, so a scale of 2 by 3 reads as 2. A
    // length has no sign: a mirrored layer, scaled by -1, reads as 1.
    if (sub == "scale")
        return std::hypot(m[0][0], m[0][1]);
    if (sub == "scale.x")
        return std::hypot(m[0][0], m[0][1]);
    if (sub == "scale.y")
        return std::hypot(m[1][0], m[1][1]);
    if (sub == "translation.x")
        return m[3][0];
    if (sub == "translation.y")
        return m[3][1];
    return 0;
}

// The closing dot keeps plain "transform" out, which is read and written as a whole matrix.
constexpr std::string_view kTransformPrefix = "transform.";

AnimationValue readKeyPath(const LayerPresentation& s, const std::string& keyPath)
{
    if (keyPath == "position")
        return s.position;
    if (keyPath == "position.x")
        return s.position.x;
    if (keyPath == "position.y")
        return s.position.y;
    if (keyPath == "bounds")
        return s.bounds;
    if (keyPath == "bounds.size")
        return s.bounds.size;
    if (keyPath == "bounds.origin")
        return s.bounds.origin;
    if (keyPath == "anchorPoint")
        return s.anchorPoint;
    if (keyPath == "opacity")
        return s.opacity;
    if (keyPath == "transform")
        return s.transform;
    if (keyPath == "backgroundColor")
        return s.backgroundColor;
    if (keyPath == "borderColor")
        return s.borderColor;
    if (keyPath == "borderWidth")
        return s.borderWidth;
    if (keyPath == "cornerRadius")
        return s.cornerRadius;
    // The shape key paths exist only when the layer filled in a shape; on other layers they fall
    // through to the default value at the end.
    if (s.shape) {
        if (keyPath == "path")
            return s.shape->path;
        if (keyPath == "fillColor")
            return s.shape->fillColor;
        if (keyPath == "strokeColor")
            return s.shape->strokeColor;
        if (keyPath == "lineWidth")
            return s.shape->lineWidth;
        if (keyPath == "strokeEnd")
            return s.shape->strokeEnd;
    }
    if (keyPath.starts_with(kTransformPrefix))
        return componentValue(keyPath.substr(kTransformPrefix.size()), s.transform);
    // An unknown key path gives a default-built value, not an error.
    return {};
}

// The kinds must match exactly, or the field keeps what it had: a double sent to "position"
// changes nothing.
template <typename T>
void assignIf(T& field, const AnimationValue& v)
{
    if (auto p = std::get_if<T>(&v))
        field = *p;
}

// Takes the same key paths as readKeyPath, and the two lists must stay in step: a path known only
// there would be computed and then dropped here. Most paths replace the field, but the
// "transform." components are combined with the matrix already there, so a spin and a scale
// running together both show.
void writeKeyPath(LayerPresentation& s, const std::string& keyPath, const AnimationValue& v)
{
    if (keyPath == "position")
        assignIf(s.position, v);
    else if (keyPath == "position.x")
        assignIf(s.position.x, v);
    else if (keyPath == "position.y")
        assignIf(s.position.y, v);
    else if (keyPath == "bounds")
        assignIf(s.bounds, v);
    else if (keyPath == "bounds.size")
        assignIf(s.bounds.size, v);
    else if (keyPath == "bounds.origin")
        assignIf(s.bounds.origin, v);
    else if (keyPath == "anchorPoint")
        assignIf(s.anchorPoint, v);
    else if (keyPath == "opacity")
        assignIf(s.opacity, v);
    else if (keyPath == "transform")
        assignIf(s.transform, v);
    else if (keyPath == "backgroundColor")
        assignIf(s.backgroundColor, v);
    else if (keyPath == "borderColor")
        assignIf(s.borderColor, v);
    else if (keyPath == "borderWidth")
        assignIf(s.borderWidth, v);
    else if (keyPath == "cornerRadius")
        assignIf(s.cornerRadius, v);
    else if (s.shape && keyPath == "path")
        assignIf(s.shape->path, v);
    else if (s.shape && keyPath == "fillColor")
        assignIf(s.shape->fillColor, v);
    else if (s.shape && keyPath == "strokeColor")
        assignIf(s.shape->strokeColor, v);
    else if (s.shape && keyPath == "lineWidth")
        assignIf(s.shape->lineWidth, v);
    else if (s.shape && keyPath == "strokeEnd")
        assignIf(s.shape->strokeEnd, v);
    else if (keyPath.starts_with(kTransformPrefix)) {
        // The animated component is applied before the model transform, so a
        // spin of an untransformed layer is exactly the spin.
        s.transform = componentTransform(keyPath.substr(kTransformPrefix.size()), asDouble(v)).concat(s.transform);
    }
}

void layerLog(const std::string& message) { std::fprintf(stderr, "[Layer] %s\n", message.c_str()); }

// Whether an animation shapes what is shown `local` seconds after its begin
// time: while it runs, before it as its fill mode says, and after it as its
// fill mode says or for as long as it is kept on the layer.
bool showsAt(const Animation& a, double local)
{
    const FillMode fill = a.fillMode();
    // Before the begin time only a backwards fill shows, so a delayed animation otherwise leaves
    // the model value on screen until it starts.
    if (local < 0)
        return fill == FillMode::Backwards || fill == FillMode::Both;
    // The end itself is outside: with an active duration of 2, a local time of 1.99 still runs,
    // while 2 is already after it and goes by the rule below.
    if (local < a.activeDuration())
        return true;
    return fill == FillMode::Forwards || fill == FillMode::Both || !a.isRemovedOnCompletion();
}

// Refuses an animation that would draw nonsense; notes one that cannot move
// smoothly. False when refused.
bool checkAnimation(const Animation& animation, const std::string& key)
{
    auto property = dynamic_cast<const PropertyAnimation*>(&animation);
    // Other kinds of animation, such as transitions, carry no key path values to check.
    if (!property)
        return true;
    const auto values = property->givenValues();
    const std::string name = "animation \"" + key + "\" of \"" + property->keyPath() + "\"";
    // One bad value among many refuses the whole animation, since interpolation would spread it to
    // the frames around it.
    if (!std::all_of(values.begin(), values.end(), [](const AnimationValue& v) { return isFinite(v); })) {
        layerLog(name + " refused: a value is not a finite number");
        return false;
    }
    const gfx::Path* first = nullptr;
    for (const auto& v : values) {
        auto path = std::get_if<gfx::Path>(&v);
        if (!path)
            continue;
        // Later paths are each compared with the first one. A mismatch is logged once and the
        // animation is still accepted.
        if (!first) {
            first = path;
        } else if (!gfx::Path::interpolate(*first, *path, 0)) {
            layerLog(name + ": paths of different points (" + std::to_string(first->pointCount()) + " and " +
                std::to_string(path->pointCount()) + "), shown at their end");
            break;
        }
    }
    return true;
}

} // namespace

gfx::AffineTransform TransitionState::placement(const gfx::Rect& b) const
{
    using T = Transition::Type;
    using S = Transition::Subtype;
    // The share of the way still to go, from 1 down to 0. A push from the right on a layer 320
    // wide at progress 0.25 has 0.75 left and is drawn 240 to the right of its place.
    const double left = 1 - progress;
    switch (type) {
    case T::Push:
    case T::MoveIn: {
        double dx = 0, dy = 0;
        switch (subtype) {
        case S::FromRight: dx = b.width() * left; break;
        case S::FromLeft: dx = -b.width() * left; break;
        // y grows downwards, so coming from the top starts at minus the height.
        case S::FromTop: dy = -b.height() * left; break;
        case S::FromBottom: dy = b.height() * left; break;
        }
        return gfx::AffineTransform::translation(dx, dy);
    }
    case T::FlipFromLeft:
    case T::FlipFromRight: {
        // Edge-on half way, the new side showing after: a flat flip.
        const double sx = std::max(0.02, std::fabs(2 * progress - 1));
        // Squeezes about the vertical centre line: midX is moved to 0, scaled, and moved back. At
        // progress 0.25 the scale is 0.5; half way it would be 0 but is held at 0.02, which keeps
        // the matrix invertible.
        return gfx::AffineTransform::translation(-b.midX(), 0)
            .concat(gfx::AffineTransform::scale(sx, 1))
            .concat(gfx::AffineTransform::translation(b.midX(), 0));
    }
    // These two do not move the layer, so they add no placement.
    case T::Fade:
    case T::Reveal: break;
    }
    return {};
}

gfx::Homography LayerPresentation::toSuperlayerProjected() const
{
    // The anchor is a share of the bounds, so the bounds origin is added: an origin of 10, a width
    // of 100 and an anchor of 0.5 give 60.
    const double ax = bounds.x() + anchorPoint.x * bounds.width();
    const double ay = bounds.y() + anchorPoint.y * bounds.height();
    return gfx::Homography::fromAffine(gfx::AffineTransform::translation(-ax, -ay))
        .concat(gfx::Homography::fromTransform3D(transform))
        .concat(gfx::Homography::fromAffine(gfx::AffineTransform::translation(position.x, position.y)));
}

gfx::AffineTransform LayerPresentation::toSuperlayer() const
{
    const double ax = bounds.x() + anchorPoint.x * bounds.width();
    const double ay = bounds.y() + anchorPoint.y * bounds.height();
    // The order matters: the anchor goes to the origin first, so that the transform turns and
    // scales about it, and only then to position. toSuperlayerProjected takes the same steps, and
    // the two must agree for flat transforms.
    return gfx::AffineTransform::translation(-ax, -ay)
        .concat(transform.affine())
        .concat(gfx::AffineTransform::translation(position.x, position.y));
}

gfx::Rect LayerPresentation::frame() const
{
    // Gives what the general path would, without the matrix work. The bounds origin cancels out,
    // so scrolling a layer's content by its bounds does not move its frame.
    if (transform.isIdentity()) {
        return {position.x - anchorPoint.x * bounds.width(), position.y - anchorPoint.y * bounds.height(),
                bounds.width(), bounds.height()};
    }
    return toSuperlayer().apply(bounds);
}

// Counted up before use, so ids start at 1 and 0 belongs to no layer.
Layer::Layer() : id_(++lastId_) {}

Layer::~Layer() = default;

void Layer::noteChange()
{
    // Both stamps take the same new count. Because the counter is shared, stamps of different
    // layers can be compared with each other.
    contentStamp_ = changeStamp_ = ++changeCount_;
}

void Layer::noteStructureChange()
{
    // contentStamp_ stays as it was, which tells damage tracking that the layer's own drawing is
    // unchanged.
    changeStamp_ = ++changeCount_;
}

// Must be called before the field is written: the hook gets only the layer and the key path, so
// the layer is where the old value can still be read. Layers without a delegate skip the hook.
void Layer::willChange(const char* keyPath)
{
    noteStructureChange();
    if (delegate_)
        detail::layerWillChange(*this, keyPath);
}

gfx::Rect Layer::frame() const { return modelState().frame(); }

void Layer::setFrame(const gfx::Rect& frame)
{
    // The bounds origin is kept, so a scrolled layer stays scrolled. Frame (10, 20, 100, 50) with
    // a centred anchor gives position (60, 45).
    setBounds({bounds_.origin, frame.size});
    setPosition({frame.x() + anchorPoint_.x * frame.width(), frame.y() + anchorPoint_.y * frame.height()});
}

void Layer::setBounds(const gfx::Rect& bounds)
{
    willChange("bounds");
    bounds_ = bounds;
}

void Layer::setPosition(gfx::Point position)
{
    willChange("position");
    position_ = position;
}

// Position stays put, so the frame moves instead: going from (0.5, 0.5) to (0, 0) shifts an
// untransformed layer right and down by half its size.
void Layer::setAnchorPoint(gfx::Point anchor)
{
    willChange("anchorPoint");
    anchorPoint_ = anchor;
}

void Layer::setTransform(const gfx::Transform3D& transform)
{
    willChange("transform");
    transform_ = transform;
}

void Layer::setOpacity(double opacity)
{
    willChange("opacity");
    opacity_ = opacity;
}

// No willChange here, as hiding has no key path that an animation could drive.
void Layer::setHidden(bool hidden) { hidden_ = hidden; noteStructureChange(); }
void Layer::setMasksToBounds(bool on) { masksToBounds_ = on; noteChange(); }

void Layer::setCornerRadius(double radius)
{
    willChange("cornerRadius");
    cornerRadius_ = radius;
}

void Layer::setBorderWidth(double width)
{
    willChange("borderWidth");
    borderWidth_ = width;
}

void Layer::setBorderColor(gfx::Color color)
{
    willChange("borderColor");
    borderColor_ = color;
}

void Layer::setBackgroundColor(gfx::Color color)
{
    willChange("backgroundColor");
    backgroundColor_ = color;
}

// Images are not part of LayerPresentation, so comparing presented values would miss a new one;
// the content stamp has to carry the change. The same holds for the contents, their gravity and
// the mask below.
void Layer::setBackgroundPattern(std::shared_ptr<const gfx::Image> image)
{
    backgroundPattern_ = std::move(image);
    noteChange();
}

void Layer::setContents(std::shared_ptr<const gfx::Image> image)
{
    contents_ = std::move(image);
    noteChange();
}

void Layer::setContentsGravity(ContentMode mode) { contentsGravity_ = mode; noteChange(); }

void Layer::setMissingContentsName(std::string name)
{
    missingContentsName_ = std::move(name);
    noteChange();
}

// The mask is held beside the tree: it is not added to the sublayers and its superlayer is not
// set. Later changes to the mask stamp the mask, not this layer.
void Layer::setMask(std::shared_ptr<Layer> mask)
{
    mask_ = std::move(mask);
    noteChange();
}

// ---- tree

void Layer::detachSublayer(const Layer* layer)
{
    // Only the list is changed; removeFromSuperlayer clears the child's own link and stamps both
    // layers.
    std::erase_if(sublayers_, [&](const auto& l) { return l.get() == layer; });
}

void Layer::adopt(const std::shared_ptr<Layer>& layer, size_t index)
{
    if (!layer || layer.get() == this)
        return;
    auto keep = layer; // removing from the old parent may drop the last owner
    keep->removeFromSuperlayer();
    // Clamped after the removal, which shortens this list when the layer was already in it. Moving
    // the first of three to index 3 leaves two, so it goes in at 2, the end. addSublayer counts on
    // this.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    // The link is empty unless this layer is itself held by a shared_ptr.
    keep->superlayer_ = weak_from_this();
    noteStructureChange();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { adopt(layer, sublayers_.size()); }
void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, size_t index) { adopt(layer, index); }

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    // A copy, because the reference passed in may be the very entry of sublayers_ that the removal
    // erases.
    auto keep = layer;
    if (keep)
        keep->removeFromSuperlayer();
    // Looked up after the removal, so that the index fits the shortened list. Putting A below C in
    // A, B, C first leaves B, C, where C is at 1, and gives B, A, C; the earlier index 2 would
    // give B, C, A.
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    // With no such sibling the layer goes to the bottom, whereas insertSublayerAbove puts it on
    // top.
    adopt(keep, it == sublayers_.end() ? 0 : static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    auto keep = layer;
    if (keep)
        keep->removeFromSuperlayer();
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& l) { return l.get() == sibling; });
    adopt(keep, it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()) + 1);
}

void Layer::removeFromSuperlayer()
{
    if (auto parent = superlayer_.lock()) {
        parent->detachSublayer(this);
        parent->noteStructureChange();
    }
    superlayer_.reset();
    noteStructureChange();
}

// ---- animations

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& keyIn)
{
    if (!animation)
        return;
    // Numbered keys keep unnamed animations from replacing one another.
    const std::string key = keyIn.empty() ? "#anonymous-" + std::to_string(nextAnonymousKey_++) : keyIn;
    // Checked before the removal below, so a refused animation leaves the one already running
    // under its key.
    if (!checkAnimation(*animation, key))
        return;
    removeAnimationForKey(key);

    // A clone, so later edits to the caller's object do not reach the running animation. The
    // delegate calls pass this clone.
    auto copy = animation->clone();
    const double now = base::now();
    if (copy->beginTime() == 0)
        copy->setBeginTime(now);
    // Both timers count from now: a begin time 1.5 seconds ahead with an active duration of 2
    // starts at 1.5 and stops at 3.5. Times already past wait 0.
    Running running{key, copy, {}, {}};
    // Weak: a delegate told of the start or the end may drop the layer.
    running.startTimer.start(base::Duration(std::max(0.0, copy->beginTime() - now)),
                             base::bindWeak(weak_from_this(), [copy](Layer& self) { self.animationStarted(copy); }));
    // An endless animation gets no stop timer and stays until it is removed or replaced.
    if (!copy->repeatsForever()) {
        const double end = copy->beginTime() + copy->activeDuration();
        running.stopTimer.start(base::Duration(std::max(0.0, end - now)),
                                base::bindWeak(weak_from_this(), [copy](Layer& self) { self.animationEnded(copy); }));
    }
    animations_.push_back(std::move(running));
    noteStructureChange();
}

void Layer::animationStarted(const std::shared_ptr<Animation>& animation)
{
    if (auto delegate = animation->delegate())
        delegate->animationDidStart(*animation);
}

void Layer::animationEnded(const std::shared_ptr<Animation>& animation)
{
    // Found by object and not by key, since the key may by now belong to a newer animation. One
    // already removed is not found, and its delegate is not told twice.
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const Running& r) { return r.animation == animation; });
    if (it == animations_.end())
        return;
    // An animation that is kept stays in the list, and showsAt then goes on showing its final
    // value.
    if (animation->isRemovedOnCompletion())
        animations_.erase(it);
    noteStructureChange();
    if (auto delegate = animation->delegate())
        delegate->animationDidStop(*animation, true);
}

// Takes the animation out without telling its delegate; the callers do that, each at its own
// moment.
std::shared_ptr<Animation> Layer::takeAnimation(const std::string& key)
{
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Running& r) { return r.key == key; });
    if (it == animations_.end())
        return nullptr;
    auto animation = it->animation;
    animations_.erase(it);
    noteStructureChange();
    return animation;
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const
{
    for (const auto& r : animations_)
        if (r.key == key)
            return r.animation;
    return nullptr;
}

void Layer::removeAnimationForKey(const std::string& key)
{
    auto animation = takeAnimation(key);
    if (!animation)
        return;
    if (auto delegate = animation->delegate())
        delegate->animationDidStop(*animation, false);
}

void Layer::removeAllAnimations()
{
    // Told after all are gone, so a delegate that adds a new animation keeps it.
    std::vector<std::shared_ptr<Animation>> removed;
    // Each pass finds at least the front entry by its own key, so the list shrinks until it is
    // empty.
    while (!animations_.empty())
        removed.push_back(takeAnimation(animations_.front().key));
    for (auto& animation : removed)
        if (auto delegate = animation->delegate())
            delegate->animationDidStop(*animation, false);
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& r : animations_)
        keys.push_back(r.key);
    return keys;
}

bool Layer::hasRunningAnimations(double now) const
{
    return std::any_of(animations_.begin(), animations_.end(), [&](const Running& r) {
        // With a begin time of 10 and an active duration of 2 this holds until just before 12. It
        // also holds before 10, so a delayed animation counts. One merely kept after its end does
        // not, as its look no longer changes.
        return now < r.animation->beginTime() + r.animation->activeDuration();
    });
}

LayerPresentation Layer::modelState() const
{
    LayerPresentation s;
    s.position = position_;
    s.bounds = bounds_;
    s.anchorPoint = anchorPoint_;
    s.transform = transform_;
    s.opacity = opacity_;
    s.backgroundColor = backgroundColor_;
    s.borderColor = borderColor_;
    s.borderWidth = borderWidth_;
    s.cornerRadius = cornerRadius_;
    // Comes last, so a subclass sees the common values filled in. It is also where a shape gets
    // in; without one the shape key paths have no effect.
    addModelValues(s);
    return s;
}

LayerPresentation Layer::presentation(double now) const
{
    // Kept apart from the result, since each property animation starts from the model value and
    // not from what earlier ones wrote. Of two on "opacity", the later one therefore wins.
    const LayerPresentation model = modelState();
    LayerPresentation s = model;
    for (const auto& r : animations_) {
        const Animation& a = *r.animation;
        const double local = now - a.beginTime();
        if (!showsAt(a, local))
            continue;
        if (auto property = dynamic_cast<const PropertyAnimation*>(&a)) {
            const std::string& keyPath = property->keyPath();
            writeKeyPath(s, keyPath, property->valueAtTime(local, readKeyPath(model, keyPath)));
        } else if (auto transition = dynamic_cast<const Transition*>(&a)) {
            // There is room for one transition, so the last one showing replaces those before it.
            s.transition = TransitionState{transition->type(), transition->subtype(), a.progressAt(local)};
        }
    }
    return s;
}

AnimationValue Layer::modelValue(const std::string& keyPath) const { return readKeyPath(modelState(), keyPath); }

AnimationValue Layer::presentationValue(const std::string& keyPath) const
{
    const double now = base::now();
    // Not read back from the finished matrix, which folds angles: a spin now at 270 degrees would
    // come out as -90.
    if (keyPath.starts_with(kTransformPrefix)) {
        // A component as shown: the latest running animation of that key path.
        for (auto it = animations_.rbegin(); it != animations_.rend(); ++it) {
            // Searched from the newest, and the first one showing gives the answer.
            auto property = dynamic_cast<const PropertyAnimation*>(it->animation.get());
            if (!property || property->keyPath() != keyPath)
                continue;
            const double local = now - property->beginTime();
            if (showsAt(*property, local))
                return property->valueAtTime(local, modelValue(keyPath));
        }
        return modelValue(keyPath);
    }
    return readKeyPath(presentation(now), keyPath);
}

// ---- coordinates

gfx::AffineTransform Layer::toRoot() const
{
    // Starts with this layer's own placement even when it is the root, so callers test
    // superlayer() first. With A at (10, 20) in the root and B at (5, 5) in A, both untransformed
    // and unscrolled, B's corner maps to (15, 25).
    gfx::AffineTransform t = modelState().toSuperlayer();
    for (auto parent = superlayer(); parent; parent = parent->superlayer()) {
        if (!parent->superlayer())
            break; // the root's own placement is not part of its coordinates
        t = t.concat(parent->modelState().toSuperlayer());
    }
    return t;
}

gfx::Point Layer::convertPointToLayer(gfx::Point p, const Layer* other) const
{
    // Both into the coordinates of the tree's root, then into other's.
    gfx::Point inRoot = superlayer() ? toRoot().apply(p) : p;
    // A null or root target needs no second step, as the point is already in root coordinates.
    if (!other || !other->superlayer())
        return inRoot;
    return other->toRoot().inverted().apply(inRoot);
}

gfx::Point Layer::convertPointFromLayer(gfx::Point p, const Layer* other) const
{
    // The same conversion with the roles swapped; a null layer means the root's coordinates, as in
    // convertPointToLayer.
    if (other)
        return other->convertPointToLayer(p, this);
    return superlayer() ? toRoot().inverted().apply(p) : p;
}

} // namespace ui
