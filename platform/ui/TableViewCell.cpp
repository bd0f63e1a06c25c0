/*
 * Builds a table row out of a content view, backgrounds behind it, an accessory at the right and a
 * delete button. The content view is made with the cell but joins it later: the accessors for
 * content, layout, selection changes and the move to a superview each make sure it is attached.
 * Selected and highlighted states both lead to updateSelectionLook, which picks the background and
 * tints the labels. Accessors and setters that add a label, image view, accessory or button lay
 * the cell out at once, so frames are current when they return.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/TableViewCell.h"

#include "platform/ui/NibLoader.h"
#include "platform/ui/NibValues.h"

#include <stdexcept>

namespace ui {
namespace {

constexpr double kDeleteButtonWidth = 82;
constexpr double kAccessoryWidth = 30;
// Left inset of the text, the gap to its right, and the gap between the cell's right edge and a
// custom accessory or the delete button.
constexpr double kMargin = 10;

} // namespace

TableViewCell::TableViewCell() : TableViewCell(TableViewCellStyle::Default) {}

// bounds() can be used in the initializer list because the View base is constructed before the
// members.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(gfx::Rect{0, 0, 320, kDefaultHeight}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(View::make(bounds()))
{
    setBackgroundColor(gfx::Color::whiteColor());
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

// Does nothing once the content view is in place, so callers need not check first.
void TableViewCell::attachContentView()
{
    if (contentView_->superview().get() == this)
        return;
    // The cell may have been given its size (an interface file's frame)
    // before the content view joined it: the content view takes the cell's
    // size now, since hit-testing stops at its bounds.
    contentView_->setFrame({{0, 0}, bounds().size});
    // A background view sits at index 0, so the content goes to index 1 to stay in front of it.
    insertSubview(contentView_, backgroundView_ ? 1 : 0);
    setNeedsLayout();
}

const std::shared_ptr<View>& TableViewCell::contentView()
{
    attachContentView();
    return contentView_;
}

// A cell whose content nobody asked for still gets its content view here, when it is put into a
// table.
void TableViewCell::didMoveToSuperview() { attachContentView(); }

std::shared_ptr<TableViewCell> TableViewCell::cellWithNibName(const std::string& name,
                                                              const std::string& reuseIdentifier)
{
    // A null view and a view of another type both give null here and end in the same error.
    auto cell = std::dynamic_pointer_cast<TableViewCell>(NibLoader::loadView(name));
    if (!cell)
        throw std::logic_error("Interface file \"" + name + "\" holds no table view cell");
    if (!reuseIdentifier.empty())
        cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

const std::shared_ptr<Label>& TableViewCell::textLabel()
{
    if (!textLabel_) {
        attachContentView();
        textLabel_ = Label::make();
        // A subtitle cell stacks two labels in its height, hence the smaller font.
        textLabel_->setFont(gfx::Font::boldSystemFont(style_ == TableViewCellStyle::Subtitle ? 18 : 20));
        textLabel_->setHighlightedTextColor(gfx::Color::whiteColor());
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
        // textLabel_ is set before this call, so a subclass's layoutSubviews that asks for
        // textLabel() gets the label instead of recursing.
        layoutSubviews();
    }
    return textLabel_;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel()
{
    if (!detailTextLabel_) {
        attachContentView();
        detailTextLabel_ = Label::make();
        detailTextLabel_->setFont(gfx::Font::systemFont(14));
        detailTextLabel_->setTextColor(gfx::Color::white(0.5));
        detailTextLabel_->setHighlightedTextColor(gfx::Color::whiteColor());
        contentView_->addSubview(detailTextLabel_);
        // The label is still empty now, so the text label keeps its full size. It gives up room at
        // the first layout after the detail has text.
        layoutSubviews();
    }
    return detailTextLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView()
{
    if (!imageView_) {
        attachContentView();
        imageView_ = ImageView::make();
        contentView_->addSubview(imageView_);
        layoutSubviews();
    }
    return imageView_;
}

// Null just takes the old background away. The mask keeps the new one as large as the cell when
// the cell is resized later.
void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        backgroundView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        insertSubview(backgroundView_, 0);
    }
}

// The new view is only stored here. It enters the cell through updateSelectionLook, and only while
// the cell is selected or highlighted.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectionLook();
}

// The animation flag is ignored: the look changes at once.
void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    updateSelectionLook();
}

void TableViewCell::updateSelectionLook()
{
    // Either flag is enough, so ending a highlight on a selected cell leaves the look on. Style
    // None turns it off for backgrounds and labels alike.
    const bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    std::shared_ptr<View> shown = selectedBackgroundView_;
    if (!shown && on) {
        if (!defaultSelectedBackground_)
            defaultSelectedBackground_ = View::make();
        // The colour is set each time since setSelectionStyle only stores the style; a new style
        // shows at the next change of selection or highlight.
        defaultSelectedBackground_->setBackgroundColor(selectionStyle_ == TableViewCellSelectionStyle::Gray
                                                           ? gfx::Color::white(0.75)
                                                           : gfx::Color::rgb255(4, 119, 227));
        shown = defaultSelectedBackground_;
    }
    // Removes whatever is not to be shown: both views when off, or the default one after a custom
    // view has replaced it.
    for (const auto& candidate : {selectedBackgroundView_, defaultSelectedBackground_})
        if (candidate && (candidate != shown || !on))
            candidate->removeFromSuperview();
    // insertSubviewBelow needs the content view to be a subview already.
    attachContentView();
    if (on && shown) {
        shown->setFrame(bounds());
        shown->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        insertSubviewBelow(shown, contentView_);
    }
    for (const auto& label : {textLabel_, detailTextLabel_})
        if (label)
            label->setHighlighted(on);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    accessoryType_ = type;
    updateAccessory();
}

// In layout a view given here takes precedence over the accessory type's mark and keeps its own
// size. Null goes back to the mark, if there is one.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_)
        addSubview(accessoryView_);
    layoutSubviews();
}

void TableViewCell::updateAccessory()
{
    const char* mark = accessoryType_ == TableViewCellAccessoryType::Checkmark          ? "\u2713"
                       : accessoryType_ == TableViewCellAccessoryType::None             ? ""
                       : accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator ? "\u203A"
                                                                                        : "\u24D8";
    if (!*mark) {
        if (accessoryMark_)
            accessoryMark_->removeFromSuperview();
        accessoryMark_.reset();
    } else {
        // One label serves all the marks: a change of type only changes its text.
        if (!accessoryMark_) {
            accessoryMark_ = Label::make();
            accessoryMark_->setTextAlignment(gfx::TextAlignment::Center);
            accessoryMark_->setTextColor(gfx::Color::white(0.5));
            addSubview(accessoryMark_);
        }
        accessoryMark_->setText(mark);
    }
    layoutSubviews();
}

// Text, image, accessory and backgrounds stay as they were, so whoever fills the cell again must
// set each of them, also to empty.
void TableViewCell::prepareForReuse()
{
    hideDeleteConfirmation();
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete)
{
    hideDeleteConfirmation();
    deleteButton_ = Button::make();
    deleteButton_->setTitle(title);
    deleteButton_->setTitleColor(gfx::Color::whiteColor());
    deleteButton_->setBackgroundColor(gfx::Color::rgb255(230, 30, 30));
    // The button keeps onDelete and the cell keeps the button, so onDelete should hold the cell
    // weakly, or the two keep each other alive until the button is hidden.
    deleteButton_->addTarget(this, std::move(onDelete), ControlEvent::TouchUpInside);
    addSubview(deleteButton_);
    layoutSubviews();
}

void TableViewCell::hideDeleteConfirmation()
{
    if (!deleteButton_)
        return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
}

// Works from the right edge inwards. In a 320 wide cell a mark takes 30, so the content view is
// 290 wide and the text runs from 10 to 280. A custom accessory 20 wide also starts at 290,
// because the margin is kept to its right.
void TableViewCell::layoutSubviews()
{
    attachContentView();
    const gfx::Rect b = bounds();
    double contentWidth = b.width();
    auto accessory = accessoryView_ ? accessoryView_ : std::static_pointer_cast<View>(accessoryMark_);
    if (accessory) {
        const double w = accessoryView_ ? accessoryView_->bounds().width() : kAccessoryWidth;
        const double h = accessoryView_ ? accessoryView_->bounds().height() : b.height();
        accessory->setFrame({b.width() - w - (accessoryView_ ? kMargin : 0), (b.height() - h) / 2, w, h});
        contentWidth = accessory->frame().x();
    }
    contentView_->setFrame({0, 0, contentWidth, b.height()});
    // The content is not narrowed for the button, which lies over its right end: from 228 to 310
    // in a 320 wide cell.
    if (deleteButton_)
        deleteButton_->setFrame({b.width() - kDeleteButtonWidth - kMargin, (b.height() - 30) / 2,
                                 kDeleteButtonWidth, 30});

    double x = kMargin;
    // An image view without an image takes no room. With an image 32 wide the text starts at 42.
    if (imageView_ && imageView_->image()) {
        const gfx::Size s = imageView_->sizeThatFits({});
        imageView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
        x = s.width + kMargin;
    }
    // The clamp keeps the width from going negative in a cell too narrow for image and accessory.
    const double width = std::max(0.0, contentWidth - x - kMargin);
    const bool detail = detailTextLabel_ && !detailTextLabel_->text().empty();
    if (textLabel_) {
        // In a cell 44 high the text label spans 2 to 24 and the detail label 22 to 42. With
        // Value1 the two share the width in halves.
        if (detail && style_ == TableViewCellStyle::Subtitle)
            textLabel_->setFrame({x, 2, width, b.height() / 2});
        else if (detail && style_ == TableViewCellStyle::Value1)
            textLabel_->setFrame({x, 0, width / 2, b.height()});
        else
            textLabel_->setFrame({x, 0, width, b.height()});
    }
    if (detailTextLabel_) {
        if (style_ == TableViewCellStyle::Subtitle)
            detailTextLabel_->setFrame({x, b.height() / 2, width, b.height() / 2 - 2});
        else
            detailTextLabel_->setFrame({x + width / 2, 0, width / 2, b.height()});
        detailTextLabel_->setTextAlignment(style_ == TableViewCellStyle::Value1 ? gfx::TextAlignment::Right
                                                                                : gfx::TextAlignment::Left);
        // In the Default style the detail label exists and takes text, but is not shown.
        detailTextLabel_->setHidden(style_ == TableViewCellStyle::Default);
    }
}

void TableViewCell::addNibChild(const std::shared_ptr<NibObject>& child)
{
    auto view = std::dynamic_pointer_cast<View>(child);
    if (!view)
        throw std::logic_error("Interface file: only views can be subviews");
    // Going through contentView() attaches it first; children placed there are kept clear of the
    // accessory.
    contentView()->addSubview(view);
}

// The table is built once, on the first call. Names it does not know go on to View. An unknown
// selectionStyle text means Blue and an unknown accessoryType text None, without an error.
bool TableViewCell::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<TableViewCell> properties {
        {"reuseIdentifier", nib::setter(&TableViewCell::setReuseIdentifier, nib::string)},
        {"selectionStyle", [](TableViewCell& cell, const Json& value, const std::string& name) {
             const std::string s = nib::string(value, name);
             cell.setSelectionStyle(s == "none"   ? TableViewCellSelectionStyle::None
                                    : s == "gray" ? TableViewCellSelectionStyle::Gray
                                                  : TableViewCellSelectionStyle::Blue);
         }},
        {"accessoryType", [](TableViewCell& cell, const Json& value, const std::string& name) {
             const std::string s = nib::string(value, name);
             cell.setAccessoryType(s == "disclosureIndicator"      ? TableViewCellAccessoryType::DisclosureIndicator
                                   : s == "checkmark"              ? TableViewCellAccessoryType::Checkmark
                                   : s == "detailDisclosureButton" ? TableViewCellAccessoryType::DetailDisclosureButton
                                                                   : TableViewCellAccessoryType::None);
         }},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
