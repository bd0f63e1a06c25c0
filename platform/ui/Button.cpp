/*
 * Shows a title, a picture and a background chosen by the control state. The setters for these
 * store values in maps keyed by state and call stateDidChange, which looks up the current ones,
 * hands them to the label, the image view and the layer, and asks for layout; layoutSubviews then
 * places the parts. Until ensureParts has made the parts, setters only store. Interface file
 * properties go through the same setters, and pictures that could not be found are remembered by
 * name.
 */
#include "platform/ui/Button.h"

#include "platform/gfx/Image.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <algorithm>

namespace ui {

Button::Button() : Button(gfx::Rect{}) {}

Button::Button(const gfx::Rect& frame) : Control(frame)
{
    // The fallback colour for states without their own. Should a caller remove it, stateDidChange
    // still falls back to white.
    titleColors_[ControlState::Normal] = gfx::Color::whiteColor();
}

std::shared_ptr<Button> Button::make(const gfx::Rect& frame)
{
    auto button = std::make_shared<Button>(frame);
    button->ensureParts();
    return button;
}

// The label and the image view are subviews, made on first use (the
// constructor cannot add them: a view must be shared to take subviews).
void Button::ensureParts()
{
    // Both parts are made together, so testing the label is enough, here and in stateDidChange.
    if (titleLabel_)
        return;
    titleLabel_ = Label::make();
    titleLabel_->setFont(gfx::Font::boldSystemFont(15));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    imageView_ = ImageView::make();
    // Framed at the picture's size, or smaller keeping its shape (layout).
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    addSubview(imageView_);
    addSubview(titleLabel_);
    // Applies whatever was set before the parts existed.
    stateDidChange();
}

const std::shared_ptr<Label>& Button::titleLabel()
{
    ensureParts();
    return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView()
{
    ensureParts();
    return imageView_;
}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state)
{
    auto find = [&](ControlState s) -> std::optional<T> {
        auto it = values.find(s);
        return it == values.end() ? std::nullopt : std::optional<T>(it->second);
    };
    if (auto v = find(state))
        return v;
    // An exact entry wins, then Selected if that bit is set, then Normal. A button both selected
    // and highlighted, with entries for Selected and Normal, gets the Selected one; one that is
    // only highlighted gets Normal.
    if (unsigned(state) & unsigned(ControlState::Selected))
        if (auto v = find(ControlState::Selected))
            return v;
    return find(ControlState::Normal);
}

void Button::setTitle(std::optional<std::string> title, ControlState state)
{
    // No title erases the entry, so the state falls back to another one. An empty string is stored
    // and shows no title in that state.
    if (title)
        titles_[state] = *title;
    else
        titles_.erase(state);
    stateDidChange();
}

std::optional<std::string> Button::titleForState(ControlState state) const { return lookup(titles_, state); }

void Button::setTitleColor(std::optional<gfx::Color> color, ControlState state)
{
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    stateDidChange();
}

std::optional<gfx::Color> Button::titleColorForState(ControlState state) const
{
    return lookup(titleColors_, state);
}

void Button::setTitleShadowColor(std::optional<gfx::Color> color, ControlState state)
{
    if (color)
        titleShadowColors_[state] = *color;
    else
        titleShadowColors_.erase(state);
    stateDidChange();
}

void Button::setImage(gfx::ImageRef image, ControlState state)
{
    // Unlike a title, a null image is stored rather than erased: lookup finds it, and the state
    // shows no picture instead of falling back to the normal one.
    images_[state] = std::move(image);
    // The name of an earlier missing picture would otherwise still be shown for a null image. It
    // also means that setMissingName has to come after this call.
    missingImages_.erase(state);
    stateDidChange();
}

gfx::ImageRef Button::imageForState(ControlState state) const { return lookup(images_, state).value_or(nullptr); }

void Button::setBackgroundImage(gfx::ImageRef image, ControlState state)
{
    // Caps set earlier are applied here, and setBackgroundCapInsets treats images stored earlier,
    // so the two may be set in either order. An image that is already resizable keeps its own
    // caps.
    if (image && backgroundCaps_ != gfx::EdgeInsets{} && !image->isResizable())
        image = image->resizableImage(backgroundCaps_);
    backgroundImages_[state] = std::move(image);
    missingBackgrounds_.erase(state);
    stateDidChange();
}

void Button::setBackgroundCapInsets(const gfx::EdgeInsets& insets)
{
    backgroundCaps_ = insets;
    // Taken by reference, so the resizable version replaces the stored image.
    for (auto& [state, image] : backgroundImages_)
        if (image && insets != gfx::EdgeInsets{} && !image->isResizable())
            image = image->resizableImage(insets);
    stateDidChange();
}

gfx::ImageRef Button::backgroundImageForState(ControlState state) const
{
    return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setTitleEdgeInsets(gfx::EdgeInsets insets)
{
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(gfx::EdgeInsets insets)
{
    imageInsets_ = insets;
    setNeedsLayout();
}

std::string Button::missingName(const std::map<ControlState, std::string>& names) const
{
    // Names follow the same fallback as the images; an empty result means that no picture is
    // missing.
    return lookup(names, state()).value_or("");
}

void Button::stateDidChange()
{
    // The setters may run before the parts exist; ensureParts calls this again once they do.
    if (!titleLabel_)
        return;
    const ControlState s = state();
    titleLabel_->setText(titleForState(s).value_or(""));
    titleLabel_->setTextColor(titleColorForState(s).value_or(gfx::Color::whiteColor()));
    titleLabel_->setShadowColor(lookup(titleShadowColors_, s));

    imageView_->setImage(imageForState(s));
    if (!imageView_->image()) {
        if (auto name = missingName(missingImages_); !name.empty())
            imageView_->setImageNamed(name);
    }
    // Only an entry for exactly Highlighted prevents the dimming, even a null one. An entry for
    // selected and highlighted together does not count.
    const bool dim = adjustsImageWhenHighlighted_ && isHighlighted() && !images_.count(ControlState::Highlighted);
    imageView_->setAlpha(dim ? 0.6 : 1.0);

    layer()->setContents(backgroundImageForState(s));
    // Reads back the contents set just above, so the order matters: a name is given only when no
    // background was found.
    layer()->setMissingContentsName(layer()->contents() ? std::string() : missingName(missingBackgrounds_));
    setNeedsLayout();
}

// Widths of image and title add up and the larger height counts: an image of 20x20 and a title of
// 50x18 need 70x20, and a background of 60x40 raises that to 70x40. The proposed size and the edge
// insets play no part.
gfx::Size Button::sizeThatFits(gfx::Size) const
{
    const ControlState s = state();
    gfx::Size content{0, 0};
    if (auto image = imageForState(s))
        content = image->size();
    // The font belongs to the label, which this const method cannot create, so before the parts
    // exist a title adds nothing.
    if (auto title = titleForState(s); title && !title->empty() && titleLabel_) {
        const gfx::Size t = gfx::measureText(*title, titleLabel_->font());
        content.width += t.width;
        content.height = std::max(content.height, t.height);
    }
    if (auto background = backgroundImageForState(s)) {
        content.width = std::max(content.width, background->size().width);
        content.height = std::max(content.height, background->size().height);
    }
    return content;
}

void Button::layoutSubviews()
{
    // Needed for a button constructed directly instead of through make.
    ensureParts();
    const gfx::Rect b = bounds();
    // A missing picture has no size of its own and takes the whole button, which leaves the title
    // no width further down.
    gfx::Size imageSize = imageView_->image() ? imageView_->image()->size()
                          : imageView_->layer()->missingContentsName().empty() ? gfx::Size{0, 0}
                                                                                : b.size;
    // A picture larger than the button shrinks to fit it, keeping its shape.
    if (imageSize.width > 0 && imageSize.height > 0 &&
        (imageSize.width > b.width() || imageSize.height > b.height())) {
        // The smaller ratio keeps both sides inside: a picture of 200x100 in a button of 100x40
        // has ratios 0.5 and 0.4 and becomes 80x40. The test above also keeps zero sizes out of
        // the divisions.
        const double fit = std::min(b.width() / imageSize.width, b.height() / imageSize.height);
        imageSize = {imageSize.width * fit, imageSize.height * fit};
    }
    gfx::Size titleSize{0, 0};
    if (!titleLabel_->text().empty()) {
        titleSize = gfx::measureText(titleLabel_->text(), titleLabel_->font());
        // The image is served first and the title gets the rest, never less than 0.
        titleSize.width = std::min(titleSize.width, std::max(0.0, b.width() - imageSize.width));
    }
    // Image and title side by side, centred as one block.
    const double total = imageSize.width + titleSize.width;
    // In a button 100 wide starting at 0, an image of 20 and a title of 40 make 60, so the image
    // starts at 20 and the title at 40.
    const double left = b.midX() - total / 2;
    gfx::Rect imageFrame{left, b.midY() - imageSize.height / 2, imageSize.width, imageSize.height};
    gfx::Rect titleFrame{left + imageSize.width, b.midY() - titleSize.height / 2, titleSize.width, titleSize.height};
    // Insets move a part without resizing it: left 10 moves it 10 to the right, and equal left and
    // right cancel out.
    auto shift = [](gfx::Rect r, const gfx::EdgeInsets& i) {
        return gfx::Rect{r.x() + i.left - i.right, r.y() + i.top - i.bottom, r.width(), r.height()};
    };
    imageView_->setFrame(shift(imageFrame, imageInsets_));
    titleLabel_->setFrame(shift(titleFrame, titleInsets_));
}

namespace {

ControlState stateFromName(const std::string& name)
{
    if (name == "highlighted")
        return ControlState::Highlighted;
    if (name == "selected")
        return ControlState::Selected;
    if (name == "disabled")
        return ControlState::Disabled;
    if (name == "normal")
        return ControlState::Normal;
    // A misspelt state stops the loading with an exception; states of the same object handled
    // before it have already been applied.
    throw std::logic_error("Interface file: unknown control state \"" + name + "\"");
}

// "title": "OK" sets the normal state; {"normal": "OK", "selected": "Done"}
// sets several.
template <typename F>
void forEachState(const Json& value, F apply)
{
    // Any object is read as a set of states, and an empty one changes nothing.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            apply(stateFromName(it.key()), it.value());
        return;
    }
    apply(ControlState::Normal, value);
}

} // namespace

void Button::setMissingName(std::map<ControlState, std::string>& names, const std::string& name, ControlState state)
{
    // Must follow setImage or setBackgroundImage for the same state, since those erase the name.
    names[state] = name;
    reportMissingPicture(name);
    stateDidChange();
}

bool Button::setNibProperty(const std::string& name, const Json& value)
{
    // Titles, colours and images: one value, or an object by state
    // ("normal", "highlighted", "selected", "disabled").
    static const NibProperties<Button> properties {
        {"title", [](Button& button, const Json& value, const std::string& name) {
             forEachState(value, [&](ControlState s, const Json& v) { button.setTitle(nib::string(v, name), s); });
         }},
        {"titleColor", [](Button& button, const Json& value, const std::string& name) {
             forEachState(value, [&](ControlState s, const Json& v) { button.setTitleColor(nib::color(v, name), s); });
         }},
        {"titleShadowColor", [](Button& button, const Json& value, const std::string& name) {
             forEachState(value,
                          [&](ControlState s, const Json& v) { button.setTitleShadowColor(nib::color(v, name), s); });
         }},
        {"image", [](Button& button, const Json& value, const std::string& name) {
             forEachState(value, [&](ControlState s, const Json& v) {
                 auto named = nib::image(v, name);
                 // When the picture is missing this stores null, which blocks the fallback to
                 // another state's image, so the name recorded next is what shows.
                 button.setImage(named.image, s);
                 if (!named.image)
                     button.setMissingName(button.missingImages_, named.name, s);
             });
         }},
        {"backgroundImage", [](Button& button, const Json& value, const std::string& name) {
             forEachState(value, [&](ControlState s, const Json& v) {
                 auto named = nib::image(v, name);
                 button.setBackgroundImage(named.image, s);
                 if (!named.image)
                     button.setMissingName(button.missingBackgrounds_, named.name, s);
             });
         }},
        {"font", [](Button& button, const Json& value, const std::string& name) {
             // Uses the label directly and relies on the ensureParts call before apply.
             button.titleLabel_->setFont(nib::font(value, name));
         }},
        {"titleEdgeInsets", nib::setter(&Button::setTitleEdgeInsets, nib::insets)},
        {"capInsets", nib::setter(&Button::setBackgroundCapInsets, nib::insets)},
        {"imageEdgeInsets", nib::setter(&Button::setImageEdgeInsets, nib::insets)},
    };
    // The table is built once and shared by all buttons, so its entries work on the button passed
    // in; that button needs its parts before one of them runs.
    ensureParts();
    // Names found in the table do not reach Control; the others are left to it, and its answer is
    // returned.
    return properties.apply(*this, name, value) || Control::setNibProperty(name, value);
}

} // namespace ui
