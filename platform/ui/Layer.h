#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Animation.h"
#include "platform/gfx/ContentMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class Image;
class Canvas;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {

class Layer;
using ContentMode = gfx::ContentMode;

// The object a layer draws its own content through (a view: a label draws
// its text). Not owned by the layer.
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    // Draws in the layer's bounds coordinates, below the sublayers.
    virtual void drawLayer(Layer&, gfx::Canvas&) {}
};

// A transition running on a layer, as the renderer shows it.
struct TransitionState {
    Transition::Type type;
    Transition::Subtype subtype;
    double progress; // 0..1

    // The extra placement of the layer while the transition brings its new
    // look in: what is drawn, and so what damage tracking measures.
    gfx::AffineTransform placement(const gfx::Rect& bounds) const;
};

// What a shape layer draws, as animated.
struct ShapePresentation {
    gfx::Path path;
    gfx::Color fillColor = gfx::Color::black();
    gfx::Color strokeColor = gfx::Color::clear();
    double lineWidth = 1;
    double strokeEnd = 1;
};

// The animatable values of a layer at one moment: the model values with the
// running animations applied.
struct LayerPresentation {
    gfx::Point position;
    gfx::Rect bounds;
    gfx::Point anchorPoint;
    gfx::Transform3D transform;
    double opacity = 1;
    gfx::Color backgroundColor;
    gfx::Color borderColor;
    double borderWidth = 0;
    double cornerRadius = 0;
    std::optional<TransitionState> transition;
    std::optional<ShapePresentation> shape; // shape layers only

    // The layer's frame in its superlayer (bounding box when transformed).
    gfx::Rect frame() const;
    // Maps the layer's own coordinates into its superlayer's (affine part of
    // the transform; a 3D turn is projected without perspective).
    gfx::AffineTransform toSuperlayer() const;
    // The same with the perspective kept: how the renderer places a layer
    // turned in depth.
    gfx::Homography toSuperlayerProjected() const;
};

// A rectangle of content in a tree: geometry, look, sublayers and animations.
// Layers are shared; a layer's superlayer is a weak reference. Main thread.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer();
    virtual ~Layer();
    static std::shared_ptr<Layer> layer() { return std::make_shared<Layer>(); }

    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry. frame is derived from position, bounds, anchor point and
    // transform; setting it sets the bounds size and the position.
    gfx::Rect frame() const;
    void setFrame(const gfx::Rect& frame);
    const gfx::Rect& bounds() const { return bounds_; }
    void setBounds(const gfx::Rect& bounds);
    gfx::Point position() const { return position_; }
    void setPosition(gfx::Point position);
    gfx::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(gfx::Point anchor);
    const gfx::Transform3D& transform() const { return transform_; }
    void setTransform(const gfx::Transform3D& transform);
    gfx::AffineTransform affineTransform() const { return transform_.affine(); }
    void setAffineTransform(const gfx::AffineTransform& t) { setTransform(gfx::Transform3D::fromAffine(t)); }

    // Look.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool on);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    gfx::Color borderColor() const { return borderColor_; }
    void setBorderColor(gfx::Color color);
    gfx::Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(gfx::Color color);
    // A pattern-image background, tiled; drawn instead of the colour.
    const std::shared_ptr<const gfx::Image>& backgroundPattern() const { return backgroundPattern_; }
    void setBackgroundPattern(std::shared_ptr<const gfx::Image> image);

    // An image drawn into the bounds after the background.
    const std::shared_ptr<const gfx::Image>& contents() const { return contents_; }
    void setContents(std::shared_ptr<const gfx::Image> image);
    ContentMode contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentMode mode);
    // The name of a resource image that could not be loaded: drawn as a
    // labelled placeholder when there are no contents.
    const std::string& missingContentsName() const { return missingContentsName_; }
    void setMissingContentsName(std::string name);

    // Where alpha of the mask layer is zero this layer is not drawn.
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Tree.
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, size_t index);
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void removeFromSuperlayer();

    // The view that owns this layer, if any (not owned).
    LayerDelegate* delegate() const { return delegate_; }
    void setDelegate(LayerDelegate* delegate) { delegate_ = delegate; }

    // Animations by key. addAnimation keeps a copy (begin time fixed to now
    // when not set) and replaces one under the same key; an empty key gets a
    // generated one. The delegate hears animationDidStart when it begins and
    // animationDidStop(finished) when it ends on the clock, or finished=false
    // when it is removed or replaced first.
    void addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key);
    std::shared_ptr<Animation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    std::vector<std::string> animationKeys() const;
    // True when some animation of this layer (not its sublayers) changes what
    // is shown at `now`, or will later.
    bool hasRunningAnimations(double now) const;

    // Model values and values as shown, by key path ("opacity",
    // "transform.rotation.z", "position"...). presentationValue reads the
    // clock (base::now()).
    AnimationValue modelValue(const std::string& keyPath) const;
    AnimationValue presentationValue(const std::string& keyPath) const;
    LayerPresentation modelState() const;
    LayerPresentation presentation(double now) const;

    // Converts between this layer's coordinates and another layer's of the
    // same tree (model values).
    gfx::Point convertPointToLayer(gfx::Point p, const Layer* other) const;
    gfx::Point convertPointFromLayer(gfx::Point p, const Layer* other) const;

    // Something drawn by the delegate changed.
    void setNeedsRedraw() { noteChange(); }

    // Bumped by every change of any layer: the shell redraws when it moves.
    static std::uint64_t changeCount() { return changeCount_; }
    // Something that may move layers is pending (a layout pass): the shell
    // looks at the tree again, though no layer's content changed yet.
    static void noteTreeChange() { ++changeCount_; }

    // Unique for the process's life, never reused: what a frame's damage
    // tracking knows the layer by.
    std::uint64_t id() const { return id_; }
    // The change count when what the layer draws itself last changed (its
    // contents, the delegate's drawing, a shape): geometry, opacity and
    // colours are compared as presented instead.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // The change count at the layer's last change of any kind, its
    // sublayers list included.
    std::uint64_t changeStamp() const { return changeStamp_; }

protected:
    // What the layer draws itself changed.
    void noteChange();
    // Subclasses add the model values of their own properties.
    virtual void addModelValues(LayerPresentation&) const {}

private:
    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        base::OneShotTimer startTimer, stopTimer;
    };

    void willChange(const char* keyPath);
    void noteStructureChange();
    void detachSublayer(const Layer* layer);
    void adopt(const std::shared_ptr<Layer>& layer, size_t index);
    std::shared_ptr<Animation> takeAnimation(const std::string& key);
    void animationStarted(const std::shared_ptr<Animation>& animation);
    void animationEnded(const std::shared_ptr<Animation>& animation);
    gfx::AffineTransform toRoot() const;

    gfx::Point position_;
    gfx::Rect bounds_;
    gfx::Point anchorPoint_{0.5, 0.5};
    gfx::Transform3D transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    gfx::Color borderColor_ = gfx::Color::black();
    gfx::Color backgroundColor_ = gfx::Color::clear();
    std::shared_ptr<const gfx::Image> backgroundPattern_;
    std::shared_ptr<const gfx::Image> contents_;
    ContentMode contentsGravity_ = ContentMode::ScaleToFill;
    std::string missingContentsName_;
    std::shared_ptr<Layer> mask_;
    std::string name_;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    LayerDelegate* delegate_ = nullptr;
    std::vector<Running> animations_;
    std::uint64_t nextAnonymousKey_ = 0;
    std::uint64_t id_;
    std::uint64_t contentStamp_ = 0;
    std::uint64_t changeStamp_ = 0;

    static inline std::uint64_t changeCount_ = 0;
    static inline std::uint64_t lastId_ = 0;
};

// A layer filled with a linear gradient: colours at locations (0..1, evenly
// spread when not given) from startPoint to endPoint in unit coordinates of
// the bounds (default top centre to bottom centre).
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> layer() { return std::make_shared<GradientLayer>(); }

    const std::vector<gfx::Color>& colors() const { return colors_; }
    void setColors(std::vector<gfx::Color> colors) { colors_ = std::move(colors); noteChange(); }
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); noteChange(); }
    gfx::Point startPoint() const { return startPoint_; }
    void setStartPoint(gfx::Point p) { startPoint_ = p; noteChange(); }
    gfx::Point endPoint() const { return endPoint_; }
    void setEndPoint(gfx::Point p) { endPoint_ = p; noteChange(); }

private:
    std::vector<gfx::Color> colors_;
    std::vector<double> locations_;
    gfx::Point startPoint_{0.5, 0};
    gfx::Point endPoint_{0.5, 1};
};

} // namespace ui
