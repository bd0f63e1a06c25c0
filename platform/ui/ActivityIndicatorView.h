/*
 * Declares a spinner view whose visibility follows two flags, whether it is animating and whether
 * it hides when stopped, while its style supplies a colour that can be overridden.
 */
#pragma once

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner: while animating it turns on the clock (a layer animation under
// "spin"); stopped, it hides itself when hidesWhenStopped (the default).
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    explicit ActivityIndicatorView(const gfx::Rect& frame);
    static std::shared_ptr<ActivityIndicatorView> make(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White)
    {
        return std::make_shared<ActivityIndicatorView>(style);
    }

    void startAnimating();
    void stopAnimating();
    // Reports the flag kept by startAnimating and stopAnimating; the layer is not asked.
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    ActivityIndicatorViewStyle style() const { return style_; }
    // Also resets the colour to the style's own.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    gfx::Color color() const { return color_; }
    void setColor(gfx::Color color);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    // Must stay declared before color_: the frame constructor computes the colour from style_, and
    // members are initialised in declaration order.
    ActivityIndicatorViewStyle style_;
    gfx::Color color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

} // namespace ui
