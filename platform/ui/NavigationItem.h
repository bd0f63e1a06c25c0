#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {

class View;

// A button of a navigation bar: a title or an image with an action, or a
// view of the caller's own.
struct BarButtonItem {
    std::string title;
    gfx::ImageRef image;
    std::shared_ptr<View> customView;
    std::function<void()> action;
    bool enabled = true;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, std::function<void()> action)
    {
        auto item = std::make_shared<BarButtonItem>();
        item->title = std::move(title);
        item->action = std::move(action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view)
    {
        auto item = std::make_shared<BarButtonItem>();
        item->customView = std::move(view);
        return item;
    }
};

// What the navigation bar shows while its controller is on top: a title (or
// a title view), a prompt, and left and right buttons. The bar showing it is
// told of every change.
class NavigationItem {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); changed(); }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view) { titleView_ = std::move(view); changed(); }
    // The prompt set, unless the application gave every item one prompt.
    const std::string& prompt() const
    {
        const std::optional<std::string>& every = promptOfEveryItem();
        return every ? *every : prompt_;
    }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); changed(); }
    // Makes every item answer `text` as its prompt, whatever was set on it;
    // nullopt gives each its own again. Main thread.
    static void setPromptOfEveryItem(std::optional<std::string> text) { promptOfEveryItem() = std::move(text); }

    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { left_ = std::move(item); changed(); }
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { right_ = std::move(item); changed(); }
    // The title of the back button that leads back to this item's controller
    // (empty: its title).
    const std::string& backButtonTitle() const { return backTitle_; }
    void setBackButtonTitle(std::string title) { backTitle_ = std::move(title); changed(); }
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { hidesBackButton_ = hides; changed(); }

    // Set by the bar showing the item (it captures itself weakly).
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    static std::optional<std::string>& promptOfEveryItem()
    {
        static std::optional<std::string> text;
        return text;
    }
    void changed()
    {
        if (onChange_)
            onChange_();
    }

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::string prompt_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::string backTitle_;
    bool hidesBackButton_ = false;
    std::function<void()> onChange_;
};

} // namespace ui
