#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <map>
#include <optional>
#include <string>

namespace ui {

// A control with a title, an image and a background image for each state
// (normal, highlighted, selected, disabled); a state without its own value
// shows the selected one when selected, else the normal one. Image and title
// sit side by side, centred, moved by their edge insets.
class Button : public Control {
public:
    Button();
    explicit Button(const gfx::Rect& frame);
    static std::shared_ptr<Button> make(const gfx::Rect& frame = {});

    void setTitle(std::optional<std::string> title, ControlState state = ControlState::Normal);
    std::optional<std::string> titleForState(ControlState state) const;
    void setTitleColor(std::optional<gfx::Color> color, ControlState state = ControlState::Normal);
    std::optional<gfx::Color> titleColorForState(ControlState state) const;
    void setTitleShadowColor(std::optional<gfx::Color> color, ControlState state = ControlState::Normal);
    void setImage(gfx::ImageRef image, ControlState state = ControlState::Normal);
    gfx::ImageRef imageForState(ControlState state) const;
    void setBackgroundImage(gfx::ImageRef image, ControlState state = ControlState::Normal);
    gfx::ImageRef backgroundImageForState(ControlState state) const;
    // Cap insets given to every background picture (every state, now and
    // later): a face that stretches to the button's size, its ends kept.
    void setBackgroundCapInsets(const gfx::EdgeInsets& insets);

    std::string currentTitle() const { return titleForState(state()).value_or(""); }
    gfx::ImageRef currentImage() const { return imageForState(state()); }
    gfx::ImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }

    gfx::EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(gfx::EdgeInsets insets);
    gfx::EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(gfx::EdgeInsets insets);
    // When set, the image dims while highlighted (a button without a
    // highlighted image still reacts).
    void setAdjustsImageWhenHighlighted(bool on) { adjustsImageWhenHighlighted_ = on; }

    const std::shared_ptr<Label>& titleLabel();
    const std::shared_ptr<ImageView>& imageView();

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    void stateDidChange() override;
    std::string shownTitle() const override
    {
        return titleForState(ControlState(unsigned(state()) & ~unsigned(ControlState::Highlighted))).value_or("");
    }

private:
    template <typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    void ensureParts();
    void setMissingName(std::map<ControlState, std::string>& names, const std::string& name, ControlState state);
    std::string missingName(const std::map<ControlState, std::string>& names) const;

    std::map<ControlState, std::string> titles_;
    std::map<ControlState, gfx::Color> titleColors_;
    std::map<ControlState, gfx::Color> titleShadowColors_;
    std::map<ControlState, gfx::ImageRef> images_;
    std::map<ControlState, gfx::ImageRef> backgroundImages_;
    std::map<ControlState, std::string> missingImages_;
    std::map<ControlState, std::string> missingBackgrounds_;
    gfx::EdgeInsets titleInsets_, imageInsets_, backgroundCaps_;
    bool adjustsImageWhenHighlighted_ = true;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

} // namespace ui
