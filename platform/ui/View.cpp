/*
 * Keeps a tree of views and a matching tree of layers in step: each view owns a layer that holds
 * its geometry, and subviews_ runs from back to front. Insertions and reorders go through
 * insertAt, which edits both trees and tells the views involved before and after. A change of size
 * flags the view for layout and stretches its subviews by their masks; layoutIfNeeded later walks
 * down and lays out the flagged ones. Touches travel the other way round: hitTest goes down to the
 * frontmost view at a point, and nextResponder leads back up.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/View.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

View::View() : View(gfx::Rect{}) {}

View::View(const gfx::Rect& frame) : layer_(Layer::layer())
{
    layer_->setFrame(frame);
    layer_->setDelegate(this);
}

View::~View()
{
    // The layer may outlive us in someone's hands; it must not call back.
    layer_->setDelegate(nullptr);
    for (auto& sub : subviews_)
        sub->superview_.reset();
}

void View::drawLayer(Layer&, gfx::Canvas& canvas) { drawRect(canvas, bounds()); }

// ---- geometry

void View::setFrame(const gfx::Rect& frame)
{
    // The layer keeps only the current geometry, so the old size must be read before it changes. A
    // pure move leaves the size equal and the subviews alone.
    const gfx::Size oldSize = bounds().size;
    layer_->setFrame(frame);
    if (bounds().size != oldSize)
        resizeSubviews(oldSize);
}

void View::setBounds(const gfx::Rect& bounds)
{
    const gfx::Size oldSize = this->bounds().size;
    layer_->setBounds(bounds);
    if (bounds.size != oldSize)
        resizeSubviews(oldSize);
}

void View::resizeSubviews(gfx::Size oldSize)
{
    // Layout is requested even when autoresizing is off, since layoutSubviews may place things by
    // the new size.
    setNeedsLayout();
    if (!autoresizesSubviews_)
        return;
    const gfx::Size newSize = bounds().size;
    // Loops over a copy, so a subview whose resizing edits subviews_ cannot invalidate the
    // iteration.
    auto subviews = subviews_;
    for (auto& sub : subviews)
        sub->autoresize(oldSize, newSize);
}

namespace {

// Shares `delta` among the flexible parts of one axis in proportion to their
// sizes (evenly when all are zero); returns the change of origin and size.
std::pair<double, double> distribute(double origin, double size, double far, bool flexNear, bool flexSize,
                                     bool flexFar, double delta)
{
    // With origin 20, size 60, far 20, a flexible origin and size, and a delta of 40, the total is
    // 80: the origin grows by 10 and the size by 30. The far part stays 20, and 30 + 90 + 20 fills
    // the new 140.
    const double parts[3] = {origin, size, far};
    const bool flex[3] = {flexNear, flexSize, flexFar};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (flex[i]) {
            // A view that overhangs its superview has a negative margin; it counts as zero so that
            // it cannot take a share of the wrong sign.
            total += std::max(0.0, parts[i]);
            ++count;
        }
    // Happens when the mask flexes only the other axis; it also keeps delta / count from dividing
    // by zero.
    if (count == 0)
        return {0, 0};
    auto share = [&](int i) {
        if (!flex[i])
            return 0.0;
        return total > 0 ? delta * std::max(0.0, parts[i]) / total : delta / count;
    };
    // The far share is not returned: it is whatever the new origin and size leave over.
    return {share(0), share(1)};
}

} // namespace

void View::autoresize(gfx::Size oldSuper, gfx::Size newSuper)
{
    if (autoresizingMask_ == AutoresizingNone)
        return;
    gfx::Rect f = frame();
    const unsigned m = autoresizingMask_;
    auto [dx, dw] = distribute(f.x(), f.width(), oldSuper.width - f.x() - f.width(), m & FlexibleLeftMargin,
                               m & FlexibleWidth, m & FlexibleRightMargin, newSuper.width - oldSuper.width);
    auto [dy, dh] = distribute(f.y(), f.height(), oldSuper.height - f.y() - f.height(), m & FlexibleTopMargin,
                               m & FlexibleHeight, m & FlexibleBottomMargin, newSuper.height - oldSuper.height);
    // When this changes the size, setFrame resizes this view's own subviews in turn, so the change
    // runs down the tree.
    setFrame({f.x() + dx, f.y() + dy, f.width() + dw, f.height() + dh});
}

// ---- hierarchy

void View::insertAt(const std::shared_ptr<View>& viewIn, size_t index)
{
    if (!viewIn || viewIn.get() == this)
        return;
    // A cycle would make the climbs through superviews endless. The check comes before any
    // callback or edit, so the throw leaves both trees as they were.
    if (isDescendantOfView(viewIn.get()))
        throw std::logic_error("View: cannot add a view to one of its own descendants");
    // The reference may point into a subviews_ list, where the erase below would destroy or shift
    // what it refers to.
    auto view = viewIn; // keep it while it moves
    auto self = shared_from_this();
    // Both windows are found by climbing the superviews, so they must be read before the links
    // change.
    const auto oldWindow = view->window();
    const auto newWindow = window();
    // Within the same parent this is only a reorder: the superview callbacks are skipped, and the
    // window ones too, as the window is the same.
    const bool sameParent = view->superview().get() == this;

    if (!sameParent)
        view->willMoveToSuperview(self);
    if (oldWindow != newWindow)
        view->willMoveToWindow(newWindow);
    if (auto old = view->superview()) {
        if (!sameParent)
            old->willRemoveSubview(view);
        std::erase(old->subviews_, view);
    }
    view->layer_->removeFromSuperlayer();

    // Clamped only after the erase, which may have shortened this very list: bringing one of three
    // views to the front passes 3, two remain, and the index becomes 2.
    index = std::min(index, subviews_.size());
    // The layer is placed next to a sibling's layer, not by number, so the layers follow the order
    // of subviews_.
    if (index < subviews_.size())
        layer_->insertSublayerBelow(view->layer_, subviews_[index]->layer_.get());
    else if (!subviews_.empty())
        layer_->insertSublayerAbove(view->layer_, subviews_.back()->layer_.get());
    else
        layer_->addSublayer(view->layer_);
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = self;

    if (!sameParent) {
        view->didMoveToSuperview();
        didAddSubview(view);
    }
    if (oldWindow != newWindow)
        notifyMovedToWindow(view, newWindow);
}

// The caller has already sent willMoveToWindow to the top view, so only the subviews get it here.
// They hear it after the tree has changed, each just before its own didMoveToWindow.
void View::notifyMovedToWindow(const std::shared_ptr<View>& view, const std::shared_ptr<Window>& window)
{
    view->didMoveToWindow();
    auto subviews = view->subviews_;
    for (auto& sub : subviews) {
        sub->willMoveToWindow(window);
        notifyMovedToWindow(sub, window);
    }
}

void View::addSubview(const std::shared_ptr<View>& view) { insertAt(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) { insertAt(view, index); }

// The index `sibling` will have once `view` has left the list (insertAt takes
// the view out before it inserts); the end when the sibling is not ours.
static size_t indexAfterRemoval(const std::vector<std::shared_ptr<View>>& list, const std::shared_ptr<View>& view,
                                const std::shared_ptr<View>& sibling)
{
    // In the list A, B, C, moving A below C finds C at 2 and gives 1, as A leaves from in front of
    // it; the result is B, A, C.
    auto it = std::find(list.begin(), list.end(), sibling);
    if (it == list.end())
        return list.size();
    size_t index = size_t(it - list.begin());
    auto own = std::find(list.begin(), list.end(), view);
    if (own != list.end() && own < it)
        --index;
    return index;
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    if (view == sibling)
        return;
    insertAt(view, indexAfterRemoval(subviews_, view, sibling));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    if (view == sibling)
        return;
    // The extra step past the sibling applies only if it is ours; otherwise the index is already
    // the end.
    const bool known = std::find(subviews_.begin(), subviews_.end(), sibling) != subviews_.end();
    insertAt(view, indexAfterRemoval(subviews_, view, sibling) + (known ? 1 : 0));
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    if (view && view->superview().get() == this)
        insertAt(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    if (view && view->superview().get() == this)
        insertAt(view, 0);
}

void View::removeFromSuperview()
{
    auto parent = superview();
    if (!parent)
        return;
    // The parent's list may hold the last strong reference, so this one keeps the view alive
    // through the callbacks after the erase.
    auto self = shared_from_this();
    const auto oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        willMoveToWindow(nullptr);
    parent->willRemoveSubview(self);
    std::erase(parent->subviews_, self);
    layer_->removeFromSuperlayer();
    superview_.reset();
    didMoveToSuperview();
    if (oldWindow)
        notifyMovedToWindow(self, nullptr);
}

std::shared_ptr<View> View::viewWithTag(int tag)
{
    // Searches depth first from this view itself, so of several views with the same tag the first
    // one met wins.
    if (tag_ == tag)
        return shared_from_this();
    for (auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

bool View::isDescendantOfView(const View* view) const
{
    // A view counts as its own descendant, and a null argument gives false because the loop ends
    // before comparing it.
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == view)
            return true;
    return false;
}

std::shared_ptr<Window> View::window() const
{
    std::shared_ptr<const View> top = shared_from_this();
    while (auto parent = top->superview())
        top = parent;
    // The topmost view is the window or nothing: a tree not attached to one yields null.
    return std::dynamic_pointer_cast<Window>(std::const_pointer_cast<View>(top));
}

// ---- layout

gfx::Size View::sizeThatFits(gfx::Size) const { return bounds().size; }

void View::sizeToFit()
{
    const gfx::Rect f = frame();
    const gfx::Size s = sizeThatFits(bounds().size);
    setFrame({f.origin, s});
}

void View::setNeedsLayout()
{
    // Only this view is flagged, not its superviews; layoutIfNeeded visits the whole subtree and
    // finds it anyway.
    needsLayout_ = true;
    ui::Layer::noteTreeChange(); // a layout pass will move things
}

void View::layoutIfNeeded()
{
    if (needsLayout_) {
        // Cleared before the call, so a request made during layoutSubviews survives for the next
        // pass. Subviews it resizes are still laid out in this one, as they are visited
        // afterwards.
        needsLayout_ = false;
        layoutSubviews();
    }
    auto subviews = subviews_;
    for (auto& sub : subviews)
        sub->layoutIfNeeded();
}

void View::setNeedsDisplay() { layer_->setNeedsRedraw(); }

// ---- coordinates

gfx::Point View::convertPointToView(gfx::Point p, const View* view) const
{
    return layer_->convertPointToLayer(p, view ? view->layer_.get() : nullptr);
}

gfx::Point View::convertPointFromView(gfx::Point p, const View* view) const
{
    return layer_->convertPointFromLayer(p, view ? view->layer_.get() : nullptr);
}

namespace {
gfx::Rect boundingBox(gfx::Point a, gfx::Point b, gfx::Point c, gfx::Point d)
{
    const double minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const double minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}
} // namespace

gfx::Rect View::convertRectToView(const gfx::Rect& r, const View* view) const
{
    // All four corners are converted because a rotation can make any of them the extreme one; the
    // result is the box around them, which may be larger than the rectangle.
    auto f = [&](double x, double y) { return convertPointToView({x, y}, view); };
    return boundingBox(f(r.minX(), r.minY()), f(r.maxX(), r.minY()), f(r.minX(), r.maxY()), f(r.maxX(), r.maxY()));
}

gfx::Rect View::convertRectFromView(const gfx::Rect& r, const View* view) const
{
    auto f = [&](double x, double y) { return convertPointFromView({x, y}, view); };
    return boundingBox(f(r.minX(), r.minY()), f(r.maxX(), r.minY()), f(r.minX(), r.maxY()), f(r.maxX(), r.maxY()));
}

// ---- touches

bool View::pointInside(gfx::Point point, const Event*) const { return bounds().contains(point); }

bool View::ignoresTouchesWhileAnimating() const
{
    // An animation that stays attached after it finishes blocks only for its active time: begun at
    // 10 and active for 0.5, it stops blocking at 10.5.
    const double now = base::now();
    for (const auto& key : layer_->animationKeys()) {
        auto animation = layer_->animationForKey(key);
        if (!animation || animation->valueForKey(kBlocksInteractionKey) != true)
            continue;
        // One that leaves on completion is still on its way until its end has
        // been delivered: a touch between its last frame and its completion
        // would meet a view that no longer moves but whose owner has not yet
        // taken the end (an intro that takes taps once its label settled).
        if (animation->isRemovedOnCompletion() || now < animation->beginTime() + animation->activeDuration())
            return true;
    }
    return false;
}

std::shared_ptr<View> View::hitTest(gfx::Point point, const Event* event)
{
    // Returning null here hides the whole subtree from touches, not just this view.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01)
        return nullptr;
    // Subviews are not asked either, so a part of one that sticks out of this view's area gets no
    // touch there.
    if (!pointInside(point, event))
        return nullptr;
    // Moving without interaction, the view still covers what lies under it.
    if (ignoresTouchesWhileAnimating())
        return shared_from_this();
    auto subviews = subviews_;
    // Goes backwards because the last subview lies in front; the first hit wins.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const gfx::Point inSub = (*it)->convertPointFromView(point, this);
        if (auto hit = (*it)->hitTest(inSub, event))
            return hit;
    }
    return shared_from_this();
}

std::shared_ptr<Responder> View::nextResponder() const
{
    // The override is held weakly, so once its owner is gone the chain falls back to the
    // superview.
    if (auto owner = nextResponderOverride_.lock())
        return owner;
    return superview();
}

// ---- interface files

bool View::setNibProperty(const std::string& name, const Json& value)
{
    // Built once, on the first call, and shared by all views; the entries therefore take the view
    // as an argument and capture nothing.
    static const NibProperties<View> properties {
        {"frame", nib::setter(&View::setFrame, nib::rect)},
        {"center", nib::setter(&View::setCenter, nib::point)},
        {"backgroundColor", nib::setter(&View::setBackgroundColor, nib::color)},
        {"alpha", nib::setter(&View::setAlpha, nib::number)},
        {"hidden", nib::setter(&View::setHidden, nib::boolean)},
        {"tag", [](View& view, const Json& value, const std::string& name) {
             view.setTag(int(nib::number(value, name)));
         }},
        {"userInteractionEnabled", nib::setter(&View::setUserInteractionEnabled, nib::boolean)},
        {"clipsToBounds", nib::setter(&View::setClipsToBounds, nib::boolean)},
        {"contentMode", nib::setter(&View::setContentMode, nib::contentMode)},
        {"autoresizingMask", nib::setter(&View::setAutoresizingMask, nib::autoresizingMask)},
        {"autoresizesSubviews", nib::setter(&View::setAutoresizesSubviews, nib::boolean)},
        {"cornerRadius", [](View& view, const Json& value, const std::string& name) {
             view.layer_->setCornerRadius(nib::number(value, name));
         }},
        {"borderWidth", [](View& view, const Json& value, const std::string& name) {
             view.layer_->setBorderWidth(nib::number(value, name));
         }},
        {"borderColor", [](View& view, const Json& value, const std::string& name) {
             view.layer_->setBorderColor(nib::color(value, name));
         }},
    };
    return properties.apply(*this, name, value);
}

void View::addNibChild(const std::shared_ptr<NibObject>& child)
{
    auto view = std::dynamic_pointer_cast<View>(child);
    // A null child fails the cast as well and ends in the same exception.
    if (!view)
        throw std::logic_error("Interface file: only views can be subviews");
    addSubview(view);
}

} // namespace ui
