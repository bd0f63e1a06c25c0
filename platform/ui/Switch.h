#pragma once

#include "platform/ui/Control.h"

namespace ui {

// An on/off control: a tap (released inside) flips it and sends
// ValueChanged; setOn from code sends nothing.
class Switch : public Control {
public:
    static constexpr gfx::Size kSize{79, 27};

    Switch();
    explicit Switch(const gfx::Rect& frame);
    static std::shared_ptr<Switch> make(const gfx::Rect& frame = {}) { return std::make_shared<Switch>(frame); }

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    gfx::Color onTintColor() const { return onTint_; }
    void setOnTintColor(gfx::Color color);

    void touchesEnded(const TouchSet& touches, const Event& event) override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    bool on_ = false;
    gfx::Color onTint_ = gfx::Color::rgb255(0, 127, 234);
};

} // namespace ui
