/*
 * Draws a badge from a view's own background colour, border and rounded corners, with one centred
 * label on top. The factory sets scale, text and font first and lays out last, because the badge's
 * size is measured from them.
 */
#include "Libraries/KLCustomBadge.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

// Sizes at scale 1; the badge's scale multiplies them where they are used.
constexpr double kHeight = 25;
constexpr double kPadding = 12;
constexpr double kFrameWidth = 2;
constexpr double kFontSize = 12;

} // namespace

KLCustomBadge::KLCustomBadge() : label_(ui::Label::make())
{
    setUserInteractionEnabled(false);
    label_->setTextAlignment(gfx::TextAlignment::Center);
    label_->setBackgroundColor(gfx::Color::clear());
}

std::shared_ptr<KLCustomBadge> KLCustomBadge::customBadgeWithString(const std::string& text, gfx::Color textColor,
                                                                    gfx::Color insetColor, bool hasFrame,
                                                                    gfx::Color frameColor, double scale, bool shining)
{
    auto badge = std::make_shared<KLCustomBadge>();
    badge->scale_ = scale;
    badge->shining_ = shining;
    badge->label_->setText(text);
    badge->label_->setTextColor(textColor);
    badge->label_->setFont(gfx::Font::boldSystemFont(kFontSize * scale));
    badge->setBackgroundColor(insetColor);
    if (hasFrame) {
        badge->layer()->setBorderColor(frameColor);
        badge->layer()->setBorderWidth(kFrameWidth * scale);
    }
    badge->layOut();
    return badge;
}

void KLCustomBadge::removeCustomFromView(std::vector<std::shared_ptr<ui::View>> views)
{
    // A null entry is skipped as well, since casting a null pointer gives null.
    for (const auto& view : views)
        if (std::dynamic_pointer_cast<KLCustomBadge>(view))
            view->removeFromSuperview();
}

const std::string& KLCustomBadge::badgeText() const { return label_->text(); }

void KLCustomBadge::layOut()
{
    if (!label_->superview())
        addSubview(label_); // not from the constructor: the view is not shared yet
    const double height = kHeight * scale_;
    const gfx::Size text = gfx::measureText(label_->text(), label_->font());
    // Never narrower than it is high: at scale 1 a text 8 wide needs 20 but gets 25, while one 30
    // wide gets 42.
    const double width = std::max(height, text.width + kPadding * scale_);
    setFrame({frame().origin, {width, height}});
    // Half the height rounds the ends fully, so a badge of the minimum width is a circle.
    layer()->setCornerRadius(height / 2);
    label_->setFrame({0, 0, width, height});
}
