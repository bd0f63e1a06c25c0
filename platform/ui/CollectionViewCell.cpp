/*
 * Keeps a cell's content in a separate view, so that a selection background can be slipped in
 * beneath it. The content view is created with the cell but attached later, on first use or when
 * the cell gets a superview. Each change of state goes through updateLook, which shows the
 * background while the cell is selected or highlighted.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <stdexcept>

namespace ui {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(gfx::Rect{0, 0, 50, 50}) {}

CollectionViewCell::CollectionViewCell(const gfx::Rect& frame) : View(frame), contentView_(View::make(bounds()))
{
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

// Not done in the constructor, where no shared_ptr owns the cell yet. Repeated calls change
// nothing; the frame is set on attaching because the cell may have been resized since it was made.
void CollectionViewCell::attachContentView()
{
    if (contentView_->superview().get() != this) {
        contentView_->setFrame(bounds());
        addSubview(contentView_);
    }
}

const std::shared_ptr<View>& CollectionViewCell::contentView()
{
    attachContentView();
    return contentView_;
}

void CollectionViewCell::didMoveToSuperview() { attachContentView(); }

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    // The old background leaves the cell first; updateLook would no longer reach it once the
    // pointer is replaced.
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateLook();
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    updateLook();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    updateLook();
}

void CollectionViewCell::updateLook()
{
    if (!selectedBackgroundView_)
        return;
    // The content view must be a subview by now, as the background is placed relative to it.
    attachContentView();
    if (selected_ || highlighted_) {
        selectedBackgroundView_->setFrame(bounds());
        insertSubviewBelow(selectedBackgroundView_, contentView_);
    } else {
        selectedBackgroundView_->removeFromSuperview();
    }
}

// Goes through the virtual setters, so a subclass that overrides them also resets its own look.
void CollectionViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void CollectionViewCell::addNibChild(const std::shared_ptr<NibObject>& child)
{
    auto view = std::dynamic_pointer_cast<View>(child);
    if (!view)
        throw std::logic_error("Interface file: only views can be subviews");
    // Children from the file go into the content view, not the cell, and so stay above the
    // selection background.
    contentView()->addSubview(view);
}

bool CollectionViewCell::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<CollectionViewCell> properties {
        {"reuseIdentifier", nib::setter(&CollectionViewCell::setReuseIdentifier, nib::string)},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
