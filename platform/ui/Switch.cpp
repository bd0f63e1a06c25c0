/*
 * Holds an on/off state, draws it as a rounded track with a round knob at one end, and flips it
 * when a touch ends inside the bounds. Both taps and code change the state through setOn, which
 * redraws; only the tap path sends ValueChanged.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/Switch.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/NibValues.h"

namespace ui {

Switch::Switch() : Switch(gfx::Rect{}) {}

Switch::Switch(const gfx::Rect& frame) : Control(frame)
{
    // An empty frame keeps its origin but takes the standard size, 79 by 27.
    if (frame.isEmpty())
        setFrame({frame.origin, kSize});
}

void Switch::setOn(bool on, bool)
{
    if (on_ == on)
        return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(gfx::Color color)
{
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::touchesEnded(const TouchSet& touches, const Event& event)
{
    // Worked out before the base class handles the touch, so the decision rests on the state at
    // the moment of release.
    const bool inside = !touches.empty() && isEnabled() && bounds().contains(touches.front()->locationInView(this));
    auto self = shared_from_this(); // an action may drop us
    Control::touchesEnded(touches, event);
    if (!inside)
        return;
    // Flipped before the event is sent, so an action that reads isOn gets the new state.
    setOn(!on_);
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

gfx::Size Switch::sizeThatFits(gfx::Size) const { return kSize; }

void Switch::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    const gfx::Rect b = bounds();
    const double radius = b.height() / 2;
    canvas.fillRoundedRect(b, radius, on_ ? onTint_ : gfx::Color::white(0.9));
    // The knob leaves a margin of 1 around it: in bounds of 79 by 27 it is 25 wide, with x at 1
    // when off and 79 - 25 - 1 = 53 when on.
    const double knob = b.height() - 2;
    const double x = on_ ? b.maxX() - knob - 1 : b.minX() + 1;
    canvas.fillRoundedRect({x, b.minY() + 1, knob, knob}, knob / 2, gfx::Color::whiteColor());
}

bool Switch::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<Switch> properties {
        {"on", [](Switch& control, const Json& value, const std::string& name) {
             control.setOn(nib::boolean(value, name));
         }},
        {"onTintColor", nib::setter(&Switch::setOnTintColor, nib::color)},
    };
    return properties.apply(*this, name, value) || Control::setNibProperty(name, value);
}

} // namespace ui
