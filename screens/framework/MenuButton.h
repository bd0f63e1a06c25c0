#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

// A big button of a section menu (interface file "MenuButton"): an upper-case
// title over a resource picture, with an optional number badge.
class MenuButton : public ui::Button {
public:
    static constexpr const char* kNibName = "MenuButton";
    // The badge comes a moment after it is asked for.
    static constexpr double kBadgeDelay = 0.4;

    MenuButton() = default;

    // A new button from its interface file.
    static std::shared_ptr<MenuButton> menuButton();

    // The title upper-cased for the current locale and the background
    // picture, both for the normal state.
    // Virtual: the sprint entry also captions its live badge.
    virtual void setTitleAndImage(const std::string& title, const std::string& imageName);
    // Replaces the badge by one showing `number` (none below 1).
    void setBadgeIconNumber(int number);

    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void addBadge(int number);

    base::OneShotTimer badgeTimer_;
    // The badge's size and place, from the interface file: its scale, how
    // far it starts back from the title's end and how far below the top (a
    // phone's until the file says otherwise: a file without them still shows
    // the badge).
    double badgeScale_ = 0.6, badgeTitleGap_ = 10, badgeY_ = 5;
};
