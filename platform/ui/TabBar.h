#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;

// What a tab shows in the standard tab bar: a title, an image and a badge.
// The bar showing it is told of every change.
class TabBarItem {
public:
    TabBarItem() = default;
    explicit TabBarItem(std::string title, gfx::ImageRef image = nullptr, int tag = 0)
        : title_(std::move(title)), image_(std::move(image)), tag_(tag)
    {
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); changed(); }
    const gfx::ImageRef& image() const { return image_; }
    void setImage(gfx::ImageRef image) { image_ = std::move(image); changed(); }
    // Shown in a red mark on the tab; none when empty.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); changed(); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set by the bar showing the item (it captures itself weakly).
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    void changed()
    {
        if (onChange_)
            onChange_();
    }

    std::string title_;
    gfx::ImageRef image_;
    std::optional<std::string> badge_;
    int tag_ = 0;
    std::function<void()> onChange_;
};

// The standard bar at the bottom of a tab bar controller: one button per
// item, side by side, the selected one marked. A tap reports the item's index.
class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    explicit TabBar(const gfx::Rect& frame = {});
    ~TabBar() override;

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    // -1: none selected.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    // Called with the index of a tapped item.
    void setTapHandler(std::function<void(int)> handler) { onTap_ = std::move(handler); }

    // The button and the badge label (null when no badge) of item `index`.
    std::shared_ptr<Button> buttonAt(int index) const;
    std::shared_ptr<Label> badgeAt(int index) const;

    void layoutSubviews() override;

private:
    struct Tab {
        std::shared_ptr<Button> button;
        std::shared_ptr<Label> badge;
    };
    void rebuild();
    void refreshItem(size_t index);

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<Tab> tabs_;
    int selected_ = -1;
    std::function<void(int)> onTap_;
};

} // namespace ui
