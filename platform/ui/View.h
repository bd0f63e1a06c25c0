#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/ContentMode.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NibObject.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class Image;
class Canvas;
} // namespace gfx

namespace ui {

class GestureRecognizer;
class Window;

// Which margins and sizes of a view follow its superview's size changes.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1u << 0,
    FlexibleWidth = 1u << 1,
    FlexibleRightMargin = 1u << 2,
    FlexibleTopMargin = 1u << 3,
    FlexibleHeight = 1u << 4,
    FlexibleBottomMargin = 1u << 5,
};

// A rectangle on screen with a layer, subviews and touches. Views are shared;
// the superview is a weak reference. Model values change at once; inside an
// animation (begin/commit or block) the change is also animated on the layer.
// Main thread only.
class View : public Responder,
             public LayerDelegate,
             public NibObject,
             public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(const gfx::Rect& frame);
    ~View() override;
    static std::shared_ptr<View> make(const gfx::Rect& frame = {}) { return std::make_shared<View>(frame); }

    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // Geometry.
    gfx::Rect frame() const { return layer_->frame(); }
    void setFrame(const gfx::Rect& frame);
    const gfx::Rect& bounds() const { return layer_->bounds(); }
    void setBounds(const gfx::Rect& bounds);
    gfx::Point center() const { return layer_->position(); }
    void setCenter(gfx::Point center) { layer_->setPosition(center); }
    gfx::AffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const gfx::AffineTransform& t) { layer_->setAffineTransform(t); }

    // Look.
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double alpha) { layer_->setOpacity(alpha); }
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden) { layer_->setHidden(hidden); }
    gfx::Color backgroundColor() const { return layer_->backgroundColor(); }
    void setBackgroundColor(gfx::Color color) { layer_->setBackgroundColor(color); }
    bool clipsToBounds() const { return layer_->masksToBounds(); }
    void setClipsToBounds(bool on) { layer_->setMasksToBounds(on); }
    ContentMode contentMode() const { return layer_->contentsGravity(); }
    void setContentMode(ContentMode mode) { layer_->setContentsGravity(mode); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }

    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // Hierarchy.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    // This view or the first descendant (depth first) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    bool isDescendantOfView(const View* view) const;
    std::shared_ptr<Window> window() const;
    bool isInWindow() const { return window() != nullptr; }

    // Hooks of the hierarchy (empty here).
    virtual void willMoveToSuperview(const std::shared_ptr<View>& /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<Window>& /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(const std::shared_ptr<View>& /*subview*/) {}
    virtual void willRemoveSubview(const std::shared_ptr<View>& /*subview*/) {}

    // Sizing and layout.
    virtual gfx::Size sizeThatFits(gfx::Size size) const;
    void sizeToFit();
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // Asks for a redraw of the view's own content (drawRect).
    void setNeedsDisplay();

    // Draws the view's own content in its bounds coordinates, below its
    // subviews; a label draws its text here. Empty by default.
    virtual void drawRect(gfx::Canvas& /*canvas*/, const gfx::Rect& /*rect*/) {}

    // Coordinates.
    gfx::Point convertPointToView(gfx::Point p, const View* view) const;
    gfx::Point convertPointFromView(gfx::Point p, const View* view) const;
    gfx::Rect convertRectToView(const gfx::Rect& r, const View* view) const;
    gfx::Rect convertRectFromView(const gfx::Rect& r, const View* view) const;

    // Touches.
    virtual std::shared_ptr<View> hitTest(gfx::Point point, const Event* event);
    virtual bool pointInside(gfx::Point point, const Event* event) const;
    // While an animation that does not allow interaction runs on the view,
    // hitTest stops at it (it still covers what lies below) and the window
    // hands the touch to nobody.
    bool ignoresTouchesWhileAnimating() const;
    std::shared_ptr<Responder> nextResponder() const override;
    // The controller that owns this view takes the touches it passes on.
    void setNextResponderOverride(std::weak_ptr<Responder> responder) { nextResponderOverride_ = std::move(responder); }
    // A two-finger pinch about `locationInWindow`, `scale` the fingers'
    // spread relative to where they began, that no pinch recognizer took.
    // Returns whether this view handles pinches (on Began: takes this one).
    // No by default; a zooming scroll view zooms.
    virtual bool pinchZoom(TouchPhase /*phase*/, gfx::Point /*locationInWindow*/, double /*scale*/) { return false; }

    // The view's layer tree drawn into a new image of its bounds size at the
    // main screen's scale (or `scale` when above 0), not opaque.
    gfx::ImageRef snapshot(double scale = 0) const;

    // Interface files.
    bool setNibProperty(const std::string& name, const Json& value) override;
    void addNibChild(const std::shared_ptr<NibObject>& child) override;

    // ---- gesture recognizers (implemented in GestureRecognizer.cpp): kept
    // by the view; they see the touches of this view and its descendants.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // ---- animations (implemented in ViewAnimation.cpp)
    static void beginAnimations(const std::string& name, void* context = nullptr);
    static void commitAnimations();
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationCurve(AnimationCurve curve);
    static void setAnimationDelegate(std::weak_ptr<ViewAnimationDelegate> delegate);
    static void setAnimationBeginsFromCurrentState(bool on);
    static void setAnimationRepeatCount(double count);
    static void setAnimationRepeatAutoreverses(bool on);
    static void setAnimationTransition(ViewAnimationTransition transition, const std::shared_ptr<View>& view,
                                       bool cache = true);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

    static void animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static void transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                           const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);

protected:
    void drawLayer(Layer& layer, gfx::Canvas& canvas) override;

private:
    void insertAt(const std::shared_ptr<View>& view, size_t index);
    void resizeSubviews(gfx::Size oldSize);
    void autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize);
    static void notifyMovedToWindow(const std::shared_ptr<View>& view, const std::shared_ptr<Window>& window);

    std::shared_ptr<Layer> layer_;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<Responder> nextResponderOverride_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
};

} // namespace ui
