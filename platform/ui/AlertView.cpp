/*
 * Shows a dimming view over the key window with a centred box of title, message and buttons, and
 * reports each stage to a weakly held delegate. Showing builds the subviews afresh from the stored
 * texts, then adds the alert to the window. A tap reports the click and then takes the same path
 * as a dismissal from code, which ends, at once or after a fade, in finishDismiss. The visible and
 * dismissing flags keep a second show, tap or dismissal from interfering.
 */
#include "platform/ui/AlertView.h"

#include "platform/base/WeakSelf.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kPadding = 12;
constexpr double kButtonHeight = 44;

} // namespace

AlertView::AlertView() : View(gfx::Rect{}) {}

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : View(gfx::Rect{}), delegate_(std::move(delegate)), title_(std::move(title)), message_(std::move(message))
{
    // Without a cancel title no button is made for it and the index stays -1, so the other buttons
    // start at 0.
    if (!cancelButtonTitle.empty()) {
        buttonTitles_.push_back(cancelButtonTitle);
        cancelButtonIndex_ = 0;
    }
    buttonTitles_.insert(buttonTitles_.end(), otherButtonTitles.begin(), otherButtonTitles.end());
}

void AlertView::setTitle(std::string title)
{
    title_ = std::move(title);
    if (titleLabel_)
        titleLabel_->setText(title_);
}

void AlertView::setMessage(std::string message)
{
    message_ = std::move(message);
    if (messageLabel_)
        messageLabel_->setText(message_);
}

// Only the title is stored; build makes the button views, so add buttons before show.
int AlertView::addButtonWithTitle(const std::string& title)
{
    buttonTitles_.push_back(title);
    return int(buttonTitles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    return buttonTitles_[size_t(index)];
}

// With three buttons and cancel at 0 this gives 1; with no cancel button it gives 0, and with
// nothing but a cancel button, -1.
int AlertView::firstOtherButtonIndex() const
{
    for (int i = 0; i < numberOfButtons(); ++i)
        if (i != cancelButtonIndex_)
            return i;
    return -1;
}

void AlertView::build()
{
    // Walks a copy, because removing a subview changes the list being walked.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(subviews()))
        sub->removeFromSuperview();
    buttons_.clear();
    setBackgroundColor(gfx::Color::rgba(0, 0, 0, 0.4));
    box_ = View::make();
    box_->setBackgroundColor(gfx::Color::rgba(0.1, 0.15, 0.35, 0.95));
    box_->layer()->setCornerRadius(10);
    addSubview(box_);
    titleLabel_ = Label::make();
    titleLabel_->setFont(gfx::Font::boldSystemFont(17));
    titleLabel_->setTextColor(gfx::Color::whiteColor());
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setText(title_);
    messageLabel_ = Label::make();
    messageLabel_->setFont(gfx::Font::systemFont(15));
    messageLabel_->setTextColor(gfx::Color::whiteColor());
    messageLabel_->setTextAlignment(gfx::TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setText(message_);
    box_->addSubview(titleLabel_);
    box_->addSubview(messageLabel_);
    // The alert owns its buttons, so a strong pointer in their actions would form a cycle and keep
    // it alive. shared_from_this also needs a shared owner, so build cannot run from a
    // constructor.
    std::weak_ptr<View> weak = shared_from_this();
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::make();
        button->setTitle(buttonTitles_[size_t(i)]);
        button->setTitleColor(gfx::Color::whiteColor());
        button->setBackgroundColor(gfx::Color::white(1, 0.15));
        button->layer()->setCornerRadius(6);
        // The captured i is the index into buttonTitles_, so a tap reports the right button
        // wherever layout places it.
        button->addTarget(this, [weak, i] {
            if (auto self = std::static_pointer_cast<AlertView>(weak.lock()))
                self->buttonTapped(i);
        }, ControlEvent::TouchUpInside);
        buttons_.push_back(button);
        box_->addSubview(button);
    }
    layoutSubviews();
}

void AlertView::layoutSubviews()
{
    // Layout may be asked for before build has made the box.
    if (!box_)
        return;
    const double inner = kWidth - 2 * kPadding;
    double y = kPadding;
    const gfx::Size titleSize = titleLabel_->sizeThatFits({inner, 0});
    titleLabel_->setFrame({kPadding, y, inner, titleSize.height});
    y += titleSize.height + (title_.empty() ? 0 : 6);
    const gfx::Size messageSize = messageLabel_->sizeThatFits({inner, 0});
    messageLabel_->setFrame({kPadding, y, inner, messageSize.height});
    y += messageSize.height + kPadding;
    // Two buttons sit side by side (cancel on the left); more are stacked
    // with the cancel button last.
    if (buttons_.size() == 2) {
        // The inner width is 284 - 24 = 260, so each button is 124 wide: one at x 12, the other at
        // 148, ending 12 short of the box's edge.
        const double w = (inner - kPadding) / 2;
        // Button 0 goes left unless button 1 is the cancel button.
        const size_t left = cancelButtonIndex_ == 1 ? 1 : 0;
        buttons_[left]->setFrame({kPadding, y, w, kButtonHeight});
        buttons_[1 - left]->setFrame({kPadding * 2 + w, y, w, kButtonHeight});
        y += kButtonHeight + kPadding;
    } else {
        // With three buttons and cancel at 0 the order from the top is 1, 2, 0.
        std::vector<size_t> order;
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (int(i) != cancelButtonIndex_)
                order.push_back(i);
        if (cancelButtonIndex_ >= 0 && cancelButtonIndex_ < numberOfButtons())
            order.push_back(size_t(cancelButtonIndex_));
        for (size_t i : order) {
            buttons_[i]->setFrame({kPadding, y, inner, kButtonHeight});
            y += kButtonHeight + 8;
        }
        // Swaps the 8 gap left after the last button for the full bottom padding.
        y += kPadding - (order.empty() ? 0 : 8);
    }
    const gfx::Rect b = bounds();
    // A box taller than the alert is pinned to the top instead of starting above it.
    box_->setFrame({(b.width() - kWidth) / 2, std::max(0.0, (b.height() - y) / 2), kWidth, y});
}

void AlertView::show()
{
    auto window = Window::keyWindow();
    if (!window || visible_)
        return;
    auto self = base::sharedSelf(this);
    // Set before build, whose layout centres the box in these bounds.
    setFrame(window->bounds());
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    build();
    // visible_ is still false here, so a dismissal from this callback is ignored.
    if (auto d = delegate())
        d->willPresentAlertView(*this);
    window->addSubview(self);
    // Set before the next callback, so the delegate can already dismiss the alert from there.
    visible_ = true;
    dismissing_ = false;
    if (auto d = delegate())
        d->didPresentAlertView(*this);
}

void AlertView::buttonTapped(int index)
{
    if (!visible_ || dismissing_)
        return;
    auto self = shared_from_this(); // the delegate may let go of us
    if (auto d = delegate())
        d->alertViewClickedButtonAtIndex(*this, index);
    // If the delegate has dismissed the alert during the click callback, the guard there makes
    // this call do nothing.
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated)
{
    if (!visible_ || dismissing_)
        return;
    // Set before the delegate is told, so a dismissal or tap arriving during the callback or the
    // fade is ignored.
    dismissing_ = true;
    auto self = base::sharedSelf(this);
    if (auto d = delegate())
        d->alertViewWillDismissWithButtonIndex(*this, buttonIndex);
    if (!animated || !View::areAnimationsEnabled()) {
        finishDismiss(buttonIndex);
        return;
    }
    std::weak_ptr<AlertView> weak = self;
    // The completion holds the alert weakly: if it is gone by then, finishDismiss does not run.
    View::animate(kDismissDuration, [self] { self->setAlpha(0); }, [weak, buttonIndex](bool) {
        if (auto alert = weak.lock())
            alert->finishDismiss(buttonIndex);
    });
}

void AlertView::finishDismiss(int buttonIndex)
{
    // Leaving the window may drop the last other reference, and members are still used below.
    auto self = shared_from_this();
    removeFromSuperview();
    // Undoes the fade, so the same alert can be shown again.
    setAlpha(1);
    // Both flags are cleared before the callback, so the delegate may call show from it.
    visible_ = false;
    dismissing_ = false;
    if (auto d = delegate())
        d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

} // namespace ui
