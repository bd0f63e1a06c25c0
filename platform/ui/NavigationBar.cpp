/*
 * Shows one navigation item at a time as a title with views on either side. Setting the top item
 * hooks its change handler, and both that call and later changes lead to refresh, which rebuilds
 * the item's views, updates the prompt and lays the bar out at once. Layout puts the prompt line
 * on top, then the side views, then fits the title between them. The label and back button parts
 * last as long as the bar, while the item's views are replaced at each refresh.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double kMargin = 6;
// Height given to a side view whose own height is zero.
constexpr double kButtonHeight = 30;

gfx::Color barColor() { return gfx::Color::rgb255(32, 48, 72); }

} // namespace

NavigationBar::NavigationBar(const gfx::Rect& frame) : View(frame)
{
    setBackgroundColor(barColor());
    titleLabel_ = Label::make();
    titleLabel_->setFont(gfx::Font::boldSystemFont(18));
    titleLabel_->setTextColor(gfx::Color::whiteColor());
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);

    promptLabel_ = Label::make();
    promptLabel_->setFont(gfx::Font::systemFont(13));
    promptLabel_->setTextColor(gfx::Color::whiteColor());
    promptLabel_->setTextAlignment(gfx::TextAlignment::Center);
    promptLabel_->setHidden(true);

    backButton_ = Button::make();
    backButton_->setTitleColor(gfx::Color::whiteColor());
    backButton_->setHidden(true);
    // The action is looked up at the tap, so it may be set or replaced after the bar is made.
    backButton_->addTarget(
        this, [this] {
            if (backAction_)
                backAction_();
        },
        ControlEvent::TouchUpInside);
}

std::shared_ptr<NavigationBar> NavigationBar::make(const gfx::Rect& frame)
{
    auto bar = std::make_shared<NavigationBar>(frame);
    bar->addParts();
    return bar;
}

// A view cannot add subviews before it is shared, so the parts made in the
// constructor join the bar here (at the latest when it is first used).
void NavigationBar::addParts()
{
    // The three parts are added together, so the title label's superview tells for all of them and
    // repeated calls do nothing.
    if (titleLabel_->superview())
        return;
    addSubview(promptLabel_);
    addSubview(titleLabel_);
    addSubview(backButton_);
}

NavigationBar::~NavigationBar()
{
    // The item is shared and may outlive the bar, so its handler is taken off.
    if (item_)
        item_->setChangeHandler({});
}

void NavigationBar::setTopItem(std::shared_ptr<NavigationItem> item, std::string backTitle, bool showsBack)
{
    // An item no longer shown must stop refreshing this bar. Setting the same item again skips
    // this, as its handler is replaced below.
    if (item_ && item_ != item)
        item_->setChangeHandler({});
    item_ = std::move(item);
    backTitle_ = std::move(backTitle);
    showsBack_ = showsBack;
    if (item_) {
        // The bar holds the item and the item holds the handler; a strong pointer here would close
        // a cycle and keep both alive.
        std::weak_ptr<View> weak = weak_from_this();
        item_->setChangeHandler([weak] {
            if (auto bar = std::static_pointer_cast<NavigationBar>(weak.lock()))
                bar->refresh();
        });
    }
    refresh();
}

// Gives null for no item, the item's custom view as it is, or else a new button that copies the
// item's title, image and enabled state at this moment. Later changes show up through another
// refresh.
std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item)
{
    if (!item)
        return nullptr;
    if (item->customView)
        return item->customView;
    auto button = Button::make();
    button->setTitle(item->title);
    button->setTitleColor(gfx::Color::whiteColor());
    if (item->image)
        button->setImage(item->image);
    button->setEnabled(item->enabled);
    // The button does not keep its item alive; a tap after the item has gone does nothing.
    std::weak_ptr<BarButtonItem> weak = item;
    button->addTarget(
        this, [weak] {
            if (auto it = weak.lock(); it && it->action)
                it->action();
        },
        ControlEvent::TouchUpInside);
    // Layout keeps the width set here and adjusts only height and position.
    button->sizeToFit();
    return button;
}

void NavigationBar::refresh()
{
    addParts();
    // Goes through pointers to the members so that reset clears the members themselves, not
    // copies.
    for (auto* view : {&titleView_, &leftView_, &rightView_})
        if (*view) {
            (*view)->removeFromSuperview();
            view->reset();
        }
    // Runs before layout because it may change the frame; the result is kept so that the height
    // handler is called last, when the bar is fully laid out.
    const bool heightChanged = updatePrompt();
    titleLabel_->setText(item_ ? item_->title() : std::string());
    if (item_ && item_->titleView()) {
        titleView_ = item_->titleView();
        addSubview(titleView_);
    }
    titleLabel_->setHidden(titleView_ != nullptr);

    if (item_) {
        leftView_ = viewForItem(item_->leftBarButtonItem());
        rightView_ = viewForItem(item_->rightBarButtonItem());
    }
    for (const auto& view : {leftView_, rightView_})
        if (view)
            addSubview(view);

    // A left item takes the back button's place, and the item can also hide the button itself.
    const bool back = showsBack_ && !leftView_ && !(item_ && item_->hidesBackButton());
    backButton_->setTitle(backTitle_.empty() ? std::string("Back") : backTitle_);
    backButton_->sizeToFit();
    backButton_->setHidden(!back);
    setNeedsLayout();
    layoutIfNeeded();
    if (heightChanged && onHeightChange_)
        onHeightChange_();
}

// Grows or shrinks the bar by the prompt line when the prompt comes or goes;
// the bar keeps its top edge.
bool NavigationBar::updatePrompt()
{
    const std::string prompt = item_ ? item_->prompt() : std::string();
    promptLabel_->setText(prompt);
    const bool shows = !prompt.empty();
    promptLabel_->setHidden(!shows);
    // Changing one prompt text for another leaves the height alone; only appearing or vanishing
    // counts.
    if (shows == showsPrompt_)
        return false;
    showsPrompt_ = shows;
    gfx::Rect f = frame();
    // A bar 44 high becomes 74 with a prompt and 44 again without. The limit matters if the frame
    // was made shorter than the prompt line in between.
    f.size.height = std::max(0.0, f.height() + (shows ? kPromptHeight : -kPromptHeight));
    setFrame(f);
    return true;
}

void NavigationBar::layoutSubviews()
{
    addParts();
    const gfx::Rect whole = bounds();
    // In a bar shorter than the prompt line, the prompt takes the whole height and the rest gets
    // zero.
    const double top = showsPrompt_ ? std::min(kPromptHeight, whole.height()) : 0;
    promptLabel_->setFrame({0, 0, whole.width(), top});
    // Title and buttons share the part below the prompt line.
    const gfx::Rect b(0, top, whole.width(), whole.height() - top);
    const double midY = b.y() + b.height() / 2;
    auto place = [&](const std::shared_ptr<View>& view, bool left) {
        gfx::Rect f = view->frame();
        // Taller views are cut to the space below the prompt, so they stay inside the bar.
        f.size.height = std::min(f.height() > 0 ? f.height() : kButtonHeight, b.height());
        f.origin.x = left ? kMargin : b.width() - kMargin - f.width();
        f.origin.y = midY - f.height() / 2;
        view->setFrame(f);
    };
    double leftEdge = kMargin, rightEdge = b.width() - kMargin;
    // A hidden back button takes no room, so the title's left limit then stays at the margin.
    if (auto left = leftView_ ? leftView_ : (backButton_->isHidden() ? nullptr : backButton_)) {
        place(left, true);
        leftEdge = left->frame().maxX() + kMargin;
    }
    if (rightView_) {
        place(rightView_, false);
        rightEdge = rightView_->frame().minX() - kMargin;
    }
    // The title stays centred on the bar, narrowed to clear the buttons.
    const double half = std::max(0.0, std::min(b.width() / 2 - leftEdge, rightEdge - b.width() / 2));
    // In a bar 320 wide with a left view 60 wide and nothing on the right, leftEdge is 72, so half
    // is the smaller of 88 and 154. The title then spans 72 to 248, still centred on 160.
    const gfx::Rect titleFrame(b.width() / 2 - half, b.y(), 2 * half, b.height());
    titleLabel_->setFrame(titleFrame);
    // A title view is centred at its own size and, unlike the label, is not narrowed to clear the
    // side views.
    if (titleView_) {
        gfx::Rect f = titleView_->frame();
        f.origin.x = b.width() / 2 - f.width() / 2;
        f.origin.y = midY - f.height() / 2;
        titleView_->setFrame(f);
    }
}

} // namespace ui
