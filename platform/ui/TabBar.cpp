/*
 * Shows a row of equal-width buttons, one per item, with an optional badge on each. The items and
 * tabs_ run in parallel by index: setItems hooks a change handler to each item and rebuilds the
 * buttons, and a later change to an item refreshes just the tab at its index. A tap does not move
 * the selection here; it is reported to the tap handler, whose owner calls setSelectedIndex.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kBadgeHeight = 18;

} // namespace

TabBar::TabBar(const gfx::Rect& frame) : View(frame) { setBackgroundColor(gfx::Color::white(0.1)); }

TabBar::~TabBar()
{
    // The items are shared and may outlive the bar, so they are not left holding its handlers.
    for (const auto& item : items_)
        item->setChangeHandler({});
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items)
{
    // Cleared before the new handlers are set, so an item that is in both lists ends up with its
    // new index, and a dropped one no longer refreshes a tab.
    for (const auto& item : items_)
        item->setChangeHandler({});
    items_ = std::move(items);
    // Empty until a shared_ptr owns the bar, so items set before then would not report their
    // changes to it.
    std::weak_ptr<View> weak = weak_from_this();
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setChangeHandler([weak, i] {
            if (auto bar = std::static_pointer_cast<TabBar>(weak.lock()))
                bar->refreshItem(i);
        });
    // A selection still in range is kept by index, not by item: with tab 2 selected, a list of
    // three keeps it and a list of two clears it.
    if (selected_ >= int(items_.size()))
        selected_ = -1;
    rebuild();
}

void TabBar::setSelectedIndex(int index)
{
    // An index out of range clears the selection instead of being ignored.
    selected_ = index >= 0 && index < int(items_.size()) ? index : -1;
    for (size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i].button->setSelected(int(i) == selected_);
}

std::shared_ptr<Button> TabBar::buttonAt(int index) const
{
    return index >= 0 && index < int(tabs_.size()) ? tabs_[index].button : nullptr;
}

std::shared_ptr<Label> TabBar::badgeAt(int index) const
{
    return index >= 0 && index < int(tabs_.size()) ? tabs_[index].badge : nullptr;
}

void TabBar::rebuild()
{
    // A badge is a subview of its button, so it leaves the bar together with it.
    for (auto& tab : tabs_)
        tab.button->removeFromSuperview();
    tabs_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = Button::make();
        button->setTitleColor(gfx::Color::white(0.6));
        button->setTitleColor(gfx::Color::whiteColor(), ControlState::Selected);
        button->addTarget(
            this, [this, i] {
                if (onTap_)
                    onTap_(int(i));
            },
            ControlEvent::TouchUpInside);
        addSubview(button);
        // Must be in tabs_ before refreshItem, which returns early for an index it does not find
        // there.
        tabs_.push_back({button, nullptr});
        refreshItem(i);
    }
    // The new buttons have not been marked yet, so the selection is applied to them again.
    setSelectedIndex(selected_);
    setNeedsLayout();
    layoutIfNeeded();
}

void TabBar::refreshItem(size_t index)
{
    if (index >= tabs_.size() || index >= items_.size())
        return;
    const auto& item = *items_[index];
    Tab& tab = tabs_[index];
    tab.button->setTitle(item.title());
    tab.button->setImage(item.image());
    // An empty string counts as no badge, the same as an unset value.
    const bool hasBadge = item.badgeValue() && !item.badgeValue()->empty();
    if (!hasBadge) {
        if (tab.badge)
            tab.badge->removeFromSuperview();
        tab.badge.reset();
        return;
    }
    if (!tab.badge) {
        tab.badge = Label::make();
        tab.badge->setBackgroundColor(gfx::Color::rgb255(220, 30, 30));
        tab.badge->setTextColor(gfx::Color::whiteColor());
        tab.badge->setFont(gfx::Font::boldSystemFont(12));
        tab.badge->setTextAlignment(gfx::TextAlignment::Center);
        tab.badge->layer()->setCornerRadius(kBadgeHeight / 2);
        tab.badge->setClipsToBounds(true);
        tab.button->addSubview(tab.badge);
    }
    tab.badge->setText(*item.badgeValue());
    // The badge's width follows its text, so a new text needs a new layout.
    setNeedsLayout();
    layoutIfNeeded();
}

void TabBar::layoutSubviews()
{
    if (tabs_.empty())
        return;
    const gfx::Rect b = bounds();
    // A bar 320 wide with four tabs gives 80 each, so the third starts at 160.
    const double width = b.width() / double(tabs_.size());
    for (size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i].button->setFrame({width * double(i), 0, width, b.height()});
        if (auto badge = tabs_[i].badge) {
            // At least as wide as it is high, so a short text gives a circle: a text 5 wide gives
            // 18, one 20 wide gives 30.
            const double badgeWidth = std::max(kBadgeHeight, badge->sizeThatFits({0, 0}).width + 10);
            // In the button's coordinates, starting 5 to the right of its middle: x is 45 in a tab
            // 80 wide.
            badge->setFrame({width / 2 + 5, 3, badgeWidth, kBadgeHeight});
        }
    }
}

} // namespace ui
