/*
 * Keeps a page count and a current page, draws them as a centred row of dots and moves one page
 * per tap. Every change of either number is clamped, so the current page stays within the count,
 * or is 0 when there are no pages. Taps and interface files go through the same public setters as
 * other code, but only a tap that really changes the page sends ValueChanged.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/PageControl.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/NibValues.h"

#include <algorithm>

namespace ui {

PageControl::PageControl() : PageControl(gfx::Rect{}) {}

PageControl::PageControl(const gfx::Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages)
{
    numberOfPages_ = std::max(0, pages);
    // With page 4 of 5 showing, a new count of 3 moves the current page to 2. The inner max keeps
    // the upper bound at 0 when there are no pages, since std::clamp needs bounds in order.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
    updateVisibility();
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page)
{
    // The page is clamped against the count at this moment, so the count has to be set first: with
    // no pages yet, any page becomes 0.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool on)
{
    hidesForSinglePage_ = on;
    updateVisibility();
}

void PageControl::updateVisibility()
{
    // While the flag is off, the hidden state is left to whoever else sets it.
    if (hidesForSinglePage_)
        setHidden(numberOfPages_ <= 1);
}

void PageControl::setPageIndicatorTintColor(gfx::Color color)
{
    tint_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(gfx::Color color)
{
    currentTint_ = color;
    setNeedsDisplay();
}

gfx::Size PageControl::sizeForNumberOfPages(int pages) const
{
    // Without pages the formula below would give a width of -9. For 3 pages it gives 3 * 7 + 2 * 9
    // = 39.
    if (pages <= 0)
        return {0, 36};
    return {pages * kDotSize + (pages - 1) * kDotSpacing, 36};
}

gfx::Size PageControl::sizeThatFits(gfx::Size) const { return sizeForNumberOfPages(numberOfPages_); }

void PageControl::touchesEnded(const TouchSet& touches, const Event& event)
{
    // The touch position is read before the base class handles the touch, so nothing that call
    // does to the view can alter which half was tapped.
    const bool inside = !touches.empty() && isEnabled() && bounds().contains(touches.front()->locationInView(this));
    const double x = touches.empty() ? 0 : touches.front()->locationInView(this).x;
    // Holds the control alive to the end of the method, even if a handler run from here drops its
    // last other owner. The control must therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    Control::touchesEnded(touches, event);
    if (!inside || numberOfPages_ == 0)
        return;
    const int before = currentPage_;
    // The exact middle counts as the right half. A tap to the right on the last page is clamped
    // back to it, so no event follows.
    setCurrentPage(currentPage_ + (x >= bounds().midX() ? 1 : -1));
    if (currentPage_ != before)
        sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void PageControl::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    const gfx::Size size = sizeForNumberOfPages(numberOfPages_);
    // Three dots in bounds 100 wide starting at 0 begin at 50 - 19.5 = 30.5 and follow in steps of
    // 16.
    double x = bounds().midX() - size.width / 2;
    const double y = bounds().midY() - kDotSize / 2;
    for (int i = 0; i < numberOfPages_; ++i, x += kDotSize + kDotSpacing)
        canvas.fillRoundedRect({x, y, kDotSize, kDotSize}, kDotSize / 2, i == currentPage_ ? currentTint_ : tint_);
}

bool PageControl::setNibProperty(const std::string& name, const Json& value)
{
    // The table is built on the first call and shared by all page controls; names it lacks are
    // offered to Control.
    static const NibProperties<PageControl> properties {
        {"numberOfPages", [](PageControl& control, const Json& value, const std::string& name) {
             control.setNumberOfPages(int(nib::number(value, name)));
         }},
        {"currentPage", [](PageControl& control, const Json& value, const std::string& name) {
             control.setCurrentPage(int(nib::number(value, name)));
         }},
        {"hidesForSinglePage", nib::setter(&PageControl::setHidesForSinglePage, nib::boolean)},
        {"pageIndicatorTintColor", nib::setter(&PageControl::setPageIndicatorTintColor, nib::color)},
        {"currentPageIndicatorTintColor", nib::setter(&PageControl::setCurrentPageIndicatorTintColor, nib::color)},
    };
    return properties.apply(*this, name, value) || Control::setNibProperty(name, value);
}

} // namespace ui
