/*
 * Draws a ring of spokes that fade around the circle and animates it by turning the whole layer,
 * so the drawing stays the same from turn to turn. Starting shows the view and adds an endless
 * rotation to its layer; stopping removes that rotation and may hide the view. The animating flag
 * guards both, and the style picks the colour and the natural size.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

constexpr int kSpokes = 12;
constexpr double kTurnDuration = 1.0;

gfx::Color colorFor(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::Gray ? gfx::Color::white(0.5) : gfx::Color::whiteColor();
}

} // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(gfx::Rect{}), style_(style), color_(colorFor(style))
{
    sizeToFit();
    // A new spinner is stopped and hidesWhenStopped_ starts true, so it must begin hidden to agree
    // with both.
    setHidden(true);
    setUserInteractionEnabled(false);
}

ActivityIndicatorView::ActivityIndicatorView(const gfx::Rect& frame)
    : View(frame), style_(ActivityIndicatorViewStyle::White), color_(colorFor(style_))
{
    setHidden(true);
    setUserInteractionEnabled(false);
}

void ActivityIndicatorView::startAnimating()
{
    if (animating_)
        return;
    animating_ = true;
    setHidden(false);
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    // A full turn ends in the pose it began with, so each repeat follows without a jump.
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(kTurnDuration);
    spin->setRepeatCount(HUGE_VAL);
    layer()->addAnimation(spin, "spin");
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_)
        return;
    animating_ = false;
    // The key must match the one startAnimating used.
    layer()->removeAnimationForKey("spin");
    if (hidesWhenStopped_)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool on)
{
    hidesWhenStopped_ = on;
    // While it spins, the choice is only stored for stopAnimating to read. When stopped it acts at
    // once, so false reveals a still spinner.
    if (!animating_)
        setHidden(on);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style)
{
    style_ = style;
    // Replaces a colour given to setColor, so a custom colour has to be set after the style. The
    // frame is left as it is.
    color_ = colorFor(style);
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(gfx::Color color)
{
    color_ = color;
    setNeedsDisplay();
}

gfx::Size ActivityIndicatorView::sizeThatFits(gfx::Size) const
{
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? gfx::Size{37, 37} : gfx::Size{20, 20};
}

void ActivityIndicatorView::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    const gfx::Rect b = bounds();
    const double radius = std::min(b.width(), b.height()) / 2;
    // In a 20 by 20 view the radius is 10, so spokes are 5 long and 2 wide.
    const double spokeLength = radius / 2, spokeWidth = std::max(2.0, radius / 5);
    for (int i = 0; i < kSpokes; ++i) {
        canvas.save();
        canvas.translate(b.midX(), b.midY());
        canvas.rotate(2 * std::numbers::pi * i / kSpokes);
        gfx::Color c = color_;
        // Opacity climbs from a quarter of the colour's own alpha at spoke 0 to all of it at spoke
        // 11.
        c.a *= 0.25 + 0.75 * i / (kSpokes - 1);
        canvas.fillRoundedRect({radius - spokeLength, -spokeWidth / 2, spokeLength, spokeWidth}, spokeWidth / 2, c);
        canvas.restore();
    }
}

bool ActivityIndicatorView::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<ActivityIndicatorView> properties {
        {"hidesWhenStopped", nib::setter(&ActivityIndicatorView::setHidesWhenStopped, nib::boolean)},
        {"color", nib::setter(&ActivityIndicatorView::setColor, nib::color)},
        {"style", [](ActivityIndicatorView& view, const Json& value, const std::string& name) {
             const std::string s = nib::string(value, name);
             // A style name other than these two falls back to White.
             view.setActivityIndicatorViewStyle(s == "whiteLarge" ? ActivityIndicatorViewStyle::WhiteLarge
                                                : s == "gray"     ? ActivityIndicatorViewStyle::Gray
                                                                  : ActivityIndicatorViewStyle::White);
         }},
        {"animating", [](ActivityIndicatorView& view, const Json& value, const std::string& name) {
             // False does nothing here: it does not stop a spinner already turning.
             if (nib::boolean(value, name))
                 view.startAnimating();
         }},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui
