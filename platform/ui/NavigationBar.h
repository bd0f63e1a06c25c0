#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Button;
class Label;
class NavigationItem;
struct BarButtonItem;

// The bar at the top of a navigation controller: the top item's title (or
// title view) in the middle, its left button or a back button on the left,
// its right button on the right. It follows changes of the item it shows.
// While the item has a prompt (any non-empty text, even a blank), the bar is
// kPromptHeight taller and shows the prompt in a line above the title.
class NavigationBar : public View {
public:
    static constexpr double kPromptHeight = 30;

    explicit NavigationBar(const gfx::Rect& frame = {});
    ~NavigationBar() override;
    static std::shared_ptr<NavigationBar> make(const gfx::Rect& frame = {});

    // `backTitle` empty and `showsBack` false: no back button.
    void setTopItem(std::shared_ptr<NavigationItem> item, std::string backTitle, bool showsBack);
    const std::shared_ptr<NavigationItem>& topItem() const { return item_; }
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // Called after the bar grew or shrank because a prompt came or went.
    void setHeightChangeHandler(std::function<void()> handler) { onHeightChange_ = std::move(handler); }

    // Whether the bar is showing its top item's prompt (and so is taller).
    bool showsPrompt() const { return showsPrompt_; }
    // The prompt line (hidden without a prompt).
    const std::shared_ptr<Label>& promptLabel() const { return promptLabel_; }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // The back button (hidden when there is none to show).
    const std::shared_ptr<Button>& backButton() const { return backButton_; }
    // The views showing the item's left and right buttons, if any.
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    const std::shared_ptr<View>& rightView() const { return rightView_; }

    void layoutSubviews() override;

private:
    void addParts();
    void refresh();
    bool updatePrompt();
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);

    std::shared_ptr<NavigationItem> item_;
    std::string backTitle_;
    bool showsBack_ = false;
    std::function<void()> backAction_;
    std::function<void()> onHeightChange_;
    bool showsPrompt_ = false;
    std::shared_ptr<Label> promptLabel_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
};

} // namespace ui
